#include "ui/dialogs/ToolWindowArt.h"

#include <algorithm>

namespace {

struct CanvasC
{
	CanvasC(int iWidth, int iHeight) : m_rImage(iWidth, iHeight)
	{
		m_rImage.SetRGB(wxRect(0, 0, iWidth, iHeight), 0xFF, 0x00, 0xFF);
	}
	// A filled rectangle, corners included; bTranspose swaps the axes
	// within the cell at x0.
	void fill(int x0, int x1, int y0, int y1, unsigned char c, int iCell = -1, bool bTranspose = false)
	{
		if (bTranspose) {
			std::swap(x0, y0);
			std::swap(x1, y1);
		}
		const int iOffset = iCell < 0 ? 0 : iCell;
		for (int y = std::min(y0, y1); y <= std::max(y0, y1); y++) {
			for (int x = std::min(x0, x1); x <= std::max(x0, x1); x++) {
				if (x + iOffset >= 0 && x + iOffset < m_rImage.GetWidth() && y >= 0 && y < m_rImage.GetHeight())
					m_rImage.SetRGB(x + iOffset, y, c, c, c);
			}
		}
	}
	wxImage m_rImage;
};

const unsigned char kInk = 0x00, kGrey = 0x80, kLight = 0xC0;

// Two bars against a guide line: at the left (0), in the middle (1) or
// at the right (2) of a 15-pixel cell.
void align_icon(CanvasC& r, int iCell, int iEdge, bool bVertical)
{
	const int x = iCell * 16;
	const int iGuide = iEdge == 0 ? 1 : iEdge == 1 ? 7 : 13;
	r.fill(iGuide, iGuide, 0, 14, kGrey, x, bVertical);
	const int aiWidth[2] = { 8, 11 };
	for (int b = 0; b < 2; b++) {
		const int w = aiWidth[b];
		const int x0 = iEdge == 0 ? 2 : iEdge == 1 ? 7 - w / 2 : 12 - w + 1;
		const int y0 = 2 + b * 6;
		r.fill(x0, x0 + w - 1, y0, y0 + 3, kInk, x, bVertical);
		r.fill(x0 + 1, x0 + w - 2, y0 + 1, y0 + 2, kLight, x, bVertical);
	}
}

// Three boxes spread across the cell with marks at their edges (-1 the
// gaps, 0 left, 1 centre, 2 right).
void distribute_icon(CanvasC& r, int iCell, int iEdge, bool bVertical)
{
	const int x = iCell * 16;
	const int aiLeft[3] = { 0, 5, 10 }, aiWidth[3] = { 3, 4, 5 };
	for (int b = 0; b < 3; b++) {
		const int x0 = aiLeft[b], x1 = x0 + aiWidth[b] - 1;
		r.fill(x0, x1, 4, 10, kInk, x, bVertical);
		if (x1 - x0 > 1)
			r.fill(x0 + 1, x1 - 1, 5, 9, kLight, x, bVertical);
		const int iMark = iEdge == 0 ? x0 : iEdge == 1 ? (x0 + x1) / 2 : x1;
		if (iEdge >= 0)
			r.fill(iMark, iMark, 0, 2, kGrey, x, bVertical);
	}
	if (iEdge < 0) {
		r.fill(3, 4, 13, 13, kGrey, x, bVertical);
		r.fill(9, 9, 13, 13, kGrey, x, bVertical);
	}
}

}

wxImage AlignIconStrip()
{
	CanvasC r(240, 15);
	for (int i = 0; i < 3; i++)
		align_icon(r, i, i, false);
	// Top, centre and bottom: the layout's top is the image's top.
	align_icon(r, 3, 0, true);
	align_icon(r, 4, 1, true);
	align_icon(r, 5, 2, true);
	distribute_icon(r, 6, -1, true);
	distribute_icon(r, 7, 0, true);
	distribute_icon(r, 8, 1, true);
	distribute_icon(r, 9, 2, true);
	distribute_icon(r, 10, -1, false);
	distribute_icon(r, 11, 0, false);
	distribute_icon(r, 12, 1, false);
	distribute_icon(r, 13, 2, false);
	// The page: a sheet with its middle marked.
	r.fill(1, 13, 1, 13, kInk, 14 * 16);
	r.fill(2, 12, 2, 12, 0xFF, 14 * 16);
	r.fill(7, 7, 4, 10, kGrey, 14 * 16);
	r.fill(4, 10, 7, 7, kGrey, 14 * 16);
	return r.m_rImage;
}

wxImage TransformTabStrip()
{
	CanvasC r(36, 12);
	// Rotate: a hook of an arc with its arrow head.
	r.fill(3, 8, 1, 1, kInk, 0);
	r.fill(1, 2, 2, 3, kInk, 0);
	r.fill(0, 0, 4, 8, kInk, 0);
	r.fill(1, 2, 9, 10, kInk, 0);
	r.fill(3, 8, 11, 11, kInk, 0);
	r.fill(9, 11, 0, 0, kInk, 0);
	r.fill(9, 9, 0, 3, kInk, 0);
	// Scale: a small box inside a large one.
	r.fill(0, 11, 0, 11, kInk, 12);
	r.fill(1, 10, 1, 10, kLight, 12);
	r.fill(0, 5, 6, 11, kInk, 12);
	r.fill(1, 4, 7, 10, 0xFF, 12);
	// Move: a cross of arrows.
	r.fill(5, 6, 1, 10, kInk, 24);
	r.fill(1, 10, 5, 6, kInk, 24);
	r.fill(4, 7, 2, 2, kInk, 24);
	r.fill(4, 7, 9, 9, kInk, 24);
	r.fill(2, 2, 4, 7, kInk, 24);
	r.fill(9, 9, 4, 7, kInk, 24);
	return r.m_rImage;
}

wxImage HelpButtonArt(int iButton)
{
	CanvasC r(16, 15);
	switch (iButton) {
	case HELP_ART_OPEN:
		r.fill(1, 12, 4, 12, kInk);
		r.fill(2, 11, 5, 11, 0xF0);
		r.fill(1, 5, 2, 3, kInk);
		r.fill(9, 13, 1, 1, kGrey);
		r.fill(13, 13, 1, 4, kGrey);
		break;
	case HELP_ART_BACK:
	case HELP_ART_FORWARD:
		for (int i = 0; i < 5; i++) {
			const int x = iButton == HELP_ART_BACK ? 3 + i : 12 - i;
			r.fill(x, x, 7 - i, 7 + i, kInk);
		}
		if (iButton == HELP_ART_BACK)
			r.fill(8, 12, 6, 8, kInk);
		else
			r.fill(3, 7, 6, 8, kInk);
		break;
	case HELP_ART_STOP:
		r.fill(3, 12, 2, 11, kInk);
		r.fill(4, 11, 3, 10, 0xC0);
		r.fill(5, 10, 6, 7, 0xFF);
		break;
	default:
		r.fill(4, 11, 2, 2, kInk);
		r.fill(3, 3, 3, 10, kInk);
		r.fill(4, 11, 11, 11, kInk);
		r.fill(12, 12, 6, 10, kInk);
		r.fill(10, 13, 5, 5, kInk);
		r.fill(11, 12, 4, 4, kInk);
		break;
	}
	return r.m_rImage;
}

wxImage StripImage(const wxImage& rStrip, int iIndex, int iWidth)
{
	if (!rStrip.IsOk() || (iIndex + 1) * iWidth > rStrip.GetWidth())
		return wxImage();
	return rStrip.GetSubImage(wxRect(iIndex * iWidth, 0, iWidth, rStrip.GetHeight()));
}
