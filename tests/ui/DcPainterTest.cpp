// The wx side of the drawing seam keeps the classic pixel rules the drawing
// code is written for.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include "ui/paint/DcPainter.h"
#include "ui/paint/ImageStrip.h"

namespace {

// The ink differs from both white and the green used under clips, so expect_ink_exactly can tell
// every drawn pixel apart.
const ColorRef kInk = 0x204080;

// Draws on a white 24 × 24 bitmap and returns the picture.
wxImage render(const std::function<void(Painter&)>& fnDraw, const wxRect& rBaseClip = wxRect())
{
	// The 24 × 24 size is relied on by the pixel loops and by the 24 * 24 * 3 byte comparison in
	// the baseline test.
	wxBitmap rBitmap(24, 24, 24);
	{
		wxMemoryDC rDC(rBitmap);
		rDC.SetBackground(*wxWHITE_BRUSH);
		rDC.Clear();
		// An empty wxRect stands for no base clip, so the painter is built without one.
		if (rBaseClip.IsEmpty()) {
			DcPainter rPainter(rDC);
			fnDraw(rPainter);
		} else {
			DcPainter rPainter(rDC, rBaseClip);
			fnDraw(rPainter);
		}
	}
	return rBitmap.ConvertToImage();
}

ColorRef pixel(const wxImage& rImage, int x, int y)
{
	return MakeColorRef(rImage.GetRed(x, y), rImage.GetGreen(x, y), rImage.GetBlue(x, y));
}

// Every pixel is kInk inside one of the rectangles and white outside them.
void expect_ink_exactly(const wxImage& rImage, const std::vector<PaintRect>& rInked, const char* szWhat)
{
	// Only the first five wrong pixels are reported, which keeps a badly wrong picture from
	// flooding the output.
	int iWrong = 0;
	for (int y = 0; y < rImage.GetHeight(); y++) {
		for (int x = 0; x < rImage.GetWidth(); x++) {
			bool bInside = false;
			for (const PaintRect& r : rInked)
				bInside = bInside || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
			ColorRef c = pixel(rImage, x, y);
			if (c != (bInside ? kInk : 0xFFFFFF) && iWrong++ < 5)
				ADD_FAILURE() << szWhat << ": pixel (" << x << ", " << y << ") is " << std::hex << c;
		}
	}
}

struct PixelCase
{
	const char* szWhat;
	std::function<void(Painter&)> fnDraw;
	std::vector<PaintRect> rInked;
};

}

TEST(DcPainter, KeepsTheClassicPixelRules)
{
	const PixelCase kCases[] = {
		{ "a fill leaves out its right and bottom edges", [](Painter& p) { p.FillRect(PaintRect(2, 3, 6, 5), kInk); },
			{ PaintRect(2, 3, 6, 5) } },
		{ "an empty fill draws nothing", [](Painter& p) { p.FillRect(PaintRect(6, 3, 2, 5), kInk); }, {} },
		{ "a line leaves out its end point", [](Painter& p) { p.Line(1, 1, 5, 1, kInk); }, { PaintRect(1, 1, 5, 2) } },
		{ "a line drawn backwards too", [](Painter& p) { p.Line(5, 2, 1, 2, kInk); }, { PaintRect(2, 2, 6, 3) } },
		{ "a vertical line", [](Painter& p) { p.Line(7, 9, 7, 3, kInk); }, { PaintRect(7, 4, 8, 10) } },
		{ "a polyline leaves out its last point",
			[](Painter& p) {
				wxPoint a[] = { wxPoint(1, 1), wxPoint(6, 1), wxPoint(6, 4) };
				p.Polyline(a, 3, kInk);
			},
			{ PaintRect(1, 1, 6, 2), PaintRect(6, 1, 7, 4) } },
		{ "a rectangle: outline and fill", [](Painter& p) { p.Rectangle(PaintRect(2, 2, 7, 6), kInk, kInk); },
			{ PaintRect(2, 2, 7, 6) } },
		{ "a rectangle without a brush is only framed",
			[](Painter& p) { p.Rectangle(PaintRect(2, 2, 7, 6), kInk, kColorNone); },
			{ PaintRect(2, 2, 7, 3), PaintRect(2, 5, 7, 6), PaintRect(2, 2, 3, 6), PaintRect(6, 2, 7, 6) } },
		{ "a 3-D frame one pixel high shows its bottom-right colour",
			[](Painter& p) { p.Draw3dRect(PaintRect(3, 8, 12, 9), 0xFFFFFF, kInk); }, { PaintRect(3, 8, 12, 9) } },
		{ "clipping is intersected, kept in device pixels and popped back",
			[](Painter& p) {
				// Traced: with origin (10, 10) the first clip lands on device (10, 10, 15, 15);
				// the second, at origin 0, intersects it to (12, 12, 15, 15) for the green;
				// popping back to the first clip lets the ink cover that green, and after the last
				// pop the pixel at origin (20, 20) is drawn unclipped.
				p.SetOrigin(10, 10);
				p.PushClip(PaintRect(0, 0, 5, 5));
				p.SetOrigin(0, 0);
				p.PushClip(PaintRect(12, 12, 30, 30));
				p.FillRect(PaintRect(0, 0, 24, 24), 0x00FF00);
				p.PopClip();
				p.FillRect(PaintRect(0, 0, 24, 24), kInk);
				p.PopClip();
				p.SetOrigin(20, 20);
				p.FillRect(PaintRect(0, 0, 1, 1), kInk);
			},
			{ PaintRect(10, 10, 15, 15), PaintRect(20, 20, 21, 21) } },
		{ "an empty clip hides everything",
			[](Painter& p) {
				// Left equals right, so this clip has no width.
				p.PushClip(PaintRect(5, 5, 5, 9));
				p.FillRect(PaintRect(0, 0, 24, 24), kInk);
				p.PopClip();
			},
			{} },
	};
	for (const PixelCase& r : kCases)
		expect_ink_exactly(render(r.fnDraw), r.rInked, r.szWhat);
}

TEST(DcPainter, BaseClipBoundsEverything)
{
	wxImage rImage = render(
		[](Painter& p) {
			// The pushed clip is wider than the base clip and popping it does not widen anything:
			// only 3 × 2 pixels at (4, 6) are inked.
			p.PushClip(PaintRect(0, 0, 24, 24));
			p.FillRect(PaintRect(0, 0, 24, 24), kInk);
			p.PopClip();
			p.FillRect(PaintRect(0, 0, 24, 24), kInk);
		},
		wxRect(4, 6, 3, 2));
	expect_ink_exactly(rImage, { PaintRect(4, 6, 7, 8) }, "base clip");
}

TEST(DcPainter, GlyphsAreMaskedByMagentaAndCropped)
{
	// Two 4 × 4 cells and a part cell that is left out: the first half
	// magenta, half ink; the second all ink.
	wxImage rStrip(11, 4);
	// Width 11 holds cells at x 0..3 and 4..7; the three columns left over make no cell, so the
	// list has two images. Columns 0 and 1 are magenta and so masked out of cell 0.
	rStrip.SetRGB(wxRect(0, 0, 11, 4), 0x80, 0x40, 0x20);
	rStrip.SetRGB(wxRect(0, 0, 2, 4), 0xFF, 0x00, 0xFF);
	std::unique_ptr<wxImageList> pList = MakeMaskedImageList(wxBitmap(rStrip), 4);
	ASSERT_TRUE(pList);
	wxImageList& rList = *pList;
	ASSERT_EQ(2, rList.GetImageCount());
	// A cell wider than the whole strip yields no list.
	EXPECT_FALSE(MakeMaskedImageList(wxBitmap(rStrip), 12));

	wxImage rImage = render([&](Painter& p) {
		// Cell 0 inks only its columns 2 and 3, which land at x 3 and 4 when drawn at x 1.
		p.Glyph(rList, 0, 1, 1);
		// The expected 1 × 2 ink shows that the two trailing arguments crop the glyph drawn.
		p.Glyph(rList, 1, 10, 1, 1, 2);
	});
	expect_ink_exactly(rImage, { PaintRect(3, 1, 5, 5), PaintRect(10, 1, 11, 3) }, "glyphs");
}

TEST(DcPainter, BaselineTextSitsAscentAboveItsY)
{
	wxFont rFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
	int iAscent = 0;
	auto fnMeasure = [&](Painter& p) {
		p.SetFont(rFont);
		iAscent = p.MeasureDC().GetFontMetrics().ascent;
	};
	render(fnMeasure);
	ASSERT_GT(iAscent, 0);
	wxImage rOnBaseline = render([&](Painter& p) {
		p.SetFont(rFont);
		p.Text(2, 20, "Xg", kInk, Painter::TEXT_BASELINE);
	});
	wxImage rTopLeft = render([&](Painter& p) {
		p.SetFont(rFont);
		p.Text(2, 20 - iAscent, "Xg", kInk);
	});
	// The text must ink something, or the two blank pictures below would compare equal for no
	// reason.
	int iInked = 0;
	for (int y = 0; y < 24; y++)
		for (int x = 0; x < 24; x++)
			iInked += pixel(rTopLeft, x, y) != 0xFFFFFF;
	EXPECT_GT(iInked, 0);
	// Text placed on baseline y 20 must match, byte for byte in RGB, the same text drawn with its
	// top at 20 minus the ascent.
	EXPECT_EQ(0, memcmp(rOnBaseline.GetData(), rTopLeft.GetData(), 24 * 24 * 3));
}
