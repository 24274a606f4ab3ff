#pragma once
// What the classic drawing code drew by inverting screen pixels (cursor
// lines, selected cells, focus rectangles), kept apart from a window's
// composed picture: GTK 3 can neither invert nor draw outside a paint. The
// paint copies the picture and inverts these shapes in the copy.
//
// Shapes are grouped in slots (one per thing that moves: the time cursor,
// the rubber band), each replaced as a whole. Inverting is its own inverse,
// so shapes that overlap cancel out there, as on the classic screen.
#include <map>
#include <vector>

#include <wx/image.h>

#include "ui/paint/Painter.h"

struct InvertShape
{
	enum Kind
	{
		SOLID,  // every pixel of the rectangle
		FOCUS   // the dotted one-pixel frame of a focus rectangle
	};

	Kind m_eKind;
	PaintRect m_rRect;

	static InvertShape Solid(const PaintRect& r) { return InvertShape(SOLID, r); }
	static InvertShape Focus(const PaintRect& r) { return InvertShape(FOCUS, r); }
	bool operator==(const InvertShape& r) const { return m_eKind == r.m_eKind && m_rRect == r.m_rRect; }

private:
	InvertShape(Kind eKind, const PaintRect& r) : m_eKind(eKind), m_rRect(r) {}
};

class InvertOverlay
{
public:
	// Replaces the slot's shapes and returns the rectangles whose pixels
	// change: those of the old and of the new shapes.
	std::vector<PaintRect> Set(int iSlot, const std::vector<InvertShape>& rShapes);
	std::vector<PaintRect> Clear(int iSlot);
	const std::vector<InvertShape>* Get(int iSlot) const;

	// Whether any shape has pixels in r.
	bool Touches(const PaintRect& r) const;
	// The smallest rectangle of r holding every pixel the shapes change
	// there; empty when they change none.
	PaintRect Bounds(const PaintRect& r) const;
	// Inverts the shapes' pixels in an image of the window's area that starts
	// at rAt (window coordinates).
	void Apply(wxImage& rImage, const wxPoint& rAt) const;

private:
	std::map<int, std::vector<InvertShape>> m_rSlots;
};
