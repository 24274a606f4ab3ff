/*
 * Turns pointer presses, moves, releases, double-clicks and timer ticks on the timeline bar into
 * document edits. A press hit-tests the point (splitter, list row part, key area, ruler or
 * waveform) and records a press mode in the shared TimelineInputState. Later Move calls dispatch
 * on that mode, and Release finishes it: it pushes or undoes the pending undo record, closes any
 * update batch and resets the mode. Geometry is read from the host on each call and the vertical
 * offset from the document. Key-area drags go through the owned KeyAreaDrag, and autoscroll runs
 * one host timer whose code picks the direction.
 */
#include "ui/timeline/TimelineInput.h"

#include <algorithm>

#include <wx/defs.h>

#include "app/CDocumentHost.h"
#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "app/EditScope.h"
#include "app/KeySelectionC.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"
#include "ui/dialogs/ParamTypeIn.h"
#include "ui/timeline/ParamChannels.h"
#include "ui/timeline/TimeMath.h"
#include "ui/timeline/TimelineKeyEdits.h"

namespace {

// Height of the header band above the list; the column splitters are hit only inside it.
const int32_t kHeaderBand = 22;
// The top strip of the ruler, where a press sets the current time instead of moving a marker or
// panning.
const int32_t kCursorStrip = 15;
// Bounds for the splitter drags in Move. The value column keeps at least 12 pixels and leaves 150
// of the list for the key area. The list keeps at least 250 pixels and ends 12 before the client's
// right edge.
const int32_t kMinValueWidth = 12;
const int32_t kMinKeyArea = 150;
const int32_t kMinListWidth = 250;
const int32_t kRightMargin = 12;

bool contains(const PaintRect& r, int32_t x, int32_t y)
{
	return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Landing before or after itself moves nothing.
bool lands_in_place(int32_t i32Target, bool bAfter, int32_t i32Source)
{
	// With source 3, each of "3 before", "2 after", "3 after" and "4 before" lands at index 3 or
	// 4, and all leave the order unchanged.
	const int32_t i32To = i32Target + (bAfter ? 1 : 0);
	return i32To == i32Source || i32To == i32Source + 1;
}

int32_t segment_start(const TimeSegmentC* pSegment)
{
	return pSegment ? pSegment->get_segment_start() : 0;
}

}

TimelineInputController::TimelineInputController(
	CVilkoretDoc& rDoc, TimelineInputState& rState, TimelineInputHostC& rHost, TimelineDialogsC& rDialogs)
	: m_rDoc(rDoc), m_rState(rState), m_rHost(rHost), m_pDialogs(&rDialogs), m_pKeyDrag(new KeyAreaDrag(rDoc))
{
}

TimelineInputController::~TimelineInputController() = default;

// ---------------------------------------------------------------------------
// Geometry

SceneC* TimelineInputController::scene() const
{
	return m_rDoc.GetCurrentScene();
}

int32_t TimelineInputController::ticks_per_frame() const
{
	return m_rDoc.GetTicksPerEditTick();
}

int32_t TimelineInputController::current_frame() const
{
	const int32_t k = ticks_per_frame();
	// Truncates to whole frames; a non-positive tick count gives frame 0.
	return k > 0 ? m_rDoc.GetCurrentTime() / k : 0;
}

int32_t TimelineInputController::frame_under(int32_t x) const
{
	return TimeMath::XToFrame(x, m_rHost.FirstVisibleFrame(), m_rHost.FrameWidth(), m_rHost.Geometry().m_rKeys.left);
}

int32_t TimelineInputController::visible_frames() const
{
	const int32_t w = m_rHost.FrameWidth();
	// Counts the whole frames that fit in the key area; 0 when the frame width is not positive.
	return w > 0 ? m_rHost.Geometry().m_rKeys.Width() / w : 0;
}

int32_t TimelineInputController::v_offset() const
{
	return m_rDoc.GetTimelineScroll();
}

void TimelineInputController::set_v_offset(int32_t i32Offset)
{
	m_rDoc.SetTimelineScroll(i32Offset);
}

int32_t TimelineInputController::row_space_y(int32_t y) const
{
	// Converts client y to row space: the distance below the list top, plus the scroll offset,
	// minus one. For example, with list top 90 and offset 40, y = 100 gives 49.
	return (y - m_rHost.Geometry().m_rList.top) + v_offset() - 1;
}

bool TimelineInputController::in_list(int32_t x, int32_t y) const
{
	return contains(m_rHost.Geometry().m_rList, x, y);
}

bool TimelineInputController::in_keys(int32_t x, int32_t y) const
{
	return contains(m_rHost.Geometry().m_rKeys, x, y);
}

KeyAreaView TimelineInputController::key_view() const
{
	KeyAreaView v;
	v.m_rKeys = m_rHost.Geometry().m_rKeys;
	v.m_i32FirstFrame = m_rHost.FirstVisibleFrame();
	v.m_i32FrameWidth = m_rHost.FrameWidth();
	v.m_i32TicksPerFrame = ticks_per_frame();
	v.m_i32VOffset = v_offset();
	v.m_i32FirstRow = m_rHost.FirstVisibleRow();
	v.m_i32LastRow = m_rHost.LastVisibleRow();
	v.m_i32RowHeight = m_rDoc.GetRowHeight();
	v.m_i32RowsHeight = m_rDoc.GetRowsHeight();
	v.m_ePressMode = m_rState.m_ePressMode;
	return v;
}

TimelineRow* TimelineInputController::listed_row(const TimelineRow& rRow) const
{
	// A linear search by path that returns the document's own row, so the callers below hand
	// KeyAreaDrag the stored row rather than a copy.
	for (int32_t i = 0; i < m_rDoc.GetRowCount(); i++) {
		TimelineRow* p = m_rDoc.GetRow(i);
		if (p && p->same_path(rRow))
			return p;
	}
	return nullptr;
}

int32_t TimelineInputController::row_offset(const TimelineRow& rRow) const
{
	const LayerC* pLayer = m_rDoc.GetRowLayer(rRow);
	// The effect's start is added only for rows naming an effect. The sum turns scene ticks into
	// the row's local time.
	const EffectC* pEffect = rRow.m_i32Effect >= 0 ? m_rDoc.GetRowEffect(rRow) : nullptr;
	return (pLayer ? segment_start(pLayer->get_time_segment()) : 0)
		+ (pEffect ? segment_start(pEffect->get_time_segment()) : 0);
}

uint32_t TimelineInputController::object_flags(const TimelineRow& rRow) const
{
	// The most specific index set decides which object is asked: parameter, then gizmo, then
	// effect, then layer. A missing object gives 0.
	if (rRow.m_i32Param >= 0) {
		const ParamC* p = m_rDoc.GetRowParam(rRow);
		return p ? (uint32_t)p->get_flags() : 0;
	}
	if (rRow.m_i32Gizmo >= 0) {
		const GizmoC* p = m_rDoc.GetRowGizmo(rRow);
		return p ? (uint32_t)p->get_flags() : 0;
	}
	if (rRow.m_i32Effect >= 0) {
		const EffectC* p = m_rDoc.GetRowEffect(rRow);
		return p ? (uint32_t)p->get_flags() : 0;
	}
	const LayerC* p = m_rDoc.GetRowLayer(rRow);
	return p ? (uint32_t)p->get_flags() : 0;
}

// ---------------------------------------------------------------------------
// Hit tests

TimelineRow* TimelineInputController::visible_row_at(int32_t y) const
{
	const int32_t yr = row_space_y(y);
	// Only the host's visible rows are searched, clamped to the row count, so a point over a row
	// outside that range finds nothing.
	const int32_t i32Last = std::min(m_rHost.LastVisibleRow(), m_rDoc.GetRowCount());
	for (int32_t i = std::max(0, m_rHost.FirstVisibleRow()); i < i32Last; i++) {
		TimelineRow* p = m_rDoc.GetRow(i);
		if (p && p->m_i32Top <= yr && yr < p->m_i32Top + p->m_i32Height)
			return p;
	}
	return nullptr;
}

uint32_t TimelineInputController::HitTestRowPart(int32_t x, int32_t y, TimelineRow* pRow)
{
	if (!in_list(x, y) && !in_keys(x, y))
		return RowPartNone;
	const TimelineRow* pFound = visible_row_at(y);
	if (!pFound)
		return RowPartNone;
	const int32_t yr = row_space_y(y);
	const TimelineRow& r = *pFound;
	if (pRow)
		*pRow = r;
	const uint32_t fl = r.m_ui32Flags;
	const int32_t ind = r.m_i32Indent;
	const bool bParam = r.is_param_row();
	// The first two 20-pixel columns are the visibility and lock icons at fixed client x, whatever
	// the indent.
	if (x < 20)
		return RowPartVisible;
	if (x < 40)
		return RowPartLock;
	if (x < ind + 20)
		return RowPartNone;
	// The expand box sits 20 to 40 pixels after the indent. Parameter rows get it only when
	// animated or file parameters.
	if (x < ind + 40)
		return !bParam || (fl & (PARAM_ANIMATED | PARAM_FILEPARAM)) ? RowPartExpand : RowPartNone;

	const int32_t R = m_rHost.Geometry().m_rList.right;
	// The value column spans R − ValueWidth to R, with both ends exclusive.
	const int32_t vl = R - m_rHost.ValueWidth();
	if (vl < x && x < R) {
		// The next-key button is the column's last 12 pixels. It exists only on selected layer and
		// effect rows and on selected animated parameters.
		const bool bNextKey = r.is_selected() && ((fl & (ITEM_LAYER | ITEM_EFFECT)) || (fl & PARAM_ANIMATED));
		if (bNextKey && x > R - 12)
			return RowPartNextKey;
		if (!bParam)
			return RowPartValueCell;
		const ParamC* pParam = m_rDoc.GetRowParam(r);
		if (!pParam)
			return RowPartValueCell;
		// With the next-key button present, the fields end 13 pixels further left.
		const int32_t h = bNextKey ? R - 13 : R;
		// A field is the ten pixels e − 10 … e − 1 just left of its end.
		auto in_field = [x](int32_t e) { return e - 11 < x && x < e; };
		switch (pParam->get_type()) {
		case PARAM_TYPE_FILE:
			if (in_field(h))
				return RowPartFileButton;
			break;
		case PARAM_TYPE_INT:
			if (in_field(h))
				return pParam->get_style() == PARAM_STYLE_LABELS ? RowPartLabelButton : RowPartDrag0;
			break;
		case PARAM_TYPE_FLOAT:
			if (in_field(h))
				return RowPartDrag0;
			break;
		case PARAM_TYPE_VECTOR2:
		case PARAM_TYPE_VECTOR3: {
			// One field a component, as the column draws them: halves or
			// thirds.
			const int32_t n = pParam->get_type() == PARAM_TYPE_VECTOR2 ? 2 : 3;
			// The column from vl to h is split into n equal parts, and each component's field is
			// the last ten pixels of its part. For example, vl 200, h 290 and three components
			// give m = 30, with fields ending at 230, 260 and 290.
			const int32_t m = (h - vl) / n;
			const uint32_t aParts[3] = { RowPartDrag0, RowPartDrag1, RowPartDrag2 };
			for (int32_t k = 0; k < n; k++) {
				if (in_field(vl + (k + 1) * m))
					return aParts[k];
			}
			break;
		}
		default: break;
		}
		return RowPartValueCell;
	}
	if (!bParam)
		return RowPartBody;
	// The animate toggle is the 20 pixels after the expand box, on animatable parameters.
	if ((fl & PARAM_ANIMATABLE) && x < ind + 60)
		return RowPartAnimate;
	// The bottom four pixels of an expanded row start a height drag.
	if ((fl & ITEM_EXPANDED) && yr >= r.m_i32Top + r.m_i32Height - 4)
		return RowPartBottomEdge;
	return RowPartBody;
}

uint32_t TimelineInputController::HitTestColumnSplitter(int32_t x, int32_t y) const
{
	const PaintRect& rList = m_rHost.Geometry().m_rList;
	// The splitters are only hit in the header band directly above the list.
	if (y < rList.top - kHeaderBand || y >= rList.top || x < rList.left || x >= rList.right)
		return SplitterNone;
	const int32_t R = rList.right, w = m_rHost.ValueWidth();
	// The value splitter is the five pixels left of the value column; the list splitter is the
	// list's last five pixels.
	if (R - w - 5 <= x && x < R - w)
		return SplitterValue;
	if (R - 5 <= x && x < R)
		return SplitterList;
	return SplitterNone;
}

int32_t TimelineInputController::HitTestMarker(int32_t x, int32_t, int32_t* pIndex, int32_t* pTime)
{
	if (pIndex)
		*pIndex = -1;
	const SceneC* pScene = scene();
	const int32_t K = ticks_per_frame(), W = m_rHost.FrameWidth(), F = m_rHost.FirstVisibleFrame();
	if (!pScene || K <= 0 || W <= 0)
		return 0;
	// The window runs from the first visible frame to two frames past the count of whole visible
	// frames, in ticks.
	const int64_t i64From = (int64_t)F * K, i64To = ((int64_t)visible_frames() + F + 1) * K;
	const int32_t i32KeyLeft = m_rHost.Geometry().m_rKeys.left;
	for (int32_t i = 0; i < pScene->get_marker_count(); i++) {
		const int32_t t = pScene->get_marker_time(i);
		if (t < i64From || t >= i64To)
			continue;
		// The tick offset is truncated to a frame index, and the label starts at the middle of
		// that frame. For example, W 8, K 10 and an offset of 25 ticks give frame 2, so left = 16
		// + 4 + the key area's left.
		const int32_t i32Left = (int32_t)(W * ((t - i64From) / K) + W / 2 + i32KeyLeft);
		const char* szName = pScene->get_marker_name(i);
		const std::string sName = szName ? szName : "";
		// Widths are measured once per name and cached, with four pixels of padding. The first
		// marker in scene order that contains x wins.
		auto it = m_rMarkerWidths.find(sName);
		if (it == m_rMarkerWidths.end())
			it = m_rMarkerWidths.emplace(sName, m_rHost.MarkerTextWidth(sName) + 4).first;
		if (x >= i32Left && x < i32Left + it->second) {
			if (pIndex)
				*pIndex = i;
			if (pTime)
				*pTime = t;
			return 1;
		}
	}
	return 0;
}

// ---------------------------------------------------------------------------
// Helpers

void TimelineInputController::refresh()
{
	m_rDoc.UpdateMainFrame(HINT_REPAINT, 0);
}

void TimelineInputController::capture()
{
	if (!m_rHost.HasCapture())
		m_rHost.CaptureMouse();
}

void TimelineInputController::start_timer(int32_t i32Code)
{
	// One timer at a time: the first direction asked for runs until killed.
	if (m_rState.m_i32AutoscrollTimer != 0)
		return;
	// The code is kept so Tick knows which way to scroll.
	m_rState.m_i32AutoscrollTimer = i32Code;
	m_rHost.StartTimer(i32Code);
}

void TimelineInputController::kill_timer()
{
	// StopTimer is called only when a timer runs; the code is zeroed either way.
	if (m_rState.m_i32AutoscrollTimer != 0)
		m_rHost.StopTimer();
	m_rState.m_i32AutoscrollTimer = 0;
}

void TimelineInputController::BringTimeIntoView()
{
	const int32_t F = m_rHost.FirstVisibleFrame();
	int32_t i32NewFirst = 0;
	// The host is scrolled only when QuarterViewScroll reports a new first frame.
	if (TimeMath::QuarterViewScroll(current_frame(), F, F + visible_frames() - 1, i32NewFirst))
		m_rHost.SetFirstVisibleFrame(i32NewFirst);
}

void TimelineInputController::deselect_all()
{
	m_rDoc.RemoveFlagsAll(ITEM_LAYER | ITEM_EFFECT | ITEM_GIZMO | ITEM_PARAM, ITEM_SELECTED);
}

void TimelineInputController::select_only(const TimelineRow& rRow)
{
	deselect_all();
	// The flags are read fresh from the object rather than from the row copy.
	m_rDoc.SetRowFlags(rRow, object_flags(rRow) | ITEM_SELECTED);
	refresh();
}

// ---------------------------------------------------------------------------
// Presses

void TimelineInputController::begin_click(const TimelineMouseS& rMouse)
{
	// A press without the release of the one before: that one ends first.
	CaptureLost();
	// Move sets this once the pointer leaves the press point; an unmoved key-area press is treated
	// as a click at release.
	m_bMoved = false;
	m_i32LastX = rMouse.x;
	m_i32LastY = rMouse.y;
	// Kept so finish_pending can restore the modified flag when it undoes an unused record.
	m_bModifiedBefore = m_rDoc.IsModified();
}

bool TimelineInputController::Press(const TimelineMouseS& rMouse)
{
	begin_click(rMouse);
	// A press while a rename is open only cancels the rename.
	if (m_rHost.IsRenameOpen()) {
		m_rHost.CancelRename();
		return true;
	}
	// Hand scroll and the splitters claim the press before any row hit test.
	if (begin_press(rMouse))
		return true;
	const int32_t x = rMouse.x, y = rMouse.y;
	const bool bList = in_list(x, y);
	if (bList || in_keys(x, y)) {
		TimelineRow rRow;
		const uint32_t ui32Part = HitTestRowPart(x, y, &rRow);
		return bList ? press_list(rMouse, ui32Part, rRow) : press_key_area(rMouse, ui32Part, rRow);
	}
	return press_ruler(rMouse);
}

bool TimelineInputController::begin_press(const TimelineMouseS& rMouse)
{
	m_rHost.TakeFocus();
	const int32_t x = rMouse.x, y = rMouse.y;
	const bool bList = in_list(x, y), bKeys = in_keys(x, y);
	// The list sets edit focus 4 and the key area 3; other areas leave it as it is.
	if (bList)
		m_rDoc.SetEditFocus(4);
	else if (bKeys)
		m_rDoc.SetEditFocus(3);
	m_rState.m_i32PressX = x;
	m_rState.m_i32PressY = y;

	if (m_bSpaceHeld && (bList || bKeys)) {
		capture();
		// Hand scroll is computed from these saved values, not by accumulating moves.
		m_i32SavedFrame = m_rHost.FirstVisibleFrame();
		m_i32SavedOffset = v_offset();
		m_rState.m_ePressMode = PressHandScroll;
		return true;
	}
	switch (HitTestColumnSplitter(x, y)) {
	case SplitterValue:
		capture();
		// The value width at the press is the base for each Move.
		m_i32SavedValueWidth = m_rHost.ValueWidth();
		m_rState.m_ePressMode = PressValueSplitter;
		return true;
	case SplitterList:
		capture();
		// The list as it was at the press; Move measures the new right edge from it.
		m_rSavedList = m_rHost.Geometry().m_rList;
		m_rState.m_ePressMode = PressListSplitter;
		return true;
	default: return false;
	}
}

bool TimelineInputController::press_list(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow& rRow)
{
	switch (ui32Part) {
	case RowPartVisible: toggle_paint(rRow, ITEM_VISIBLE, PressPaintVisible); break;
	case RowPartLock: toggle_paint(rRow, ITEM_LOCKED, PressPaintLock); break;
	case RowPartExpand: toggle_expand(rRow); break;
	case RowPartAnimate: toggle_animation(rRow); break;
	case RowPartBody: start_row_drag(rMouse, rRow); break;
	case RowPartValueCell: value_cell(rMouse, rRow); break;
	case RowPartNextKey:
		next_key(rRow);
		BringTimeIntoView();
		refresh();
		break;
	case RowPartDrag0: start_value_drag(rMouse, rRow, 0); break;
	case RowPartDrag1: start_value_drag(rMouse, rRow, 1); break;
	case RowPartDrag2: start_value_drag(rMouse, rRow, 2); break;
	case RowPartFileButton:
	case RowPartLabelButton: value_popup(rRow, ui32Part); break;
	// Other parts, such as the indent gap or no row, clear the selection.
	default:
		deselect_all();
		refresh();
		break;
	}
	return true;
}

bool TimelineInputController::press_key_area(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow& rRow)
{
	const KeyAreaView v = key_view();
	switch (ui32Part) {
	case RowPartBottomEdge:
		m_rDragRow = rRow;
		capture();
		m_rState.m_ePressMode = PressRowHeight;
		return true;
	case RowPartBody: {
		TimelineRow* pRow = listed_row(rRow);
		// A row missing from the document's list, or a press KeyAreaDrag reports as a band, starts
		// a rubber band.
		const TimelinePressMode eMode =
			pRow ? m_pKeyDrag->Press(v, *pRow, rMouse.x, rMouse.y, rMouse.m_bShift) : PressRubberBand;
		refresh();
		if (eMode == PressRubberBand) {
			start_key_band(v, rMouse.x, rMouse.y);
			return true;
		}
		capture();
		m_rState.m_ePressMode = eMode;
		return true;
	}
	default:
		deselect_all();
		refresh();
		start_key_band(v, rMouse.x, rMouse.y);
		return true;
	}
}

void TimelineInputController::start_key_band(const KeyAreaView& rView, int32_t x, int32_t y)
{
	// The band is anchored at the frame and the row-space y under the pointer.
	StartKeyBand(m_rState, frame_under(x), BandRowY(rView, y));
	m_rState.m_ePressMode = PressRubberBand;
	capture();
	m_rHost.DrawKeyBand();
}

bool TimelineInputController::press_ruler(const TimelineMouseS& rMouse)
{
	const TimelineGeometry& g = m_rHost.Geometry();
	const int32_t x = rMouse.x, y = rMouse.y;
	const bool bRuler = contains(g.m_rRuler, x, y), bWave = contains(g.m_rWaveform, x, y);
	if (!bRuler && !bWave)
		return false;
	// Anywhere in the waveform, or in the ruler's top 15 pixels, the press drags the current time.
	if (bWave || y < g.m_rRuler.top + kCursorStrip) {
		const int32_t W = m_rHost.FrameWidth();
		// The current frame's box is one frame wide and starts one pixel right of its frame. A
		// press inside it starts the drag without jumping the time.
		const int32_t i32BoxLeft = (current_frame() - m_rHost.FirstVisibleFrame()) * W + g.m_rRuler.left + 1;
		const PaintRect rBox(i32BoxLeft, g.m_rRuler.top, i32BoxLeft + W, g.m_rRuler.bottom);
		if (!contains(rBox, x, y)) {
			m_rHost.SetCurrentFrame(frame_under(x));
			m_rHost.Repaint();
		}
		capture();
		m_rState.m_ePressMode = PressCurrentTime;
		return true;
	}
	int32_t i32Index = -1, i32Time = 0;
	SceneC* pScene = scene();
	if (pScene && HitTestMarker(x, y, &i32Index, &i32Time)) {
		// Recorded now, pushed at the release only when the time moved.
		m_pPending.reset(new UndoC("Move Marker"));
		EditScope(pScene, m_pPending.get()).end();
		m_i32MarkerIndex = i32Index;
		m_i32MarkerStartTime = i32Time;
		capture();
		m_rState.m_ePressMode = PressMoveMarker;
		return true;
	}
	// Elsewhere in the ruler the press pans horizontally from the saved first frame.
	capture();
	m_i32SavedFrame = m_rHost.FirstVisibleFrame();
	m_rState.m_ePressMode = PressRulerPan;
	return true;
}

bool TimelineInputController::row_exists(const TimelineRow& rRow) const
{
	// Checks the same index order as object_flags.
	if (rRow.m_i32Param >= 0)
		return m_rDoc.GetRowParam(rRow) != nullptr;
	if (rRow.m_i32Gizmo >= 0)
		return m_rDoc.GetRowGizmo(rRow) != nullptr;
	if (rRow.m_i32Effect >= 0)
		return m_rDoc.GetRowEffect(rRow) != nullptr;
	return m_rDoc.GetRowLayer(rRow) != nullptr;
}

void TimelineInputController::toggle_paint(const TimelineRow& rRow, uint32_t ui32Bit, TimelinePressMode eMode)
{
	if (!row_exists(rRow))
		return;
	// XOR flips only the requested bit.
	const uint32_t ui32Flags = object_flags(rRow) ^ ui32Bit;
	m_rDoc.SetRowFlags(rRow, ui32Flags);
	// The flags are saved with the document.
	m_rDoc.SetModifiedFlag();
	// The bit's new state; a paint drag gives every row it crosses this same state.
	m_bPaintSet = (ui32Flags & ui32Bit) != 0;
	// A double-click's toggle starts no paint drag.
	if (eMode != PressNone) {
		capture();
		m_rState.m_ePressMode = eMode;
	}
	refresh();
}

void TimelineInputController::toggle_expand(const TimelineRow& rRow)
{
	if (!row_exists(rRow))
		return;
	const uint32_t ui32Flags = object_flags(rRow) ^ ITEM_EXPANDED;
	m_rDoc.SetRowFlags(rRow, ui32Flags);
	// Expanding scrolls down so the expanded height fits, with 5 pixels to spare. For example, top
	// 400, height 120, offset 0 and list height 300 give offset 225.
	if (rRow.is_param_row() && (ui32Flags & ITEM_EXPANDED)) {
		if (const ParamC* pParam = m_rDoc.GetRowParam(rRow)) {
			const int32_t h = pParam->get_expanded_height();
			const int32_t i32ListHeight = m_rHost.Geometry().m_rList.Height();
			if (rRow.m_i32Top + h > v_offset() + i32ListHeight)
				set_v_offset(rRow.m_i32Top + h - i32ListHeight + 5);
		}
	}
	// The key selection is cleared, since the row heights and positions change.
	if (KeySelectionC* pKeys = m_rDoc.GetKeySelection())
		pKeys->clear();
	m_rHost.UpdateScrollBars();
	refresh();
}

void TimelineInputController::toggle_animation(const TimelineRow& rRow)
{
	ParamC* pParam = m_rDoc.GetRowParam(rRow);
	if (!pParam)
		return;
	if (KeySelectionC* pKeys = m_rDoc.GetKeySelection())
		pKeys->clear();
	UndoC* pRecord = new UndoC("Change Animation");
	{
		EditScope rEdit(pParam, pRecord);
		const int32_t i32Flags = pParam->get_flags();
		// Turning animation off keeps file parameters expanded and collapses all others.
		if (i32Flags & PARAM_ANIMATED) {
			int32_t i32Clear = PARAM_ANIMATED;
			if (!(i32Flags & PARAM_FILEPARAM))
				i32Clear |= ITEM_EXPANDED;
			pParam->clear_flags(i32Clear);
			if (ControllerC* pController = pParam->get_controller()) {
				EditScope rKeys(pController, pRecord);
				// Keys are removed from the last index down, so the remaining indexes stay valid.
				for (int32_t i = pController->get_key_count() - 1; i >= 0; i--)
					pController->remove_key(i);
			}
		} else {
			pParam->add_flags(PARAM_ANIMATED);
			// Turning animation on stores a key at the parameter's local time for the current
			// frame.
			const int32_t t = current_frame() * ticks_per_frame() - row_offset(rRow);
			m_rDoc.OnParamChanged(StoreKeyAtTime(pParam, t));
		}
	}
	// One record holds both the flag change and the key changes.
	m_rDoc.GetUndoStack()->Push(pRecord);
	m_rDoc.SetModifiedFlag();
	m_rDoc.InvalidateRows();
	refresh();
}

void TimelineInputController::start_row_drag(const TimelineMouseS&, const TimelineRow& rRow)
{
	select_only(rRow);
	const bool bLayer = rRow.is_layer_row(), bEffect = rRow.is_effect_row();
	// Only layer and effect rows can be dragged; other rows are just selected.
	if (!bLayer && !bEffect)
		return;
	m_rDragSource = rRow;
	// Until the pointer finds a place the row lands where it is.
	m_rState.m_rDragPath = TimelineRow(rRow.m_i32Layer, rRow.m_i32Effect, -1, -1, rRow.m_i32Indent, rRow.m_i32Top,
		rRow.m_i32Height, rRow.m_ui32Flags);
	m_rState.m_bInsertBelow = false;
	m_rState.m_bRowDragActive = true;
	capture();
	m_rState.m_ePressMode = bLayer ? PressDragLayer : PressDragEffect;
}

void TimelineInputController::value_cell(const TimelineMouseS& rMouse, const TimelineRow& rRow)
{
	select_only(rRow);
	KeySelectionC* pKeys = m_rDoc.GetKeySelection();
	const int32_t K = ticks_per_frame();
	if (rRow.is_layer_row() || rRow.is_effect_row()) {
		const LayerC* pLayer = m_rDoc.GetRowLayer(rRow);
		const EffectC* pEffect = rRow.is_effect_row() ? m_rDoc.GetRowEffect(rRow) : nullptr;
		TimeSegmentC* pSegment = nullptr;
		// For an effect, o is the layer's start, so the dialog sees times relative to the
		// segment's parent.
		int32_t o = 0;
		if (rRow.is_layer_row() && pLayer) {
			pSegment = pLayer->get_time_segment();
		} else if (pLayer && pEffect) {
			pSegment = pEffect->get_time_segment();
			o = segment_start(pLayer->get_time_segment());
		}
		// Without keys the dialog is not opened, and the user is warned.
		if (!pSegment || pSegment->get_key_count() <= 0) {
			if (CDocumentHost* pHost = m_rDoc.GetHost())
				pHost->MessageBox("The Timesegment does not have any keys.\nYou must have some keys to edit in the dialog.",
					"No Keys in Timesegment", wxOK | wxICON_WARNING);
			return;
		}
		if (pKeys)
			pKeys->clear();
		TimesegmentTypeInS rIn;
		rIn.m_pSegment = pSegment;
		rIn.m_ui32RowFlags = rRow.m_ui32Flags;
		rIn.m_i32BeatsPerMinute = m_rDoc.GetBeatsPerMinute();
		rIn.m_i32EditAccuracy = m_rDoc.GetEditAccuracy();
		rIn.m_i32QuarterNotesPerBeat = m_rDoc.GetQuarterNotesPerBeat();
		rIn.m_i32ParentStart = o;
		rIn.m_i32Time = current_frame() * K - o;
		RunUndoableDialog(
			&m_rDoc, pSegment, "Change Timesegment", [&]() { return m_pDialogs->TimesegmentTypeIn(rIn); });
		m_rDoc.InvalidateRows();
		return;
	}
	ParamC* pParam = m_rDoc.GetRowParam(rRow);
	if (!pParam || !rRow.is_param_row())
		return;
	if (pKeys)
		pKeys->clear();
	const int32_t t = current_frame() * K - row_offset(rRow);
	// Storing the key inside the callback puts it under the same undoable run as the dialog's
	// edit.
	RunUndoableDialog(&m_rDoc, pParam, "Change Parameter", [&]() {
		m_rDoc.OnParamChanged(StoreKeyAtTime(pParam, t));
		return m_pDialogs->ParamTypeIn(pParam, rMouse.x, rMouse.y, t);
	});
	m_rDoc.InvalidateRows();
}

void TimelineInputController::next_key(const TimelineRow& rRow)
{
	const int32_t K = ticks_per_frame();
	if (K <= 0)
		return;
	const LayerC* pLayer = m_rDoc.GetRowLayer(rRow);
	if (!pLayer)
		return;
	const int32_t i32LayerStart = segment_start(pLayer->get_time_segment());
	if (rRow.is_layer_row() || rRow.is_effect_row()) {
		const TimeSegmentC* pSegment = nullptr;
		int32_t o = 0;
		if (rRow.is_layer_row()) {
			pSegment = pLayer->get_time_segment();
		} else if (const EffectC* pEffect = m_rDoc.GetRowEffect(rRow)) {
			pSegment = pEffect->get_time_segment();
			o = i32LayerStart;
		}
		if (!pSegment)
			return;
		const int32_t t = current_frame() * K - o;
		const int32_t n = pSegment->get_key_count();
		// When no key lies later, the target falls back to the first key, or to the segment start
		// when there are none.
		int32_t i32Time = n > 0 ? pSegment->get_key_time(0) : pSegment->get_segment_start();
		for (int32_t i = 0; i < n; i++) {
			// Takes the first key, in index order, that lies strictly after the current local
			// time.
			if (pSegment->get_key_time(i) > t) {
				i32Time = pSegment->get_key_time(i);
				break;
			}
		}
		// Converted back to scene ticks and truncated to a frame.
		m_rHost.SetCurrentFrame((i32Time + o) / K);
		return;
	}
	if (!rRow.is_param_row())
		return;
	const ParamC* pParam = m_rDoc.GetRowParam(rRow);
	const ControllerC* pController = pParam ? pParam->get_controller() : nullptr;
	if (!pController)
		return;
	const int32_t o = row_offset(rRow);
	const int32_t t = current_frame() * K - o;
	const int32_t n = pController->get_key_count();
	// For controller keys the fallback is the first key's time, or 0.
	int32_t i32Time = n > 0 && pController->get_key(0) ? pController->get_key(0)->get_time() : 0;
	for (int32_t i = 0; i < n; i++) {
		const KeyC* pKey = pController->get_key(i);
		if (pKey && pKey->get_time() > t) {
			i32Time = pKey->get_time();
			break;
		}
	}
	m_rHost.SetCurrentFrame((i32Time + o) / K);
}

void TimelineInputController::start_value_drag(const TimelineMouseS&, const TimelineRow& rRow, int32_t i32Channel)
{
	ParamC* pParam = m_rDoc.GetRowParam(rRow);
	if (!pParam)
		return;
	const int32_t t = current_frame() * ticks_per_frame() - row_offset(rRow);
	// The key the drag writes is made, and recorded, now; the record is
	// pushed at the release when the value changed.
	m_pPending.reset(new UndoC("Change Parameter"));
	{
		EditScope rEdit(pParam, m_pPending.get());
		// Stored and recorded before the drag, so every move writes into an existing key.
		m_rDoc.OnParamChanged(StoreKeyAtTime(pParam, t));
	}
	refresh();
	m_rDragRow = rRow;
	m_i32EditTime = t;
	m_i32DragChannel = i32Channel;
	// Read after the key is stored; each move sets the channel to this start minus the whole drag
	// distance.
	m_fStartValue = GetParamChannel(pParam, t, i32Channel);
	const TimelinePressMode aModes[3] = { PressValueDrag0, PressValueDrag1, PressValueDrag2 };
	m_rState.m_ePressMode = aModes[i32Channel];
	// The update batch stays open until close_batch at the release.
	m_rDoc.BeginUpdateBatch();
	m_bBatchOpen = true;
	capture();
}

void TimelineInputController::value_popup(const TimelineRow& rRow, uint32_t ui32Part)
{
	ParamC* pParam = m_rDoc.GetRowParam(rRow);
	if (!pParam)
		return;
	const int32_t t = current_frame() * ticks_per_frame() - row_offset(rRow);
	// The popup opens at the value column's left edge, 16 pixels below the row's top in client
	// coordinates.
	const int32_t x = m_rHost.Geometry().m_rList.right - m_rHost.ValueWidth();
	const int32_t y = m_rHost.Geometry().m_rList.top + rRow.m_i32Top - v_offset() + 16;
	// A dismissed popup leaves nothing behind, not even the stored key.
	RunUndoableDialog(&m_rDoc, pParam, "Change Parameter", [&]() {
		m_rDoc.OnParamChanged(StoreKeyAtTime(pParam, t));
		const int32_t i32Chosen = ui32Part == RowPartFileButton ? m_pDialogs->FilePopup(x, y, pParam, t)
																: m_pDialogs->LabelPopup(x, y, pParam, t);
		// A non-zero choice maps to wxID_OK, anything else to wxID_CANCEL.
		return i32Chosen != 0 ? (int)wxID_OK : (int)wxID_CANCEL;
	});
	m_rDoc.InvalidateRows();
}

bool TimelineInputController::DoubleClick(const TimelineMouseS& rMouse)
{
	// An open rename stays open here.
	begin_click(rMouse);
	if (begin_press(rMouse))
		return true;
	const int32_t x = rMouse.x, y = rMouse.y;
	const bool bList = in_list(x, y);
	if (bList || in_keys(x, y)) {
		TimelineRow rRow;
		const uint32_t ui32Part = HitTestRowPart(x, y, &rRow);
		if (bList)
			double_click_list(ui32Part, rRow);
		else
			double_click_keys(rMouse, ui32Part, rRow);
		return true;
	}
	// Outside the rows, only a double-click in the ruler acts, and only on markers.
	if (!contains(m_rHost.Geometry().m_rRuler, x, y))
		return false;
	double_click_marker(rMouse);
	return true;
}

void TimelineInputController::double_click_list(uint32_t ui32Part, const TimelineRow& rRow)
{
	// The press of the same click has acted already: the icons toggle back.
	switch (ui32Part) {
	case RowPartVisible: toggle_paint(rRow, ITEM_VISIBLE, PressNone); break;
	case RowPartLock: toggle_paint(rRow, ITEM_LOCKED, PressNone); break;
	case RowPartExpand: toggle_expand(rRow); break;
	case RowPartBody:
	// A double-click on the body or value cell just reselects the row.
	case RowPartValueCell: select_only(rRow); break;
	case RowPartNextKey:
		next_key(rRow);
		BringTimeIntoView();
		refresh();
		break;
	default: break;
	}
}

void TimelineInputController::double_click_keys(const TimelineMouseS& rMouse, uint32_t ui32Part, const TimelineRow& rRow)
{
	// Only body and bottom-edge double-clicks reach the key rows.
	if (ui32Part != RowPartBody && ui32Part != RowPartBottomEdge)
		return;
	TimelineRow* pRow = listed_row(rRow);
	if (!pRow)
		return;
	const int32_t x = rMouse.x, y = rMouse.y;
	const int32_t i32Result = DoubleClickKeyRow(m_rDoc, key_view(), *pRow, x, y, rMouse.m_bShift,
		[&](ParamC* pParam, int32_t i32Time) { return m_pDialogs->ParamTypeIn(pParam, x, y, i32Time); });
	// When nothing was done, nothing is invalidated.
	if (i32Result == KEY_DBLCLK_NONE)
		return;
	m_rDoc.InvalidateRows();
	refresh();
}

void TimelineInputController::double_click_marker(const TimelineMouseS& rMouse)
{
	SceneC* pScene = scene();
	const int32_t K = ticks_per_frame();
	int32_t i32Index = -1, i32Time = 0;
	if (!pScene || K <= 0 || !HitTestMarker(rMouse.x, rMouse.y, &i32Index, &i32Time))
		return;
	MarkerTypeInS rIo;
	rIo.m_i32BeatsPerMinute = m_rDoc.GetBeatsPerMinute();
	rIo.m_i32QuarterNotesPerBeat = m_rDoc.GetQuarterNotesPerBeat();
	rIo.m_i32EditAccuracy = m_rDoc.GetEditAccuracy();
	// The dialog edits frames; EditMarker gets K to turn them back into ticks.
	rIo.m_i32Time = i32Time / K;
	const char* szName = pScene->get_marker_name(i32Index);
	rIo.m_sName = szName ? szName : "";
	if (m_pDialogs->MarkerTypeIn(rIo) == wxID_OK)
		EditMarker(m_rDoc, i32Index, rIo.m_i32Time, rIo.m_sName.c_str(), K);
	// Repaints whether the dialog was accepted or not.
	m_rHost.Repaint();
}

// ---------------------------------------------------------------------------
// Moves

bool TimelineInputController::Move(const TimelineMouseS& rMouse)
{
	const int32_t x = rMouse.x, y = rMouse.y;
	m_i32LastX = x;
	m_i32LastY = y;
	// Stays true once set, until the next press.
	if (x != m_rState.m_i32PressX || y != m_rState.m_i32PressY)
		m_bMoved = true;
	// At least 1, so the divisions below never divide by zero.
	const int32_t W = std::max(1, m_rHost.FrameWidth());
	switch (m_rState.m_ePressMode) {
	case PressRulerPan:
	case PressHandScroll:
		// Pans by whole frames opposite to the pointer, truncated toward zero. For example, W 8
		// and a pointer moved from 100 to 76 scroll 3 frames later.
		m_rHost.SetFirstVisibleFrame(m_i32SavedFrame + (m_rState.m_i32PressX - x) / W);
		if (m_rState.m_ePressMode == PressHandScroll) {
			// The vertical offset is kept between 0 and the rows' height minus half the list's
			// height.
			const int32_t i32Max =
				std::max(0, m_rDoc.GetRowsHeight() - m_rHost.Geometry().m_rList.Height() / 2);
			set_v_offset(std::min(std::max(m_i32SavedOffset + m_rState.m_i32PressY - y, 0), i32Max));
			m_rHost.UpdateScrollBars();
		}
		m_rDoc.UpdateRows();
		m_rHost.Repaint();
		choose_cursor(rMouse);
		return true;
	case PressCurrentTime:
		drag_time(rMouse);
		choose_cursor(rMouse);
		return true;
	case PressValueSplitter: {
		const int32_t i32ListWidth = m_rHost.Geometry().m_rList.Width();
		// The column widens as the pointer moves left. When the two bounds conflict, the upper
		// one, list width − 150, wins.
		const int32_t w = m_i32SavedValueWidth + m_rState.m_i32PressX - x;
		m_rHost.SetValueWidth(std::min(std::max(w, kMinValueWidth), i32ListWidth - kMinKeyArea));
		m_rHost.RepaintList();
		choose_cursor(rMouse);
		return true;
	}
	case PressListSplitter: {
		int32_t i32Right = m_rSavedList.right + x - m_rState.m_i32PressX;
		// The upper bound, the client's right − 12, wins over the 250-pixel minimum when they
		// conflict.
		i32Right = std::min(std::max(i32Right, m_rSavedList.left + kMinListWidth), m_rHost.ClientRight() - kRightMargin);
		const int32_t i32ListWidth = i32Right - m_rSavedList.left;
		// The value column shrinks so the 150-pixel remainder still fits.
		if (m_rHost.ValueWidth() > i32ListWidth - kMinKeyArea)
			m_rHost.SetValueWidth(i32ListWidth - kMinKeyArea);
		m_rHost.SetListRight(i32Right);
		m_rDoc.UpdateRows();
		m_rHost.Repaint();
		choose_cursor(rMouse);
		return true;
	}
	default: break;
	}
	const bool bHandled = drag(rMouse);
	choose_cursor(rMouse);
	return bHandled;
}

void TimelineInputController::drag_time(const TimelineMouseS& rMouse)
{
	const PaintRect& rKeys = m_rHost.Geometry().m_rKeys;
	const int32_t W = m_rHost.FrameWidth();
	// Within one frame of either key-area edge, timer 1 (left) or 2 (right) runs instead, and Tick
	// then moves the view and the time.
	if (rMouse.x < rKeys.left + W || rMouse.x > rKeys.right - W) {
		start_timer(rMouse.x < rKeys.left + W ? 1 : 2);
		return;
	}
	kill_timer();
	m_i32PreviousFrame = current_frame();
	const int32_t c = frame_under(rMouse.x);
	if (c != m_i32PreviousFrame) {
		m_rHost.SetCurrentFrame(c);
		m_rHost.UpdateTimeCursor();
	}
}

bool TimelineInputController::drag(const TimelineMouseS& rMouse)
{
	const int32_t x = rMouse.x, y = rMouse.y;
	const TimelinePressMode eMode = m_rState.m_ePressMode;
	switch (eMode) {
	case PressRowHeight: {
		// When DragRowHeight changes nothing, the press point stays, so the next delta is still
		// measured from it. Otherwise the point is reset and the deltas become incremental.
		if (DragRowHeight(m_rDoc, m_rDragRow, y - m_rState.m_i32PressY) == 0)
			return true;
		m_rState.m_i32PressX = x;
		m_rState.m_i32PressY = y;
		m_rDoc.InvalidateRows();
		m_rHost.UpdateScrollBars();
		m_rHost.Repaint();
		return true;
	}
	case PressMoveKeys:
	case PressMoveTimeSegment:
	case PressAdjustKeys:
	case PressRubberBand: return drag_key_area(rMouse);
	case PressDragLayer:
	case PressDragEffect:
		// The drop target is worked out in row space.
		drag_rows(row_space_y(y), eMode == PressDragEffect);
		m_rHost.RepaintList();
		return true;
	case PressMoveMarker: {
		SceneC* pScene = scene();
		const int32_t W = std::max(1, m_rHost.FrameWidth());
		if (pScene && m_i32MarkerIndex >= 0 && m_i32MarkerIndex < pScene->get_marker_count()) {
			pScene->set_marker_time(
				m_i32MarkerIndex, m_i32MarkerStartTime + ticks_per_frame() * ((x - m_rState.m_i32PressX) / W));
			m_rHost.Repaint();
		}
		return true;
	}
	case PressPaintVisible:
	case PressPaintLock: {
		TimelineRow rRow;
		const uint32_t ui32Part = HitTestRowPart(x, y, &rRow);
		const uint32_t ui32Bit = eMode == PressPaintVisible ? ITEM_VISIBLE : ITEM_LOCKED;
		// Painting only acts while the pointer is over the same icon column.
		if (ui32Part != (eMode == PressPaintVisible ? RowPartVisible : RowPartLock))
			return true;
		if (!row_exists(rRow))
			return true;
		const uint32_t ui32Flags = object_flags(rRow);
		// Sets or clears the bit to the painted state, and writes only on a change.
		const uint32_t ui32New = m_bPaintSet ? ui32Flags | ui32Bit : ui32Flags & ~ui32Bit;
		if (ui32New != ui32Flags) {
			m_rDoc.SetRowFlags(rRow, ui32New);
			m_rDoc.SetModifiedFlag();
			refresh();
		}
		return true;
	}
	case PressValueDrag0:
	case PressValueDrag1:
	case PressValueDrag2: {
		ParamC* pParam = m_rDoc.GetRowParam(m_rDragRow);
		if (!pParam || m_i32DragChannel >= 4)
			return true;
		// Pixels down times the increment, times 10 with Ctrl, taken off the start value. For
		// example, increment 0.1 and 5 pixels down lower the value by 0.5.
		float d = (float)(y - m_rState.m_i32PressY) * pParam->get_increment();
		if (rMouse.m_bCtrl)
			d *= 10;
		m_rDoc.OnParamChanged(SetParamChannel(pParam, m_i32EditTime, m_i32DragChannel, m_fStartValue - d));
		refresh();
		return true;
	}
	default: return false;
	}
}

bool TimelineInputController::drag_key_area(const TimelineMouseS& rMouse)
{
	const int32_t x = rMouse.x, y = rMouse.y;
	const TimelinePressMode eMode = m_rState.m_ePressMode;
	if (eMode == PressAdjustKeys) {
		m_pKeyDrag->DragAdjust(y);
		refresh();
		return true;
	}
	const KeyAreaView v = key_view();
	// Near an edge the timer scrolls and moves; the pointer alone does not.
	const int32_t i32Code = eMode == PressRubberBand ? DragKeyBand(m_rState, v, x, y)
													 : DragScrollCode(eMode, v.m_rKeys, v.m_i32FrameWidth, x, y);
	if (i32Code != SCROLL_NONE) {
		start_timer(i32Code);
		return true;
	}
	kill_timer();
	switch (eMode) {
	// The band is redrawn without a document refresh.
	case PressRubberBand: m_rHost.DrawKeyBand(); return true;
	case PressMoveKeys: m_pKeyDrag->DragKeys(frame_under(x)); break;
	default:
		// Segment moves and segment adjustments change the row bars, so the rows are updated.
		m_pKeyDrag->DragSegment(x);
		m_rDoc.UpdateRows();
		break;
	}
	refresh();
	return true;
}

void TimelineInputController::drag_rows(int32_t yr, bool bEffects)
{
	const int32_t i32Count = m_rDoc.GetRowCount();
	const int32_t i32First = std::max(0, m_rHost.FirstVisibleRow());
	const int32_t i32Last = std::min(m_rHost.LastVisibleRow(), i32Count);
	if (i32First >= i32Last)
		return;
	const TimelineRow* pTarget = nullptr;
	bool bAfter = false;
	// −2 means "keep the target's own effect index"; 0 drops an effect as the first effect of a
	// layer.
	int32_t i32Effect = -2;
	for (int32_t i = i32First; i < i32Last && !pTarget; i++) {
		const TimelineRow* p = m_rDoc.GetRow(i);
		const int32_t h = p->m_i32Height, top = p->m_i32Top;
		// bNear is the band from half a row above the row's top to half a row below it, which
		// places the drop before the row. bLowerHalf is the row's lower half.
		const bool bNear = top - h / 2 <= yr && yr < top + h / 2;
		const bool bLowerHalf = top + h / 2 <= yr && yr < top + h;
		const TimelineRow* pNext = m_rDoc.GetRow(i + 1);
		const bool bNextLayer = pNext && pNext->is_layer_row();
		// For layers, only a layer row's near band counts.
		if (!bEffects) {
			if (p->is_layer_row() && bNear)
				pTarget = p;
		} else if (p->m_i32Effect >= 0) {
			if (bNear) {
				pTarget = p;
			} else if (bNextLayer && bLowerHalf) {
				pTarget = p;
				bAfter = true;
			}
		} else if (p->is_layer_row() && bNextLayer && bLowerHalf) {
			pTarget = p;
			i32Effect = 0;
		}
	}
	const TimelineRow* pFirst = m_rDoc.GetRow(i32First);
	const TimelineRow* pLastRow = m_rDoc.GetRow(i32Last - 1);
	// Above the first visible row the drop goes before it; past the middle of the last visible row
	// it goes after. Both override the loop.
	if (yr < pFirst->m_i32Top - pFirst->m_i32Height / 2) {
		pTarget = pFirst;
		bAfter = false;
		i32Effect = -2;
	} else if (yr >= pLastRow->m_i32Top + pLastRow->m_i32Height / 2) {
		pTarget = pLastRow;
		bAfter = true;
		i32Effect = -2;
	}
	// With no target the previous path stays.
	if (!pTarget)
		return;
	TimelineRow& rPath = m_rState.m_rDragPath;
	// The path keeps only the layer and effect indices.
	rPath = TimelineRow(pTarget->m_i32Layer, i32Effect == -2 ? pTarget->m_i32Effect : i32Effect, -1, -1,
		pTarget->m_i32Indent, pTarget->m_i32Top, pTarget->m_i32Height, pTarget->m_ui32Flags);
	m_rState.m_bInsertBelow = bAfter;
}

// ---------------------------------------------------------------------------
// Pointer feedback

void TimelineInputController::choose_cursor(const TimelineMouseS& rMouse)
{
	m_eCursor = TimelineCursorNone;
	const TimelinePressMode eMode = m_rState.m_ePressMode;
	// A held space shows the hand over everything else.
	if (m_bSpaceHeld) {
		m_eCursor = TimelineCursorHand;
		return;
	}
	if (eMode == PressDragLayer || eMode == PressDragEffect) {
		m_eCursor = TimelineCursorRowDrag;
		// The row-drag cursor is shown at once only while captured; every other case only sets
		// m_eCursor.
		if (m_rHost.HasCapture())
			m_rHost.ShowCursor(m_eCursor);
		return;
	}
	const int32_t x = rMouse.x, y = rMouse.y;
	if (in_keys(x, y)) {
		const uint32_t ui32Part = HitTestRowPart(x, y, nullptr);
		TimelineRow* pRow = ui32Part == RowPartBody || ui32Part == RowPartBottomEdge ? visible_row_at(y) : nullptr;
		// What painting sampled; a move rebuilds no curve.
		if (pRow)
			m_eCursor = (TimelineCursor)KeyAreaPointerAt(m_rDoc, key_view(), x, y, *pRow, (int32_t)ui32Part);
		return;
	}
	if (in_list(x, y)) {
		switch (HitTestRowPart(x, y, nullptr)) {
		case RowPartValueCell: m_eCursor = TimelineCursorValueCell; break;
		case RowPartDrag0:
		case RowPartDrag1:
		case RowPartDrag2: m_eCursor = TimelineCursorValueDrag; break;
		case RowPartFileButton:
		case RowPartLabelButton: m_eCursor = TimelineCursorArrow; break;
		default: break;
		}
		return;
	}
	if (HitTestColumnSplitter(x, y) != SplitterNone) {
		m_eCursor = TimelineCursorSplitter;
		return;
	}
	const PaintRect& rRuler = m_rHost.Geometry().m_rRuler;
	// The move cursor appears only below the time strip, where a press moves markers.
	if (contains(rRuler, x, y) && y >= rRuler.top + kCursorStrip && HitTestMarker(x, y, nullptr, nullptr))
		m_eCursor = TimelineCursorMove;
}

// ---------------------------------------------------------------------------
// Releases

bool TimelineInputController::Release(const TimelineMouseS& rMouse)
{
	m_i32LastX = rMouse.x;
	m_i32LastY = rMouse.y;
	if (m_rHost.HasCapture())
		m_rHost.ReleaseMouse();
	kill_timer();
	const bool bMode = m_rState.m_ePressMode != PressNone;
	// The mode finishes its own work before the general cleanup below.
	if (bMode)
		release_mode(rMouse);
	// What a mode did not take is closed and dropped.
	close_batch();
	// Any record still pending here is undone and dropped.
	finish_pending(false);
	m_rDragRow = TimelineRow();
	m_rState.m_ePressMode = PressNone;
	m_rState.m_bRowDragActive = false;
	refresh();
	// True when a press mode was active.
	return bMode;
}

void TimelineInputController::CaptureLost()
{
	// When idle with nothing pending, there is nothing to end; otherwise a release is replayed at
	// the last known point.
	if (m_rState.m_ePressMode == PressNone && !m_pPending)
		return;
	TimelineMouseS rMouse;
	rMouse.x = m_i32LastX;
	rMouse.y = m_i32LastY;
	Release(rMouse);
}

void TimelineInputController::release_mode(const TimelineMouseS& rMouse)
{
	// A row drag released at its press point moves nothing.
	const bool bAway = rMouse.x != m_rState.m_i32PressX || rMouse.y != m_rState.m_i32PressY;
	switch (m_rState.m_ePressMode) {
	case PressDragLayer: {
		if (!bAway)
			break;
		const TimelineRow& rTarget = m_rState.m_rDragPath;
		if (lands_in_place(rTarget.m_i32Layer, m_rState.m_bInsertBelow, m_rDragSource.m_i32Layer))
			break;
		if (m_rState.m_bInsertBelow)
			m_rDoc.MoveLayerAfter(m_rDragSource, rTarget);
		else
			m_rDoc.MoveLayerTo(m_rDragSource, rTarget);
		break;
	}
	case PressDragEffect: {
		if (!bAway)
			break;
		TimelineRow rTarget = m_rState.m_rDragPath;
		// A layer-row target, which has no effect index, becomes that layer's first effect.
		if (rTarget.m_i32Effect < 0)
			rTarget.m_i32Effect = 0;
		// The in-place test only applies within the same layer.
		if (rTarget.m_i32Layer == m_rDragSource.m_i32Layer
			&& lands_in_place(rTarget.m_i32Effect, m_rState.m_bInsertBelow, m_rDragSource.m_i32Effect))
			break;
		if (m_rState.m_bInsertBelow)
			m_rDoc.MoveEffectAfter(m_rDragSource, rTarget);
		else
			m_rDoc.MoveEffect(m_rDragSource, rTarget);
		break;
	}
	case PressMoveMarker: {
		SceneC* pScene = scene();
		bool bMoved = false;
		if (pScene && m_i32MarkerIndex >= 0 && m_i32MarkerIndex < pScene->get_marker_count()) {
			bMoved = pScene->get_marker_time(m_i32MarkerIndex) != m_i32MarkerStartTime;
			// The markers are sorted even when the time did not change; the index is cleared
			// below, since sorting may reorder them.
			pScene->sort_markers();
		}
		// Nothing changed when it stayed: the snapshot is dropped unused.
		if (bMoved) {
			m_rDoc.GetUndoStack()->Push(m_pPending.release());
			m_rDoc.SetModifiedFlag();
		}
		m_pPending.reset();
		m_i32MarkerIndex = -1;
		break;
	}
	case PressValueDrag0:
	case PressValueDrag1:
	case PressValueDrag2: {
		close_batch();
		const ParamC* pParam = m_rDoc.GetRowParam(m_rDragRow);
		// Pushed only when the channel's value differs from the start; otherwise the stored key is
		// undone.
		finish_pending(pParam && GetParamChannel(pParam, m_i32EditTime, m_i32DragChannel) != m_fStartValue);
		break;
	}
	case PressMoveKeys:
	case PressMoveTimeSegment:
	case PressAdjustKeys:
	case PressRubberBand: release_key_area(rMouse); break;
	default: break;
	}
}

void TimelineInputController::release_key_area(const TimelineMouseS& rMouse)
{
	const int32_t x = rMouse.x, y = rMouse.y;
	const TimelinePressMode eMode = m_rState.m_ePressMode;
	if (eMode != PressRubberBand) {
		// Pushed when the drag changed something, else undone and dropped.
		m_pKeyDrag->Release();
		m_rDoc.UpdateRows();
	}
	// An unmoved press counts as a click: it selects the row under the pointer, or none, and sets
	// the current frame.
	if (!m_bMoved) {
		// A click: its row alone selected, the time at its frame.
		TimelineRow rRow;
		if (HitTestRowPart(x, y, &rRow) != RowPartNone)
			select_only(rRow);
		else
			deselect_all();
		m_rHost.SetCurrentFrame(frame_under(x));
	}
	if (eMode == PressRubberBand) {
		// Tells SelectKeysInBand whether the band has zero size.
		const bool bAtPress = x == m_rState.m_i32PressX && y == m_rState.m_i32PressY;
		SelectKeysInBand(m_rDoc, m_rState, ticks_per_frame(), rMouse.m_bShift, bAtPress);
		m_rState.m_bBandShown = false;
		m_rState.m_bDrawBandAfterPaint = false;
		// With both band flags cleared, this draws the band away.
		m_rHost.DrawKeyBand();
	}
}

void TimelineInputController::close_batch()
{
	// The flag is reset after ending, so a second call does nothing.
	if (m_bBatchOpen)
		m_rDoc.EndUpdateBatch();
	m_bBatchOpen = false;
}

void TimelineInputController::finish_pending(bool bChanged)
{
	// Takes ownership, so m_pPending is empty afterwards in every case.
	std::unique_ptr<UndoC> pRecord = std::move(m_pPending);
	if (!pRecord)
		return;
	if (bChanged) {
		m_rDoc.GetUndoStack()->Push(pRecord.release());
		m_rDoc.SetModifiedFlag();
		return;
	}
	// What the press wrote (a key stored for the drag) goes with it.
	pRecord->undo();
	pRecord.reset();
	// Puts the modified flag back to its state before the press.
	m_rDoc.SetModifiedFlag(m_bModifiedBefore);
	m_rDoc.InvalidateRows();
}

// ---------------------------------------------------------------------------
// Autoscroll

void TimelineInputController::Tick()
{
	const int32_t i32Code = m_rState.m_i32AutoscrollTimer;
	// Codes 1 and 2 come from drag_time and move the view and the current time together by
	// AutoscrollFrames.
	if (i32Code == 1 || i32Code == 2) {
		const int32_t a = AutoscrollFrames(m_rHost.FrameWidth());
		const int32_t d = i32Code == 1 ? -a : a;
		m_rHost.SetFirstVisibleFrame(m_rHost.FirstVisibleFrame() + d);
		m_rHost.SetCurrentFrame(current_frame() + d);
		m_rHost.Repaint();
		return;
	}
	// All other codes are key-area scrolls.
	scroll_key_area(i32Code);
}

void TimelineInputController::scroll_key_area(int32_t i32Code)
{
	ScrollStepState s;
	s.m_i32FirstFrame = m_rHost.FirstVisibleFrame();
	s.m_i32VOffset = v_offset();
	s.m_i32BandFrame = m_rState.m_i32BandFrame;
	s.m_i32BandY = m_rState.m_i32BandY;
	ScrollStepLimits rLimits;
	rLimits.m_i32FrameWidth = m_rHost.FrameWidth();
	rLimits.m_i32RowsHeight = m_rDoc.GetRowsHeight();
	rLimits.m_i32ListHeight = m_rHost.Geometry().m_rList.Height();
	// StepScroll updates s in place and reports what changed.
	const ScrollStepResult r = StepScroll(i32Code, rLimits, s);
	if (!r.m_bStepped)
		return;
	// KeyAreaDrag moves the dragged keys or segment by the step before the view is moved.
	m_pKeyDrag->ApplyScroll(r);
	m_rHost.SetFirstVisibleFrame(s.m_i32FirstFrame);
	if (r.m_bVertical) {
		set_v_offset(s.m_i32VOffset);
		m_rHost.UpdateScrollBars();
	}
	m_rState.m_i32BandFrame = s.m_i32BandFrame;
	m_rState.m_i32BandY = s.m_i32BandY;
	if (r.m_bBandAfterPaint)
		m_rState.m_bDrawBandAfterPaint = true;
	if (r.m_i32SegmentFrames != 0)
		m_rDoc.UpdateRows();
	m_rHost.Repaint();
}
