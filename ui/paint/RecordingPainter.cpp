/*
 * Records each Painter call as a PaintOp that carries the origin in force, so tests can read what
 * was drawn without a device. Clips and origins are recorded, not applied. Text is measured on a
 * 1×1 memory bitmap that holds the current font, so TextExtent and MeasureDC give real extents.
 */
#include "ui/paint/RecordingPainter.h"

#include <wx/settings.h>

RecordingPainter::RecordingPainter()
	: m_rOrigin(0, 0), m_iClipDepth(0), m_rFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
	  m_rMeasureBitmap(1, 1)
{
	// A memory DC needs a selected bitmap to measure text; the destructor deselects it.
	m_rMeasureDC.SelectObject(m_rMeasureBitmap);
	m_rMeasureDC.SetFont(m_rFont);
}

RecordingPainter::~RecordingPainter()
{
	m_rMeasureDC.SelectObject(wxNullBitmap);
}

PaintOp& RecordingPainter::Add(PaintOp::Kind eKind)
{
	// Each op stores the origin in force when it was added.
	m_rOps.push_back(PaintOp(eKind, m_rOrigin));
	return m_rOps.back();
}

void RecordingPainter::FillRect(const PaintRect& r, ColorRef c)
{
	PaintOp& rOp = Add(PaintOp::FILL);
	rOp.m_rRect = r;
	rOp.m_cColor = c;
}

void RecordingPainter::Line(int x1, int y1, int x2, int y2, ColorRef c)
{
	PaintOp& rOp = Add(PaintOp::LINE);
	rOp.m_rPoints = { wxPoint(x1, y1), wxPoint(x2, y2) };
	rOp.m_cColor = c;
}

void RecordingPainter::Polyline(const wxPoint* pPoints, int iCount, ColorRef c)
{
	PaintOp& rOp = Add(PaintOp::POLYLINE);
	// A negative count records no points.
	rOp.m_rPoints.assign(pPoints, pPoints + (iCount > 0 ? iCount : 0));
	rOp.m_cColor = c;
}

void RecordingPainter::Polygon(const wxPoint* pPoints, int iCount, ColorRef cPen, ColorRef cBrush)
{
	PaintOp& rOp = Add(PaintOp::POLYGON);
	rOp.m_rPoints.assign(pPoints, pPoints + (iCount > 0 ? iCount : 0));
	rOp.m_cColor = cPen;
	rOp.m_cBrush = cBrush;
}

void RecordingPainter::Glyph(wxImageList& rList, int i, int x, int y, int cx, int cy)
{
	PaintOp& rOp = Add(PaintOp::GLYPH);
	// Only the list's address is kept, so the list must outlive any reading of the op.
	rOp.m_pList = &rList;
	rOp.m_iImage = i;
	rOp.m_rPoints = { wxPoint(x, y) };
	// Sizes are recorded as given, where 0 still means the full image.
	rOp.m_rGlyphSize = wxSize(cx, cy);
}

void RecordingPainter::SetFont(const wxFont& rFont)
{
	m_rFont = rFont;
	m_rMeasureDC.SetFont(m_rFont);
}

void RecordingPainter::Text(int x, int y, const wxString& s, ColorRef c, TextAnchor eAnchor)
{
	PaintOp& rOp = Add(PaintOp::TEXT);
	rOp.m_rPoints = { wxPoint(x, y) };
	rOp.m_sText = s;
	rOp.m_cColor = c;
	rOp.m_eAnchor = eAnchor;
	// The font is copied into the op, so a later SetFont does not change text already recorded.
	rOp.m_rFont = m_rFont;
}

wxSize RecordingPainter::TextExtent(const wxString& s)
{
	return m_rMeasureDC.GetTextExtent(s);
}

const wxDC& RecordingPainter::MeasureDC()
{
	return m_rMeasureDC;
}

void RecordingPainter::PushClip(const PaintRect& r)
{
	// The rectangle is recorded as given, with no origin applied and no intersection.
	Add(PaintOp::PUSH_CLIP).m_rRect = r;
	m_iClipDepth++;
}

void RecordingPainter::PopClip()
{
	Add(PaintOp::POP_CLIP);
	// The depth never drops below 0, but an unmatched POP_CLIP is still recorded.
	if (m_iClipDepth > 0)
		m_iClipDepth--;
}

void RecordingPainter::SetOrigin(int x, int y)
{
	m_rOrigin = wxPoint(x, y);
	// Recorded as an op of its own; ops added afterwards also carry this origin.
	Add(PaintOp::SET_ORIGIN).m_rPoints = { m_rOrigin };
}

wxPoint RecordingPainter::GetOrigin() const
{
	return m_rOrigin;
}
