/*
 * Turns presses, drags, autoscroll ticks and double-clicks in the timeline's key area into
 * document edits. A press on a row resolves a hit and may start one of three drags in KeyAreaDrag:
 * it opens a pending undo record, snapshots the objects it will change through EditScope, then
 * changes them live on each drag or autoscroll call. Release pushes the record only when a net
 * change remains; otherwise Cancel undoes it, so the order is Press, drags and ApplyScroll, then
 * Release or Cancel. The rubber band keeps its corners in TimelineInputState: DragKeyBand and
 * StepScroll move them, and SelectKeysInBand turns them into a selection. Double-click and marker
 * edits build and push their own records at once.
 */
#include "ui/timeline/TimelineKeyEdits.h"

#include <algorithm>
#include <cmath>

#include <wx/defs.h>

#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "app/EditScope.h"
#include "app/KeySelectionC.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/KeyC.h"
#include "sdk/MathUtil.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"
#include "ui/dialogs/ParamTypeIn.h"
#include "ui/paint/Painter.h"
#include "ui/timeline/RowCurveCache.h"
#include "ui/timeline/TimeMath.h"

namespace {

// Content pixels the rows scroll on each band up or down tick.
const int32_t kVerticalStep = 8;
// The smallest expanded height DragRowHeight lets a parameter row shrink to.
const int32_t kMinRowHeight = 32;
// The curve area of a parameter row: its height less the title line and
// the gaps above and below.
const int32_t kCurveMargin = 16 + 10;

// The frame under client x, from the view's first frame, its frame width and the key area's left
// edge.
int32_t frame_under(const KeyAreaView& rView, int32_t x)
{
	return TimeMath::XToFrame(x, rView.m_i32FirstFrame, rView.m_i32FrameWidth, rView.m_rKeys.left);
}

// The product is taken in 64 bits before clamp_to_i32, so the int32 multiply cannot overflow.
int32_t frames_to_ticks(int64_t i64Frames, int32_t i32TicksPerFrame)
{
	return clamp_to_i32(i64Frames * i32TicksPerFrame);
}

}

// ---------------------------------------------------------------------------
// Autoscroll

int32_t AutoscrollFrames(int32_t i32FrameWidth)
{
	// Only these exact widths are matched: at 15 px a tick moves 1 frame (15 px), at 3 px it moves
	// 4 (12 px), and a width such as 4 gets the default 2.
	switch (i32FrameWidth) {
	case 3: return 4;
	case 5:
	case 7: return 3;
	case 15: return 1;
	default: return 2;
	}
}

int32_t MaxVScrollOffset(int32_t i32RowsHeight, int32_t i32ListHeight)
{
	// Example: rows 500 px high and a 200 px list give at most 400, so the last row can rise to
	// half the list; rows under half a list high give 0.
	return std::max(0, i32RowsHeight - i32ListHeight / 2);
}

int32_t DragScrollCode(TimelinePressMode eMode, const PaintRect& rKeys, int32_t i32FrameWidth, int32_t x, int32_t y)
{
	int32_t i32Left = SCROLL_NONE, i32Right = SCROLL_NONE;
	// The mode picks the code pair; any other mode returns before the pointer is tested.
	switch (eMode) {
	case PressMoveKeys:
		i32Left = SCROLL_KEYS_LEFT;
		i32Right = SCROLL_KEYS_RIGHT;
		break;
	case PressMoveTimeSegment:
		i32Left = SCROLL_SEGMENT_LEFT;
		i32Right = SCROLL_SEGMENT_RIGHT;
		break;
	case PressRubberBand:
		i32Left = SCROLL_BAND_LEFT;
		i32Right = SCROLL_BAND_RIGHT;
		break;
	default: return SCROLL_NONE;
	}
	// The side zones are tested first, so a band in a corner scrolls sideways only. Example: left
	// 100 and width 5 give SCROLL_BAND_LEFT at x 104 but not at x 105.
	if (x < rKeys.left + i32FrameWidth)
		return i32Left;
	if (x > rKeys.right - i32FrameWidth)
		return i32Right;
	// The vertical zones apply to the band only; the top one starts 2 px above the key area, the
	// bottom one 5 px inside it.
	if (eMode == PressRubberBand) {
		if (y < rKeys.top - 2)
			return SCROLL_BAND_UP;
		if (y > rKeys.bottom - 5)
			return SCROLL_BAND_DOWN;
	}
	return SCROLL_NONE;
}

ScrollStepResult StepScroll(int32_t i32Code, const ScrollStepLimits& rLimits, ScrollStepState& rState)
{
	ScrollStepResult r;
	// This relies on codes 3 to 10 being contiguous; SCROLL_NONE and any other value return an
	// unstepped result and leave the state alone.
	if (i32Code < SCROLL_BAND_LEFT || i32Code > SCROLL_SEGMENT_RIGHT)
		return r;
	r.m_bStepped = true;
	const int32_t a = AutoscrollFrames(rLimits.m_i32FrameWidth);
	switch (i32Code) {
	case SCROLL_BAND_LEFT:
	case SCROLL_BAND_RIGHT: {
		// The band's end frame shifts with the first frame, so it stays in the same screen column
		// while the view scrolls under it.
		const int32_t d = i32Code == SCROLL_BAND_LEFT ? -a : a;
		rState.m_i32FirstFrame += d;
		rState.m_i32BandFrame += d;
		r.m_bBandAfterPaint = true;
		break;
	}
	case SCROLL_BAND_UP:
	case SCROLL_BAND_DOWN: {
		const int32_t i32Old = rState.m_i32VOffset;
		const int32_t i32Wanted = i32Old + (i32Code == SCROLL_BAND_UP ? -kVerticalStep : kVerticalStep);
		// Example: V at 4 scrolling up wants −4, is kept at 0, and the band's y then moves by −4,
		// not −8.
		rState.m_i32VOffset =
			std::min(std::max(i32Wanted, 0), MaxVScrollOffset(rLimits.m_i32RowsHeight, rLimits.m_i32ListHeight));
		// The band's edge stays under the pointer: it moves only as far as
		// the rows did.
		rState.m_i32BandY += rState.m_i32VOffset - i32Old;
		r.m_bBandAfterPaint = true;
		r.m_bVertical = true;
		break;
	}
	case SCROLL_KEYS_LEFT:
	case SCROLL_KEYS_RIGHT:
		// The key move is only reported here and made by KeyAreaDrag::ApplyScroll.
		r.m_i32KeyFrames = i32Code == SCROLL_KEYS_LEFT ? -a : a;
		rState.m_i32FirstFrame += r.m_i32KeyFrames;
		break;
	default:
		// Only the segment codes reach here, thanks to the range check above.
		r.m_i32SegmentFrames = i32Code == SCROLL_SEGMENT_LEFT ? -a : a;
		rState.m_i32FirstFrame += r.m_i32SegmentFrames;
		break;
	}
	return r;
}

// ---------------------------------------------------------------------------
// Rubber band

int32_t BandRowY(const KeyAreaView& rView, int32_t y)
{
	// Example: y 150, key area top 100 and V 40 give 90 content pixels.
	return y - rView.m_rKeys.top + rView.m_i32VOffset;
}

void StartKeyBand(TimelineInputState& rIn, int32_t i32Frame, int32_t i32BandY)
{
	// Start, current and drawn corners all match, so the band begins as a point.
	rIn.m_i32BandStartFrame = rIn.m_i32BandFrame = rIn.m_i32BandDrawnFrame = i32Frame;
	rIn.m_i32BandStartY = rIn.m_i32BandY = rIn.m_i32BandDrawnY = i32BandY;
	rIn.m_bBandShown = true;
	rIn.m_bDrawBandAfterPaint = true;
}

int32_t DragKeyBand(TimelineInputState& rIn, const KeyAreaView& rView, int32_t x, int32_t y)
{
	const int32_t i32Code = DragScrollCode(PressRubberBand, rView.m_rKeys, rView.m_i32FrameWidth, x, y);
	// During a sideways autoscroll StepScroll advances the band's frame; taking the pointer's
	// frame here would undo that step. The same holds for y and the vertical codes.
	if (i32Code != SCROLL_BAND_LEFT && i32Code != SCROLL_BAND_RIGHT)
		rIn.m_i32BandFrame = frame_under(rView, x);
	if (i32Code != SCROLL_BAND_UP && i32Code != SCROLL_BAND_DOWN)
		rIn.m_i32BandY = BandRowY(rView, y);
	return i32Code;
}

bool SelectKeysInBand(CVilkoretDoc& rDoc, const TimelineInputState& rBand, int32_t i32TicksPerFrame, bool bShift,
	bool bAtPressPoint)
{
	// Without a selection object nothing can change, so false.
	KeySelectionC* pSelection = rDoc.GetKeySelection();
	if (!pSelection)
		return false;
	bool bChanged = false;
	if (!bAtPressPoint) {
		// The corners are put in order, so a band dragged left or up works too.
		const int64_t c0 = std::min(rBand.m_i32BandStartFrame, rBand.m_i32BandFrame);
		const int64_t c1 = std::max(rBand.m_i32BandStartFrame, rBand.m_i32BandFrame);
		const int32_t t0 = frames_to_ticks(c0, i32TicksPerFrame);
		const int32_t t1 = frames_to_ticks(c1, i32TicksPerFrame);
		const int32_t y0 = std::min(rBand.m_i32BandStartY, rBand.m_i32BandY);
		const int32_t y1 = std::max(rBand.m_i32BandStartY, rBand.m_i32BandY);
		// An empty selection is not cleared, so it does not count as a change.
		if (!bShift && pSelection->get_entry_count() > 0) {
			pSelection->clear();
			bChanged = true;
		}
		const int32_t i32Rows = rDoc.GetRowCount();
		for (int32_t i = 0; i < i32Rows; i++) {
			const TimelineRow* pRow = rDoc.GetRow(i);
			// Example: a row at top 40 is taken when the band's top is at most 48 and its bottom
			// at least 56. Every row of the document is tested, and only select_keys_in_range
			// reporting a change sets bChanged.
			if (pRow && pRow->m_i32Top + 8 >= y0 && pRow->m_i32Top + 16 <= y1
				&& pSelection->select_keys_in_range(*pRow, t0, t1))
				bChanged = true;
		}
		// A band that changed nothing, Shift bands included, falls through to the clearing below.
		if (bChanged) {
			rDoc.InvalidateRows();
			return true;
		}
	}
	// Returns true only when there was a selection to clear.
	if (pSelection->get_entry_count() > 0) {
		pSelection->clear();
		rDoc.InvalidateRows();
		return true;
	}
	return false;
}

// ---------------------------------------------------------------------------
// Presses and drags

void SelectPressedKey(KeySelectionC& rSelection, const TimelineRow& rRow, const KeyC& rKey, bool bShift)
{
	// The key's own Selected flag decides between toggling and replacing.
	const bool bSelected = (rKey.get_flags() & KeyC::Selected) != 0;
	const int32_t i32Time = rKey.get_time();
	if (bShift) {
		if (bSelected)
			rSelection.deselect_key(rRow, i32Time);
		else
			rSelection.select_key(rRow, i32Time);
	} else if (!bSelected) {
		rSelection.clear();
		rSelection.select_key(rRow, i32Time);
	}
}

int32_t DragRowHeight(CVilkoretDoc& rDoc, const TimelineRow& rRow, int32_t i32Dy)
{
	ParamC* pParam = rDoc.GetRowParam(rRow);
	if (!pParam)
		return 0;
	// Example: expanded height 40 and dy −20 give 32. The sum is taken in 64 bits against
	// overflow.
	const int32_t i32Height =
		clamp_to_i32(std::max<int64_t>(kMinRowHeight, (int64_t)pParam->get_expanded_height() + i32Dy));
	pParam->set_expanded_height(i32Height);
	return i32Height;
}

KeyAreaDrag::KeyAreaDrag(CVilkoretDoc& rDoc) : m_rDoc(rDoc)
{
}

KeyAreaDrag::~KeyAreaDrag()
{
	// A drag still pending when the object dies is undone, not pushed.
	Cancel();
}

// The record is destroyed here without undo; Cancel undoes it first. Scale, start point and last
// frame are not cleared, because the next Press sets them.
void KeyAreaDrag::reset()
{
	m_pPending.reset();
	m_eMode = PressNone;
	m_i64KeyTicks = 0;
	m_pSegment = nullptr;
	m_i32Accumulated = 0;
	m_rRow = TimelineRow();
	m_i32Channel = -1;
	m_rStartValues.clear();
}

TimelinePressMode KeyAreaDrag::Press(const KeyAreaView& rView, TimelineRow& rRow, int32_t x, int32_t y, bool bShift)
{
	// Any leftover drag is reverted before the new press is read.
	Cancel();
	m_i32TicksPerFrame = rView.m_i32TicksPerFrame;
	m_i32FrameWidth = rView.m_i32FrameWidth;
	m_i32StartX = x;
	m_i32StartY = y;
	// Each begin_ sets m_eMode only when it starts, so a miss or a hit without a key or segment
	// leaves PressNone.
	if (rRow.is_layer_row() || rRow.is_effect_row()) {
		SegmentKeyHit rHit;
		const int32_t i32Result = HitTestSegmentKey(m_rDoc, rView, x, rRow, rHit);
		if (i32Result == KEY_HIT_KEY && rHit.m_pKey)
			begin_move_keys(rRow, *rHit.m_pKey, bShift, frame_under(rView, x));
		else if (i32Result == KEY_HIT_INSIDE)
			begin_move_segment(rHit.m_rObjects.m_pSegment, x);
	} else if (rRow.is_param_row() && (rRow.m_ui32Flags & PARAM_ANIMATED)) {
		CurveKeyHit rHit;
		const int32_t i32Result = HitTestCurveKey(m_rDoc, rView, x, y, rRow, true, rHit);
		if (i32Result == KEY_HIT_KEY && rHit.m_pKey)
			begin_move_keys(rRow, *rHit.m_pKey, bShift, frame_under(rView, x));
		else if (i32Result == KEY_HIT_INSIDE && rHit.m_pKey)
			begin_adjust(rRow, rHit, y);
	}
	return m_eMode == PressNone ? PressRubberBand : m_eMode;
}

void KeyAreaDrag::begin_move_keys(const TimelineRow& rRow, const KeyC& rKey, bool bShift, int32_t i32Frame)
{
	KeySelectionC* pSelection = m_rDoc.GetKeySelection();
	if (!pSelection)
		return;
	SelectPressedKey(*pSelection, rRow, rKey, bShift);
	m_pPending.reset(new UndoC("Move Keys"));
	{
		// Moving by nothing enters every selected key into the record.
		EditScope rEdit(pSelection, m_pPending.get());
		pSelection->move_selected(0);
	}
	m_eMode = PressMoveKeys;
	// DragKeys measures its deltas from this frame.
	m_i32LastFrame = i32Frame;
}

void KeyAreaDrag::begin_move_segment(TimeSegmentC* pSegment, int32_t x)
{
	if (!pSegment)
		return;
	m_pPending.reset(new UndoC("Move Time Segment"));
	// The scope ends at once: the record holds the segment as pressed, and the live moves in
	// DragSegment happen outside it.
	EditScope(pSegment, m_pPending.get()).end();
	m_pSegment = pSegment;
	// Release compares against this start.
	m_i32SegmentStart = pSegment->get_segment_start();
	m_i32Accumulated = 0;
	m_i32StartX = x;
	m_eMode = PressMoveTimeSegment;
}

void KeyAreaDrag::begin_adjust(const TimelineRow& rRow, const CurveKeyHit& rHit, int32_t y)
{
	ControllerC* pController = rHit.m_rObjects.m_pController;
	m_pPending.reset(new UndoC("Adjust Keys"));
	{
		EditScope rEdit(pController, m_pPending.get());
		// Every key is snapshotted, selected or not, so m_rStartValues[i] lines up with key i.
		for (int32_t i = 0; i < pController->get_key_count(); i++) {
			KeyC* pKey = pController->get_key(i);
			EditScope(pKey, m_pPending.get()).end();
			std::vector<float> rValues;
			// Non-float keys store an empty vector to keep that alignment; DragAdjust skips them
			// through the size check.
			if (const FloatKeyC* pFloat = dynamic_cast<const FloatKeyC*>(pKey)) {
				float afValues[FloatKeyC::MAX_CHANNELS] = { 0, 0, 0, 0 };
				pFloat->get_value(afValues);
				rValues.assign(afValues, afValues + std::min<int32_t>(pFloat->get_channel_count(), FloatKeyC::MAX_CHANNELS));
			}
			m_rStartValues.push_back(rValues);
		}
	}
	m_rRow = rRow;
	// A channel below 0 makes DragAdjust do nothing.
	m_i32Channel = rHit.m_i32Channel;
	m_i32StartY = y;
	m_eMode = PressAdjustKeys;
}

void KeyAreaDrag::DragKeys(int32_t i32Frame)
{
	KeySelectionC* pSelection = m_rDoc.GetKeySelection();
	if (m_eMode != PressMoveKeys || !pSelection)
		return;
	// Example: K 10, last frame 12 and pointer on 15 give +30 ticks, and 15 becomes the last
	// frame.
	const int32_t i32Delta = frames_to_ticks((int64_t)i32Frame - m_i32LastFrame, m_i32TicksPerFrame);
	m_i32LastFrame = i32Frame;
	if (i32Delta == 0)
		return;
	pSelection->move_selected(i32Delta);
	// The net ticks, autoscroll included, which Release tests against 0.
	m_i64KeyTicks += i32Delta;
}

void KeyAreaDrag::DragSegment(int32_t x)
{
	if (m_eMode != PressMoveTimeSegment || !m_pSegment || m_i32FrameWidth <= 0)
		return;
	// The pointer's frames left of the press, truncated toward zero. Example: W 5, start x 200 and
	// x 212 give d −2, so with 0 accumulated the start moves +2 K; at x 216 d is −3 and it moves K
	// more.
	const int32_t d = (m_i32StartX - x) / m_i32FrameWidth;
	const int64_t i64Start =
		(int64_t)m_pSegment->get_segment_start() + (int64_t)m_i32TicksPerFrame * ((int64_t)m_i32Accumulated - d);
	m_pSegment->set_segment_start(clamp_to_i32(i64Start));
	m_i32Accumulated = d;
}

TimelineRow* KeyAreaDrag::find_row() const
{
	const int32_t i32Rows = m_rDoc.GetRowCount();
	for (int32_t i = 0; i < i32Rows; i++) {
		TimelineRow* pRow = m_rDoc.GetRow(i);
		if (pRow && pRow->same_path(m_rRow))
			return pRow;
	}
	return nullptr;
}

bool KeyAreaDrag::DragAdjust(int32_t y)
{
	if (m_eMode != PressAdjustKeys || m_i32Channel < 0)
		return false;
	ParamRowObjects rObjects;
	const TimelineRow* pRow = find_row();
	if (!pRow || !ResolveParamRow(m_rDoc, *pRow, rObjects))
		return false;
	// A flat curve, or a row no taller than the margin, would divide by zero below.
	const RowCurveCache* pCache = dynamic_cast<const RowCurveCache*>(pRow->get_cache());
	const int32_t hc = pRow->m_i32Height - kCurveMargin;
	if (!pCache || pCache->m_fMax == pCache->m_fMin || hc <= 0)
		return false;

	// Example: max 10, min 0 and row height 126 give hc 100; moving the pointer up 20 px adds 2.0.
	// Each call starts from the press's values, so steps do not build up.
	const double dDelta = ((double)pCache->m_fMax - pCache->m_fMin) / hc * (m_i32StartY - y);
	const double dIncrement = rObjects.m_pParam->get_increment();
	float afMin[FloatKeyC::MAX_CHANNELS] = { 0, 0, 0, 0 };
	float afMax[FloatKeyC::MAX_CHANNELS] = { 0, 0, 0, 0 };
	const bool bClamped = rObjects.m_pParam->get_min_max(afMin, afMax);
	ControllerC* pController = rObjects.m_pController;
	// Keys added after the press have no snapshot and are left alone.
	const int32_t i32Keys = std::min<int32_t>(pController->get_key_count(), (int32_t)m_rStartValues.size());
	const size_t c = (size_t)m_i32Channel;
	for (int32_t i = 0; i < i32Keys; i++) {
		FloatKeyC* pKey = dynamic_cast<FloatKeyC*>(pController->get_key(i));
		if (!pKey || !(pKey->get_flags() & KeyC::Selected) || c >= m_rStartValues[i].size())
			continue;
		double v = m_rStartValues[i][c] + dDelta;
		// An increment of 0 or less would divide the value away.
		if (dIncrement > 0)
			v = dIncrement * std::trunc(v / dIncrement);
		if (bClamped)
			v = std::min<double>(std::max<double>(v, afMin[c]), afMax[c]);
		float afValues[FloatKeyC::MAX_CHANNELS] = { 0, 0, 0, 0 };
		// The other channels are read back, so only channel c changes.
		pKey->get_value(afValues);
		afValues[c] = (float)v;
		pKey->set_value(afValues);
	}
	// Tangents are recomputed once, after all keys are written.
	pController->compute_tangents();
	return true;
}

void KeyAreaDrag::ApplyScroll(const ScrollStepResult& rStep)
{
	if (m_eMode == PressMoveKeys && rStep.m_i32KeyFrames != 0) {
		KeySelectionC* pSelection = m_rDoc.GetKeySelection();
		const int32_t i32Delta = frames_to_ticks(rStep.m_i32KeyFrames, m_i32TicksPerFrame);
		if (pSelection)
			pSelection->move_selected(i32Delta);
		m_i64KeyTicks += i32Delta;
		// The pointer's frame moved by the same amount with the view, so the next DragKeys at that
		// spot gets a delta of 0 and does not move the keys twice.
		m_i32LastFrame += rStep.m_i32KeyFrames;
	} else if (m_eMode == PressMoveTimeSegment && m_pSegment && rStep.m_i32SegmentFrames != 0) {
		const int64_t i64Start = (int64_t)m_pSegment->get_segment_start()
			+ (int64_t)rStep.m_i32SegmentFrames * m_i32TicksPerFrame;
		// The start x and accumulated frames stay unchanged, so pointer moves continue on top of
		// the scroll.
		m_pSegment->set_segment_start(clamp_to_i32(i64Start));
	}
}

bool KeyAreaDrag::values_changed() const
{
	ParamRowObjects rObjects;
	// A row that no longer resolves counts as unchanged, so Release cancels.
	if (!ResolveParamRow(m_rDoc, m_rRow, rObjects))
		return false;
	const ControllerC* pController = rObjects.m_pController;
	const int32_t i32Keys = std::min<int32_t>(pController->get_key_count(), (int32_t)m_rStartValues.size());
	for (int32_t i = 0; i < i32Keys; i++) {
		const FloatKeyC* pKey = dynamic_cast<const FloatKeyC*>(pController->get_key(i));
		if (!pKey)
			continue;
		float afValues[FloatKeyC::MAX_CHANNELS] = { 0, 0, 0, 0 };
		pKey->get_value(afValues);
		for (size_t c = 0; c < m_rStartValues[i].size(); c++) {
			// Exact float comparison against the press's snapshot.
			if (afValues[c] != m_rStartValues[i][c])
				return true;
		}
	}
	return false;
}

bool KeyAreaDrag::Release()
{
	bool bChanged = false;
	switch (m_eMode) {
	case PressMoveKeys: bChanged = m_i64KeyTicks != 0; break;
	case PressMoveTimeSegment: bChanged = m_pSegment && m_pSegment->get_segment_start() != m_i32SegmentStart; break;
	case PressAdjustKeys: bChanged = values_changed(); break;
	default: break;
	}
	// No record (no drag began) or no net change: the changes are undone.
	if (!m_pPending || !bChanged) {
		Cancel();
		return false;
	}
	// The undo stack takes ownership; reset then finds no record to undo.
	m_rDoc.GetUndoStack()->Push(m_pPending.release());
	m_rDoc.SetModifiedFlag(true);
	reset();
	return true;
}

void KeyAreaDrag::Cancel()
{
	// Undone first: a net-zero drag may still have reordered equal times.
	if (m_pPending)
		m_pPending->undo();
	reset();
}

// ---------------------------------------------------------------------------
// Double-clicks

bool CreateKeyAtFrame(CVilkoretDoc& rDoc, const TimelineRow& rRow, int32_t i32Frame, int32_t i32TicksPerFrame)
{
	// Ticks per frame of 0 or less create nothing.
	if (i32TicksPerFrame <= 0)
		return false;
	// Example: K 10 and frame 7 give 70 ticks; with a segment offset of 30 the key goes at 40.
	const int64_t i64Time = (int64_t)i32TicksPerFrame * i32Frame;
	EditableC* pContainer = nullptr;
	std::function<KeyC*()> fAdd;
	SegmentRowObjects rSegment;
	ParamRowObjects rParam;
	// Segment rows are tried first, so a row that resolves as one never reaches the parameter
	// branch.
	if (ResolveSegmentRow(rDoc, rRow, rSegment)) {
		const int32_t t = clamp_to_i32(i64Time - rSegment.m_i32Offset);
		pContainer = rSegment.m_pSegment;
		// The reference capture is used only by the fAdd call below, while rSegment is still
		// alive.
		fAdd = [&rSegment, t] { return rSegment.m_pSegment->add_key(t); };
	} else if ((rRow.m_ui32Flags & PARAM_ANIMATED) && ResolveParamRow(rDoc, rRow, rParam)) {
		const int32_t t = clamp_to_i32(i64Time - rParam.m_i32Offset);
		// A controller holds one key a time.
		if (rParam.m_pController->get_key_at(t))
			return false;
		pContainer = rParam.m_pController;
		fAdd = [&rParam, t] { return rParam.m_pController->add_key(t); };
	} else {
		return false;
	}
	// Owned here, so the record is freed when no key is made.
	std::unique_ptr<UndoC> pRecord(new UndoC("Create Key"));
	KeyC* pKey = nullptr;
	{
		EditScope rEdit(pContainer, pRecord.get());
		// A null key drops the record unpushed.
		pKey = fAdd();
	}
	if (!pKey)
		return false;
	rDoc.GetUndoStack()->Push(pRecord.release());
	rDoc.SetModifiedFlag(true);
	return true;
}

int32_t DoubleClickKeyRow(CVilkoretDoc& rDoc, const KeyAreaView& rView, TimelineRow& rRow, int32_t x, int32_t y,
	bool bShift, const KeyTypeInDialog& fDialog)
{
	const int32_t i32Frame = frame_under(rView, x);
	const int32_t K = rView.m_i32TicksPerFrame;
	// Layer and effect rows go straight to key creation, with no hit test.
	if (rRow.is_layer_row() || rRow.is_effect_row())
		return CreateKeyAtFrame(rDoc, rRow, i32Frame, K) ? KEY_DBLCLK_CREATED : KEY_DBLCLK_NO_KEY;
	if (!rRow.is_param_row() || !(rRow.m_ui32Flags & PARAM_ANIMATED))
		return KEY_DBLCLK_NONE;

	CurveKeyHit rHit;
	const int32_t i32Result = HitTestCurveKey(rDoc, rView, x, y, rRow, false, rHit);
	if ((i32Result != KEY_HIT_KEY && i32Result != KEY_HIT_INSIDE) || !rHit.m_pKey)
		return CreateKeyAtFrame(rDoc, rRow, i32Frame, K) ? KEY_DBLCLK_CREATED : KEY_DBLCLK_NO_KEY;

	// The selection is updated before the dialog opens.
	if (KeySelectionC* pSelection = rDoc.GetKeySelection())
		SelectPressedKey(*pSelection, rRow, *rHit.m_pKey, bShift);
	ParamC* pParam = rHit.m_rObjects.m_pParam;
	ControllerC* pController = rHit.m_rObjects.m_pController;
	const int32_t i32Time = rHit.m_pKey->get_time();
	// The first callback enters the parameter, the controller and each key into the record, the
	// controller's scope staying open while its keys go in. The last one runs the dialog, or
	// reports wxID_CANCEL when none was given.
	RunUndoableDialog(
		&rDoc, "Type In Adjust key",
		[&](UndoC* pRecord) {
			EditScope(pParam, pRecord).end();
			EditScope rEdit(pController, pRecord);
			for (int32_t i = 0; i < pController->get_key_count(); i++)
				EditScope(pController->get_key(i), pRecord).end();
		},
		[] {}, [&] { return fDialog ? fDialog(pParam, i32Time) : (int)wxID_CANCEL; });
	// Returned whatever the dialog's end code was.
	return KEY_DBLCLK_TYPED_IN;
}

bool EditMarker(CVilkoretDoc& rDoc, int32_t i32Marker, int32_t i32EditSteps, const char* szName,
	int32_t i32TicksPerFrame)
{
	SceneC* pScene = rDoc.GetCurrentScene();
	if (!pScene || i32Marker < 0 || i32Marker >= pScene->get_marker_count())
		return false;
	UndoC* pRecord = new UndoC("Edit Marker");
	{
		EditScope rEdit(pScene, pRecord);
		// Example: K 10 and 12 edit steps give 120 ticks.
		pScene->set_marker_time(i32Marker, frames_to_ticks(i32EditSteps, i32TicksPerFrame));
		// A null name is stored as empty.
		pScene->set_marker_name(i32Marker, szName ? szName : "");
		// Sorting happens inside the same scope, so the record covers the new order.
		pScene->sort_markers();
	}
	rDoc.GetUndoStack()->Push(pRecord);
	rDoc.SetModifiedFlag(true);
	return true;
}
