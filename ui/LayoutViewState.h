#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sdk/BBox2C.h"
#include "sdk/Matrix2C.h"
#include "sdk/UndoC.h"
#include "sdk/Vector2C.h"

class EffectC;
class ParamC;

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

// Bits of the gizmo hit code.
enum
{
	HIT_LEFT = 0x1,            // scale handles: min x
	HIT_RIGHT = 0x2,           // max x
	HIT_TOP = 0x4,             // max y
	HIT_BOTTOM = 0x8,          // min y
	HIT_SCALE_HANDLES = 0xF,
	HIT_BODY = 0x10,           // the effect's own hit test
	HIT_PIVOT = 0x20,          // the pivot parameter's handle
	HIT_ROTATE_KNOB = 0x40,
	HIT_SELECTED = 0x80,       // the hit effect was already selected
	HIT_PARAM = 0x100,         // a parameter handle (Key Adjust Arrow)
	HIT_SELECTION_BOX = 0x200, // a handle of the selection box (Arrow)
	HIT_KEY = 0x400            // a key on a parameter's path (Key Adjust Arrow)
};

// Cursors of the tools, by resource id; 0 is none (the default one).
enum { TOOL_CURSOR_NONE = 0, TOOL_CURSOR_HAND = 183, TOOL_CURSOR_ZOOM = 189 };

// One effect taking part in a drag: the values of its dragged parameters at
// the press. Which parameters A and B are depends on the drag mode.
struct EffectDragRecord
{
	EffectC* m_pEffect = nullptr;
	Matrix2C m_rMatrix;
	// Where values are read and written: the effect's local time, or the
	// grabbed key's time.
	int32_t m_i32Time = 0;
	float m_afA[4] = { 0, 0, 0, 0 };
	float m_afB[4] = { 0, 0, 0, 0 };
	// The parameter of a handle or key drag.
	ParamC* m_pParam = nullptr;
	// The parameters A and B were read from (null when the effect has none),
	// so the release can tell whether the drag changed anything.
	ParamC* m_pParamA = nullptr;
	ParamC* m_pParamB = nullptr;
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
	// The cursor shown while set (TOOL_CURSOR_*).
	int32_t m_i32ToolCursor = TOOL_CURSOR_NONE;
	// The record of the drag in progress (modes 3 to 8), null when none.
	std::unique_ptr<UndoC> m_pPendingUndo;
	// Fixed point and grabbed point of the drag, layout units.
	Vector2C m_rAnchor;
	Vector2C m_rHandlePoint;
	// Handle point minus anchor at the press.
	Vector2C m_rHandleVector;
	// The grabbed parameter's value when the drag began.
	float m_afStartValue[4] = { 0, 0, 0, 0 };
	// Result of the last gizmo hit test.
	uint32_t m_ui32HitCode = 0;
	// One per effect taking part in the drag; kept from one press to the next.
	std::vector<EffectDragRecord> m_rDragRecords;
};
