/*
 * Draws each toolbar command's image at run time. ToolbarImage fills a 24-bit bitmap with a mask
 * colour, lets draw paint the shape chosen by the command id with small helpers on fixed pixel
 * coordinates, and then turns every remaining mask-coloured pixel transparent. An id with no shape
 * keeps only the mask, so its image is fully transparent. Any drawn pixel in exactly the mask
 * colour would also become transparent, and none of the palette colours here equal it.
 */
#include "ui/ToolbarImages.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "app/CommandIds.h"

namespace {

const wxColour kInk(0, 0, 0);
const wxColour kPaper(255, 255, 255);
const wxColour kAccent(0, 0, 160);
const wxColour kYellow(230, 200, 60);
const wxColour kGreen(0, 140, 0);
// The transparent background of every image.
const wxColour kMask(255, 0, 255);

// A sheet with a folded top-right corner; the two lines draw the fold's edges inside the cut
// corner.
void page(wxDC& dc)
{
	const wxPoint aPage[] = { wxPoint(3, 1), wxPoint(9, 1), wxPoint(12, 4), wxPoint(12, 13), wxPoint(3, 13) };
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kPaper));
	dc.DrawPolygon(5, aPage);
	dc.DrawLine(9, 1, 9, 4);
	dc.DrawLine(9, 4, 12, 4);
}

void folder(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kYellow));
	dc.DrawRectangle(1, 4, 13, 9);
	dc.DrawRectangle(2, 2, 5, 3);
}

void disk(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kAccent));
	dc.DrawRectangle(2, 1, 12, 13);
	dc.SetBrush(wxBrush(kPaper));
	dc.DrawRectangle(4, 1, 8, 5);
	dc.DrawRectangle(5, 9, 6, 5);
}

void arrow_pointer(wxDC& dc, const wxColour& rFill)
{
	const wxPoint aArrow[] = { wxPoint(4, 1), wxPoint(4, 12), wxPoint(7, 9), wxPoint(9, 13), wxPoint(11, 12),
		wxPoint(9, 8), wxPoint(12, 8) };
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(rFill));
	dc.DrawPolygon(7, aArrow);
}

void scissors(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(*wxTRANSPARENT_BRUSH);
	dc.DrawLine(4, 1, 9, 9);
	dc.DrawLine(11, 1, 6, 9);
	dc.DrawCircle(5, 11, 2);
	dc.DrawCircle(10, 11, 2);
}

void two_pages(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kPaper));
	dc.DrawRectangle(1, 1, 8, 9);
	dc.DrawRectangle(6, 5, 8, 9);
}

void clipboard(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kYellow));
	dc.DrawRectangle(2, 2, 9, 12);
	dc.SetBrush(wxBrush(kPaper));
	dc.DrawRectangle(7, 6, 8, 8);
	dc.SetBrush(wxBrush(kInk));
	dc.DrawRectangle(4, 1, 5, 2);
}

void grid(wxDC& dc)
{
	dc.SetPen(wxPen(kAccent));
	// Four lines each way, at 1, 5, 9 and 13.
	for (int i = 1; i < 16; i += 4) {
		dc.DrawLine(i, 1, i, 14);
		dc.DrawLine(1, i, 15, i);
	}
}

void rulers(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kYellow));
	dc.DrawRectangle(1, 1, 4, 13);
	dc.DrawRectangle(1, 10, 14, 4);
	// Tick marks at y = 3, 6, 9 on the vertical strip, and at x = 7, 10, 13 on the horizontal
	// strip.
	for (int i = 3; i < 10; i += 3)
		dc.DrawLine(3, i, 5, i);
	for (int i = 7; i < 15; i += 3)
		dc.DrawLine(i, 10, i, 12);
}

// The thick handle is drawn first, so the white lens circle covers its inner end. szLabel, when
// set, is drawn small inside the lens.
void magnifier(wxDC& dc, const char* szLabel)
{
	dc.SetPen(wxPen(kInk, 2));
	dc.DrawLine(9, 9, 14, 14);
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kPaper));
	dc.DrawCircle(6, 6, 5);
	if (szLabel) {
		dc.SetFont(wxFontInfo(wxSize(0, 7)).Family(wxFONTFAMILY_SWISS));
		dc.SetTextForeground(kInk);
		dc.DrawText(szLabel, 3, 2);
	}
}

void rotate(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(*wxTRANSPARENT_BRUSH);
	// Two arcs about (7, 7) with radius 6, ending at (7, 1), where the filled arrowhead sits.
	dc.DrawArc(13, 7, 7, 1, 7, 7);
	dc.DrawArc(7, 13, 13, 7, 7, 7);
	const wxPoint aHead[] = { wxPoint(4, 1), wxPoint(7, 1), wxPoint(7, 4) };
	dc.SetBrush(wxBrush(kInk));
	dc.DrawPolygon(3, aHead);
}

void scale(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(*wxTRANSPARENT_BRUSH);
	dc.DrawRectangle(2, 5, 8, 8);
	dc.SetPen(wxPen(kInk, 1, wxPENSTYLE_DOT));
	dc.DrawRectangle(2, 1, 12, 12);
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kInk));
	dc.DrawRectangle(12, 1, 3, 3);
}

void hand(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kPaper));
	// A rounded palm with four finger rectangles, at x = 3, 6, 9 and 12, overlapping its top.
	dc.DrawRoundedRectangle(3, 6, 10, 8, 2);
	for (int x = 3; x < 13; x += 3)
		dc.DrawRectangle(x, 1, 3, 7);
}

void play(wxDC& dc, const wxColour& rFill)
{
	const wxPoint aTriangle[] = { wxPoint(4, 2), wxPoint(12, 7), wxPoint(4, 12) };
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(rFill));
	dc.DrawPolygon(3, aTriangle);
}

void preview(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kAccent));
	dc.DrawRectangle(1, 2, 14, 11);
	const wxPoint aTriangle[] = { wxPoint(6, 4), wxPoint(11, 7), wxPoint(6, 10) };
	dc.SetBrush(wxBrush(kPaper));
	dc.DrawPolygon(3, aTriangle);
}

void note(wxDC& dc)
{
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kInk));
	dc.DrawEllipse(2, 10, 5, 4);
	dc.DrawEllipse(9, 8, 5, 4);
	dc.DrawLine(6, 11, 6, 2);
	dc.DrawLine(13, 9, 13, 1);
	dc.DrawRectangle(6, 1, 8, 2);
}

void loop(wxDC& dc)
{
	dc.SetPen(wxPen(kGreen, 2));
	dc.SetBrush(*wxTRANSPARENT_BRUSH);
	dc.DrawRoundedRectangle(2, 3, 12, 9, 3);
	const wxPoint aHead[] = { wxPoint(9, 0), wxPoint(12, 3), wxPoint(9, 6) };
	dc.SetPen(wxPen(kGreen));
	dc.SetBrush(wxBrush(kGreen));
	dc.DrawPolygon(3, aHead);
}

// The page is drawn first, so the arrow is painted over its left side.
void import_arrow(wxDC& dc)
{
	page(dc);
	const wxPoint aArrow[] = { wxPoint(0, 6), wxPoint(5, 6), wxPoint(5, 4), wxPoint(9, 8), wxPoint(5, 12),
		wxPoint(5, 10), wxPoint(0, 10) };
	dc.SetPen(wxPen(kInk));
	dc.SetBrush(wxBrush(kGreen));
	dc.DrawPolygon(7, aArrow);
}

// Maps a command id to its shape. A few shapes are shared and differ only in fill colour or label
// (the two arrow tools, and the zoom 100% command and zoom tool).
void draw(wxDC& dc, int32_t i32Id)
{
	switch (i32Id) {
	case ID_FILE_NEW:
		page(dc);
		break;
	case ID_FILE_OPEN:
		folder(dc);
		break;
	case ID_FILE_SAVE:
		disk(dc);
		break;
	case ID_FILE_IMPORT:
		import_arrow(dc);
		break;
	case ID_EDIT_CUT:
		scissors(dc);
		break;
	case ID_EDIT_COPY:
		two_pages(dc);
		break;
	case ID_EDIT_PASTE:
		clipboard(dc);
		break;
	case ID_VIEW_GRID:
		grid(dc);
		break;
	case ID_VIEW_LAYOUT_RULERS:
		rulers(dc);
		break;
	case ID_ZOOM_100:
		magnifier(dc, "1");
		break;
	case ID_TOOL_ARROW:
		arrow_pointer(dc, kPaper);
		break;
	case ID_TOOL_ROTATE:
		rotate(dc);
		break;
	case ID_TOOL_SCALE:
		scale(dc);
		break;
	case ID_TOOL_KEY_ADJUST_ARROW:
		arrow_pointer(dc, kAccent);
		break;
	case ID_TOOL_HAND:
		hand(dc);
		break;
	case ID_TOOL_ZOOM:
		magnifier(dc, nullptr);
		break;
	case ID_PLAY:
		play(dc, kGreen);
		break;
	case ID_PLAY_PREVIEW:
		preview(dc);
		break;
	case ID_PLAY_MUSIC:
		note(dc);
		break;
	case ID_LOOP:
		loop(dc);
		break;
	default:
		break;
	}
}

}

wxBitmap ToolbarImage(int32_t i32Id)
{
	wxBitmap rBitmap(TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT, 24);
	{
		// The memory DC sits in its own scope so it is destroyed, and the bitmap released, before
		// the bitmap is converted to an image.
		wxMemoryDC dc(rBitmap);
		dc.SetBackground(wxBrush(kMask));
		dc.Clear();
		draw(dc, i32Id);
	}
	wxImage rImage = rBitmap.ConvertToImage();
	// The mask is set on the image, and the bitmap built from it carries that mask.
	rImage.SetMaskColour(kMask.Red(), kMask.Green(), kMask.Blue());
	return wxBitmap(rImage);
}
