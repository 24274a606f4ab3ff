#pragma once
#include <cstddef>
#include <cstdint>

class FileListC;
class wxCustomDataObject;
class wxDataFormat;

// The private format through which a file of the file list is dragged onto
// layers, file parameters and folders: "Vilkoret Internal Format", whose
// payload is the entry's index in the file list as 4 little-endian bytes.

enum { INTERNAL_FORMAT_SIZE = 4 };

// The format, registered on first use.
const wxDataFormat& GetInternalClipboardFormat();
// A data object of the format carrying the index; the caller owns it.
wxCustomDataObject* CreateInternalFormatData(int32_t i32Index);
// The index a payload carries. False unless the payload is exactly 4 bytes
// and names an entry of the list: a drop from elsewhere is refused whole.
bool ReadInternalFormat(const void* pData, size_t uiSize, FileListC* pList, int32_t& i32Index);
