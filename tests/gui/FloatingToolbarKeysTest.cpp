// The main window's shortcuts typed in a floating toolbar's frame after a
// full-screen preview, started from the toolbar's own button or by
// Ctrl+Enter in the timeline and ended by Escape: a click on the frame and
// Ctrl+G show the grid, as they did before the preview.
#include <gtk/gtk.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include "DockSession.h"
#include "sdk/GraphicsDeviceC.h"

namespace {

wxToolBar* play_bar()
{
	return frame()->GetToolbar(ID_TOOLBAR_PLAY);
}

CMiniDockFrame* floating()
{
	return site()->GetFloatingFrame(play_bar());
}

// The middle of a toolbar button on screen, as GTK placed it.
wxPoint button(wxToolBar* pToolbar, int iId)
{
	GtkWidget* pWidget = gtk_bin_get_child(GTK_BIN(static_cast<GtkWidget*>(pToolbar->GetHandle())));
	GtkWidget* pItem = GTK_WIDGET(gtk_toolbar_get_nth_item(GTK_TOOLBAR(pWidget), pToolbar->GetToolPos(iId)));
	GtkAllocation rPlace;
	gtk_widget_get_allocation(pItem, &rPlace);
	int x = 0, y = 0;
	gdk_window_get_origin(gtk_widget_get_window(pItem), &x, &y);
	return wxPoint(x + rPlace.x + rPlace.width / 2, y + rPlace.y + rPlace.height / 2);
}

}

class FloatingToolbarKeys : public DockSession
{
protected:
	// The shipped graphics device, which previews full screen.
	FloatingToolbarKeys() : DockSession(WITH_OPENGL) {}

	// A click on the floating frame there makes it the active window.
	bool click_floating(const wxPoint& rAt)
	{
		return click(rAt) && pump_until([] { return IsActiveOnScreen(floating()); });
	}
	bool ctrl_g_shows_or_hides_the_grid()
	{
		const bool bGrid = doc()->GetShowGrid();
		return m_rKeys.Char('G', wxMOD_CONTROL) && pump_until([bGrid] { return doc()->GetShowGrid() != bGrid; }, 3000);
	}

	wxUIActionSimulator m_rKeys;
};

TEST_F(FloatingToolbarKeys, AfterAFullScreenPreviewAClickOnTheFloatingToolbarPassesTheShortcutsOn)
{
	enum StartE
	{
		PREVIEW_BUTTON,
		TIMELINE_CTRL_ENTER
	};
	enum ClickE
	{
		ON_CAPTION,
		BESIDE_BUTTONS
	};
	struct CaseS
	{
		const char* m_szName;
		StartE m_eStart;
		ClickE m_eClick;
	};
	const CaseS aCases[] = {
		{ "its preview button, then a click on its caption", PREVIEW_BUTTON, ON_CAPTION },
		{ "Ctrl+Enter in the timeline, then a click beside its buttons", TIMELINE_CTRL_ENTER, BESIDE_BUTTONS },
	};

	ASSERT_TRUE(start());
	ASSERT_TRUE(pump_until([] { return frame()->GetStatusBar()->GetStatusText(1) == "OpenGL Device Driver"; }));
	frame()->Raise();
	ASSERT_TRUE(pump_until([] { return IsActiveOnScreen(frame()); }));
	ASSERT_TRUE(double_click(gripper(play_bar())));
	ASSERT_TRUE(pump_until([] { return floating() && IsMappedOnScreen(floating()); }));
	// Before any preview the frame passes the key on.
	ASSERT_TRUE(click_floating(caption(floating())));
	ASSERT_TRUE(ctrl_g_shows_or_hides_the_grid());

	GraphicsDeviceC* pDevice = doc()->GetGraphicsDevice();
	wxWindow* pEmbedded = device_window();
	ASSERT_NE(pEmbedded, nullptr);
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		// The preview's loop runs inside the click's or the key's handler; a
		// timer's event there types Escape once the full-screen window has
		// the keyboard.
		bool bEscapeSent = false;
		wxTimer rWatch;
		rWatch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
			wxWindow* pFull = static_cast<wxWindow*>(pDevice->get_hwnd());
			if (bEscapeSent || !pFull || pFull == pEmbedded || !IsActiveOnScreen(pFull))
				return;
			bEscapeSent = true;
			m_rKeys.Char(WXK_ESCAPE);
		});
		rWatch.Start(20);
		if (c.m_eStart == PREVIEW_BUTTON) {
			ASSERT_TRUE(click(button(play_bar(), ID_PLAY_PREVIEW)));
		} else {
			ASSERT_TRUE(click_timeline_at(below_timeline_rows()));
			ASSERT_TRUE(m_rKeys.Char(WXK_RETURN, wxMOD_CONTROL));
		}
		const bool bBack = pump_until([&] { return bEscapeSent && pDevice->get_hwnd() == pEmbedded; }, 30000);
		rWatch.Stop();
		ASSERT_TRUE(bEscapeSent) << "no preview started";
		ASSERT_TRUE(bBack) << "Escape did not end the preview";
		ASSERT_TRUE(pump_until([] { return frame()->IsEnabled() && floating()->IsEnabled(); }));

		ASSERT_TRUE(click_floating(c.m_eClick == ON_CAPTION ? caption(floating()) : beside_buttons(play_bar())));
		EXPECT_TRUE(ctrl_g_shows_or_hides_the_grid());
	}
}
