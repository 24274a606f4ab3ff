// The timeline's rename, keys, scroll bars and time edit without windows:
// the rename's commit and cancel, the keyboard table on the fixture scene
// with a fake transport, the scroll bars' tables and the typed time.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TimelineInputFixture.h"
#include "app/CommandIds.h"
#include "ui/timeline/TimelineKeyboard.h"
#include "ui/timeline/TimelineRename.h"

namespace {

// Records what the keys asked of the transport and the view.
class FakeTransportC : public TimelineTransportC
{
public:
	// Each override only appends a readable name for the call, so a test can compare the whole
	// sequence.
	void PlayStop() override { m_rCalls.push_back("play"); }
	void PrevFrame() override { m_rCalls.push_back("prev frame"); }
	void NextFrame() override { m_rCalls.push_back("next frame"); }
	void PrevMarker() override { m_rCalls.push_back("prev marker"); }
	void NextMarker() override { m_rCalls.push_back("next marker"); }
	void FullscreenPreview(int32_t i32Start, int32_t i32End, bool bStopAtEnd) override
	{
		// The preview is recorded with its frame range and whether it stops at the end or loops,
		// e.g. "preview 40 300 stop".
		m_rCalls.push_back("preview " + std::to_string(i32Start) + " " + std::to_string(i32End) +
			(bStopAtEnd ? " stop" : " loop"));
	}
	void SeekView(int32_t i32Frame) override { m_rCalls.push_back("seek " + std::to_string(i32Frame)); }

	std::vector<std::string> m_rCalls;
};

class TimelineKeys : public TimelineInput
{
protected:
	// m_rTransport is declared before m_rKeys, so it is already constructed when the keyboard
	// takes it.
	TimelineKeys() : m_rRename(*m_pDoc), m_rKeys(*m_pDoc, m_rState, m_rInput, m_rBar, m_rTransport) {}

	// Returns a copy of the row whose top matches; a test compares it after a key to see whether
	// the rows were updated. On no match the test fails and an empty row comes back.
	TimelineRow row(int32_t i32Top)
	{
		for (int32_t i = 0; i < m_pDoc->GetRowCount(); i++) {
			if (m_pDoc->GetRow(i)->m_i32Top == i32Top)
				return *m_pDoc->GetRow(i);
		}
		ADD_FAILURE() << "no row at " << i32Top;
		return TimelineRow();
	}
	// The result is whether the bar's keyboard handled the key; false means it was left to the
	// default handling.
	bool key(int iKey, bool bCtrl = false, bool bShift = false)
	{
		TimelineKeyS r;
		r.m_iKey = iKey;
		r.m_bCtrl = bCtrl;
		r.m_bShift = bShift;
		return m_rKeys.KeyDown(r);
	}
	bool key_up(int iKey)
	{
		TimelineKeyS r;
		r.m_iKey = iKey;
		return m_rKeys.KeyUp(r);
	}
	// The current time is kept in ticks; dividing by K gives whole frames.
	int32_t frame() { return m_pDoc->GetCurrentTime() / K; }

	TimelineRename m_rRename;
	FakeTransportC m_rTransport;
	TimelineKeyboard m_rKeys;
};

}

// ---------------------------------------------------------------------------
// Rename

TEST_F(TimelineKeys, RenameCommitsUnderItsRecordAndUndoRestores)
{
	m_pA->set_name("Drums");
	m_pE->set_name("Glow");
	struct CaseS
	{
		int32_t m_i32Row;
		const char* m_szRecord;
		std::function<std::string()> m_fnName;
	};
	const CaseS aCases[] = {
		{ ROW_A, "Rename Layer", [this] { return std::string(m_pA->get_name()); } },
		{ ROW_E, "Rename Effect", [this] { return std::string(m_pE->get_name()); } },
	};
	for (const CaseS& c : aCases) {
		const std::string sOld = c.m_fnName();
		// The modified flag is cleared so each case proves that its own commit set it.
		m_pDoc->Modify(false);
		ASSERT_TRUE(m_rRename.Begin(row(c.m_i32Row)));
		EXPECT_TRUE(m_rRename.Commit("Bass"));
		EXPECT_FALSE(m_rRename.IsOpen());
		EXPECT_EQ(c.m_fnName(), "Bass");
		EXPECT_EQ(undo_name(), c.m_szRecord);
		EXPECT_TRUE(m_pDoc->IsModified());
		m_pDoc->GetUndoStack()->Undo();
		EXPECT_EQ(c.m_fnName(), sOld);
	}
	// Only layers and effects are renamed.
	EXPECT_FALSE(m_rRename.Begin(row(ROW_ALPHA)));
	EXPECT_FALSE(m_rRename.IsOpen());
}

TEST_F(TimelineKeys, RenameLeftAsItWasOrCancelledRecordsNothing)
{
	m_pA->set_name("Drums");
	ASSERT_TRUE(m_rRename.Begin(row(ROW_A)));
	// Committing the unchanged name returns false but still closes the edit; a commit after Cancel
	// also returns false, so neither path records anything.
	EXPECT_FALSE(m_rRename.Commit("Drums"));
	EXPECT_FALSE(m_rRename.IsOpen());
	ASSERT_TRUE(m_rRename.Begin(row(ROW_A)));
	m_rRename.Cancel();
	EXPECT_FALSE(m_rRename.Commit("Bass"));
	EXPECT_STREQ(m_pA->get_name(), "Drums");
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(TimelineKeys, PressInTheKeyAreaOnlyCancelsAnOpenRename)
{
	m_rBar.BeginLabelEdit(row(ROW_A));
	// While a label edit is open, a press in the key area only closes it: no press mode, no
	// capture and no selection follow.
	m_rInput.Press(at(500, ROW_A));
	EXPECT_FALSE(m_rBar.m_bRenameOpen);
	EXPECT_EQ(m_rState.m_ePressMode, PressNone);
	EXPECT_FALSE(m_rBar.m_bCaptured);
	EXPECT_EQ(m_pA->get_flags() & ITEM_SELECTED, 0);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(TimelineKeys, RenameEditGrowsButStopsShortOfTheValueColumn)
{
	// The list from 0 to 300 with a value column of 150; a layer's indent 20.
	const RenameEditRectS r = RenameEditRect(0, 90, 20, 176, 16, 30, 14);
	EXPECT_EQ(r.x, 60);
	// The edit's position is derived from the row's top, height and the text height; the expected
	// y adds 90 + 8 + 176 − 16 − 5.
	EXPECT_EQ(r.y, 90 + 8 + 176 - 16 - 5);
	EXPECT_EQ(r.cx, 44);
	EXPECT_EQ(r.cy, 14);
	struct CaseS
	{
		int32_t cx;
		int32_t m_i32Width;
	};
	// In these cases the width grows by 28 over the text width (30 gives 58) and is capped at 86
	// from 59 up. 60 + 86 = 146 keeps the edit left of the value column at 300 − 150 = 150.
	for (const CaseS& c : { CaseS{ 30, 58 }, CaseS{ 58, 86 }, CaseS{ 59, 86 }, CaseS{ 400, 86 } }) {
		const int32_t i32Width = RenameEditWidth(c.cx, 14, 0, 300, 150, 20);
		EXPECT_EQ(i32Width, c.m_i32Width) << c.cx;
		EXPECT_LT(r.x + i32Width, 300 - 150) << c.cx;
	}
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(TimelineKeys, DeleteInTheKeyAreaRemovesTheSelectedKeys)
{
	// Only key 0 of A's segment is selected, so Delete with the key area focused takes the count
	// from 2 to 1 under one undo step and asks for a rebuild.
	m_pDoc->GetKeySelection()->select_key(row(ROW_A), 0);
	m_pDoc->SetEditFocus(EditFocusKeyArea);
	EXPECT_TRUE(key(WXK_DELETE));
	EXPECT_EQ(m_pA->get_time_segment()->get_key_count(), 1);
	EXPECT_EQ(undo_name(), "Delete Keys");
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_REBUILD });
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(m_pA->get_time_segment()->get_key_count(), 2);
}

TEST_F(TimelineKeys, DeleteWithNoKeySelectedOnlyRefreshes)
{
	// Listed, but its key deselected since.
	m_pDoc->GetKeySelection()->select_key(row(ROW_A), 0);
	// The selection still lists the key but its flag is cleared. Delete then removes nothing,
	// records no undo step and leaves the document unmodified, yet it is still handled and still
	// asks for a rebuild.
	m_pA->get_time_segment()->get_key(0)->clear_flags(KeyC::Selected);
	for (int32_t i32Focus : { (int32_t)EditFocusKeyArea, (int32_t)EditFocusLayout }) {
		m_pDoc->SetEditFocus(i32Focus);
		// The hints are cleared on each pass so each focus is checked on its own.
		m_rHost.m_rHints.clear();
		EXPECT_TRUE(key(WXK_DELETE));
		EXPECT_EQ(m_pA->get_time_segment()->get_key_count(), 2);
		EXPECT_EQ(scene()->get_layer_count(), 3);
		EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo()) << i32Focus;
		EXPECT_FALSE(m_pDoc->IsModified()) << i32Focus;
		EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_REBUILD }) << i32Focus;
	}
}

TEST_F(TimelineKeys, DeleteInTheListDeletesTheSelectedLayersWithoutCutting)
{
	m_pB->add_flags(ITEM_SELECTED);
	m_pDoc->SetEditFocus(EditFocusLayerList);
	// With the list focused, Delete removes the selected layer B and keeps A and C in their order.
	EXPECT_TRUE(key(WXK_DELETE));
	EXPECT_EQ(layers(), (std::vector<LayerC*>{ m_pA, m_pC }));
	EXPECT_EQ(undo_name(), "Delete Layers/Effects");
	EXPECT_EQ(m_rHost.m_rHints.back(), HINT_REBUILD);
}

TEST_F(TimelineKeys, CtrlHomeAndEndGoThereBringItIntoViewAndSeek)
{
	scene()->set_duration(300 * K);
	m_pDoc->SetCurrentTime(40 * K);
	m_rBar.m_i32First = 100;
	// The key area shows 484 / 7 = 69 frames: a quarter view is 17.
	EXPECT_TRUE(key(WXK_HOME, true));
	EXPECT_EQ(frame(), 0);
	EXPECT_EQ(m_rBar.m_i32First, -17);
	EXPECT_EQ(m_rTransport.m_rCalls, std::vector<std::string>{ "seek 0" });
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_REPAINT });

	EXPECT_TRUE(key(WXK_END, true));
	EXPECT_EQ(frame(), 300);
	EXPECT_EQ(m_rBar.m_i32First, 300 - 17);
	EXPECT_EQ(m_rTransport.m_rCalls.back(), "seek 300");

	// Without Ctrl they are not the bar's.
	m_rTransport.m_rCalls.clear();
	// Plain Home is not handled: the time stays put and no seek is sent.
	EXPECT_FALSE(key(WXK_HOME));
	EXPECT_EQ(frame(), 300);
	EXPECT_TRUE(m_rTransport.m_rCalls.empty());
}

TEST_F(TimelineKeys, EscapeDeselectsEffectsAndClearsTheKeySelection)
{
	m_pE->add_flags(ITEM_SELECTED);
	m_pA->add_flags(ITEM_SELECTED);
	m_pDoc->GetKeySelection()->select_key(row(ROW_B), 0);
	ASSERT_NE(m_pB->get_time_segment()->get_key(0)->get_flags() & KeyC::Selected, 0);
	// Escape deselects the effect but not layer A, and clears both the selection list and the
	// key's own flag, all without an undo step.
	EXPECT_TRUE(key(WXK_ESCAPE));
	EXPECT_EQ(m_pE->get_flags() & ITEM_SELECTED, 0);
	EXPECT_NE(m_pA->get_flags() & ITEM_SELECTED, 0);
	EXPECT_EQ(m_pDoc->GetKeySelection()->get_entry_count(), 0);
	EXPECT_EQ(m_pB->get_time_segment()->get_key(0)->get_flags() & KeyC::Selected, 0);
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_REPAINT });
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	// The rows show it.
	EXPECT_EQ(row(ROW_E).m_ui32Flags & ITEM_SELECTED, 0u);
}

TEST_F(TimelineKeys, ToolLettersAndTheFramesChords)
{
	struct CaseS
	{
		int m_iKey;
		bool m_bCtrl;
		bool m_bShift;
		bool m_bHandled;
		int32_t m_i32Tool;  // -1: unchanged
	};
	const CaseS aCases[] = {
		{ 'V', false, false, true, 0 }, { 'R', false, false, true, 1 }, { 'S', false, false, true, 2 },
		{ 'A', false, false, true, 3 }, { 'H', false, false, true, 4 }, { 'Z', false, false, true, 5 },
		{ 'R', true, false, true, 1 }, { 'A', true, false, true, 3 }, { 'H', true, false, true, 4 },
		// The frame's: paste, save, undo, cut.
		{ 'V', true, false, false, -1 }, { 'S', true, false, false, -1 }, { 'Z', true, false, false, -1 },
		{ WXK_DELETE, false, true, false, -1 },
		// Not a key of the bar.
		{ 'Q', false, false, false, -1 },
	};
	m_pB->add_flags(ITEM_SELECTED);
	m_pDoc->SetEditFocus(EditFocusLayerList);
	for (const CaseS& c : aCases) {
		// Each case starts from a tool other than the one it expects: Zoom when it expects Arrow,
		// otherwise Arrow. A handled letter therefore shows as a change.
		m_pDoc->SetTool(c.m_i32Tool == LayoutToolArrow ? LayoutToolZoom : LayoutToolArrow);
		const int32_t i32Before = m_pDoc->GetTool();
		// Ctrl with R, A or H still picks the tool, while Ctrl with V, S or Z and Shift+Delete
		// return false.
		EXPECT_EQ(key(c.m_iKey, c.m_bCtrl, c.m_bShift), c.m_bHandled) << c.m_iKey << " ctrl " << c.m_bCtrl;
		EXPECT_EQ(m_pDoc->GetTool(), c.m_i32Tool < 0 ? i32Before : c.m_i32Tool) << c.m_iKey << " ctrl " << c.m_bCtrl;
	}
	// Shift+Delete was left to the frame: nothing deleted here.
	EXPECT_EQ(scene()->get_layer_count(), 3);
}

TEST_F(TimelineKeys, EnterAndTheArrowsDriveTheTransport)
{
	scene()->set_duration(300 * K);
	m_pDoc->SetCurrentTime(40 * K);
	struct CaseS
	{
		int m_iKey;
		bool m_bCtrl;
		const char* m_szCall;
	};
	// Ctrl+Return previews from the current frame (40) to the scene's duration (300) and stops at
	// the end.
	const CaseS aCases[] = {
		{ WXK_RETURN, false, "play" },
		{ WXK_NUMPAD_ENTER, false, "play" },
		{ WXK_RETURN, true, "preview 40 300 stop" },
		{ WXK_LEFT, false, "prev frame" },
		{ WXK_RIGHT, false, "next frame" },
		{ WXK_LEFT, true, "prev marker" },
		{ WXK_RIGHT, true, "next marker" },
	};
	for (const CaseS& c : aCases) {
		m_rTransport.m_rCalls.clear();
		EXPECT_TRUE(key(c.m_iKey, c.m_bCtrl));
		// Each key makes exactly one transport call.
		EXPECT_EQ(m_rTransport.m_rCalls, std::vector<std::string>{ c.m_szCall }) << c.m_szCall;
	}
}

TEST_F(TimelineKeys, DuringAPressKeysGetOnlyTheDefault)
{
	// During a rubber-band press, Z, Return and Space all return false, and neither the tool nor
	// the transport nor the cursor changes.
	m_rState.m_ePressMode = PressRubberBand;
	m_pDoc->SetTool(LayoutToolArrow);
	EXPECT_FALSE(key('Z'));
	EXPECT_FALSE(key(WXK_RETURN));
	EXPECT_FALSE(key(WXK_SPACE));
	EXPECT_EQ(m_pDoc->GetTool(), (int32_t)LayoutToolArrow);
	EXPECT_TRUE(m_rTransport.m_rCalls.empty());
	EXPECT_EQ(m_rInput.GetCursor(), TimelineCursorNone);
	// The space bar is still known to be held.
	EXPECT_TRUE(m_rInput.IsSpaceHeld());
}

TEST_F(TimelineKeys, SpaceShowsTheHandUntilReleased)
{
	// Space shows the hand both in the input state and on the bar without sending any document
	// hint; releasing it restores no cursor.
	EXPECT_TRUE(key(WXK_SPACE));
	EXPECT_EQ(m_rInput.GetCursor(), TimelineCursorHand);
	EXPECT_EQ(m_rBar.m_eShown, TimelineCursorHand);
	EXPECT_TRUE(m_rHost.m_rHints.empty());
	EXPECT_TRUE(key_up(WXK_SPACE));
	EXPECT_EQ(m_rInput.GetCursor(), TimelineCursorNone);
	EXPECT_EQ(m_rBar.m_eShown, TimelineCursorNone);

	// A hand scroll keeps its hand.
	key(WXK_SPACE);
	m_rState.m_ePressMode = PressHandScroll;
	// While a hand scroll is under way, releasing Space is not handled and the hand stays.
	EXPECT_FALSE(key_up(WXK_SPACE));
	EXPECT_EQ(m_rInput.GetCursor(), TimelineCursorHand);
}

// ---------------------------------------------------------------------------
// Time edit

TEST_F(TimelineKeys, TypedTimeGoesThroughTheParser)
{
	scene()->set_duration(300 * K);
	m_pDoc->SetCurrentTime(40 * K);
	// A full typed time sets the frame, repaints and leaves the suppress flag off.
	m_rKeys.TimeEditChanged("0:00:00:12");
	EXPECT_EQ(frame(), 12);
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_REPAINT });
	EXPECT_FALSE(m_rState.m_bSuppressTimeEdit);
	// A text the parser reads as 0 (one piece, or none) goes to 0.
	for (const char* szText : { "90", "abc" }) {
		m_pDoc->SetCurrentTime(40 * K);
		m_rKeys.TimeEditChanged(szText);
		EXPECT_EQ(frame(), 0) << szText;
	}
	// Into view when it leaves it.
	m_rBar.m_i32First = 100;
	// Frame 20 is out of view from first frame 100, so the view scrolls to 20 − 17 = 3.
	m_rKeys.TimeEditChanged("0:00:00:20");
	EXPECT_EQ(m_rBar.m_i32First, 20 - 17);
}

TEST_F(TimelineKeys, TheBarsOwnWritesAreIgnored)
{
	m_pDoc->SetCurrentTime(40 * K);
	// With the flag set, the change is taken as the bar's own write: the time, the hints and the
	// flag all stay as they were.
	m_rState.m_bSuppressTimeEdit = true;
	m_rKeys.TimeEditChanged("0:00:00:12");
	EXPECT_EQ(frame(), 40);
	EXPECT_TRUE(m_rHost.m_rHints.empty());
	EXPECT_TRUE(m_rState.m_bSuppressTimeEdit);
}

// ---------------------------------------------------------------------------
// Scroll bars

TEST(TimelineScrollBars, HorizontalMessagesAtEveryZoom)
{
	// A ruler of 500 pixels: n visible frames at each zoom; the bar's range
	// runs a third of a view either side of a 300-frame scene.
	for (int32_t w : { 3, 5, 7, 9, 15 }) {
		// At 7 px, n is 500 / 7 = 71. Lines step 5 frames from 40, pages step n, and Thumb takes
		// the thumb position 123. Top is n / −3 (−23, truncated toward zero), and Bottom is 300 +
		// n / 3 (323).
		const TimeMath::HRange rBar = TimeMath::HorizontalRange(500, w, 300);
		const int32_t n = 500 / w;
		struct CaseS
		{
			TimelineScrollCode m_eCode;
			int32_t m_i32Frame;
		};
		const CaseS aCases[] = {
			{ ScrollLineBack, 35 }, { ScrollLineForward, 45 }, { ScrollPageBack, 40 - n },
			{ ScrollPageForward, 40 + n }, { ScrollThumb, 123 }, { ScrollTop, n / -3 }, { ScrollBottom, 300 + n / 3 },
		};
		for (const CaseS& c : aCases) {
			int32_t i32Frame = 0;
			EXPECT_TRUE(HorizontalScrollTarget(c.m_eCode, 40, n, 123, rBar, i32Frame));
			EXPECT_EQ(i32Frame, c.m_i32Frame) << "width " << w << " code " << c.m_eCode;
		}
		int32_t i32Frame = 77;
		// ScrollEnd is not handled: it returns false and leaves the output frame at 77.
		EXPECT_FALSE(HorizontalScrollTarget(ScrollEnd, 40, n, 123, rBar, i32Frame));
		EXPECT_EQ(i32Frame, 77);
	}
}

TEST(TimelineScrollBars, VerticalMessagesStayWithinTheRows)
{
	// Rows 500 high in a list of 200: the range 0 to 600, the page 200, so
	// the offset stays within 0 to 400.
	const TimeMath::HRange rBar = TimeMath::VerticalRange(500, 200);
	struct CaseS
	{
		TimelineScrollCode m_eCode;
		int32_t V;
		int32_t m_i32Thumb;
		int32_t m_i32Offset;
	};
	const CaseS aCases[] = {
		{ ScrollLineBack, 100, 0, 84 },
		{ ScrollLineForward, 100, 0, 116 },
		{ ScrollLineBack, 10, 0, 0 },
		{ ScrollPageBack, 100, 0, 0 },
		{ ScrollPageForward, 100, 0, 300 },
		{ ScrollPageForward, 300, 0, 400 },
		{ ScrollThumb, 100, 250, 250 },
		{ ScrollThumb, 100, 1000, 400 },
		{ ScrollTop, 100, 0, 0 },
		{ ScrollBottom, 100, 0, 400 },
	};
	for (const CaseS& c : aCases) {
		int32_t i32Offset = -1;
		EXPECT_TRUE(VerticalScrollTarget(c.m_eCode, c.V, 200, c.m_i32Thumb, rBar, i32Offset));
		EXPECT_EQ(i32Offset, c.m_i32Offset) << "code " << c.m_eCode << " from " << c.V;
	}
	// Rows shorter than the list scroll nowhere.
	int32_t i32Offset = -1;
	// When the rows are shorter than the list, even Bottom gives offset 0.
	EXPECT_TRUE(VerticalScrollTarget(ScrollBottom, 0, 200, 0, TimeMath::VerticalRange(50, 200), i32Offset));
	EXPECT_EQ(i32Offset, 0);
}
