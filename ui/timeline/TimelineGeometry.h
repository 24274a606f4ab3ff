#pragma once
// Where everything sits on the timeline bar, computed without a window from
// the client rectangle, the list's right edge, the waveform height and the
// system's scroll-bar sizes.
#include <cstdint>

#include "ui/paint/Painter.h"

// A child's place: x, y, width, height.
struct TimelineChildRect
{
	int32_t x = 0, y = 0, cx = 0, cy = 0;

	bool operator==(const TimelineChildRect& r) const { return x == r.x && y == r.y && cx == r.cx && cy == r.cy; }
};

struct TimelineGeometryInput
{
	PaintRect m_rClient;
	// The list's right edge and the list's left edge it belonged to: the
	// list keeps its width when the client's left edge moves.
	int32_t m_i32ListRight = 300;
	int32_t m_i32PreviousListLeft = 0;
	int32_t m_i32WaveformHeight = 32;
	// The system's vertical-scroll-bar width and horizontal-scroll-bar height.
	int32_t m_i32ScrollV = 16;
	int32_t m_i32ScrollH = 16;
};

struct TimelineGeometry
{
	enum
	{
		TABS_HEIGHT = 23,
		TRANSPORT_TOP = 25,
		TRANSPORT_HEIGHT = 20,
		TIME_EDIT_LEFT = 150,
		TIME_EDIT_WIDTH = 75,
		RULER_HEIGHT = 35,
		MIN_BOTTOM_BAND = 15
	};
	// The children in the order of their table.
	enum Child
	{
		CHILD_TABS,
		CHILD_BACK,
		CHILD_PREV,
		CHILD_PLAY,
		CHILD_NEXT,
		CHILD_FORWARD,
		CHILD_TIME_EDIT,
		CHILD_VSCROLL,
		CHILD_CREATE_LAYER,
		CHILD_CREATE_EFFECT,
		CHILD_DELETE,
		CHILD_ZOOM_OUT,
		CHILD_ZOOM_LABEL,
		CHILD_ZOOM_IN,
		CHILD_HSCROLL,
		CHILD_COUNT
	};

	PaintRect m_rList;
	PaintRect m_rKeys;
	PaintRect m_rRuler;
	PaintRect m_rWaveform;
	// The height of the bottom band: max(H, 15).
	int32_t m_i32BottomBand = 0;
	// Sizes below zero are placed as zero.
	TimelineChildRect m_aChildren[CHILD_COUNT];
};

TimelineGeometry ComputeTimelineGeometry(const TimelineGeometryInput& rIn);
