#pragma once
// What the timeline's input side is doing, in one plain object: input fills
// it, painting reads it.
#include <cstdint>

#include "app/TimelineRow.h"

// What the current left-button press is doing.
enum TimelinePressMode
{
	PressNone = 0,
	PressRulerPan = 1,
	PressRowHeight = 2,
	PressCurrentTime = 3,
	PressValueSplitter = 4,
	PressListSplitter = 5,
	PressMoveKeys = 6,
	PressMoveTimeSegment = 7,
	PressAdjustKeys = 8,
	PressRubberBand = 9,
	PressHandScroll = 10,
	PressDragLayer = 11,
	PressDragEffect = 12,
	PressMoveMarker = 13,
	PressPaintVisible = 14,
	PressPaintLock = 15,
	PressValueDrag0 = 16,
	PressValueDrag1 = 17,
	PressValueDrag2 = 18
};

struct TimelineInputState
{
	TimelineInputState() : m_rDragPath(-1, -1, -1, -1, 0, 0, 0, 0) {}

	int32_t m_i32CursorState = 0;
	int32_t m_i32ClickX = 0;
	int32_t m_i32ClickY = 0;
	int32_t m_i32PressX = 0;
	int32_t m_i32PressY = 0;
	TimelinePressMode m_ePressMode = PressNone;
	// The autoscroll timer's direction code; 0 while none runs.
	int32_t m_i32AutoscrollTimer = 0;
	TimelineRow m_rPressedRow;
	// The drop target of a row move; its cache goes with the state.
	TimelineRow m_rDragPath;
	bool m_bInsertBelow = false;
	// Key rubber band corners: a frame and a y in content pixels.
	int32_t m_i32BandStartFrame = 0;
	int32_t m_i32BandStartY = 0;
	int32_t m_i32BandFrame = 0;
	int32_t m_i32BandY = 0;
	int32_t m_i32BandDrawnFrame = 0;
	int32_t m_i32BandDrawnY = 0;
	bool m_bBandShown = false;
	bool m_bDrawBandAfterPaint = false;
	// Set while the bar writes the time edit, so its change is ignored.
	bool m_bSuppressTimeEdit = false;
	bool m_bRowDragActive = false;
	// Where the time cursor was last drawn.
	int32_t m_i32CursorFrame = 0;
};
