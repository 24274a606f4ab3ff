/*
 * Lays out the timeline bar as plain rectangles from one input, keeping no state. The list and the
 * key area share the rows band. The ruler and the waveform stack above the key area, and a fixed
 * table places the transport buttons, the scroll bars and the bottom-band buttons.
 */
#include "ui/timeline/TimelineGeometry.h"

#include <algorithm>

namespace {

// Negative sizes are clamped to zero, so a client smaller than the fixed parts yields empty
// children instead of negative ones.
TimelineChildRect child(int32_t x, int32_t y, int32_t cx, int32_t cy)
{
	TimelineChildRect r;
	r.x = x;
	r.y = y;
	r.cx = std::max(0, cx);
	r.cy = std::max(0, cy);
	return r;
}

}

TimelineGeometry ComputeTimelineGeometry(const TimelineGeometryInput& rIn)
{
	TimelineGeometry g;
	const PaintRect& c = rIn.m_rClient;
	const int32_t L = c.left, T = c.top, R = c.right, B = c.bottom;
	const int32_t V = rIn.m_i32ScrollV, H = rIn.m_i32ScrollH, W = rIn.m_i32WaveformHeight;
	const int32_t Hb = std::max(H, (int32_t)TimelineGeometry::MIN_BOTTOM_BAND);
	g.m_i32BottomBand = Hb;

	// The stored right edge moves with the client's left edge, so the width is kept. For example,
	// a right of 300 stored with left 0 becomes 310 when the client's left is 10.
	const int32_t i32ListRight = rIn.m_i32ListRight + (L - rIn.m_i32PreviousListLeft);
	// 58 is the 23 pixels above the ruler plus RULER_HEIGHT 35. With W = 32 the waveform covers
	// T+25 to T+55, the ruler T+55 to T+90, and the rows start at T+90.
	const int32_t i32RowsTop = T + W + 58;
	g.m_rList = PaintRect(L, i32RowsTop, i32ListRight, B - Hb);
	// The key area runs from the list's right edge to the vertical scroll bar at R − V.
	g.m_rKeys = PaintRect(i32ListRight, i32RowsTop, R - V, B - Hb);
	g.m_rRuler = PaintRect(i32ListRight, T + W + 23, R - V, i32RowsTop);
	g.m_rWaveform = PaintRect(i32ListRight, T + 25, R - V, T + W + 23);

	const int32_t y = TimelineGeometry::TRANSPORT_TOP, h = TimelineGeometry::TRANSPORT_HEIGHT;
	TimelineChildRect* a = g.m_aChildren;
	a[TimelineGeometry::CHILD_TABS] = child(L, T, R, TimelineGeometry::TABS_HEIGHT);
	// The transport and bottom-left buttons use fixed x values counted from 0, not from L.
	a[TimelineGeometry::CHILD_BACK] = child(0, y, 25, h);
	a[TimelineGeometry::CHILD_PREV] = child(25, y, 25, h);
	a[TimelineGeometry::CHILD_PLAY] = child(50, y, 40, h);
	a[TimelineGeometry::CHILD_NEXT] = child(90, y, 25, h);
	a[TimelineGeometry::CHILD_FORWARD] = child(115, y, 25, h);
	a[TimelineGeometry::CHILD_TIME_EDIT] =
		child(TimelineGeometry::TIME_EDIT_LEFT, y, TimelineGeometry::TIME_EDIT_WIDTH, h);
	a[TimelineGeometry::CHILD_VSCROLL] = child(R - V, i32RowsTop, V, B - Hb - i32RowsTop);
	a[TimelineGeometry::CHILD_CREATE_LAYER] = child(0, B - Hb, 20, Hb);
	a[TimelineGeometry::CHILD_CREATE_EFFECT] = child(20, B - Hb, 20, Hb);
	a[TimelineGeometry::CHILD_DELETE] = child(40, B - Hb, 20, Hb);
	// The zoom group is 20 pixels out, 40 of label set 2 pixels lower, and 20 in; the scroll bar
	// begins 2 pixels after it.
	a[TimelineGeometry::CHILD_ZOOM_OUT] = child(i32ListRight, B - Hb, 20, Hb);
	a[TimelineGeometry::CHILD_ZOOM_LABEL] = child(i32ListRight + 20, B - Hb + 2, 40, Hb - 2);
	a[TimelineGeometry::CHILD_ZOOM_IN] = child(i32ListRight + 60, B - Hb, 20, Hb);
	// The scroll bar keeps the system height H while the band is Hb, so with H under 15 it fills
	// only the band's top part.
	a[TimelineGeometry::CHILD_HSCROLL] = child(i32ListRight + 82, B - Hb, R - V - i32ListRight - 82, H);
	return g;
}
