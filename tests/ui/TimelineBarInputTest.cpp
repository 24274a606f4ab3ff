// The timeline bar forwards its client's mouse messages to its input
// controller: a press on an eye hides the layer, a real double-click on it
// shows it again, the pointer is answered to the window system, a lost
// capture ends a drag; a right-click shows a real menu that, dismissed,
// changes nothing.
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "GtkMenuSupport.h"
#include "TimelineBarWindow.h"
#include "UiTestSupport.h"
#include "app/CurrentDrag.h"
#include "common/TestImportableC.h"
#include "sdk/FileListC.h"
#include "ui/dock/CWndDropTarget.h"
#include "ui/EventPump.h"
#include "ui/paint/ComposedPainting.h"
#include "ui/dock/DockTypes.h"
#include "ui/menu/PopupMenu.h"
#include "ui/timeline/CTimelineBar.h"

namespace {

class TimelineBarEvents : public ViewDocTest
{
protected:
	TimelineBarEvents()
	{
		m_pLayer = add_layer();
		// The layer starts visible, so a press on its eye has something to hide.
		m_pLayer->add_flags(ITEM_VISIBLE);
		m_pDoc->InvalidateRows();
		// The document starts clean so later IsModified checks see only the bar's changes.
		m_pDoc->Modify(false);
		m_pWindow.reset(new TimelineBarWindow);
		EXPECT_TRUE(m_pWindow->m_bShown);
		m_pFrame = m_pWindow->m_pFrame;
		m_pBar = m_pWindow->m_pBar;
	}

	// A mouse message of the client window at a point of the first row.
	bool send(wxEventType eType, int x) { return send_at(eType, x, m_pBar->GetGeometry().m_rList.top + 8); }
	bool send_at(wxEventType eType, int x, int y)
	{
		wxWindow* pClient = m_pBar->GetClientWindow();
		wxMouseEvent rEvent(eType);
		rEvent.SetEventObject(pClient);
		rEvent.SetPosition(wxPoint(x, y));
		// The left button reads as held for every message except the release, as during a real
		// drag.
		rEvent.m_leftDown = eType != wxEVT_LEFT_UP;
		// Returns true when a handler processed the message without skipping it.
		return pClient->GetEventHandler()->ProcessEvent(rEvent);
	}

	LayerC* m_pLayer;
	std::unique_ptr<TimelineBarWindow> m_pWindow;
	wxFrame* m_pFrame;
	CTimelineBar* m_pBar = nullptr;
};

}

TEST_F(TimelineBarEvents, PressOnTheEyeHidesTheLayerAndReleaseEndsThePaint)
{
	ASSERT_NE(m_pBar, nullptr);
	send(wxEVT_LEFT_DOWN, 10);
	EXPECT_EQ(m_pLayer->get_flags() & ITEM_VISIBLE, 0);
	EXPECT_TRUE(m_pDoc->IsModified());
	// After the press the button is still down in paint-visible mode, so dragging over further
	// eyes would carry on. The release ends it and frees the mouse capture.
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressPaintVisible);
	EXPECT_TRUE(send(wxEVT_LEFT_UP, 10));
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressNone);
	EXPECT_FALSE(m_pBar->GetClientWindow()->HasCapture());
}

TEST_F(TimelineBarEvents, PointerOverTheValueCellIsAnswered)
{
	ASSERT_NE(m_pBar, nullptr);
	const int x = m_pBar->GetGeometry().m_rList.right - 40;
	send(wxEVT_MOTION, x);
	EXPECT_EQ(m_pBar->GetInputController()->GetCursor(), TimelineCursorValueCell);
	// The set-cursor query is answered with a pointer over the value cell. Away from the bar's
	// regions it is left unanswered, so the system default applies.
	wxSetCursorEvent rSet(x, m_pBar->GetGeometry().m_rList.top + 8);
	m_pBar->GetClientWindow()->GetEventHandler()->ProcessEvent(rSet);
	EXPECT_TRUE(rSet.HasCursor());
	// Off the bar's regions the default pointer stays.
	send(wxEVT_MOTION, 5000);
	EXPECT_EQ(m_pBar->GetInputController()->GetCursor(), TimelineCursorNone);
	wxSetCursorEvent rOff(5000, 5);
	m_pBar->GetClientWindow()->GetEventHandler()->ProcessEvent(rOff);
	EXPECT_FALSE(rOff.HasCursor());
}

TEST_F(TimelineBarEvents, LostCaptureEndsTheDrag)
{
	ASSERT_NE(m_pBar, nullptr);
	// A press on the layer's row at x = 100 selects it and starts a layer drag.
	send(wxEVT_LEFT_DOWN, 100);
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressDragLayer);
	wxMouseCaptureLostEvent rLost(m_pBar->GetClientWindow()->GetId());
	rLost.SetEventObject(m_pBar->GetClientWindow());
	// Losing the capture ends the drag, but the selection made by the press stays.
	m_pBar->GetClientWindow()->GetEventHandler()->ProcessEvent(rLost);
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressNone);
	EXPECT_NE(m_pLayer->get_flags() & ITEM_SELECTED, 0);
}

TEST_F(TimelineBarEvents, SpaceReleasedInAnotherWindowLeavesTheClickItsOwn)
{
	ASSERT_NE(m_pBar, nullptr);
	wxWindow* pClient = m_pBar->GetClientWindow();
	wxKeyEvent rSpace(wxEVT_KEY_DOWN);
	rSpace.m_keyCode = WXK_SPACE;
	rSpace.SetEventObject(pClient);
	// Holding Space switches the bar to the hand pointer.
	pClient->GetEventHandler()->ProcessEvent(rSpace);
	ASSERT_EQ(m_pBar->GetInputController()->GetCursor(), TimelineCursorHand);
	// The focus goes elsewhere and Space is let go there.
	wxFocusEvent rLost(wxEVT_KILL_FOCUS, pClient->GetId());
	rLost.SetEventObject(pClient);
	// Losing focus must drop the held-Space state. Otherwise the later press would pan instead of
	// dragging the layer.
	pClient->GetEventHandler()->ProcessEvent(rLost);
	EXPECT_NE(m_pBar->GetInputController()->GetCursor(), TimelineCursorHand);
	// The selection is cleared so that the press below is shown to select again.
	m_pLayer->clear_flags(ITEM_SELECTED);
	send(wxEVT_LEFT_DOWN, 100);
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressDragLayer);
	EXPECT_NE(m_pLayer->get_flags() & ITEM_SELECTED, 0);
	// The release ends the drag before the fixture tears the window down.
	send(wxEVT_LEFT_UP, 100);
}

TEST_F(TimelineBarEvents, KeyBandIsInvertedWhileDraggedAndGoesAtTheRelease)
{
	ASSERT_NE(m_pBar, nullptr);
	// Counts the inverted shapes on the rubber-band overlay, with 0 when that layer is absent.
	auto band_shapes = [this] {
		const std::vector<InvertShape>* p =
			m_pBar->GetPainting()->GetOverlay().Get(CTimelineBar::OVERLAY_RUBBER_BAND);
		return p ? p->size() : 0;
	};
	// Below the only row: the band starts there.
	const PaintRect rKeys = m_pBar->GetGeometry().m_rKeys;
	send_at(wxEVT_LEFT_DOWN, rKeys.left + 20, rKeys.top + 60);
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressRubberBand);
	// The drag shows one inverted shape, and the release removes it.
	send_at(wxEVT_MOTION, rKeys.left + 80, rKeys.top + 100);
	EXPECT_EQ(band_shapes(), 1u);
	send_at(wxEVT_LEFT_UP, rKeys.left + 80, rKeys.top + 100);
	EXPECT_EQ(band_shapes(), 0u);
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressNone);
}

TEST_F(TimelineBarEvents, RealDoubleClickOnTheEyeTogglesTwice)
{
	ASSERT_NE(m_pBar, nullptr);
	wxWindow* pClient = m_pBar->GetClientWindow();
	m_pFrame->Raise();
	// The frame must be active on screen for the simulated clicks to reach the client.
	ASSERT_TRUE(PumpUntil([&] { return IsActiveOnScreen(pClient); }));
	// Each message with whether the layer showed before the bar took it.
	std::vector<std::pair<wxEventType, bool>> rSeen;
	int iUps = 0;
	// Each message is recorded before the bar acts on it. Skip lets the bar's own handlers still
	// run.
	auto fnSeen = [&](wxMouseEvent& rEvent) {
		rSeen.emplace_back(rEvent.GetEventType(), (m_pLayer->get_flags() & ITEM_VISIBLE) != 0);
		if (rEvent.GetEventType() == wxEVT_LEFT_UP)
			iUps++;
		rEvent.Skip();
	};
	pClient->Bind(wxEVT_LEFT_DOWN, fnSeen);
	pClient->Bind(wxEVT_LEFT_UP, fnSeen);
	pClient->Bind(wxEVT_LEFT_DCLICK, fnSeen);
	wxUIActionSimulator rSim;
	rSim.MouseMove(pClient->ClientToScreen(wxPoint(10, m_pBar->GetGeometry().m_rList.top + 8)));
	rSim.MouseDblClick();
	// Two releases mark the end of the double-click.
	ASSERT_TRUE(PumpUntil([&] { return iUps == 2; }));
	// The second press comes as the double-click alone: the press hid the
	// layer, the double-click showed it again.
	const std::vector<std::pair<wxEventType, bool>> rExpected = { { wxEVT_LEFT_DOWN, true },
		{ wxEVT_LEFT_UP, false }, { wxEVT_LEFT_DCLICK, false }, { wxEVT_LEFT_UP, true } };
	EXPECT_EQ(rSeen, rExpected);
	EXPECT_NE(m_pLayer->get_flags() & ITEM_VISIBLE, 0);
	EXPECT_EQ(m_pBar->GetInputState().m_ePressMode, PressNone);
	EXPECT_FALSE(pClient->HasCapture());
}

TEST_F(TimelineBarEvents, TheDropHooksTakeFilesOnTheLayer)
{
	ASSERT_NE(m_pBar, nullptr);
	// The test importable's default effect is a class nobody registered.
	TestImportableC* pImportable = new TestImportableC;
	pImportable->set_filename("/pics/sky.img");
	m_pDoc->GetFileList()->add_file(pImportable, nullptr);
	const wxPoint rOnLayer(100, m_pBar->GetGeometry().m_rList.top + 8);
	m_rHost.m_rBoxes.clear();
	{
		CurrentDragScope rSlot(0);
		// While dragged over, the layer under the pointer becomes selected.
		EXPECT_EQ(1, m_pBar->OnDragOver(DropDataView::FromCurrentDrag(), 0, rOnLayer));
	}
	EXPECT_NE(m_pLayer->get_flags() & ITEM_SELECTED, 0);
	const uint8_t aIndex[4] = { 0, 0, 0, 0 };
	// The failed drop is reported through the host's message box, and the layer gets no effect.
	EXPECT_FALSE(m_pBar->OnDrop(DropDataView::FromBytes(aIndex, sizeof(aIndex)), 1, rOnLayer));
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "New Effect Failed");
	EXPECT_EQ(m_pLayer->get_effect_count(), 0);
}

TEST_F(TimelineBarEvents, RealWaveformMenuDismissedChangesNothing)
{
	ASSERT_NE(m_pBar, nullptr);
	wxWindow* pClient = m_pBar->GetClientWindow();
	m_pFrame->Raise();
	ASSERT_TRUE(PumpUntil([&] { return IsActiveOnScreen(pClient); }));
	const int32_t i32Flags = m_pLayer->get_flags(), i32Height = m_pBar->GetWaveformHeight();
	const int32_t i32Channel = m_pDoc->GetWaveformChannel();
	const bool bShown = m_pDoc->GetShowWaveform();
	bool bClosed = false;
	// The menu runs its own loop; it is closed from inside it.
	pClient->CallAfter([&bClosed]() { bClosed = PopDownShownMenus(); });
	const PaintRect& r = m_pBar->GetGeometry().m_rWaveform;
	wxMouseEvent rEvent(wxEVT_RIGHT_DOWN);
	rEvent.SetEventObject(pClient);
	rEvent.SetPosition(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
	// ProcessEvent returns only after the menu has closed, so bClosed is already set.
	EXPECT_TRUE(pClient->GetEventHandler()->ProcessEvent(rEvent));
	EXPECT_TRUE(bClosed);
	// Dismissing the menu leaves the flags, waveform settings, modified state and undo stack as
	// they were.
	EXPECT_EQ(m_pLayer->get_flags(), i32Flags);
	EXPECT_EQ(m_pBar->GetWaveformHeight(), i32Height);
	EXPECT_EQ(m_pDoc->GetWaveformChannel(), i32Channel);
	EXPECT_EQ(m_pDoc->GetShowWaveform(), bShown);
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

TEST_F(TimelineBarEvents, RulerScaleSetsTheWidthAndLabelButNotTheScrollBar)
{
	ASSERT_NE(m_pBar, nullptr);
	ASSERT_NE(m_pBar->GetInputController(), nullptr);
	const int iRange = m_pBar->GetHScrollBar()->GetRange();
	// The chooser stands in for the real menu and picks the "200%" item by its text. It returns 0
	// when no such item exists.
	MenuChooserScope rScope([](const MenuModel& rMenu, const wxPoint&) -> int32_t {
		const MenuItemS* pItem = rMenu.FindText("200%");
		return pItem ? pItem->m_i32Id : 0;
	});
	const PaintRect& rRuler = m_pBar->GetGeometry().m_rRuler;
	TimelineMouseS rAt;
	rAt.x = rRuler.left + 50;
	rAt.y = rRuler.bottom - 5;
	EXPECT_TRUE(m_pBar->GetInputController()->ShowRulerMenu(rAt));
	// Choosing 200% makes frames 15 pixels wide and updates the zoom label. The horizontal scroll
	// range is left as it was.
	EXPECT_EQ(m_pBar->GetFrameWidth(), 15);
	EXPECT_EQ(m_pBar->GetZoomLabel()->GetLabel(), "200%");
	EXPECT_EQ(m_pBar->GetHScrollBar()->GetRange(), iRange);
}
