/*
 * Builds small button images from character grids, one character per pixel, each character looked
 * up in an ink table. kArt ties each command id to its grid; ButtonArt() finds the grid and
 * ArtFromRows() paints it. LoadMappedBitmap() then recolours the background and grey inks to the
 * system button colours so the art blends into the button face, and returns a bitmap that can go
 * to CFlatButton::SetBitmaps(). An unknown id yields an invalid image and an invalid bitmap, which
 * SetBitmaps() rejects.
 */
#include "ui/controls/MappedBitmap.h"

#include <cstring>

#include <wx/settings.h>

#include "app/CommandIds.h"

namespace {

// One character per pixel.
struct InkS
{
	char m_cKey;
	unsigned char m_ucRed, m_ucGreen, m_ucBlue;
};

// The first entry is also the fallback for any character missing from the table.
const InkS kInks[] = {
	{ '.', 0xFF, 0x00, 0xFF },  // background: becomes the button face
	{ 'l', 0xC0, 0xC0, 0xC0 },  // light grey: becomes the button face
	{ 'g', 0x80, 0x80, 0x80 },  // mid grey: becomes the button shadow
	{ 'k', 0x00, 0x00, 0x00 },
	{ 'w', 0xFF, 0xFF, 0xFF },
	{ 'r', 0xC0, 0x00, 0x00 },
	{ 'y', 0xF0, 0xD0, 0x20 },
	{ 'b', 0x20, 0x40, 0xC0 },
	{ 'G', 0x00, 0x90, 0x00 },
};

// The transport glyphs: 11 x 9.
const char* const kPlay[] = {
	"...k.......",
	"...kk......",
	"...kkk.....",
	"...kkkk....",
	"...kkkkk...",
	"...kkkk....",
	"...kkk.....",
	"...kk......",
	"...k.......",
};
const char* const kPause[] = {
	"...kk.kk...",
	"...kk.kk...",
	"...kk.kk...",
	"...kk.kk...",
	"...kk.kk...",
	"...kk.kk...",
	"...kk.kk...",
	"...kk.kk...",
	"...kk.kk...",
};
const char* const kPrevFrame[] = {
	"..k.....k..",
	"..k....kk..",
	"..k...kkk..",
	"..k..kkkk..",
	"..k.kkkkk..",
	"..k..kkkk..",
	"..k...kkk..",
	"..k....kk..",
	"..k.....k..",
};
const char* const kNextFrame[] = {
	"..k.....k..",
	"..kk....k..",
	"..kkk...k..",
	"..kkkk..k..",
	"..kkkkk.k..",
	"..kkkk..k..",
	"..kkk...k..",
	"..kk....k..",
	"..k.....k..",
};
const char* const kPrevMarker[] = {
	".r....k...k",
	".r...kk..kk",
	".r..kkk.kkk",
	".r.kkkkkkkk",
	".rkkkkkkkkk",
	".r.kkkkkkkk",
	".r..kkk.kkk",
	".r...kk..kk",
	".r....k...k",
};
const char* const kNextMarker[] = {
	"k...k....r.",
	"kk..kk...r.",
	"kkk.kkk..r.",
	"kkkkkkkk.r.",
	"kkkkkkkkkr.",
	"kkkkkkkk.r.",
	"kkk.kkk..r.",
	"kk..kk...r.",
	"k...k....r.",
};

// The timeline's bottom buttons: 11 x 11.
const char* const kCreateLayer[] = {
	"...........",
	".kkkkkkkkk.",
	".kwwwwwwwkg",
	".kkkkkkkkkg",
	"..ggggggggg",
	"...........",
	".kkkkkkkkk.",
	".kwwwwwwwkg",
	".kkkkkkkkkg",
	"..ggggggggg",
	"...........",
};
const char* const kCreateEffect[] = {
	".....k.....",
	"....kyk....",
	"....kyk....",
	"...kyyyk...",
	".kkyyyyykk.",
	"kyyyyyyyyyk",
	".kkyyyyykk.",
	"...kyyykg..",
	"....kykg...",
	"....kykg...",
	".....kg....",
};
const char* const kDelete[] = {
	"...........",
	"rr.......rr",
	".rr.....rr.",
	"..rr...rr..",
	"...rr.rr...",
	"....rrr....",
	"...rr.rr...",
	"..rr...rr..",
	".rr.....rr.",
	"rr.......rr",
	"...........",
};
const char* const kZoomIn[] = {
	"...........",
	"...kkk.....",
	"..klllk....",
	".kllkllk...",
	".klkkklk...",
	".kllkllk...",
	"..klllk....",
	"...kkkkkg..",
	".......kkg.",
	"........kkg",
	".........kk",
};
const char* const kZoomOut[] = {
	"...........",
	"...kkk.....",
	"..klllk....",
	".klllllk...",
	".klkkklk...",
	".klllllk...",
	"..klllk....",
	"...kkkkkg..",
	".......kkg.",
	"........kkg",
	".........kk",
};

// The time segment strip's marks, 8 x 12 each: the start, an even key,
// an even key that is current, an odd key, an odd key that is current.
const char* const kSegmentMarks[] = {
	"kkkkkkk.........................................",
	".kkkkk..........................................",
	"..kkk......k.......k.......k.......k............",
	"...k......kwk.....krk.....klk.....kyk...........",
	"...k.....kwwwk...krrrk...klllk...kyyyk..........",
	"...k....kwwwwwk.krrrrrk.klllllk.kyyyyyk.........",
	"...k.....kwwwk...krrrk...klllk...kyyyk..........",
	"...k......kwk.....krk.....klk.....kyk...........",
	"...k.......k.......k.......k.......k............",
	"...k............................................",
	"...k............................................",
	"...k............................................",
};

// The colour picker's pointer below a slider bar, 11 x 6.
const char* const kPickerPointer[] = {
	".....k.....",
	"....kwk....",
	"...kwwwk...",
	"..kwwwwwk..",
	".kwwwwwwwk.",
	"kkkkkkkkkkk",
};

// The colour picker's menu button: a small right-pointing triangle, 7 x 7.
const char* const kPickerMenu[] = {
	"..k....",
	"..kk...",
	"..kkk..",
	"..kkkk.",
	"..kkk..",
	"..kk...",
	"..k....",
};

// The common directories' list buttons, 9 x 7: add, delete, change, up
// and down.
const char* const kDirAdd[] = {
	"....k....",
	"....k....",
	"....k....",
	"kk.kk.kk.",
	"....k....",
	"....k....",
	"....k....",
};
const char* const kDirDelete[] = {
	".k.....k.",
	"..k...k..",
	"...k.k...",
	"....k....",
	"...k.k...",
	"..k...k..",
	".k.....k.",
};
const char* const kDirChange[] = {
	".........",
	".........",
	".........",
	".........",
	".........",
	"kk.kk.kk.",
	"kk.kk.kk.",
};
const char* const kDirUp[] = {
	".........",
	"....k....",
	"...kkk...",
	"..kkkkk..",
	".kkkkkkk.",
	"kk.kk.kk.",
	".........",
};
const char* const kDirDown[] = {
	".........",
	"kk.kk.kk.",
	".kkkkkkk.",
	"..kkkkk..",
	"...kkk...",
	"....k....",
	".........",
};

// Ties a command id to its grid and its row count.
struct ArtS
{
	int32_t m_i32Id;
	const char* const* m_pRows;
	int32_t m_i32Rows;
};

// The row count is taken from the array's size, so it is correct only for a real array, not for a
// pointer.
#define VK_ART(id, rows)                                                                                               \
	{                                                                                                                  \
		id, rows, (int32_t)(sizeof(rows) / sizeof(rows[0]))                                                            \
	}
// Searched in order, so if an id appears twice the first entry wins.
const ArtS kArt[] = {
	VK_ART(IDB_PLAY, kPlay),
	VK_ART(IDB_PAUSE, kPause),
	VK_ART(IDB_PREV_FRAME, kPrevFrame),
	VK_ART(IDB_NEXT_MARKER, kNextMarker),
	VK_ART(IDB_PREV_MARKER, kPrevMarker),
	VK_ART(IDB_NEXT_FRAME, kNextFrame),
	VK_ART(IDB_SEGMENT_MARKS, kSegmentMarks),
	VK_ART(IDB_PICKER_POINTER, kPickerPointer),
	VK_ART(IDB_CREATE_LAYER, kCreateLayer),
	VK_ART(IDB_CREATE_EFFECT, kCreateEffect),
	VK_ART(IDB_DELETE, kDelete),
	VK_ART(IDB_ZOOM_IN, kZoomIn),
	VK_ART(IDB_ZOOM_OUT, kZoomOut),
	VK_ART(IDB_PICKER_MENU, kPickerMenu),
	VK_ART(IDB_DIR_ADD, kDirAdd),
	VK_ART(IDB_DIR_DELETE, kDirDelete),
	VK_ART(IDB_DIR_CHANGE, kDirChange),
	VK_ART(IDB_DIR_UP, kDirUp),
	VK_ART(IDB_DIR_DOWN, kDirDown),
};
#undef VK_ART

// A linear search over the few inks; any unknown character paints as the background entry.
const InkS& ink(char cKey)
{
	for (const InkS& rInk : kInks)
		if (rInk.m_cKey == cKey)
			return rInk;
	return kInks[0];
}

bool same(const unsigned char* pPixel, unsigned char ucRed, unsigned char ucGreen, unsigned char ucBlue)
{
	return pPixel[0] == ucRed && pPixel[1] == ucGreen && pPixel[2] == ucBlue;
}

void put(unsigned char* pPixel, const wxColour& rColour)
{
	pPixel[0] = rColour.Red();
	pPixel[1] = rColour.Green();
	pPixel[2] = rColour.Blue();
}

}

// The width comes from the first row, so every row must be at least that long. No rows, or an
// empty first row, gives an invalid image.
wxImage ArtFromRows(const char* const* ppRows, int32_t i32Rows)
{
	const int iWidth = i32Rows > 0 ? (int)std::strlen(ppRows[0]) : 0;
	if (iWidth <= 0)
		return wxImage();
	// The image is not cleared (false), because the loops write every pixel.
	wxImage rImage(iWidth, i32Rows, false);
	unsigned char* pData = rImage.GetData();
	for (int iY = 0; iY < i32Rows; iY++)
		for (int iX = 0; iX < iWidth; iX++) {
			const InkS& rInk = ink(ppRows[iY][iX]);
			// The image is 3 bytes per pixel in rows, so in an 11-wide grid pixel (2, 1) starts at
			// byte 3 * (1 * 11 + 2) = 39.
			unsigned char* pPixel = pData + 3 * (iY * iWidth + iX);
			pPixel[0] = rInk.m_ucRed;
			pPixel[1] = rInk.m_ucGreen;
			pPixel[2] = rInk.m_ucBlue;
		}
	return rImage;
}

wxImage ButtonArt(int32_t i32Id)
{
	for (const ArtS& rArt : kArt) {
		if (rArt.m_i32Id == i32Id)
			return ArtFromRows(rArt.m_pRows, rArt.m_i32Rows);
	}
	return wxImage();
}

// Matches colours, not characters, so it must run on fresh art from ButtonArt(). A second run on
// an already mapped image changes only pixels that happen to hold these colours again.
void MapButtonColours(wxImage& rImage, const wxColour& rFace, const wxColour& rShadow)
{
	if (!rImage.IsOk())
		return;
	unsigned char* pPixel = rImage.GetData();
	// The pixel count is computed as a long, after the width is converted.
	const long lPixels = (long)rImage.GetWidth() * rImage.GetHeight();
	for (long l = 0; l < lPixels; l++, pPixel += 3) {
		if (same(pPixel, 0xFF, 0x00, 0xFF) || same(pPixel, 0xC0, 0xC0, 0xC0))
			put(pPixel, rFace);
		else if (same(pPixel, 0x80, 0x80, 0x80))
			put(pPixel, rShadow);
	}
}

// The system colours are read at each call, so loading again picks up a theme change.
wxBitmap LoadMappedBitmap(int32_t i32Id)
{
	wxImage rImage = ButtonArt(i32Id);
	if (!rImage.IsOk())
		return wxBitmap();
	MapButtonColours(
		rImage, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
	return wxBitmap(rImage);
}
