#pragma once
// Editing in the timeline's key area without a window: what a press on a
// row starts, the drags of keys, segments and key values with their pending
// undo records, the key rubber band, the autoscroll steps of these drags
// and the double-click edits. The bar's input side keeps the capture, the
// timers, the painting and the refreshes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/TimelineRow.h"
#include "ui/timeline/TimelineInputState.h"
#include "ui/timeline/TimelineKeyHitTest.h"

class CVilkoretDoc;
class KeySelectionC;
class ParamC;
class TimeSegmentC;
class UndoC;
struct PaintRect;

// ---------------------------------------------------------------------------
// Autoscroll

// The autoscroll timers, named by what they scroll.
enum
{
	SCROLL_NONE = 0,
	SCROLL_BAND_LEFT = 3,
	SCROLL_BAND_RIGHT = 4,
	SCROLL_BAND_UP = 5,
	SCROLL_BAND_DOWN = 6,
	SCROLL_KEYS_LEFT = 7,
	SCROLL_KEYS_RIGHT = 8,
	SCROLL_SEGMENT_LEFT = 9,
	SCROLL_SEGMENT_RIGHT = 10
};

// Frames one tick moves: 4 at 3 px a frame, 3 at 5 or 7, 1 at 15, else 2.
int32_t AutoscrollFrames(int32_t i32FrameWidth);
// The rows scroll at most half a list past the last row.
int32_t MaxVScrollOffset(int32_t i32RowsHeight, int32_t i32ListHeight);

// The autoscroll a key, segment or band drag asks for with the pointer at
// (x, y): within a frame width of the key area's left or right edge, and
// for the band also above its top − 2 or below its bottom − 5. SCROLL_NONE
// inside, and for other modes.
int32_t DragScrollCode(TimelinePressMode eMode, const PaintRect& rKeys, int32_t i32FrameWidth, int32_t x, int32_t y);

// What one tick changes of the view and the band.
struct ScrollStepState
{
	int32_t m_i32FirstFrame = 0;  // F
	int32_t m_i32VOffset = 0;     // V
	int32_t m_i32BandFrame = 0;   // the band's end frame
	int32_t m_i32BandY = 0;       // the band's end, row-space y
};

struct ScrollStepLimits
{
	int32_t m_i32FrameWidth = 0;
	int32_t m_i32RowsHeight = 0;
	int32_t m_i32ListHeight = 0;
};

struct ScrollStepResult
{
	bool m_bStepped = false;         // a code of 3 … 10
	int32_t m_i32KeyFrames = 0;      // the selected keys move by this × K (7, 8)
	int32_t m_i32SegmentFrames = 0;  // the dragged segment's start likewise (9, 10)
	bool m_bBandAfterPaint = false;  // 3 … 6: the band is drawn fresh after painting
	bool m_bVertical = false;        // 5, 6: the vertical scroll bar follows V
};

// One tick of an autoscroll timer: F ± a for the horizontal codes (the
// band's end with it), V ± 8 kept in [0, MaxVScrollOffset] for 5 and 6,
// the band's end moving only as far as V did. Codes outside 3 … 10 change
// nothing. The key and segment moves are KeyAreaDrag::ApplyScroll's.
ScrollStepResult StepScroll(int32_t i32Code, const ScrollStepLimits& rLimits, ScrollStepState& rState);

// ---------------------------------------------------------------------------
// The key rubber band: its corners live in the input state, where painting
// finds them.

// Row-space y of the band: y − key top + V.
int32_t BandRowY(const KeyAreaView& rView, int32_t y);
// Both corners at the frame and y; the band is to be drawn once.
void StartKeyBand(TimelineInputState& rIn, int32_t i32Frame, int32_t i32BandY);
// The band's drag with the pointer at (x, y). Near a left or right edge the
// end's y follows and the horizontal code is returned; near the top or
// bottom the end's frame follows and the vertical code is returned; inside
// both follow and SCROLL_NONE is returned (kill any timer, redraw).
int32_t DragKeyBand(TimelineInputState& rIn, const KeyAreaView& rView, int32_t x, int32_t y);

// The band's release: the keys in frames [c0, c1] × K of every row (not only
// the visible ones) whose top + 8 is at or below the band's top and whose
// top + 16 is at or above its bottom are selected; without Shift the old
// selection goes first. A band that selects nothing, or one released where
// it was pressed, leaves the selection empty. True when the selection
// changed; the rows are invalidated then.
bool SelectKeysInBand(CVilkoretDoc& rDoc, const TimelineInputState& rBand, int32_t i32TicksPerFrame, bool bShift,
	bool bAtPressPoint);

// ---------------------------------------------------------------------------
// Presses and drags

// A press on a key: with Shift it toggles, else an unselected key replaces
// the selection and a selected one leaves it as it is.
void SelectPressedKey(KeySelectionC& rSelection, const TimelineRow& rRow, const KeyC& rKey, bool bShift);

// The bottom-edge drag of an expanded parameter row: its expanded height
// grows by dy, to no less than 32. The new height; 0 without a parameter.
int32_t DragRowHeight(CVilkoretDoc& rDoc, const TimelineRow& rRow, int32_t i32Dy);

// A drag of keys, a segment or key values from its press to its release,
// holding the pending undo record. Changes are made live and unrecorded;
// the press's snapshots restore them.
class KeyAreaDrag
{
public:
	explicit KeyAreaDrag(CVilkoretDoc& rDoc);
	// A record still pending is dropped, its changes undone.
	~KeyAreaDrag();

	// A press on a row's body (part 8) in the key area. Layer and effect
	// rows take the segment test, animated parameter rows the curve test
	// (cache rebuilt). A key: the selection as SelectPressedKey, then "Move
	// Keys" with every selected key snapshotted. Inside an interval: "Move
	// Time Segment" with the segment snapshotted. A channel point: "Adjust
	// Keys" with the controller and all its keys snapshotted and their values
	// kept. Returns that mode; PressRubberBand for everything else (gizmo
	// rows, parameters not animated, misses), which the caller starts.
	TimelinePressMode Press(const KeyAreaView& rView, TimelineRow& rRow, int32_t x, int32_t y, bool bShift);

	// Move keys with the pointer over frame c: the selection moves by
	// (c − last frame) × K.
	void DragKeys(int32_t i32Frame);
	// Move time segment with the pointer at x: d = (start x − x) ÷ W, the
	// start moves by K × (accumulated − d), accumulated = d.
	void DragSegment(int32_t x);
	// Adjust keys with the pointer at y: the drag channel of every selected
	// key is its value at the press + (max − min) ÷ (row height − 26) ×
	// (start y − y) on the row's curve scale, quantised to the parameter's
	// increment when that is above 0, clamped when the parameter clamps; the
	// tangents follow. Nothing while the row's curve spans no range. True
	// when keys were written.
	bool DragAdjust(int32_t y);
	// An autoscroll tick's key or segment move (both 0 for the band).
	void ApplyScroll(const ScrollStepResult& rStep);

	// The button-up: the pending record is pushed and the document marked
	// modified when the drag changed something (net of autoscroll; "Adjust
	// Keys" when a value differs from the press), else it is dropped with
	// its changes undone. True when pushed. The drag ends either way.
	bool Release();
	// Ends the drag without pushing: the pending record is dropped.
	void Cancel();

	TimelinePressMode GetMode() const { return m_eMode; }
	bool HasPending() const { return m_pPending != nullptr; }
	int32_t GetLastFrame() const { return m_i32LastFrame; }
	int32_t GetChannel() const { return m_i32Channel; }
	const TimelineRow& GetRow() const { return m_rRow; }

private:
	KeyAreaDrag(const KeyAreaDrag&) = delete;
	KeyAreaDrag& operator=(const KeyAreaDrag&) = delete;

	void begin_move_keys(const TimelineRow& rRow, const KeyC& rKey, bool bShift, int32_t i32Frame);
	void begin_move_segment(TimeSegmentC* pSegment, int32_t x);
	void begin_adjust(const TimelineRow& rRow, const CurveKeyHit& rHit, int32_t y);
	// The drag row in the document's list (its curve cache), by path.
	TimelineRow* find_row() const;
	bool values_changed() const;
	void reset();

	CVilkoretDoc& m_rDoc;
	std::unique_ptr<UndoC> m_pPending;
	TimelinePressMode m_eMode = PressNone;
	int32_t m_i32TicksPerFrame = 0;
	int32_t m_i32FrameWidth = 0;
	int32_t m_i32StartX = 0;
	int32_t m_i32StartY = 0;
	int32_t m_i32LastFrame = 0;
	int64_t m_i64KeyTicks = 0;
	TimeSegmentC* m_pSegment = nullptr;
	int32_t m_i32SegmentStart = 0;
	int32_t m_i32Accumulated = 0;
	TimelineRow m_rRow;
	int32_t m_i32Channel = -1;
	// Every key's values at the press, in key order.
	std::vector<std::vector<float>> m_rStartValues;
};

// ---------------------------------------------------------------------------
// Double-clicks on a row in the key area

enum
{
	KEY_DBLCLK_NONE = 0,     // nothing for this row (gizmo, parameter not animated)
	KEY_DBLCLK_TYPED_IN,     // a key's type-in ran
	KEY_DBLCLK_CREATED,      // "Create Key" pushed
	KEY_DBLCLK_NO_KEY        // no key could be made; nothing pushed
};

// The parameter type-in the bar opens: given the parameter and the key's
// time in the parameter's time, its end code (wxID_OK to keep).
typedef std::function<int(ParamC* pParam, int32_t i32Time)> KeyTypeInDialog;

// On an animated parameter row: a key or channel point under the pointer
// (no cache rebuild) updates the selection as a press, then "Type In Adjust
// key" snapshots the parameter, its controller and every key around the
// dialog; one not ended with OK leaves no record and the modified flag as
// it was. Elsewhere on it, and on a layer or effect row's body, "Create Key"
// at the frame under x on the controller or the segment, pushed only when a
// key was made. The caller repaints.
int32_t DoubleClickKeyRow(CVilkoretDoc& rDoc, const KeyAreaView& rView, TimelineRow& rRow, int32_t x, int32_t y,
	bool bShift, const KeyTypeInDialog& fDialog);

// "Create Key" at the frame on a layer or effect row's segment or an
// animated parameter row's controller. A controller that takes no keys, or
// already has one at that time, makes none and nothing is pushed. True when
// a key was made (pushed, document modified).
bool CreateKeyAtFrame(CVilkoretDoc& rDoc, const TimelineRow& rRow, int32_t i32Frame, int32_t i32TicksPerFrame);

// A marker label's type-in ended with OK: "Edit Marker" sets the current
// scene's marker i to K × the entered edit steps and the name, and sorts
// the markers. False, and nothing recorded, for a marker that is not there.
bool EditMarker(CVilkoretDoc& rDoc, int32_t i32Marker, int32_t i32EditSteps, const char* szName,
	int32_t i32TicksPerFrame);
