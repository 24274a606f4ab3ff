#pragma once
#include <cstdint>

#include "sdk/BBox2C.h"
#include "sdk/Vector2C.h"

// Drag modes of the layout view.
enum
{
	DRAG_NONE = 0,
	DRAG_PAN = 1,
	DRAG_ZOOM = 2,
	DRAG_MOVE = 3,
	DRAG_ROTATE = 4,
	DRAG_SCALE = 5,
	DRAG_ARTISTIC_SCALE = 6,
	DRAG_MOVE_PIVOT = 7,
	DRAG_MOVE_PARAM = 8,
	DRAG_RUBBER_BAND = 9
};

// What the layout view keeps between input and drawing, apart from its
// window: the drag in progress and the boxes of the last frame.
struct LayoutViewStateS
{
	int32_t m_i32DragMode = DRAG_NONE;
	bool m_bSpaceHeld = false;
	bool m_bCtrlHeld = false;
	// The visible area when a pan or zoom drag began.
	BBox2C m_rViewRectAtPress;
	// The press in client pixels with y counted from the bottom.
	Vector2C m_rPressPoint;
	// The press and the latest mouse position in client pixels, y from the top.
	int32_t m_i32PressPixelX = 0;
	int32_t m_i32PressPixelY = 0;
	int32_t m_i32CurrentPixelX = 0;
	int32_t m_i32CurrentPixelY = 0;
	// Union of the boxes of the selected effects drawn in the last frame.
	BBox2C m_rSelectionBox;
	// The selection box as it was at the first frame after a press.
	BBox2C m_rDragStartBox;
	// Set by a press: the next frame copies the selection box.
	bool m_bCaptureRequest = false;
	// The document's layout tool, refreshed by updates and mouse moves.
	int32_t m_i32Tool = 0;
};
