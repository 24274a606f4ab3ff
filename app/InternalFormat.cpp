/*
 * Encodes and decodes the drag payload, the file-list index as four bytes lowest first, so it
 * reads the same on any byte order.
 */
#include "app/InternalFormat.h"

#include <wx/dataobj.h>

#include "sdk/FileListC.h"

const wxDataFormat& GetInternalClipboardFormat()
{
	static const wxDataFormat s_rFormat("Vilkoret Internal Format");
	return s_rFormat;
}

wxCustomDataObject* CreateInternalFormatData(int32_t i32Index)
{
	const uint32_t ui32Index = (uint32_t)i32Index;
	const uint8_t aui8Bytes[INTERNAL_FORMAT_SIZE] = { (uint8_t)ui32Index, (uint8_t)(ui32Index >> 8),
		(uint8_t)(ui32Index >> 16), (uint8_t)(ui32Index >> 24) };
	wxCustomDataObject* pData = new wxCustomDataObject(GetInternalClipboardFormat());
	pData->SetData(sizeof(aui8Bytes), aui8Bytes);
	return pData;
}

bool ReadInternalFormat(const void* pData, size_t uiSize, FileListC* pList, int32_t& i32Index)
{
	if (!pData || uiSize != INTERNAL_FORMAT_SIZE || !pList)
		return false;
	const uint8_t* p = static_cast<const uint8_t*>(pData);
	const uint32_t ui32Index = (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
	// Compared as unsigned, a negative index, e.g. -1 stored as 0xFFFFFFFF, lies above any count
	// and is refused, as is any index past the list.
	if (ui32Index >= (uint32_t)pList->get_file_count())
		return false;
	i32Index = (int32_t)ui32Index;
	return true;
}
