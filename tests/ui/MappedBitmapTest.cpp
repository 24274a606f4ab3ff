// The program's button bitmaps: each id has art, and loading maps its
// greys and magenta onto the system's button colours.
#include <gtest/gtest.h>
#include <wx/settings.h>

#include "app/CommandIds.h"
#include "ui/controls/MappedBitmap.h"

namespace {

// The ids the loading test walks; each needs art from ButtonArt and a bitmap from
// LoadMappedBitmap, so a new button id belongs in this list.
const int kIds[] = { IDB_PLAY, IDB_PAUSE, IDB_PREV_FRAME, IDB_NEXT_MARKER, IDB_PREV_MARKER, IDB_NEXT_FRAME,
	IDB_CREATE_LAYER, IDB_CREATE_EFFECT, IDB_DELETE, IDB_ZOOM_IN, IDB_ZOOM_OUT };

// Packs one pixel into a wxColour so a check compares the whole RGB value and reports one failure
// per pixel.
wxColour at(const wxImage& rImage, int iX, int iY)
{
	return wxColour(rImage.GetRed(iX, iY), rImage.GetGreen(iX, iY), rImage.GetBlue(iX, iY));
}

}

TEST(MappedBitmapTest, ColourReplacements)
{
	// Face and shadow differ from every source colour in the table, so a pixel that was not mapped
	// cannot match by chance.
	const wxColour rFace(10, 20, 30), rShadow(40, 50, 60);
	struct
	{
		// A source pixel and the colour MapButtonColours must leave in its place.
		wxColour m_rBefore, m_rAfter;
	} aCases[] = {
		{ wxColour(0xFF, 0x00, 0xFF), rFace },
		{ wxColour(0xC0, 0xC0, 0xC0), rFace },
		{ wxColour(0x80, 0x80, 0x80), rShadow },
		{ wxColour(0xC0, 0xC0, 0xC1), wxColour(0xC0, 0xC0, 0xC1) },
		{ wxColour(0, 0, 0), wxColour(0, 0, 0) },
		{ wxColour(0xFF, 0xFF, 0xFF), wxColour(0xFF, 0xFF, 0xFF) },
	};
	// One pixel per case in a single row, so pixel i holds case i.
	const int iCount = (int)(sizeof(aCases) / sizeof(aCases[0]));
	// The image is left uncleared because the loop below sets every pixel.
	wxImage rImage(iCount, 1, false);
	for (int i = 0; i < iCount; i++)
		rImage.SetRGB(i, 0, aCases[i].m_rBefore.Red(), aCases[i].m_rBefore.Green(), aCases[i].m_rBefore.Blue());
	// Matching is exact: 0xC0C0C1 is one step from the light grey yet stays as it is, as do black
	// and white.
	MapButtonColours(rImage, rFace, rShadow);
	for (int i = 0; i < iCount; i++)
		EXPECT_EQ(at(rImage, i, 0).GetRGB(), aCases[i].m_rAfter.GetRGB()) << "case " << i;
}

TEST(MappedBitmapTest, EveryButtonBitmapLoadsOnTheSystemColours)
{
	// Loading maps onto the live system colours, so the expected values are read the same way.
	const wxColour rFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
	const wxColour rShadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
	for (int iId : kIds) {
		// The unmapped art is the reference each loaded pixel is checked against.
		const wxImage rArt = ButtonArt(iId);
		ASSERT_TRUE(rArt.IsOk()) << iId;
		const wxBitmap rBitmap = LoadMappedBitmap(iId);
		ASSERT_TRUE(rBitmap.IsOk()) << iId;
		const wxImage rLoaded = rBitmap.ConvertToImage();
		// Both images are indexed with the same coordinates, so their sizes must agree first.
		ASSERT_EQ(rLoaded.GetSize(), rArt.GetSize()) << iId;
		// iFace counts background pixels and iInk pixels kept as drawn; shadow pixels count in
		// neither.
		int iFace = 0, iInk = 0;
		for (int iY = 0; iY < rArt.GetHeight(); iY++)
			for (int iX = 0; iX < rArt.GetWidth(); iX++) {
				const wxColour rDrawn = at(rArt, iX, iY);
				const wxColour rShown = at(rLoaded, iX, iY);
				if (rDrawn == wxColour(0xFF, 0x00, 0xFF) || rDrawn == wxColour(0xC0, 0xC0, 0xC0)) {
					EXPECT_EQ(rShown.GetRGB(), rFace.GetRGB()) << iId << " at " << iX << "," << iY;
					iFace++;
				} else if (rDrawn == wxColour(0x80, 0x80, 0x80)) {
					EXPECT_EQ(rShown.GetRGB(), rShadow.GetRGB()) << iId << " at " << iX << "," << iY;
				} else {
					// Any colour outside the three mapped ones must pass through unchanged.
					EXPECT_EQ(rShown.GetRGB(), rDrawn.GetRGB()) << iId << " at " << iX << "," << iY;
					iInk++;
				}
			}
		// Each picture has both background and something drawn on it.
		EXPECT_GT(iFace, 0) << iId;
		EXPECT_GT(iInk, 0) << iId;
	}
	// An id with no art gives an invalid bitmap and invalid art rather than an empty picture.
	EXPECT_FALSE(LoadMappedBitmap(1).IsOk());
	EXPECT_FALSE(ButtonArt(1).IsOk());
}
