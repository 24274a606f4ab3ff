/*
 * Checks that InvertOverlay flips the pixels its shapes cover when applied to an image of the
 * window. Shapes sit in numbered slots. Set and Clear return the rectangles that change, and
 * Touches and Bounds answer for an area. Overlapping solids cancel, and focus frames flip only
 * dotted edge pixels.
 */
#include <gtest/gtest.h>
#include <wx/image.h>

#include "ui/paint/InvertOverlay.h"

namespace {

// A 10 × 8 image of one grey, standing for the window area from rAt.
wxImage grey_image()
{
	wxImage rImage(10, 8);
	rImage.SetRGB(wxRect(0, 0, 10, 8), 0x40, 0x50, 0x60);
	return rImage;
}

bool inverted(const wxImage& rImage, int x, int y)
{
	// Each channel is subtracted from 0xFF, so 0x40 becomes 0xBF, 0x50 becomes 0xAF and 0x60
	// becomes 0x9F.
	return rImage.GetRed(x, y) == 0xBF && rImage.GetGreen(x, y) == 0xAF && rImage.GetBlue(x, y) == 0x9F;
}

}

TEST(InvertOverlay, OverlapsCancelAndFocusFramesAreDotted)
{
	InvertOverlay rOverlay;
	// The solids overlap on x 2 and 3, where the second flip undoes the first; right and bottom
	// are exclusive.
	rOverlay.Set(0, { InvertShape::Solid(PaintRect(0, 0, 4, 2)), InvertShape::Solid(PaintRect(2, 0, 6, 2)) });
	rOverlay.Set(1, { InvertShape::Focus(PaintRect(1, 3, 7, 8)) });
	wxImage rImage = grey_image();
	rOverlay.Apply(rImage, wxPoint(0, 0));
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 10; x++) {
			bool bExpected;
			// The frame (1, 3, 7, 8) flips only its ring, x 1 or 6 and y 3 or 7, where x + y is
			// even.
			if (y < 2)
				bExpected = x < 2 || (x >= 4 && x < 6);
			else if (x >= 1 && x < 7 && y >= 3 && y < 8)
				bExpected = (x == 1 || x == 6 || y == 3 || y == 7) && (x + y) % 2 == 0;
			else
				bExpected = false;
			EXPECT_EQ(bExpected, inverted(rImage, x, y)) << "pixel (" << x << ", " << y << ")";
		}
	}
}

TEST(InvertOverlay, ImagesOfPartOfTheWindowGetTheirShareOnly)
{
	InvertOverlay rOverlay;
	// The image spans window x 100 to 109; the rectangle ends before x 103 and covers y 12 and 13,
	// which are image columns 0 to 2 of rows 2 and 3.
	rOverlay.Set(0, { InvertShape::Solid(PaintRect(-50, 12, 103, 14)) });
	wxImage rImage = grey_image();
	rOverlay.Apply(rImage, wxPoint(100, 10));
	for (int y = 0; y < 8; y++)
		for (int x = 0; x < 10; x++)
			EXPECT_EQ(x < 3 && (y == 2 || y == 3), inverted(rImage, x, y)) << "pixel (" << x << ", " << y << ")";
}

TEST(InvertOverlay, ChangesReportTheOldAndNewPixels)
{
	InvertOverlay rOverlay;
	std::vector<PaintRect> rChanged = rOverlay.Set(3, { InvertShape::Solid(PaintRect(10, 0, 11, 50)) });
	ASSERT_EQ(1u, rChanged.size());
	EXPECT_EQ(PaintRect(10, 0, 11, 50), rChanged[0]);

	// A focus frame changes only its edges.
	rChanged = rOverlay.Set(3, { InvertShape::Focus(PaintRect(20, 0, 40, 30)) });
	// The old line comes first, then the frame's top, bottom, left and right strips.
	std::vector<PaintRect> rExpected = { PaintRect(10, 0, 11, 50), PaintRect(20, 0, 40, 1), PaintRect(20, 29, 40, 30),
		PaintRect(20, 1, 21, 29), PaintRect(39, 1, 40, 29) };
	EXPECT_EQ(rExpected, rChanged);
	EXPECT_TRUE(rOverlay.Touches(PaintRect(0, 0, 21, 5)));
	EXPECT_FALSE(rOverlay.Touches(PaintRect(25, 5, 35, 25)));

	rChanged = rOverlay.Clear(3);
	EXPECT_EQ(4u, rChanged.size());
	EXPECT_EQ(nullptr, rOverlay.Get(3));
	EXPECT_TRUE(rOverlay.Clear(3).empty());
}

TEST(InvertOverlay, BoundsHoldEveryChangedPixelOfTheAreaAndNoMore)
{
	InvertOverlay rOverlay;
	EXPECT_TRUE(rOverlay.Bounds(PaintRect(0, 0, 100, 100)).IsEmpty());
	rOverlay.Set(0, { InvertShape::Solid(PaintRect(10, 0, 11, 50)) });
	rOverlay.Set(1, { InvertShape::Focus(PaintRect(20, 5, 40, 30)) });
	struct CaseS
	{
		PaintRect m_rArea;
		PaintRect m_rBounds;  // empty: nothing changes there
	};
	const CaseS aCases[] = {
		// The whole window: the line and the frame together.
		{ PaintRect(0, 0, 100, 100), PaintRect(10, 0, 40, 50) },
		// Part of the line only.
		{ PaintRect(0, 10, 15, 20), PaintRect(10, 10, 11, 20) },
		// Inside the focus frame, which changes only its edges.
		{ PaintRect(22, 7, 38, 28), PaintRect() },
		// Across the frame's left edge, below the line's end.
		{ PaintRect(15, 10, 25, 60), PaintRect(20, 10, 25, 30) },
		// Beside both.
		{ PaintRect(50, 0, 100, 100), PaintRect() },
	};
	// For area (15, 10, 25, 60), only the left edge at x 20 and bottom row 29 up to x 24 lie
	// inside, giving (20, 10, 25, 30).
	for (const CaseS& c : aCases) {
		const PaintRect r = rOverlay.Bounds(c.m_rArea);
		if (c.m_rBounds.IsEmpty())
			EXPECT_TRUE(r.IsEmpty()) << c.m_rArea.left << "," << c.m_rArea.top;
		else
			EXPECT_EQ(c.m_rBounds, r) << c.m_rArea.left << "," << c.m_rArea.top;
		EXPECT_EQ(!c.m_rBounds.IsEmpty(), rOverlay.Touches(c.m_rArea));
	}
}
