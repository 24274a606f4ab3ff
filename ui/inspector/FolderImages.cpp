#include "ui/inspector/FolderImages.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>

#include "ui/inspector/FileInspectorModel.h"
#include "ui/paint/ImageStrip.h"
#include "ui/res/InspectorArt.h"

namespace {

// White, red, yellow, green, cyan, blue, magenta, black.
const ColorRef kaFolderColors[FOLDER_COLOR_COUNT] = { 0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000,
	0xFF00FF, 0x000000 };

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
	for (ColorRef cColor : kaFolderColors) {
		const ColorRef cTint = BlendColor(cColor, cFace, 64);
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
		if (AddMaskedStrip(*pList, wxBitmap(rImage)) < 0)
			return nullptr;
	}
	return pList;
}

bool PromptFolderProperties(wxWindow*, std::string&, int32_t&)
{
	return false;
}
