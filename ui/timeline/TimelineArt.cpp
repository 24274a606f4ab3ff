/*
 * Draws the timeline's bitmap strips in code. Each strip starts as one magenta image from
 * blank_strip and is cut into fixed-width cells laid side by side. Each cell is painted through a
 * Cell whose coordinates start at the cell's left edge and whose dots are clipped to it, so a
 * shape never spills into the next image. draw_glyph chooses a glyph cell's shapes by its index,
 * while TimelineStrip draws the dot and scene-tab cells itself and turns the finished image into a
 * wxBitmap.
 */
#include "ui/timeline/TimelineArt.h"

#include <cstdlib>

#include <wx/image.h>

#include "ui/timeline/ArtColours.h"

namespace {

typedef ArtRgb Rgb;
using namespace ArtColours;

// One cell of a strip, drawn at its offset.
class Cell
{
public:
	// Holds the image by reference, so the image must outlive the cell; x0 is the cell's first
	// column in the strip and iWidth its clipping width.
	Cell(wxImage& rImage, int x0, int iWidth) : m_rImage(rImage), m_x0(x0), m_iWidth(iWidth) {}

	// Clipped to the cell.
	void dot(int x, int y, Rgb c)
	{
		// Points outside the cell or the image are dropped, so shapes that run past the cell leave
		// the neighbouring cells unchanged.
		if (x < 0 || x >= m_iWidth || y < 0 || y >= m_rImage.GetHeight())
			return;
		m_rImage.SetRGB(m_x0 + x, y, c.r, c.g, c.b);
	}
	void box(int x, int y, int cx, int cy, Rgb c)
	{
		for (int j = 0; j < cy; j++)
			for (int i = 0; i < cx; i++)
				dot(x + i, y + j, c);
	}
	void frame(int x, int y, int cx, int cy, Rgb c)
	{
		box(x, y, cx, 1, c);
		box(x, y + cy - 1, cx, 1, c);
		box(x, y, 1, cy, c);
		box(x + cx - 1, y, 1, cy, c);
	}
	// A disc of radius r around (cx, cy) in half pixels.
	void disc(int x, int y, int d, Rgb fill, Rgb edge)
	{
		// d is the diameter, and pixel centres are tested in doubled coordinates so the centre
		// needs no fractions. For d = 8, pixel (0, 3) gives dx = -7, dy = -1 and q = 50: inside 64
		// but outside 36, so it is an edge pixel. Pixel (3, 3) gives q = 2 and is filled.
		const int r2 = d * d;
		for (int j = 0; j < d; j++) {
			for (int i = 0; i < d; i++) {
				const int dx = 2 * i + 1 - d, dy = 2 * j + 1 - d;
				const int q = dx * dx + dy * dy;
				if (q <= r2)
					dot(x + i, y + j, q > (d - 2) * (d - 2) ? edge : fill);
			}
		}
	}
	void diamond(int x, int y, int d, Rgb fill, Rgb edge)
	{
		// Pixels whose city-block distance from (h, h) is at most h; those at exactly h form the
		// edge. For d = 9, h = 4 and the shape spans columns and rows 0 to 8.
		const int h = d / 2;
		for (int j = 0; j < d; j++) {
			for (int i = 0; i < d; i++) {
				const int q = std::abs(i - h) + std::abs(j - h);
				if (q <= h)
					dot(x + i, y + j, q == h ? edge : fill);
			}
		}
	}
	// A triangle pointing down (bDown) or right, d wide.
	void triangle(int x, int y, int d, bool bDown, Rgb c)
	{
		// Each row is one pixel shorter at both ends. For d = 8 the rows hold 8, 6, 4 and 2
		// pixels, and row 4 holds none. Pointing right swaps the roles of i and j.
		for (int j = 0; j <= d / 2; j++) {
			for (int i = j; i < d - j; i++) {
				if (bDown)
					dot(x + i, y + j, c);
				else
					dot(x + j, y + i, c);
			}
		}
	}
	void wave(int x, int y, Rgb c)
	{
		static const int kaY[] = { 3, 2, 1, 1, 2, 3, 4, 5, 5, 4, 3 };
		for (int i = 0; i < 11; i++)
			box(x + i, y + kaY[i], 1, 2, c);
	}

private:
	wxImage& m_rImage;
	int m_x0;
	int m_iWidth;
};

// Indices with no case keep the strip's magenta and so stay transparent.
void draw_glyph(Cell& c, int i)
{
	switch (i) {
	case 0: c.triangle(2, 4, 8, true, kBlack); break;
	case 1: c.triangle(4, 2, 8, false, kBlack); break;
	case 4: c.disc(2, 2, 8, kWhite, kBlack); break;
	case 5: c.disc(2, 2, 8, kRed, kBlack); break;
	case 6: c.box(2, 2, 8, 8, kWhite), c.frame(2, 2, 8, 8, kBlack); break;
	case 7: c.box(2, 2, 8, 8, kRed), c.frame(2, 2, 8, 8, kBlack); break;
	case 8: c.diamond(1, 1, 9, kWhite, kBlack); break;
	case 9: c.diamond(1, 1, 9, kRed, kBlack); break;
	case 10:
		c.box(2, 3, 8, 1, kBlack), c.box(1, 4, 1, 1, kBlack), c.box(10, 4, 1, 1, kBlack);
		c.box(0, 5, 1, 1, kBlack), c.box(11, 5, 1, 1, kBlack), c.box(1, 6, 1, 1, kBlack);
		c.box(10, 6, 1, 1, kBlack), c.box(2, 7, 8, 1, kBlack), c.disc(4, 3, 4, kBlack, kBlack);
		break;
	case 11:
		c.frame(3, 0, 6, 6, kBlack), c.box(1, 5, 10, 7, kYellow), c.frame(1, 5, 10, 7, kBlack);
		c.box(5, 7, 2, 3, kBlack);
		break;
	case 12: c.box(1, 1, 3, 3, kBlack); break;
	case 13:
		c.box(0, 0, 9, 10, kLight), c.frame(0, 0, 9, 10, kBlack);
		c.triangle(0, 10, 9, true, kBlack);
		break;
	case 14: c.wave(0, 3, kGrey); break;
	case 15: c.wave(0, 3, kDark); break;
	case 16:
		c.box(2, 0, 8, 11, kWhite), c.frame(2, 0, 8, 11, kBlack);
		c.box(4, 3, 4, 1, kGrey), c.box(4, 5, 4, 1, kGrey), c.box(4, 7, 4, 1, kGrey);
		break;
	case 17: c.box(0, 0, 2, 10, kGreen), c.triangle(2, 1, 8, false, kGreen); break;
	case 18: c.box(8, 0, 2, 10, kRed), c.box(0, 1, 8, 8, kRed); break;
	case 19: c.box(0, 0, 1, 5, kBlack), c.box(1, 0, 4, 3, kRed); break;
	case 20:
		c.box(0, 0, 12, 4, kWhite), c.frame(0, 0, 12, 4, kBlack);
		c.box(0, 5, 12, 4, kWhite), c.frame(0, 5, 12, 4, kBlack);
		break;
	case 21: c.diamond(0, 0, 9, kYellow, kBlack); break;
	case 22: c.box(0, 0, 9, 9, kBlue), c.frame(0, 0, 9, 9, kBlack), c.box(2, 2, 5, 5, kWhite); break;
	case 24: c.triangle(0, 0, 5, false, kBlack), c.triangle(0, 4, 5, true, kBlack); break;
	case 25: c.triangle(0, 0, 5, true, kBlack); break;
	case 26: c.box(0, 2, 4, 8, kWhite), c.frame(0, 2, 4, 8, kBlack); break;
	case 27: c.box(0, 2, 4, 8, kRed), c.frame(0, 2, 4, 8, kBlack); break;
	case 28: c.box(0, 4, 4, 4, kWhite), c.frame(0, 4, 4, 4, kBlack); break;
	case 29: c.box(0, 4, 4, 4, kRed), c.frame(0, 4, 4, 4, kBlack); break;
	default: break;
	}
}

// The magenta the header names as the transparent colour, so every pixel a cell leaves unpainted
// is transparent.
wxImage blank_strip(int iWidth, int iHeight)
{
	wxImage rImage(iWidth, iHeight);
	rImage.SetRGB(wxRect(0, 0, iWidth, iHeight), 0xFF, 0x00, 0xFF);
	return rImage;
}

}

wxBitmap TimelineStrip(int32_t i32Id)
{
	switch (i32Id) {
	case IDB_TIMELINE_GLYPHS: {
		wxImage rImage = blank_strip(GLYPH_CELL_WIDTH * GLYPH_COUNT, GLYPH_CELL_HEIGHT);
		for (int i = 0; i < GLYPH_COUNT; i++) {
			Cell c(rImage, i * GLYPH_CELL_WIDTH, GLYPH_CELL_WIDTH);
			draw_glyph(c, i);
		}
		return wxBitmap(rImage);
	}
	case IDB_TIMELINE_DOTS: {
		const Rgb kaColours[DOT_COUNT] = { kRed, kBlack, kGreen, kBlack, kBlue, kBlack, kCyan, kBlack };
		wxImage rImage = blank_strip(DOT_CELL * DOT_COUNT, DOT_CELL);
		for (int i = 0; i < DOT_COUNT; i++) {
			Cell c(rImage, i * DOT_CELL, DOT_CELL);
			// The fill and the edge share a colour, so each dot is a solid disc as large as its
			// cell.
			c.disc(0, 0, DOT_CELL, kaColours[i], kaColours[i]);
		}
		return wxBitmap(rImage);
	}
	case IDB_SCENE_TAB_ICONS: {
		wxImage rImage = blank_strip(TAB_ICON_CELL * TAB_ICON_COUNT, TAB_ICON_CELL);
		for (int i = 0; i < TAB_ICON_COUNT; i++) {
			Cell c(rImage, i * TAB_ICON_CELL, TAB_ICON_CELL);
			// A clapper board; the second one marked as a scene file.
			c.box(1, 5, 14, 9, kDark), c.frame(1, 5, 14, 9, kBlack);
			// Teeth at x = 1, 5, 9 and 13, each a black pair then a white pair. The last white
			// pair would reach x = 16 and is clipped to column 15.
			for (int x = 1; x < 15; x += 4)
				c.box(x, 2, 2, 3, kBlack), c.box(x + 2, 2, 2, 3, kWhite);
			if (i == 1)
				c.disc(5, 7, 6, kYellow, kYellow);
		}
		return wxBitmap(rImage);
	}
	default:
		return wxBitmap();
	}
}
