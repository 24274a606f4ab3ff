// The timeline bar's rename edit, keys, scroll bars and time edit on the
// real bar: where the edit opens, what commits and cancels it (its late
// destruction and focus loss included), the keys and scroll messages as the
// windows deliver them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "ControlTestSupport.h"
#include "TimelineBarWindow.h"
#include "UiTestSupport.h"
#include "app/CUndoStack.h"
#include "app/CommandIds.h"
#include "ui/EventPump.h"

namespace {

class TimelineBarEditing : public ViewDocTest
{
protected:
	TimelineBarEditing()
	{
		// The layer added first here ends up at row 1 and the one added next at row 0, as the
		// tests below rely on: row(0) renames m_pFirst ("Drums") and row(1) opens with "Keys".
		m_pSecond = add_layer();
		m_pFirst = add_layer();
		m_pFirst->set_name("Drums");
		m_pSecond->set_name("Keys");
		// Rows are rebuilt after the renames so that row(i) and the bar see the new names.
		// Modify(false) clears the dirty flag, so a test that expects IsModified to be false only
		// fails on its own changes.
		m_pDoc->InvalidateRows();
		m_pDoc->Modify(false);
		// The window is made after the layers because it is built on the document as it stands. If
		// it could not be made, m_pBar is null, which is why every test first asserts it.
		m_pWindow.reset(new TimelineBarWindow);
		EXPECT_TRUE(m_pWindow->m_bShown);
		m_pBar = m_pWindow->m_pBar;
	}

	// Returns a copy of the document's row i. i must index an existing row, because GetRow's
	// result is dereferenced without a check.
	TimelineRow row(int32_t i) { return *m_pDoc->GetRow(i); }
	// The rename edit is destroyed late, after the event that closed it, so a test cannot see it
	// gone right away. This pumps until the weak reference clears and returns PumpUntil's verdict.
	bool rename_edit_gone(const wxWeakRef<wxTextCtrl>& rEdit)
	{
		return PumpUntil([&] {
			// Pending events are run on each pass so that queued work, such as the deferred
			// destruction, gets its turn.
			wxTheApp->ProcessPendingEvents();
			return !rEdit;
		});
	}
	void send_to(wxWindow* pWindow, wxEvent& rEvent)
	{
		// Handlers that ask for the event's object see the window it is delivered to.
		rEvent.SetEventObject(pWindow);
		// Dispatch is synchronous through the window's handler chain, so its effects can be
		// checked on the very next line.
		pWindow->GetEventHandler()->ProcessEvent(rEvent);
	}
	// A key message to the bar; true when the bar kept it.
	bool key(int iKey, bool bCtrl)
	{
		// A Ctrl chord that the bar does not use is skipped, so it can reach the frame. key()
		// reports that as false.
		wxKeyEvent rEvent(wxEVT_KEY_DOWN);
		rEvent.m_keyCode = iKey;
		rEvent.SetControlDown(bCtrl);
		send_to(m_pBar->GetClientWindow(), rEvent);
		return !rEvent.GetSkipped();
	}
	void scroll(wxScrollBar* pBar, wxEventType eType, int iPosition)
	{
		// The event carries the bar's id, the position and an orientation taken from the bar
		// itself, as a real scroll message would.
		wxScrollEvent rEvent(eType, pBar->GetId(), iPosition, pBar->IsVertical() ? wxVERTICAL : wxHORIZONTAL);
		send_to(pBar, rEvent);
	}

	LayerC* m_pFirst;
	LayerC* m_pSecond;
	std::unique_ptr<TimelineBarWindow> m_pWindow;
	CTimelineBar* m_pBar = nullptr;
};

}

TEST_F(TimelineBarEditing, RenameEditOpensOverTheNameWithItSelected)
{
	ASSERT_NE(m_pBar, nullptr);
	// With the rows scrolled to the top, the edit's expected position follows from the list
	// rectangle alone.
	m_pDoc->SetTimelineScroll(0);
	m_pBar->BeginLabelEdit(row(1));
	wxTextCtrl* pEdit = m_pBar->GetRenameEdit();
	ASSERT_NE(pEdit, nullptr);
	EXPECT_TRUE(m_pBar->IsRenameOpen());
	EXPECT_EQ(pEdit->GetId(), ID_TIMELINE_RENAME_EDIT);
	EXPECT_TRUE(pEdit->HasFlag(wxTE_PROCESS_ENTER));
	EXPECT_EQ(pEdit->GetValue(), "Keys");
	// The whole name starts selected: for "Keys" the selection runs from 0 to 4, its length.
	long lFrom = -1, lTo = -1;
	pEdit->GetSelection(&lFrom, &lTo);
	EXPECT_EQ(lFrom, 0);
	EXPECT_EQ(lTo, 4);
	const wxSize rText = CTimelineBar::MeasureText(pEdit, "Keys");
	const PaintRect& rList = m_pBar->GetGeometry().m_rList;
	EXPECT_EQ(pEdit->GetPosition(), wxPoint(rList.left + 20 + 40, rList.top + 8 + 16 - 5));
	// On opening, the edit is as wide as the text plus one text height, and as tall as the text.
	EXPECT_EQ(pEdit->GetSize(), wxSize(rText.GetWidth() + rText.GetHeight(), rText.GetHeight()));

	// Typing widens it, never into the value column.
	pEdit->SetValue(wxString('W', 200));
	// Two hundred W's would overflow the list, so the width stops at the list's right edge minus
	// the value column and fixed margins.
	EXPECT_EQ(pEdit->GetSize().GetWidth(), rList.right - m_pBar->GetValueWidth() - 20 - rList.left - 44);
	EXPECT_EQ(pEdit->GetSize().GetHeight(), rText.GetHeight());
	pEdit->SetValue("B");
	const wxSize rB = CTimelineBar::MeasureText(pEdit, "B");
	// After typing, the padding is two text heights: for "B" the width is B's width plus twice its
	// height.
	EXPECT_EQ(pEdit->GetSize().GetWidth(), rB.GetWidth() + 2 * rB.GetHeight());
}

TEST_F(TimelineBarEditing, EnterCommitsAndTheEditGoesAfterwards)
{
	ASSERT_NE(m_pBar, nullptr);
	m_pBar->BeginLabelEdit(row(0));
	wxWeakRef<wxTextCtrl> rEdit(m_pBar->GetRenameEdit());
	ASSERT_TRUE(rEdit);
	// ChangeValue sets the text without emitting a text event, so only the Enter below reaches the
	// bar.
	rEdit->ChangeValue("Bass");
	wxCommandEvent rEnter(wxEVT_TEXT_ENTER, ID_TIMELINE_RENAME_EDIT);
	send_to(rEdit, rEnter);
	// The commit is immediate: the edit closes and the layer is renamed through the undo stack as
	// "Rename Layer".
	EXPECT_FALSE(m_pBar->IsRenameOpen());
	EXPECT_STREQ(m_pFirst->get_name(), "Bass");
	EXPECT_STREQ(m_pDoc->GetUndoStack()->GetUndoName(), "Rename Layer");
	EXPECT_TRUE(m_pDoc->IsModified());
	// The late destruction, and any focus loss it brings, must not revert or cancel the committed
	// name.
	EXPECT_TRUE(rename_edit_gone(rEdit));
	EXPECT_STREQ(m_pFirst->get_name(), "Bass");
}

TEST_F(TimelineBarEditing, EscapeFocusLossPressAndScrollCancel)
{
	ASSERT_NE(m_pBar, nullptr);
	// The key area, first visible frame and thumb are taken beforehand so the end of the test can
	// show the press and the scroll only cancelled.
	const PaintRect rKeys = m_pBar->GetGeometry().m_rKeys;
	const int32_t i32First = m_pBar->GetFirstVisibleFrame();
	auto fnEscape = [this](wxTextCtrl* pEdit) {
		wxKeyEvent rEvent(wxEVT_KEY_DOWN);
		rEvent.m_keyCode = WXK_ESCAPE;
		send_to(pEdit, rEvent);
	};
	auto fnFocusLoss = [this](wxTextCtrl* pEdit) {
		wxFocusEvent rEvent(wxEVT_KILL_FOCUS, pEdit->GetId());
		send_to(pEdit, rEvent);
	};
	// The press lands in the key area at a point of the first row.
	auto fnPress = [this, rKeys](wxTextCtrl*) {
		wxMouseEvent rEvent(wxEVT_LEFT_DOWN);
		rEvent.SetPosition(wxPoint(rKeys.left + 50, rKeys.top + 8));
		rEvent.m_leftDown = true;
		send_to(m_pBar->GetClientWindow(), rEvent);
	};
	const int iThumb = m_pBar->GetHScrollBar()->GetThumbPosition();
	auto fnScroll = [this](wxTextCtrl*) {
		// As GTK moves the thumb before it tells.
		m_pBar->GetHScrollBar()->SetThumbPosition(0);
		scroll(m_pBar->GetHScrollBar(), wxEVT_SCROLL_THUMBTRACK, 0);
	};
	// Each way of cancelling runs on a freshly opened rename of row 0.
	for (const std::function<void(wxTextCtrl*)>& fnCancel :
		{ std::function<void(wxTextCtrl*)>(fnEscape), std::function<void(wxTextCtrl*)>(fnFocusLoss),
			std::function<void(wxTextCtrl*)>(fnPress), std::function<void(wxTextCtrl*)>(fnScroll) }) {
		m_pBar->BeginLabelEdit(row(0));
		wxWeakRef<wxTextCtrl> rEdit(m_pBar->GetRenameEdit());
		ASSERT_TRUE(rEdit);
		// SetValue emits a text event, so the typed-but-uncommitted text goes through the bar's
		// live handling before the cancel.
		rEdit->SetValue("Bass");
		fnCancel(rEdit);
		EXPECT_FALSE(m_pBar->IsRenameOpen());
		EXPECT_TRUE(rename_edit_gone(rEdit));
	}
	// None of the four commits anything: the old name stays, there is no undo entry and the
	// document stays clean.
	EXPECT_STREQ(m_pFirst->get_name(), "Drums");
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	// The press and the scroll did nothing else.
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressNone);
	EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), i32First);
	// The thumb, moved to 0 before the message, is back at its old position.
	EXPECT_EQ(m_pBar->GetHScrollBar()->GetThumbPosition(), iThumb);
}

TEST_F(TimelineBarEditing, OldEditsFocusLossLeavesTheNextRenameOpen)
{
	ASSERT_NE(m_pBar, nullptr);
	m_pBar->BeginLabelEdit(row(0));
	wxWeakRef<wxTextCtrl> rOld(m_pBar->GetRenameEdit());
	ASSERT_TRUE(rOld);
	// A second open replaces the edit while the first is still alive, waiting for its late
	// destruction.
	m_pBar->BeginLabelEdit(row(1));
	wxTextCtrl* pNew = m_pBar->GetRenameEdit();
	ASSERT_NE(pNew, nullptr);
	ASSERT_NE(pNew, rOld.get());
	// The first edit, on its way out, loses the focus.
	ASSERT_TRUE(rOld);
	// The old edit's focus loss must not close or commit the new rename.
	wxFocusEvent rLoss(wxEVT_KILL_FOCUS, rOld->GetId());
	send_to(rOld, rLoss);
	EXPECT_TRUE(rename_edit_gone(rOld));
	EXPECT_EQ(m_pBar->GetRenameEdit(), pNew);
	pNew->ChangeValue("Bass");
	wxCommandEvent rEnter(wxEVT_TEXT_ENTER, ID_TIMELINE_RENAME_EDIT);
	// The commit goes to row 1's layer only, and row 0 keeps "Drums".
	send_to(pNew, rEnter);
	EXPECT_STREQ(m_pSecond->get_name(), "Bass");
	EXPECT_STREQ(m_pFirst->get_name(), "Drums");
}

TEST_F(TimelineBarEditing, BarClosedWithARenameOpen)
{
	ASSERT_NE(m_pBar, nullptr);
	m_pBar->BeginLabelEdit(row(0));
	ASSERT_TRUE(m_pBar->IsRenameOpen());
	// Opening again leaves the first edit pending destruction while the bar still exists.
	m_pBar->BeginLabelEdit(row(1));
	// The first edit's late destruction goes with the bar.
	m_pBar->Destroy();
	// Both pointers are cleared so the window's destructor does not destroy the bar a second time.
	m_pBar = m_pWindow->m_pBar = nullptr;
	// The pending destruction of the first edit runs after the bar is gone, and it must not rename
	// anything.
	wxTheApp->ProcessPendingEvents();
	EXPECT_STREQ(m_pFirst->get_name(), "Drums");
}

TEST_F(TimelineBarEditing, KeysReachTheBarAndTheFramesChordsPassOn)
{
	ASSERT_NE(m_pBar, nullptr);
	m_pDoc->SetTool(LayoutToolArrow);
	// A plain letter selects a tool, and the bar keeps the key.
	EXPECT_TRUE(key('R', false));
	EXPECT_EQ(m_pDoc->GetTool(), (int32_t)LayoutToolRotate);
	EXPECT_TRUE(key('H', true));
	EXPECT_EQ(m_pDoc->GetTool(), (int32_t)LayoutToolHand);
	// Ctrl+S is not the bar's: it is skipped and the tool stays Hand.
	EXPECT_FALSE(key('S', true));
	EXPECT_EQ(m_pDoc->GetTool(), (int32_t)LayoutToolHand);
	// wxWANTS_CHARS makes the client receive every key, including ones such as Tab and Enter,
	// instead of leaving them to navigation.
	EXPECT_TRUE(m_pBar->GetClientWindow()->HasFlag(wxWANTS_CHARS));
}

TEST_F(TimelineBarEditing, ScrollLinesAreFiveFramesAndTheThumbAloneScrolls)
{
	ASSERT_NE(m_pBar, nullptr);
	wxScrollBar* pH = m_pBar->GetHScrollBar();
	// At each of five zoom levels a line step moves exactly five frames, whatever the frame width.
	// The width is printed on failure.
	for (int iZoom = 0; iZoom < 5; iZoom++) {
		m_pBar->SetHScrollPos(10);
		scroll(pH, wxEVT_SCROLL_LINEDOWN, 0);
		EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), 15) << m_pBar->GetFrameWidth();
		scroll(pH, wxEVT_SCROLL_LINEUP, 0);
		EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), 10) << m_pBar->GetFrameWidth();
		m_pBar->OnZoomIn();
	}
	// Thumb positions count from the bar's minimum, a third of a view before
	// frame 0.
	const int32_t n = m_pBar->GetVisibleFrames();
	scroll(pH, wxEVT_SCROLL_THUMBTRACK, 30);
	// 30 + n / -3 truncates toward zero: with n = 80, 80 / -3 is -26, so the first frame is 4.
	EXPECT_EQ(m_pBar->GetFirstVisibleFrame(), 30 + n / -3);
	EXPECT_EQ(pH->GetThumbPosition(), 30);

	// Rows taller than the list: the vertical thumb moves the rows.
	for (int i = 0; i < 40; i++)
		add_layer();
	// Rows are rebuilt and the scroll bars updated so the vertical range covers the 40 new layers
	// before its thumb moves.
	m_pDoc->InvalidateRows();
	m_pBar->UpdateScrollBars();
	scroll(m_pBar->GetVScrollBar(), wxEVT_SCROLL_THUMBTRACK, 64);
	EXPECT_EQ(m_pBar->GetVScrollPos(), 64);
	EXPECT_EQ(m_pBar->GetVScrollBar()->GetThumbPosition(), 64);
	// At position 64 the test expects row 3 to be the first one shown.
	EXPECT_EQ(m_pBar->GetFirstVisibleRow(), 3);
}

// A bar made too narrow or too low for a scroll bar hides the bar rather
// than squeeze it below what GTK draws one in; its place shows the face.
TEST_F(TimelineBarEditing, AScrollBarWithoutRoomIsHiddenAndItsPlaceShowsTheFace)
{
	ASSERT_NE(m_pBar, nullptr);
	wxWindow* pClient = m_pBar->GetClientWindow();
	// V is the system's vertical scroll bar width for the client window.
	const int V = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, pClient);
	const TimelineGeometry& g = m_pBar->GetGeometry();
	// 20 pixels of room for the one bar, the other with its room at 800 x 400.
	const int iNarrow = g.m_rList.right + 82 + V + 20;
	const int iLow = g.m_rList.top + g.m_i32BottomBand + 20;
	struct CaseS
	{
		wxSize m_rClient;
		bool m_bVertical, m_bHorizontal;
	};
	// The cases are: full size, too narrow for the horizontal bar, too low for the vertical one,
	// then full size again to show that hidden bars come back.
	for (const CaseS& c : { CaseS{ wxSize(800, 400), true, true }, CaseS{ wxSize(iNarrow, 400), true, false },
			 CaseS{ wxSize(800, iLow), false, true }, CaseS{ wxSize(800, 400), true, true } }) {
		SCOPED_TRACE(testing::Message() << c.m_rClient.x << " x " << c.m_rClient.y);
		pClient->SetSize(0, 0, c.m_rClient.x, c.m_rClient.y);
		// Resizing the client does not lay the children out by itself, so LayoutChildren is called
		// for each size.
		m_pBar->LayoutChildren();
		const wxImage rImage = composed_picture(m_pBar->GetPainting(), pClient->GetClientSize());
		const struct
		{
			wxScrollBar* m_pBar;
			bool m_bShown;
			TimelineGeometry::Child m_eChild;
		} aBars[] = { { m_pBar->GetVScrollBar(), c.m_bVertical, TimelineGeometry::CHILD_VSCROLL },
			{ m_pBar->GetHScrollBar(), c.m_bHorizontal, TimelineGeometry::CHILD_HSCROLL } };
		for (const auto& b : aBars) {
			const TimelineChildRect& r = m_pBar->GetGeometry().m_aChildren[b.m_eChild];
			EXPECT_EQ(b.m_pBar->IsShown(), b.m_bShown) << b.m_eChild;
			if (b.m_bShown) {
				// A shown bar sits exactly on the rectangle the geometry gives it.
				EXPECT_EQ(b.m_pBar->GetRect(), wxRect(r.x, r.y, r.cx, r.cy));
				continue;
			}
			// A hidden bar's place must still have area, or the pixel checks below would sample
			// outside it.
			ASSERT_GT(r.cx * r.cy, 0);
			for (const wxPoint& rAt :
				{ wxPoint(r.x, r.y), wxPoint(r.x + r.cx / 2, r.y + r.cy / 2), wxPoint(r.x + r.cx - 1, r.y + r.cy - 1) })
				EXPECT_EQ(ToColorRef(pixel(rImage, rAt.x, rAt.y)), m_pBar->GetPaintState().m_rPalette.m_cButtonFace)
					<< rAt.x << "," << rAt.y;
		}
	}
}

TEST_F(TimelineBarEditing, TypedTimeMovesTheCurrentTime)
{
	ASSERT_NE(m_pBar, nullptr);
	// Times are in ticks, k to a frame, so frame 40 is 40 * k.
	const int32_t k = m_pBar->GetTicksPerFrame();
	m_rHost.m_rHints.clear();
	// false here is the call's second argument; this is the bar writing its own time edit, which
	// must not be handled as typing.
	m_pBar->SetCurrentTime(40, false);
	// The bar's own write was not taken as typing.
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 40 * k);
	EXPECT_TRUE(m_rHost.m_rHints.empty());
	// SetValue emits a text event, which the bar parses and applies to the current time at once.
	m_pBar->GetTimeEdit()->SetValue("0:00:00:07");
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 7 * k);
	// Written while typed, the text is left as typed.
	EXPECT_EQ(m_pBar->GetTimeEdit()->GetValue(), "0:00:00:07");
	m_pBar->GetTimeEdit()->SetValue("90");
	// The test expects the text "90" to leave the current time at 0.
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 0);
	// There is one repaint hint for each typed change, two in all, and none for the bar's own
	// write.
	EXPECT_EQ(m_rHost.m_rHints, (std::vector<int32_t>{ HINT_REPAINT, HINT_REPAINT }));
}
