/*
 * Implements Painter on a wxDC. Straight lines and rectangles are drawn as exact pixel fills. A
 * stack of clipping rectangles is kept in device coordinates: PushClip and PopClip change it, and
 * ApplyClip sets the stack's top as the DC's only clipping region, translated by the current
 * origin. SetOrigin applies the clipping again, so clipping does not move with the origin. The
 * destructor removes its clipping and puts the device origin back to 0.
 */
#include "ui/paint/DcPainter.h"

#include <wx/dc.h>
#include <wx/imaglist.h>

#include "ui/controls/ControlPaint.h"

DcPainter::DcPainter(wxDC& rDC) : m_rDC(rDC), m_rOrigin(0, 0), m_bClipped(false)
{
	m_rDC.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
	// Starts at device origin 0, so that m_rOrigin's (0, 0) matches the DC.
	m_rDC.SetDeviceOrigin(0, 0);
	// Lines that are not straight are drawn without smoothing too: their
	// pixels are either in the colour or not, as the drawing code expects.
	UseCrispPixels(m_rDC);
}

DcPainter::DcPainter(wxDC& rDC, const wxRect& rBaseClip) : DcPainter(rDC)
{
	// The base clip lies at the bottom of the stack, and every later PushClip is intersected with
	// it.
	m_rClips.push_back(rBaseClip);
	ApplyClip();
}

DcPainter::~DcPainter()
{
	if (m_bClipped)
		m_rDC.DestroyClippingRegion();
	m_rDC.SetDeviceOrigin(0, 0);
}

void DcPainter::FillRect(const PaintRect& r, ColorRef c)
{
	if (r.IsEmpty() || c == kColorNone)
		return;
	FillPixels(m_rDC, r.ToWx(), FromColorRef(c));
}

void DcPainter::Line(int x1, int y1, int x2, int y2, ColorRef c)
{
	if (c == kColorNone)
		return;
	// Straight lines as one-pixel rectangles: exact pixels, end point left
	// out.
	if (y1 == y2) {
		// With x1 = 5 and x2 = 2 on row 3, this fills x 3 to 6, which is pixels 5, 4 and 3: the
		// start point is included and the end point is not. A zero-length line gives an empty
		// rectangle and draws nothing.
		FillRect(x1 < x2 ? PaintRect(x1, y1, x2, y1 + 1) : PaintRect(x2 + 1, y1, x1 + 1, y1 + 1), c);
		return;
	}
	if (x1 == x2) {
		// The same rule applies vertically: y1 = 1 and y2 = 4 fill rows 1, 2 and 3.
		FillRect(y1 < y2 ? PaintRect(x1, y1, x1 + 1, y2) : PaintRect(x1, y2 + 1, x1 + 1, y1 + 1), c);
		return;
	}
	m_rDC.SetPen(wxPen(FromColorRef(c), 1));
	m_rDC.DrawLine(x1, y1, x2, y2);
}

void DcPainter::Polyline(const wxPoint* pPoints, int iCount, ColorRef c)
{
	for (int i = 1; i < iCount; i++)
		Line(pPoints[i - 1].x, pPoints[i - 1].y, pPoints[i].x, pPoints[i].y, c);
}

void DcPainter::Polygon(const wxPoint* pPoints, int iCount, ColorRef cPen, ColorRef cBrush)
{
	if (iCount < 2)
		return;
	if (cBrush != kColorNone) {
		// The fill has no pen; the outline comes from Line afterwards, with the same exact pixels
		// as other lines.
		m_rDC.SetPen(*wxTRANSPARENT_PEN);
		m_rDC.SetBrush(wxBrush(FromColorRef(cBrush)));
		m_rDC.DrawPolygon(iCount, pPoints);
	}
	if (cPen != kColorNone) {
		Polyline(pPoints, iCount, cPen);
		// Closes the outline from the last point back to the first, a segment that Polyline does
		// not draw.
		Line(pPoints[iCount - 1].x, pPoints[iCount - 1].y, pPoints[0].x, pPoints[0].y, cPen);
	}
}

void DcPainter::Glyph(wxImageList& rList, int i, int x, int y, int cx, int cy)
{
	if (cx > 0 || cy > 0) {
		wxSize rSize = rList.GetSize();
		// A zero cx or cy takes the list's full image size: cx 8 and cy 0 with 16×16 images shows
		// the left 8 columns.
		PushClip(PaintRect(x, y, x + (cx > 0 ? cx : rSize.x), y + (cy > 0 ? cy : rSize.y)));
		rList.Draw(i, m_rDC, x, y, wxIMAGELIST_DRAW_TRANSPARENT);
		PopClip();
		return;
	}
	rList.Draw(i, m_rDC, x, y, wxIMAGELIST_DRAW_TRANSPARENT);
}

void DcPainter::SetFont(const wxFont& rFont)
{
	m_rDC.SetFont(rFont);
}

void DcPainter::Text(int x, int y, const wxString& s, ColorRef c, TextAnchor eAnchor)
{
	if (eAnchor == TEXT_BASELINE)
		y -= m_rDC.GetFontMetrics().ascent;
	m_rDC.SetTextForeground(FromColorRef(c));
	m_rDC.DrawText(s, x, y);
}

wxSize DcPainter::TextExtent(const wxString& s)
{
	return m_rDC.GetTextExtent(s);
}

const wxDC& DcPainter::MeasureDC()
{
	return m_rDC;
}

void DcPainter::PushClip(const PaintRect& r)
{
	// Adding the origin gives device coordinates: origin (10, 5) and rectangle (0, 0, 20, 20) give
	// device x 10, y 5, 20 × 20. An empty rectangle becomes zero-size so that it clips everything.
	wxRect rDevice(
		r.left + m_rOrigin.x, r.top + m_rOrigin.y, r.IsEmpty() ? 0 : r.Width(), r.IsEmpty() ? 0 : r.Height());
	if (!m_rClips.empty())
		rDevice.Intersect(m_rClips.back());
	m_rClips.push_back(rDevice);
	ApplyClip();
}

void DcPainter::PopClip()
{
	// Popping an empty stack does nothing.
	if (m_rClips.empty())
		return;
	m_rClips.pop_back();
	ApplyClip();
}

void DcPainter::SetOrigin(int x, int y)
{
	m_rOrigin = wxPoint(x, y);
	m_rDC.SetDeviceOrigin(x, y);
	// The clipping is kept in device coordinates, so it stays where it was.
	if (m_bClipped)
		ApplyClip();
}

wxPoint DcPainter::GetOrigin() const
{
	return m_rOrigin;
}

void DcPainter::ApplyClip()
{
	// wx intersects a new clipping region with the current one, so the old region is destroyed
	// first to make the stack's top the whole clip.
	if (m_bClipped)
		m_rDC.DestroyClippingRegion();
	m_bClipped = !m_rClips.empty();
	if (!m_bClipped)
		return;
	// Stored in device coordinates, but SetClippingRegion takes logical ones, so the origin is
	// subtracted.
	const wxRect& r = m_rClips.back();
	// An empty rectangle clips everything away.
	if (r.IsEmpty())
		m_rDC.SetClippingRegion(wxRect(0, 0, 0, 0));
	else
		m_rDC.SetClippingRegion(wxRect(r.x - m_rOrigin.x, r.y - m_rOrigin.y, r.width, r.height));
}
