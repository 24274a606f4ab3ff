/*
 * Whole-pixel drawing helpers shared by the custom controls. Each fill is a borderless rectangle,
 * and edges are built from four such fills, so no line end depends on the dc's pen rules.
 */
#include "ui/controls/ControlPaint.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

void UseCrispPixels(wxDC& dc)
{
#if wxUSE_GRAPHICS_CONTEXT
	if (wxGraphicsContext* pContext = dc.GetGraphicsContext())
		pContext->SetAntialiasMode(wxANTIALIAS_NONE);
#endif
}

// Empty or negative sizes draw nothing, so callers can pass rectangles that have shrunk to zero.
void FillPixels(wxDC& dc, const wxRect& rRect, const wxColour& rColour)
{
	if (rRect.width <= 0 || rRect.height <= 0)
		return;
	dc.SetPen(*wxTRANSPARENT_PEN);
	dc.SetBrush(wxBrush(rColour));
	dc.DrawRectangle(rRect);
}

// For a 10 x 6 rectangle at the origin: top (0, 0, 9, 1), left (0, 0, 1, 5), bottom (0, 5, 10, 1)
// and right (9, 0, 1, 6). The top and left lines stop one pixel short, so the top-right and
// bottom-left corners take the bottom-right colour.
void DrawEdgeLines(wxDC& dc, const wxRect& rRect, const wxColour& rTopLeft, const wxColour& rBottomRight)
{
	const int iX = rRect.x, iY = rRect.y, iW = rRect.width, iH = rRect.height;
	FillPixels(dc, wxRect(iX, iY, iW - 1, 1), rTopLeft);
	FillPixels(dc, wxRect(iX, iY, 1, iH - 1), rTopLeft);
	FillPixels(dc, wxRect(iX, iY + iH - 1, iW, 1), rBottomRight);
	FillPixels(dc, wxRect(iX + iW - 1, iY, 1, iH), rBottomRight);
}
