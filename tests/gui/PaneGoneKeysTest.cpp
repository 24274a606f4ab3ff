// The main window's shortcuts, typed on the keyboard, once the pane that
// had the keyboard goes away: the timeline hidden by its shortcut, by its
// View menu entry or by its close button, or floated and then closed or
// docked back. The layout view has the keyboard then, so the shortcuts and
// the tool letters act at once, with no click first. The same once an
// export cancelled part-way gives the main window back, and right after a
// start, whatever layout the settings restore.
#include <unistd.h>

#include <gtk/gtk.h>
#include <wx/menu.h>

#include "DockSession.h"
#include "ExportCancelClick.h"
#include "ui/dock/CSizingControlBar.h"
#include "ui/timeline/CTimelineBar.h"

namespace {

enum GoneE
{
	BY_SHORTCUT,
	BY_MENU,
	BY_CLOSE_BUTTON,
	FLOATED_AND_DOCKED_BACK,
	FLOATED_AND_CLOSED,
	// Not gone: an export held the main window up and was cancelled.
	EXPORT_CANCELLED
};

// What was done, then a tool letter that must pick its tool.
template <typename WhatE>
struct KeysCaseS
{
	const char* m_szName;
	WhatE m_eWhat;
	int m_iToolKey;
	int32_t m_i32Tool;
};

CTimelineBar* timeline()
{
	return frame()->GetTimelineBar();
}

CMiniDockFrame* floating()
{
	return site()->GetFloatingFrame(timeline());
}

// The middle of a GTK widget on the screen.
wxPoint widget_centre(GtkWidget* pWidget)
{
	GtkAllocation rPlace;
	gtk_widget_get_allocation(pWidget, &rPlace);
	int x = 0, y = 0;
	gdk_window_get_origin(gtk_widget_get_window(pWidget), &x, &y);
	return wxPoint(x + rPlace.x + rPlace.width / 2, y + rPlace.y + rPlace.height / 2);
}

}

class PaneGoneKeys : public DockSession
{
protected:
	// The shipped graphics device, whose window passes the keys on to the
	// layout view.
	PaneGoneKeys() : DockSession(WITH_OPENGL) {}

	bool click_timeline() { return click_timeline_at(below_timeline_rows()); }
	// View > Timeline with the pointer.
	bool choose_view_timeline()
	{
		wxMenuBar* pBar = frame()->GetMenuBar();
		wxMenu* pView = pBar->GetMenu(pBar->FindMenu("View"));
		WindowPlaceS rShown;
		if (!click(widget_centre(pView->m_owner))
			|| !pump_until([&] { return ShownPopupWindow((long)getpid(), rShown); }))
			return false;
		settle();
		return click(widget_centre(pView->FindItem(ID_VIEW_TIMELINE)->GetMenuItem()));
	}
	// The docked timeline's small close button.
	bool click_close_button()
	{
		const DockPointS rAt = timeline()->GetModel().m_rCloseButton.m_rPos;
		const int iHalf = CloseButtonS::SIZE / 2;
		return click(timeline()->ClientToScreen(wxPoint(rAt.x + iHalf, rAt.y + iHalf)));
	}
	// Floated by a double-click on its gripper.
	bool float_timeline()
	{
		const DockRectS rStrip = timeline()->GetModel().GripperStrip(timeline()->GetClientArea());
		return double_click(timeline()->ClientToScreen(
				   wxPoint((rStrip.left + rStrip.right) / 2, (rStrip.top + rStrip.bottom) / 2)))
			&& pump_until([] { return floating() && IsMappedOnScreen(floating()); });
	}
	bool close_floating()
	{
		return click(close_box(floating())) && pump_until([] { return !timeline()->IsShown(); });
	}
	bool dock_back()
	{
		return double_click(caption(floating())) && pump_until([] { return floating() == nullptr; });
	}
	// An AVI export of ten minutes, cancelled by the user's click part-way.
	bool export_cancelled_part_way()
	{
		const int32_t i32Duration = doc()->GetMainScene()->get_duration();
		doc()->GetMainScene()->set_duration(600 * 512 / doc()->GetTicksPerEditTick());
		ExportCancelClick rClick([this](const std::function<bool()>& fDone) { return pump_until(fDone); });
		rClick.Start();
		const bool bExported = doc()->RenderToAvi(file("cancelled.avi").c_str());
		rClick.Stop();
		doc()->GetMainScene()->set_duration(i32Duration);
		return !bExported && rClick.m_bClicked
			&& pump_until([] { return progress_window() == nullptr && frame()->IsEnabled(); });
	}
};

TEST_F(PaneGoneKeys, WhenTheTimelineWithTheKeyboardGoesTheShortcutsActAtOnce)
{
	ASSERT_TRUE(start());
	using CaseS = KeysCaseS<GoneE>;
	const CaseS aCases[] = {
		{ "Ctrl+T", BY_SHORTCUT, 'R', LayoutToolRotate },
		{ "View > Timeline", BY_MENU, 'S', LayoutToolScale },
		{ "its close button", BY_CLOSE_BUTTON, 'H', LayoutToolHand },
		{ "an export cancelled part-way", EXPORT_CANCELLED, 'S', LayoutToolScale },
		{ "floated, docked back by its caption", FLOATED_AND_DOCKED_BACK, 'Z', LayoutToolZoom },
		{ "floated, closed by its close box", FLOATED_AND_CLOSED, 'R', LayoutToolRotate },
	};
	wxUIActionSimulator rKeys;
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		if (!timeline()->IsShown())
			site()->ShowControlBar(timeline(), true, false);
		ASSERT_EQ(floating(), nullptr);
		doc()->SetTool(LayoutToolArrow);
		ASSERT_TRUE(click_timeline());
		switch (c.m_eWhat) {
		case BY_SHORTCUT:
			ASSERT_TRUE(rKeys.Char('T', wxMOD_CONTROL));
			break;
		case BY_MENU:
			ASSERT_TRUE(choose_view_timeline());
			break;
		case BY_CLOSE_BUTTON:
			ASSERT_TRUE(click_close_button());
			break;
		case FLOATED_AND_DOCKED_BACK:
		case FLOATED_AND_CLOSED:
			ASSERT_TRUE(float_timeline());
			// The floating timeline takes the keyboard in its own frame.
			ASSERT_TRUE(click_timeline());
			ASSERT_TRUE(c.m_eWhat == FLOATED_AND_CLOSED ? close_floating() : dock_back());
			break;
		case EXPORT_CANCELLED:
			ASSERT_TRUE(export_cancelled_part_way());
			break;
		}
		const bool bShown = c.m_eWhat == FLOATED_AND_DOCKED_BACK || c.m_eWhat == EXPORT_CANCELLED;
		ASSERT_TRUE(pump_until([bShown] { return timeline()->IsShown() == bShown && IsActiveOnScreen(frame()); }));

		// Both typed at once: the second is queued while the first is handled.
		const bool bGrid = doc()->GetShowGrid();
		ASSERT_TRUE(rKeys.Char(c.m_iToolKey));
		ASSERT_TRUE(rKeys.Char(c.m_eWhat == EXPORT_CANCELLED ? 'G' : 'T', wxMOD_CONTROL));
		EXPECT_TRUE(pump_until([&] { return doc()->GetTool() == c.m_i32Tool; }));
		if (c.m_eWhat == EXPORT_CANCELLED)
			EXPECT_TRUE(pump_until([bGrid] { return doc()->GetShowGrid() != bGrid; }));
		else
			EXPECT_TRUE(pump_until([bShown] { return timeline()->IsShown() == !bShown; }));
	}
}

TEST_F(PaneGoneKeys, RightAfterAStartTheLayoutViewsKeysAct)
{
	enum LayoutE
	{
		DEFAULT,
		TIMELINE_FLOATING,
		TIMELINE_DOCKED_LEFT,
		TOOLBAR_FLOATING
	};
	using CaseS = KeysCaseS<LayoutE>;
	const CaseS aCases[] = {
		{ "the default layout", DEFAULT, 'R', LayoutToolRotate },
		{ "a floating timeline restored", TIMELINE_FLOATING, 'S', LayoutToolScale },
		{ "the timeline docked left restored", TIMELINE_DOCKED_LEFT, 'H', LayoutToolHand },
		{ "a floating toolbar restored", TOOLBAR_FLOATING, 'Z', LayoutToolZoom },
	};
	wxUIActionSimulator rKeys;
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		// The layout is set in one run and restored by the next; each keeps
		// what the one before it set.
		if (c.m_eWhat != DEFAULT) {
			ASSERT_TRUE(restart());
			switch (c.m_eWhat) {
			case TIMELINE_FLOATING:
				site()->FloatControlBar(timeline(), frame()->GetScreenPosition() + wxPoint(300, 200));
				break;
			case TIMELINE_DOCKED_LEFT:
				ASSERT_TRUE(site()->DockControlBar(timeline(), ID_DOCKBAR_LEFT));
				break;
			case TOOLBAR_FLOATING:
				site()->FloatControlBar(frame()->GetToolbar(ID_TOOLBAR_PLAY),
					frame()->GetScreenPosition() + wxPoint(400, 300));
				break;
			case DEFAULT:
				break;
			}
			close();
			ASSERT_EQ(frame(), nullptr);
			app().ExitInstance();
		}
		ASSERT_TRUE(c.m_eWhat == DEFAULT ? start() : restart());
		ASSERT_EQ(c.m_eWhat == TIMELINE_FLOATING, floating() != nullptr);
		ASSERT_TRUE(pump_until([] { return IsActiveOnScreen(frame()); }));

		// No click first; both typed at once.
		ASSERT_TRUE(rKeys.Char(c.m_iToolKey));
		ASSERT_TRUE(rKeys.Char(WXK_RETURN));
		EXPECT_TRUE(pump_until([&] { return doc()->GetTool() == c.m_i32Tool; }));
		EXPECT_TRUE(pump_until([] { return view()->IsPlaying(); }));
		ASSERT_TRUE(rKeys.Char(WXK_RETURN));
		EXPECT_TRUE(pump_until([] { return !view()->IsPlaying(); }));
		close();
		ASSERT_EQ(frame(), nullptr);
		app().ExitInstance();
	}
}
