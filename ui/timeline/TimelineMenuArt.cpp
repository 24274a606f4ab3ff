/*
 * Draws the timeline's context-menu icon strips in code rather than loading them.
 * TimelineMenuStrip asks icon_count how many cells an id has, makes one image that many
 * MENU_ICON_CELL squares wide and paints it all magenta. It then builds an Icon bound to each
 * cell's left edge and lets draw pick that cell's shapes by id and cell index. Every shape of Icon
 * is made of box calls, and box clips to the cell, so no shape spills into the next cell.
 * icon_count and draw must agree on each id's cell count. An id with no count gets an empty
 * bitmap.
 */
#include "ui/timeline/TimelineMenuArt.h"

#include <wx/image.h>

#include "ui/timeline/ArtColours.h"

namespace {

typedef ArtRgb Rgb;
using namespace ArtColours;

// The pictures are made of a few shapes in one cell.
class Icon
{
public:
	// m_x0 is the cell's left edge within the strip. For example, cell 3 starts at x 48.
	Icon(wxImage& rImage, int i) : m_rImage(rImage), m_x0(i * MENU_ICON_CELL) {}

	void box(int x, int y, int cx, int cy, Rgb c)
	{
		for (int j = y; j < y + cy; j++)
			for (int i = x; i < x + cx; i++)
				if (i >= 0 && i < MENU_ICON_CELL && j >= 0 && j < MENU_ICON_CELL)
					m_rImage.SetRGB(m_x0 + i, j, c.r, c.g, c.b);
	}
	void frame(int x, int y, int cx, int cy, Rgb c)
	{
		// Top, bottom, left and right edges as one-pixel boxes; the corner pixels are set twice.
		box(x, y, cx, 1, c), box(x, y + cy - 1, cx, 1, c), box(x, y, 1, cy, c), box(x + cx - 1, y, 1, cy, c);
	}
	void page(Rgb c) { box(3, 1, 10, 14, c), frame(3, 1, 10, 14, kBlack); }
	void cross(Rgb c)
	{
		// Two 2-pixel-wide diagonals from row 3 to row 12. The first runs down-right from x 3, and
		// the second runs down-left, since 15 - i gives x 12 at row 3 and x 3 at row 12.
		for (int i = 3; i < 13; i++)
			box(i, i, 2, 1, c), box(15 - i, i, 2, 1, c);
	}
	// A wave of bars, h high at most.
	void wave(int x, int cx, int h, Rgb c)
	{
		static const int kaHeights[] = { 2, 5, 8, 4, 7, 3, 6, 2 };
		for (int i = 0; i < cx; i++) {
			// Each bar's height is scaled by h / 8 and centred on row 8. For example, height 8
			// with h 4 gives v 4, drawn from y 6 to 9; a height that scales to 0 still gets one
			// pixel.
			const int v = kaHeights[i % 8] * h / 8;
			box(x + i, 8 - v / 2, 1, v > 0 ? v : 1, c);
		}
	}
	void eye(bool bOpen)
	{
		box(2, 7, 12, 2, kBlack), box(4, 5, 8, 1, kBlack), box(4, 10, 8, 1, kBlack);
		if (bOpen)
			box(6, 6, 4, 4, kBlue);
	}
	void lock(bool bClosed)
	{
		frame(5, 2, 6, 6, kBlack);
		if (!bClosed)
			box(10, 5, 1, 3, kMagenta);
		box(3, 7, 10, 7, kYellow), frame(3, 7, 10, 7, kBlack);
	}
	// The left half one way, the right the other.
	void invert() { box(2, 3, 6, 10, kBlack), frame(8, 3, 6, 10, kBlack); }

private:
	wxImage& m_rImage;
	int m_x0;
};

void draw(int32_t i32Id, Icon& c, int i)
{
	switch (i32Id) {
	case IDB_MENU_WAVEFORM:
		switch (i) {
		case 0: c.wave(2, 12, 8, kGreen); break;
		case 1: c.wave(2, 6, 8, kGreen); break;
		case 2: c.wave(8, 6, 8, kGreen); break;
		case 3: c.wave(2, 5, 8, kGreen), c.wave(9, 5, 8, kBlue); break;
		case 4: c.wave(2, 12, 4, kGrey); break;
		case 5: c.wave(2, 12, 8, kGrey); break;
		case 6: c.wave(2, 12, 12, kGrey); break;
		case 7: c.eye(true); break;
		case 8: c.eye(false); break;
		case 9: c.wave(1, 6, 8, kGreen), c.wave(9, 6, 8, kGreen); break;
		case 10: c.frame(1, 3, 14, 10, kBlack), c.wave(3, 10, 6, kGrey); break;
		default: c.box(1, 10, 14, 4, kWhite), c.frame(1, 10, 14, 4, kBlack), c.box(7, 2, 2, 8, kRed); break;
		}
		break;
	case IDB_MENU_VISIBLE:
		// Cells 0 and 1 are the on and off pictures and cell 2 is the invert picture, in the order
		// list_menu adds Show/Lock All, Hide/Unlock All and Invert.
		i == 2 ? c.invert() : c.eye(i == 0);
		break;
	case IDB_MENU_LOCK:
		i == 2 ? c.invert() : c.lock(i == 0);
		break;
	case IDB_MENU_ROW:
		switch (i) {
		case 0: c.box(1, 5, 14, 6, kWhite), c.frame(1, 5, 14, 6, kBlack); break;
		case 1: c.cross(kRed); break;
		case 2: c.box(2, 12, 12, 2, kBlack), c.box(6, 3, 2, 8, kBlue); break;
		case 3: c.box(3, 3, 10, 10, kBlue), c.box(6, 6, 4, 4, kWhite); break;
		case 4: c.frame(2, 10, 4, 4, kBlack), c.frame(10, 10, 4, 4, kBlack), c.cross(kGrey); break;
		case 5: c.frame(2, 1, 8, 10, kBlack), c.box(6, 5, 8, 10, kWhite), c.frame(6, 5, 8, 10, kBlack); break;
		case 6: c.box(2, 3, 12, 12, kYellow), c.frame(2, 3, 12, 12, kBlack), c.page(kWhite); break;
		case 7: c.eye(true); break;
		default: c.eye(false); break;
		}
		break;
	case IDB_MENU_GIZMO:
		c.eye(i == 0);
		break;
	default: break;
	}
}

int icon_count(int32_t i32Id)
{
	switch (i32Id) {
	case IDB_MENU_WAVEFORM: return 12;
	case IDB_MENU_VISIBLE:
	case IDB_MENU_LOCK: return 3;
	case IDB_MENU_ROW: return 9;
	case IDB_MENU_GIZMO: return 2;
	default: return 0;
	}
}

}

wxBitmap TimelineMenuStrip(int32_t i32Id)
{
	const int n = icon_count(i32Id);
	if (n == 0)
		return wxBitmap();
	wxImage rImage(n * MENU_ICON_CELL, MENU_ICON_CELL);
	// Everything not painted afterwards keeps the transparent magenta.
	rImage.SetRGB(wxRect(0, 0, n * MENU_ICON_CELL, MENU_ICON_CELL), 0xFF, 0x00, 0xFF);
	for (int i = 0; i < n; i++) {
		Icon c(rImage, i);
		draw(i32Id, c, i);
	}
	return wxBitmap(rImage);
}
