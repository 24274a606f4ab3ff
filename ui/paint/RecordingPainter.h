#pragma once
// A Painter that keeps every call as a list of operations, for tests to read.
// Text is measured with the real font in a memory context, so layouts that
// depend on text widths come out as on the screen.
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "ui/paint/Painter.h"

struct PaintOp
{
	enum Kind
	{
		FILL,
		LINE,
		POLYLINE,
		POLYGON,
		GLYPH,
		TEXT,
		PUSH_CLIP,
		POP_CLIP,
		SET_ORIGIN
	};

	Kind m_eKind;
	// FILL and PUSH_CLIP: the rectangle as given.
	PaintRect m_rRect;
	// LINE: the two end points; POLYLINE, POLYGON: all points; GLYPH, TEXT,
	// SET_ORIGIN: the position as given.
	std::vector<wxPoint> m_rPoints;
	// The fill, line or text colour; the outline of a POLYGON.
	ColorRef m_cColor;
	// The fill of a POLYGON.
	ColorRef m_cBrush;
	wxString m_sText;
	Painter::TextAnchor m_eAnchor;
	wxFont m_rFont;
	const wxImageList* m_pList;
	int m_iImage;
	wxSize m_rGlyphSize;  // as given: 0 for the whole image
	// The origin in force when the operation was made.
	wxPoint m_rOrigin;

	PaintOp(Kind eKind, const wxPoint& rOrigin)
		: m_eKind(eKind), m_cColor(kColorNone), m_cBrush(kColorNone), m_eAnchor(Painter::TEXT_TOP_LEFT),
		  m_pList(nullptr), m_iImage(-1), m_rOrigin(rOrigin)
	{
	}
};

class RecordingPainter : public Painter
{
public:
	RecordingPainter();
	~RecordingPainter() override;

	const std::vector<PaintOp>& GetOps() const { return m_rOps; }
	void Clear() { m_rOps.clear(); }
	// Pushes not yet popped.
	int GetClipDepth() const { return m_iClipDepth; }

	void FillRect(const PaintRect& r, ColorRef c) override;
	void Line(int x1, int y1, int x2, int y2, ColorRef c) override;
	void Polyline(const wxPoint* pPoints, int iCount, ColorRef c) override;
	void Polygon(const wxPoint* pPoints, int iCount, ColorRef cPen, ColorRef cBrush) override;
	void Glyph(wxImageList& rList, int i, int x, int y, int cx, int cy) override;
	void SetFont(const wxFont& rFont) override;
	void Text(int x, int y, const wxString& s, ColorRef c, TextAnchor eAnchor) override;
	wxSize TextExtent(const wxString& s) override;
	const wxDC& MeasureDC() override;
	void PushClip(const PaintRect& r) override;
	void PopClip() override;
	void SetOrigin(int x, int y) override;
	wxPoint GetOrigin() const override;

private:
	RecordingPainter(const RecordingPainter&) = delete;
	RecordingPainter& operator=(const RecordingPainter&) = delete;

	PaintOp& Add(PaintOp::Kind eKind);

	std::vector<PaintOp> m_rOps;
	wxPoint m_rOrigin;
	int m_iClipDepth;
	wxFont m_rFont;
	wxBitmap m_rMeasureBitmap;
	wxMemoryDC m_rMeasureDC;
};
