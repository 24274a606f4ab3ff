/*
 * Turns key presses, the time edit field and scroll-bar codes into timeline actions. KeyDown
 * tracks the space key for the hand cursor and blocks other keys while a press is active. It
 * leaves frame-table chords alone, then tries the tool keys, then transport, selection and
 * navigation keys. The keyboard shares TimelineInputState with the input controller: its press
 * mode and time-edit guard are read and set here. The two scroll functions only compute the new
 * frame or offset, for the caller to apply.
 */
#include "ui/timeline/TimelineKeyboard.h"

#include <algorithm>
#include <memory>

#include <wx/defs.h>

#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "app/EditScope.h"
#include "app/KeySelectionC.h"
#include "sdk/ItemFlags.h"
#include "sdk/UndoC.h"
#include "ui/FrameResources.h"
#include "ui/timeline/TimelineInput.h"

namespace {

// The classic keyboard had one key code for both Enters, Deletes and arrows.
int plain_key(int iKey)
{
	switch (iKey) {
	case WXK_NUMPAD_ENTER: return WXK_RETURN;
	case WXK_NUMPAD_DELETE: return WXK_DELETE;
	case WXK_NUMPAD_LEFT: return WXK_LEFT;
	case WXK_NUMPAD_RIGHT: return WXK_RIGHT;
	case WXK_NUMPAD_HOME: return WXK_HOME;
	case WXK_NUMPAD_END: return WXK_END;
	default: return iKey;
	}
}

}

TimelineKeyboard::TimelineKeyboard(CVilkoretDoc& rDoc, TimelineInputState& rState, TimelineInputController& rInput,
	TimelineInputHostC& rHost, TimelineTransportC& rTransport)
	: m_rDoc(rDoc), m_rState(rState), m_rInput(rInput), m_rHost(rHost), m_rTransport(rTransport)
{
}

// A zero or negative ticks per edit tick gives frame 0 instead of a division by zero.
int32_t TimelineKeyboard::current_frame() const
{
	const int32_t k = m_rDoc.GetTicksPerEditTick();
	return k > 0 ? m_rDoc.GetCurrentTime() / k : 0;
}

void TimelineKeyboard::refresh(int32_t i32Hint)
{
	m_rDoc.UpdateMainFrame(i32Hint, 0);
}

void TimelineKeyboard::go_to(int32_t i32Frame)
{
	// The frame is set first, then the view is scrolled to it, then the transport seeks, then the
	// timeline repaints.
	m_rHost.SetCurrentFrame(i32Frame);
	m_rInput.BringTimeIntoView();
	m_rTransport.SeekView(current_frame());
	refresh(HINT_REPAINT);
}

void TimelineKeyboard::delete_selection()
{
	const int32_t i32Focus = m_rDoc.GetEditFocus();
	// Delete acts on whatever has the edit focus; other focuses only trigger the rebuild refresh.
	if (i32Focus == EditFocusKeyArea) {
		KeySelectionC* pKeys = m_rDoc.GetKeySelection();
		// With no key selected the step would undo nothing.
		if (pKeys && pKeys->get_selected_count() > 0) {
			std::unique_ptr<UndoC> pRecord(new UndoC("Delete Keys"));
			{
				EditScope rEdit(pKeys, pRecord.get());
				pKeys->delete_selected();
			}
			// The stack takes the record from the unique_ptr, which frees it only if the push is
			// never reached.
			m_rDoc.GetUndoStack()->Push(pRecord.release());
			m_rDoc.SetModifiedFlag(true);
			// The rows keep copies of key state, so they are rebuilt after the deletion.
			m_rDoc.InvalidateRows();
		}
	} else if (i32Focus == EditFocusLayerList) {
		m_rDoc.DeleteLayersEffects(false);
		m_rHost.UpdateScrollBars();
	}
	refresh(HINT_REBUILD);
}

bool TimelineKeyboard::KeyDown(const TimelineKeyS& rKey)
{
	if (rKey.m_iKey == WXK_SPACE)
		m_rInput.SetSpaceHeld(true);
	if (m_rState.m_ePressMode != PressNone)
		return false;
	if (rKey.m_iKey == WXK_SPACE) {
		m_rInput.ChooseCursor(TimelineCursorHand);
		m_rHost.ShowCursor(TimelineCursorHand);
		return true;
	}
	// Ctrl+R, A and H choose tools too: the frame's table has no such chord.
	if (IsFrameKey(rKey.m_iKey, rKey.m_bCtrl, rKey.m_bShift, rKey.m_bAlt))
		return false;
	const int32_t i32Tool = ToolOfKey(rKey.m_iKey);
	if (i32Tool >= 0) {
		m_rDoc.SetTool(i32Tool);
		return true;
	}
	switch (plain_key(rKey.m_iKey)) {
	case WXK_RETURN:
		if (!rKey.m_bCtrl) {
			m_rTransport.PlayStop();
			return true;
		}
		// Ctrl+Enter previews from the current frame to the document's duration, then takes the
		// focus back and repaints.
		m_rTransport.FullscreenPreview(current_frame(), m_rDoc.GetDuration(), true);
		m_rHost.TakeFocus();
		refresh(HINT_REPAINT);
		return true;
	case WXK_ESCAPE: {
		m_rDoc.RemoveFlagsAll(ITEM_EFFECT, ITEM_SELECTED);
		KeySelectionC* pKeys = m_rDoc.GetKeySelection();
		if (pKeys && pKeys->get_entry_count() > 0)
			pKeys->clear();
		// The rows keep copies of the flags.
		m_rDoc.InvalidateRows();
		refresh(HINT_REPAINT);
		return true;
	}
	case WXK_END:
	case WXK_HOME:
		// Home and End without Ctrl are left unhandled.
		if (!rKey.m_bCtrl)
			return false;
		go_to(plain_key(rKey.m_iKey) == WXK_END ? m_rDoc.GetDuration() : 0);
		return true;
	case WXK_LEFT:
		if (rKey.m_bCtrl)
			m_rTransport.PrevMarker();
		else
			m_rTransport.PrevFrame();
		return true;
	case WXK_RIGHT:
		if (rKey.m_bCtrl)
			m_rTransport.NextMarker();
		else
			m_rTransport.NextFrame();
		return true;
	case WXK_DELETE:
		delete_selection();
		return true;
	default: return false;
	}
}

bool TimelineKeyboard::KeyUp(const TimelineKeyS& rKey)
{
	if (rKey.m_iKey == WXK_SPACE)
		m_rInput.SetSpaceHeld(false);
	// The cursor goes back to normal only when space is up, the hand cursor is showing and no hand
	// scroll is in progress.
	if (m_rInput.IsSpaceHeld() || m_rInput.GetCursor() != TimelineCursorHand
		|| m_rState.m_ePressMode == PressHandScroll)
		return false;
	m_rInput.ChooseCursor(TimelineCursorNone);
	m_rHost.ShowCursor(TimelineCursorNone);
	return true;
}

void TimelineKeyboard::FocusLost()
{
	// A synthetic space release, so the held flag and hand cursor do not stay on after focus moves
	// away.
	TimelineKeyS rSpace;
	rSpace.m_iKey = WXK_SPACE;
	KeyUp(rSpace);
}

void TimelineKeyboard::TimeEditChanged(const std::string& sText)
{
	// The flag blocks re-entry while the new frame is applied and the timeline refreshes.
	if (m_rState.m_bSuppressTimeEdit)
		return;
	m_rState.m_bSuppressTimeEdit = true;
	// At most 255 characters are parsed.
	const std::string sTime = sText.substr(0, 255);
	const int32_t i32Ticks = m_rDoc.ParseTimeString(sTime.c_str(), true);
	const int32_t k = m_rDoc.GetTicksPerEditTick();
	// The parsed ticks are turned into a frame, or 0 when the tick rate is not positive.
	m_rHost.SetCurrentFrame(k > 0 ? i32Ticks / k : 0);
	m_rInput.BringTimeIntoView();
	refresh(HINT_REPAINT);
	m_rState.m_bSuppressTimeEdit = false;
}

// ---------------------------------------------------------------------------
// Scroll bars

bool HorizontalScrollTarget(
	TimelineScrollCode eCode, int32_t F, int32_t n, int32_t i32Thumb, const TimeMath::HRange& rBar, int32_t& rFrame)
{
	// A line step is 5 frames and a page is n frames. The result is not clamped here.
	switch (eCode) {
	case ScrollLineBack: rFrame = F - 5; return true;
	case ScrollLineForward: rFrame = F + 5; return true;
	case ScrollPageBack: rFrame = F - n; return true;
	case ScrollPageForward: rFrame = F + n; return true;
	case ScrollThumb: rFrame = i32Thumb; return true;
	case ScrollTop: rFrame = rBar.m_i32Min; return true;
	case ScrollBottom: rFrame = rBar.m_i32Max; return true;
	default: return false;
	}
}

bool VerticalScrollTarget(TimelineScrollCode eCode, int32_t V, int32_t i32ListHeight, int32_t i32Thumb,
	const TimeMath::HRange& rBar, int32_t& rOffset)
{
	int32_t i32New = 0;
	switch (eCode) {
	case ScrollLineBack: i32New = V - 16; break;
	case ScrollLineForward: i32New = V + 16; break;
	case ScrollPageBack: i32New = V - i32ListHeight; break;
	case ScrollPageForward: i32New = V + i32ListHeight; break;
	case ScrollThumb: i32New = i32Thumb; break;
	case ScrollTop: i32New = rBar.m_i32Min; break;
	case ScrollBottom: i32New = rBar.m_i32Max - rBar.m_i32Page; break;
	default: return false;
	}
	// A line step is 16 px. The offset is kept between 0 and max minus page. For example, with max
	// 500, page 200 and V 290, a line forward gives 306, which is clamped to 300.
	rOffset = std::min(std::max(i32New, 0), std::max(0, rBar.m_i32Max - rBar.m_i32Page));
	return true;
}
