/*
 * Holds the Painter helpers that are built only on its virtual calls, so they draw the same pixels
 * on every painter, together with PaintRect's conversion to wxRect.
 */
#include "ui/paint/Painter.h"

#include <wx/control.h>

wxRect PaintRect::ToWx() const
{
	// Keeps the corner and gives zero size instead of a negative width or height.
	if (IsEmpty())
		return wxRect(left, top, 0, 0);
	return wxRect(left, top, right - left, bottom - top);
}

void Painter::Rectangle(const PaintRect& r, ColorRef cPen, ColorRef cBrush)
{
	if (r.IsEmpty())
		return;
	// With a pen, the fill shrinks by one pixel on each side, so fill and outline never share a
	// pixel: (0, 0, 10, 10) fills (1, 1, 9, 9).
	if (cBrush != kColorNone) {
		if (cPen == kColorNone)
			FillRect(r, cBrush);
		else
			FillRect(PaintRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), cBrush);
	}
	if (cPen == kColorNone)
		return;
	FillRect(PaintRect(r.left, r.top, r.right, r.top + 1), cPen);
	FillRect(PaintRect(r.left, r.bottom - 1, r.right, r.bottom), cPen);
	FillRect(PaintRect(r.left, r.top + 1, r.left + 1, r.bottom - 1), cPen);
	FillRect(PaintRect(r.right - 1, r.top + 1, r.right, r.bottom - 1), cPen);
}

void Painter::Draw3dRect(const PaintRect& r, ColorRef cTopLeft, ColorRef cBottomRight)
{
	int cx = r.Width();
	int cy = r.Height();
	// Top and left stop one pixel short of the far corners; right and bottom, drawn afterwards,
	// cover full lengths, so those two corners take cBottomRight.
	FillRect(PaintRect(r.left, r.top, r.left + cx - 1, r.top + 1), cTopLeft);
	FillRect(PaintRect(r.left, r.top, r.left + 1, r.top + cy - 1), cTopLeft);
	FillRect(PaintRect(r.right - 1, r.top, r.right, r.top + cy), cBottomRight);
	FillRect(PaintRect(r.left, r.bottom - 1, r.left + cx, r.bottom), cBottomRight);
}

wxSize FitTextWithEllipsis(wxString& s, Painter& rPainter, int iWidth)
{
	s = wxControl::Ellipsize(s, rPainter.MeasureDC(), wxELLIPSIZE_END, iWidth, wxELLIPSIZE_FLAGS_NONE);
	return rPainter.TextExtent(s);
}
