#pragma once
// The drawing seam of the custom-painted windows (timeline, file inspector,
// tab strips): everything they draw goes through a Painter, so the same code
// draws into a wx device context or into a recording that tests read.
//
// Coordinates follow the classic device rules the drawing code is written
// for: rectangles exclude their right and bottom edges, and a line does not
// draw its end point. Colours are ColorRef values (0x00BBGGRR).
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ui/paint/ColorRef.h"

class wxDC;
class wxImageList;

// A rectangle by its edges, right and bottom excluded, as the drawing code
// computes them.
struct PaintRect
{
	int left, top, right, bottom;

	PaintRect() : left(0), top(0), right(0), bottom(0) {}
	PaintRect(int iLeft, int iTop, int iRight, int iBottom) : left(iLeft), top(iTop), right(iRight), bottom(iBottom) {}
	static PaintRect FromWx(const wxRect& r) { return PaintRect(r.x, r.y, r.x + r.width, r.y + r.height); }

	int Width() const { return right - left; }
	int Height() const { return bottom - top; }
	bool IsEmpty() const { return right <= left || bottom <= top; }
	// An empty rectangle gives a wxRect of no size.
	wxRect ToWx() const;
	bool operator==(const PaintRect& r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
};

class Painter
{
public:
	enum TextAnchor
	{
		TEXT_TOP_LEFT,  // (x, y) is the text's top-left corner
		TEXT_BASELINE   // y is the baseline: the text is drawn at y − ascent
	};

	virtual ~Painter() {}

	// Fills the rectangle; an empty one draws nothing.
	virtual void FillRect(const PaintRect& r, ColorRef c) = 0;
	// A one-pixel line from (x1, y1) up to, not including, (x2, y2).
	virtual void Line(int x1, int y1, int x2, int y2, ColorRef c) = 0;
	// One-pixel lines through the points; the last point is not drawn.
	virtual void Polyline(const wxPoint* pPoints, int iCount, ColorRef c) = 0;
	// A closed polygon filled with cBrush and outlined with cPen; either may
	// be kColorNone.
	virtual void Polygon(const wxPoint* pPoints, int iCount, ColorRef cPen, ColorRef cBrush) = 0;
	// Image i of the list with its mask, its top-left corner at (x, y). A
	// width or height above 0 shows only that much of the image.
	virtual void Glyph(wxImageList& rList, int i, int x, int y, int cx = 0, int cy = 0) = 0;

	// The font of Text and TextExtent.
	virtual void SetFont(const wxFont& rFont) = 0;
	// Text on a transparent background, without mnemonic processing.
	virtual void Text(int x, int y, const wxString& s, ColorRef c, TextAnchor eAnchor = TEXT_TOP_LEFT) = 0;
	virtual wxSize TextExtent(const wxString& s) = 0;
	// A device context holding the current font, for wx's own text
	// measurement (ellipsizing).
	virtual const wxDC& MeasureDC() = 0;

	// Clipping: a pushed rectangle is intersected with the clipping in force
	// (origin applied); PopClip returns to what was in force before.
	virtual void PushClip(const PaintRect& r) = 0;
	virtual void PopClip() = 0;
	// Where the logical point (0, 0) lies on the device.
	virtual void SetOrigin(int x, int y) = 0;
	virtual wxPoint GetOrigin() const = 0;

	// An outlined and filled rectangle: the one-pixel outline on the
	// rectangle's outer pixels, the fill inside it (all of it without a pen).
	void Rectangle(const PaintRect& r, ColorRef cPen, ColorRef cBrush);
	// The classic 3-D frame: top and left edges in cTopLeft, then right and
	// bottom in cBottomRight, drawn in that order (so a frame one pixel high
	// shows as cBottomRight).
	void Draw3dRect(const PaintRect& r, ColorRef cTopLeft, ColorRef cBottomRight);
};

// Shortens s so that it fits iWidth on one line, its end replaced by an
// ellipsis when it had to be cut (an "&" is just a character), and returns
// the extent of the result in the painter's current font.
wxSize FitTextWithEllipsis(wxString& s, Painter& rPainter, int iWidth);
