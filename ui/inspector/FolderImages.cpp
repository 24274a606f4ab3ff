/*
 * Builds the folder image list by recolouring one folder picture for each folder colour, and runs
 * the folder properties dialog on a name and colour index. MakeFolderImages copies the art for
 * each of the FOLDER_COLOR_COUNT colours, replaces three grey levels pixel by pixel and appends
 * the result as a masked strip. Any failure discards the whole list. PromptFolderProperties writes
 * its outputs back only when the dialog ends with OK.
 */
#include "ui/inspector/FolderImages.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>

#include "ui/dialogs/CFolderPropertiesDlg.h"
#include "ui/dialogs/FolderDialogLogic.h"
#include "ui/inspector/FileInspectorModel.h"
#include "ui/paint/ImageStrip.h"
#include "ui/res/InspectorArt.h"

namespace {

// wxImage data are RGB triples, three bytes per pixel with no alpha.
bool is(const unsigned char* p, ColorRef c)
{
	return p[0] == ColorRefRed(c) && p[1] == ColorRefGreen(c) && p[2] == ColorRefBlue(c);
}

void put(unsigned char* p, ColorRef c)
{
	p[0] = (unsigned char)ColorRefRed(c);
	p[1] = (unsigned char)ColorRefGreen(c);
	p[2] = (unsigned char)ColorRefBlue(c);
}

}

std::unique_ptr<wxImageList> MakeFolderImages(ColorRef cFace)
{
	const wxImage rArt = InspectorArt(IDB_INSPECTOR_FOLDER);
	if (!rArt.IsOk())
		return nullptr;
	std::unique_ptr<wxImageList> pList(new wxImageList(INSPECTOR_FOLDER_CELL, rArt.GetHeight(), true, 16));
	for (int i = 0; i < FOLDER_COLOR_COUNT; i++) {
		// The tint is the Folder dialog's swatch.
		const ColorRef cTint = FolderSwatchColor(i, cFace);
		const ColorRef cLight = BlendColor(cTint, 0xFFFFFF, 180);
		const ColorRef cDark = BlendColor(cTint, 0x000000, 128);
		wxImage rImage = rArt.Copy();
		// One pass, so a new colour is never mapped again.
		unsigned char* p = rImage.GetData();
		for (long l = 0, n = (long)rImage.GetWidth() * rImage.GetHeight(); l < n; l++, p += 3) {
			if (is(p, 0xFFFFFF))
				put(p, cLight);
			else if (is(p, 0xC0C0C0))
				put(p, cTint);
			else if (is(p, 0x808080))
				put(p, cDark);
		}
		// A strip that fails to add discards the list built so far.
		if (AddMaskedStrip(*pList, wxBitmap(rImage)) < 0)
			return nullptr;
	}
	return pList;
}

bool PromptFolderProperties(wxWindow* pParent, std::string& rName, int32_t& rColorIndex)
{
	CFolderPropertiesDlg rDialog(pParent);
	rDialog.m_sName = rName;
	rDialog.m_i32ColorIndex = rColorIndex;
	// Cancel leaves rName and rColorIndex untouched.
	if (rDialog.ShowModal() != wxID_OK)
		return false;
	rName = rDialog.m_sName;
	rColorIndex = rDialog.m_i32ColorIndex;
	return true;
}
