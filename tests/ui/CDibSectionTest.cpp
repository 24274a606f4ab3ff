/*
 * Checks a 32-bit pixel buffer: its creation and emptying, loading from a bitmap, and drawing onto
 * a device context at an offset. The pixels are stored top row first, as words in the form
 * 0x00RRGGBB.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "ui/CDibSection.h"

TEST(DibSection, ASizeWithoutPixelsFailsAndLeavesNothing)
{
	CDibSection rDib;
	ASSERT_EQ(rDib.Create(4, 3), 1);
	// A zero or negative size returns 0 and also drops the good 4 × 3 buffer made before.
	for (const auto& a : { std::make_pair(0, 5), std::make_pair(5, 0), std::make_pair(-2, 3) }) {
		EXPECT_EQ(rDib.Create(a.first, a.second), 0);
		EXPECT_EQ(rDib.GetWidth(), 0);
		EXPECT_EQ(rDib.GetHeight(), 0);
		EXPECT_EQ(rDib.GetBits(), nullptr);
	}
}

TEST(DibSection, HoldsTopDownPixelsAndBlitsThem)
{
	wxImage rSource(3, 2);
	rSource.SetRGB(0, 0, 255, 0, 0);
	rSource.SetRGB(2, 0, 0, 0, 255);
	rSource.SetRGB(1, 1, 10, 20, 30);
	CDibSection rDib;
	ASSERT_EQ(rDib.LoadBitmap(wxBitmap(rSource)), 1);
	ASSERT_EQ(rDib.GetWidth(), 3);
	ASSERT_EQ(rDib.GetHeight(), 2);
	// Rows top first; words 0x00RRGGBB.
	EXPECT_EQ(rDib.GetBits()[0], 0x00FF0000u);
	EXPECT_EQ(rDib.GetBits()[2], 0x000000FFu);
	// Word index is y × 3 + x, so word 4 is pixel (1, 1).
	EXPECT_EQ(rDib.GetBits()[4], 0x000A141Eu);

	// Word 5 is pixel (2, 1), which is set to green here, directly through the buffer.
	rDib.GetBits()[5] = 0x0000FF00;
	wxBitmap rTarget(5, 4, 24);
	{
		wxMemoryDC rDC(rTarget);
		rDC.SetBackground(*wxBLACK_BRUSH);
		rDC.Clear();
		rDib.Draw(rDC, 2, 2);
	}
	const wxImage rResult = rTarget.ConvertToImage();
	// Drawn at (2, 2), source pixel (x, y) lands at (x + 2, y + 2): (0, 0) at (2, 2), (2, 0) at
	// (4, 2), (2, 1) at (4, 3) and (1, 1) at (3, 3). Pixel (1, 1) of the target lies outside and
	// stays black.
	EXPECT_EQ(rResult.GetRed(2, 2), 255);
	EXPECT_EQ(rResult.GetBlue(4, 2), 255);
	EXPECT_EQ(rResult.GetGreen(4, 3), 255);
	EXPECT_EQ(rResult.GetGreen(3, 3), 20);
	EXPECT_EQ(rResult.GetRed(1, 1), 0);

	rDib.Delete();
	EXPECT_EQ(rDib.GetWidth(), 0);
	EXPECT_EQ(rDib.GetBits(), nullptr);
}
