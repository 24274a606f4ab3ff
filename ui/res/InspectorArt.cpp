/*
 * Builds the inspector's images at run time from rows of characters, which ArtFromRows turns into
 * pixels. picture() handles one drawing, and strip() lays several drawings side by side in
 * fixed-size cells. InspectorArt chooses, for each id, either a single picture or a strip of them.
 * Each image starts filled with magenta, so any pixel a drawing does not cover keeps that colour.
 */
#include "ui/res/InspectorArt.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/CommandIds.h"
#include "ui/controls/MappedBitmap.h"

namespace {

struct ArtS
{
	const char* const* m_ppRows;
	int32_t m_i32Rows;
};
// The row count comes from sizeof, so this works only on a true array of row pointers, not on a
// pointer to one.
#define VK_ROWS(rows) ArtS { rows, (int32_t)(sizeof(rows) / sizeof(rows[0])) }

const char* const kPage[] = {
	"kkkkkkk...",
	"kwwwwwkk..",
	"kwwwwwkwk.",
	"kwwwwwkkkk",
	"kwwwwwwwwk",
	"kwkkkkkkwk",
	"kwwwwwwwwk",
	"kwkkkkkkwk",
	"kwwwwwwwwk",
	"kwkkkkkkwk",
	"kwwwwwwwwk",
	"kkkkkkkkkk",
};
const char* const kPicture[] = {
	"kkkkkkkkkkkk",
	"kwwwwwwwwwwk",
	"kwbbbbbbbbwk",
	"kwbbbbbyybwk",
	"kwbbbbbyybwk",
	"kwbbbbbbbbwk",
	"kwbbGbbbbbwk",
	"kwbGGGbbGbwk",
	"kwGGGGGGGGwk",
	"kwwwwwwwwwwk",
	"kkkkkkkkkkkk",
};
const char* const kScene[] = {
	"kkkkkkkkkkkk",
	"kwkkwkkwkkwk",
	"kkkkkkkkkkkk",
	"kbbbbbbbbbbk",
	"kbbbbbbbbbbk",
	"kbbbyybbbbbk",
	"kbbbyybbbbbk",
	"kbbbbbbbbbbk",
	"kkkkkkkkkkkk",
	"kwkkwkkwkkwk",
	"kkkkkkkkkkkk",
};
const char* const kExpandOpen[] = {
	"ggggggggg",
	"gwwwwwwwg",
	"gwwwwwwwg",
	"gwwwwwwwg",
	"gwkkkkkwg",
	"gwwwwwwwg",
	"gwwwwwwwg",
	"gwwwwwwwg",
	"ggggggggg",
};
const char* const kExpandClosed[] = {
	"ggggggggg",
	"gwwwwwwwg",
	"gwwwkwwwg",
	"gwwwkwwwg",
	"gwkkkkkwg",
	"gwwwkwwwg",
	"gwwwkwwwg",
	"gwwwwwwwg",
	"ggggggggg",
};
const char* const kFolderClosed[] = {
	".kkkkk........",
	"kwwwwwk.......",
	"kwllllwkkkkkkk",
	"kwwwwwwwwwwwwk",
	"kwllllllllllgk",
	"kwllllllllllgk",
	"kwllllllllllgk",
	"kwllllllllllgk",
	"kwllllllllllgk",
	"kwggggggggggggk",
	"kkkkkkkkkkkkkk",
};
const char* const kFolderOpen[] = {
	".kkkkk.........",
	"kwwwwwk........",
	"kwllllwkkkkkk..",
	"kwlllllllllgk..",
	"kwlkkkkkkkkkkkk",
	"kwkwwwwwwwwwwk.",
	"kwkwllllllllgk.",
	"kkwllllllllgk..",
	"kkwllllllllgk..",
	"kwggggggggggk..",
	"kkkkkkkkkkkk...",
};
// The buttons and menu icons: 11 x 11.
const char* const kImport[] = {
	".....k.....",
	".....k.....",
	"...k.k.k...",
	"....kkk....",
	".....k.....",
	"kkkkkkkkkkk",
	"kwwwwwwwwwk",
	"kwlllllllwk",
	"kwwwwwwwwwk",
	"kkkkkkkkkkk",
	"..ggggggggg",
};
const char* const kCreateFile[] = {
	"kkkkkk.....",
	"kwwwwkk....",
	"kwwwwkwk...",
	"kwwwwkkkk..",
	"kwwwwwwwk..",
	"kwwwwwwwk..",
	"kwwwwwGwk..",
	"kwwwwwGwk..",
	"kwwwGGGGG..",
	"kkkkkkGkk..",
	"......G....",
};
const char* const kCreateFolder[] = {
	"......G....",
	".kkk..G....",
	"kwwwkGGGGG.",
	"kwllkkGkkk.",
	"kwwwwwGwwk.",
	"kwllllllgk.",
	"kwllllllgk.",
	"kwllllllgk.",
	"kgggggggggk",
	"kkkkkkkkkk.",
	"...........",
};
const char* const kReplace[] = {
	"kkkkk......",
	"kwwwk......",
	"kwwwk......",
	"kwwwk..k...",
	"kkkkk..kk..",
	".....kkkkk.",
	"...k...kk..",
	"..kk...k...",
	".kkkkk.....",
	"..kk.......",
	"...k.......",
};
const char* const kReload[] = {
	"...kkkkk...",
	"..k.....k..",
	".k.......k.",
	"k.........k",
	"k.........k",
	"k.......kkkkk",
	"k........kkk.",
	".k........k..",
	"..k.......",
	"...kkkkk...",
	"...........",
};
const char* const kCreate[] = {
	".....y.....",
	".....y.....",
	"..y..y..y..",
	"...y.y.y...",
	"....yyy....",
	"yyyyyyyyyyy",
	"....yyy....",
	"...y.y.y...",
	"..y..y..y..",
	".....y.....",
	".....y.....",
};
// A picture of ragged rows: each row drawn alone, on magenta.
wxImage picture(const ArtS& rArt)
{
	// The image is as wide as the longest row; shorter rows leave magenta to their right.
	int iWidth = 0;
	for (int32_t y = 0; y < rArt.m_i32Rows; y++)
		iWidth = std::max(iWidth, (int)std::strlen(rArt.m_ppRows[y]));
	// The image is made without clearing, because the next line paints it all magenta anyway.
	wxImage rImage(iWidth, rArt.m_i32Rows, false);
	rImage.SetRGB(wxRect(0, 0, iWidth, rArt.m_i32Rows), 0xFF, 0x00, 0xFF);
	for (int32_t y = 0; y < rArt.m_i32Rows; y++) {
		const char* const apRow[1] = { rArt.m_ppRows[y] };
		// Each row is passed to ArtFromRows on its own and pasted at its own y, so rows of
		// different lengths never have to share one width.
		rImage.Paste(ArtFromRows(apRow, 1), 0, y);
	}
	return rImage;
}

// Pictures centred in cells of a strip, on magenta; an invalid picture
// leaves its cell empty.
wxImage strip(int iCellWidth, int iHeight, const std::vector<wxImage>& rCells)
{
	// The strip's width is one cell per entry, and invalid entries included, so later cells keep
	// their index.
	wxImage rImage(iCellWidth * (int)rCells.size(), iHeight, false);
	rImage.SetRGB(wxRect(0, 0, rImage.GetWidth(), iHeight), 0xFF, 0x00, 0xFF);
	for (size_t c = 0; c < rCells.size(); c++) {
		if (!rCells[c].IsOk())
			continue;
		// Size pads the picture with magenta and places it at the centring offset. An 11 x 11 icon
		// in a 16 x 16 cell lands at (2, 2), and a 9 x 9 box in a 12 x 16 cell lands at (1, 3).
		const wxImage rCell = rCells[c].Size(wxSize(iCellWidth, iHeight),
			wxPoint((iCellWidth - rCells[c].GetWidth()) / 2, (iHeight - rCells[c].GetHeight()) / 2), 0xFF, 0x00, 0xFF);
		rImage.Paste(rCell, iCellWidth * (int)c, 0);
	}
	return rImage;
}

}

wxImage InspectorArt(int32_t i32Id)
{
	// The page and scene pictures are built on every call, whatever the id, because several cases
	// below reuse them.
	const wxImage rPage = picture(VK_ROWS(kPage)), rScene = picture(VK_ROWS(kScene));
	switch (i32Id) {
	case IDB_INSPECTOR_FILE_IMAGES:
		// The six file images are the scene, four identical pages and the picture, in that order.
		return strip(INSPECTOR_FILE_CELL, 15, { rScene, rPage, rPage, rPage, rPage, picture(VK_ROWS(kPicture)) });
	case IDB_INSPECTOR_EXPAND:
		return strip(INSPECTOR_EXPAND_CELL, 16, { picture(VK_ROWS(kExpandOpen)), picture(VK_ROWS(kExpandClosed)) });
	case IDB_INSPECTOR_FOLDER:
		return strip(INSPECTOR_FOLDER_CELL, 16, { picture(VK_ROWS(kFolderClosed)), picture(VK_ROWS(kFolderOpen)) });
	case IDB_INSPECTOR_MENU_ICONS:
		// These are eight menu cells. The seventh is an invalid image, so strip leaves that cell
		// magenta; the second comes from ButtonArt rather than from a drawing here.
		return strip(INSPECTOR_MENU_CELL, 16,
			{ picture(VK_ROWS(kImport)), ButtonArt(IDB_DELETE), picture(VK_ROWS(kReplace)),
				picture(VK_ROWS(kReload)), picture(VK_ROWS(kCreate)), rScene, wxImage(),
				picture(VK_ROWS(kCreateFolder)) });
	case IDB_INSPECTOR_IMPORT: return picture(VK_ROWS(kImport));
	case IDB_INSPECTOR_CREATE_FILE: return picture(VK_ROWS(kCreateFile));
	case IDB_INSPECTOR_CREATE_FOLDER: return picture(VK_ROWS(kCreateFolder));
	// The same scene drawing serves as the first file image, as a menu icon and as this button's
	// image.
	case IDB_INSPECTOR_CREATE_SCENE: return rScene;
	default: return wxImage();
	}
}
