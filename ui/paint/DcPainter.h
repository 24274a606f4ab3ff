#pragma once
// A Painter on a wx device context: a window's paint context or a memory
// context holding a bitmap.
#include <vector>

#include "ui/paint/Painter.h"

class wxDC;

class DcPainter : public Painter
{
public:
	// All drawing stays inside rBaseClip (device coordinates) when it is
	// given.
	explicit DcPainter(wxDC& rDC);
	DcPainter(wxDC& rDC, const wxRect& rBaseClip);
	~DcPainter() override;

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
	DcPainter(const DcPainter&) = delete;
	DcPainter& operator=(const DcPainter&) = delete;

	void ApplyClip();

	wxDC& m_rDC;
	wxPoint m_rOrigin;
	// Clipping rectangles in device coordinates, each already intersected
	// with the one below it; empty when nothing clips.
	std::vector<wxRect> m_rClips;
	bool m_bClipped;  // the context holds a clipping region of ours
};
