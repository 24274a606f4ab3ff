// Keys the window holding the main window's keyboard does not act on get the
// desktop's default handling and nothing else: Alt with a menu's letter
// opens that menu, F10 opens the menu bar, and an arrow leaves the keyboard
// where it is. Typed on the keyboard from the layout view (with the graphics
// driver's window in it) and from the timeline, wherever it came to hold it.
#include <unistd.h>

#include <gtk/gtk.h>
#include <wx/menu.h>

#include "DockSession.h"

namespace {

CTimelineBar* timeline()
{
	return frame()->GetTimelineBar();
}

// The menu's pop-up is on the screen.
bool menu_shown(const char* szTitle)
{
	wxMenuBar* pBar = frame()->GetMenuBar();
	wxMenu* pMenu = pBar->GetMenu(pBar->FindMenu(szTitle));
	WindowPlaceS rPlace;
	return pMenu && gtk_widget_get_mapped(pMenu->m_menu) && ShownPopupWindow((long)getpid(), rPlace);
}

bool no_menu_shown()
{
	WindowPlaceS rPlace;
	return !ShownPopupWindow((long)getpid(), rPlace);
}

}

class UntakenKeys : public DockSession
{
protected:
	// The shipped graphics device, whose window passes the keys on to the
	// layout view.
	UntakenKeys() : DockSession(WITH_OPENGL) {}

	// The key is typed and what it opened is on the screen; Escape closes it
	// and the keyboard is back where it was.
	bool opens_menu(int iKey, int iModifiers, const char* szTitle, wxWindow* pHolder)
	{
		return m_rKeys.Char(iKey, iModifiers) && pump_until([szTitle] { return menu_shown(szTitle); })
			&& m_rKeys.Char(WXK_ESCAPE) && pump_until(no_menu_shown)
			&& pump_until([pHolder] { return wxWindow::FindFocus() == pHolder; });
	}

	wxUIActionSimulator m_rKeys;
};

TEST_F(UntakenKeys, AltLettersAndF10OpenTheMenusAndArrowsLeaveTheKeyboardWhereItIs)
{
	enum HolderE
	{
		LAYOUT_AT_START,
		LAYOUT_CLICKED,
		LAYOUT_AFTER_TIMELINE_HIDDEN,
		TIMELINE_LIST,
		TIMELINE_KEY_AREA
	};
	struct CaseS
	{
		const char* m_szName;
		HolderE m_eHolder;
		int m_iToolKey;
		int32_t m_i32Tool;
	};
	const CaseS aCases[] = {
		{ "the layout view right after a start", LAYOUT_AT_START, 'R', LayoutToolRotate },
		{ "the layout view clicked", LAYOUT_CLICKED, 'S', LayoutToolScale },
		{ "the layout view once the timeline holding it was hidden", LAYOUT_AFTER_TIMELINE_HIDDEN, 'H',
			LayoutToolHand },
		{ "the timeline's list", TIMELINE_LIST, 'Z', LayoutToolZoom },
		{ "the timeline's key area", TIMELINE_KEY_AREA, 'R', LayoutToolRotate },
	};
	ASSERT_TRUE(start());
	ASSERT_TRUE(pump_until([] { return IsActiveOnScreen(frame()); }));
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		if (!timeline()->IsShown())
			site()->ShowControlBar(timeline(), true, false);
		doc()->SetTool(LayoutToolArrow);
		const PaintRect& rKeys = timeline()->GetGeometry().m_rKeys;
		switch (c.m_eHolder) {
		case LAYOUT_AT_START:
			break;
		case LAYOUT_CLICKED:
			// Grey outside the layout: nothing is picked.
			ASSERT_TRUE(click(view()->GetCanvas()->ClientToScreen(wxPoint(20, 20))));
			break;
		case LAYOUT_AFTER_TIMELINE_HIDDEN:
			ASSERT_TRUE(click_timeline_at(below_timeline_rows()));
			ASSERT_TRUE(m_rKeys.Char('T', wxMOD_CONTROL));
			ASSERT_TRUE(pump_until([] { return !timeline()->IsShown(); }));
			break;
		case TIMELINE_LIST:
			ASSERT_TRUE(click_timeline_at(below_timeline_rows()));
			break;
		case TIMELINE_KEY_AREA:
			ASSERT_TRUE(click_timeline_at(wxPoint((rKeys.left + rKeys.right) / 2, rKeys.bottom - 8)));
			break;
		}
		const bool bLayout = c.m_eHolder <= LAYOUT_AFTER_TIMELINE_HIDDEN;
		wxWindow* pHolder = bLayout ? view()->GetKeyboardWindow() : timeline()->GetClientWindow();
		ASSERT_TRUE(pump_until([pHolder] { return wxWindow::FindFocus() == pHolder; }));

		EXPECT_TRUE(opens_menu('F', wxMOD_ALT, "File", pHolder));
		EXPECT_TRUE(opens_menu('V', wxMOD_ALT, "View", pHolder));
		EXPECT_TRUE(opens_menu(WXK_F10, wxMOD_NONE, "File", pHolder));

		// The arrows move no keyboard: the tool letter typed after them acts.
		ASSERT_TRUE(m_rKeys.Char(WXK_UP));
		ASSERT_TRUE(m_rKeys.Char(WXK_DOWN));
		ASSERT_TRUE(m_rKeys.Char(c.m_iToolKey));
		EXPECT_TRUE(pump_until([&] { return doc()->GetTool() == c.m_i32Tool; }));
		EXPECT_EQ(wxWindow::FindFocus(), pHolder);

		if (bLayout) {
			// A key the view acts on acts once: a second Enter would stop
			// the playback the first one started.
			ASSERT_TRUE(m_rKeys.Char(WXK_RETURN));
			EXPECT_TRUE(pump_until([] { return view()->IsPlaying(); }));
			settle();
			EXPECT_TRUE(view()->IsPlaying());
			ASSERT_TRUE(m_rKeys.Char(WXK_RETURN));
			EXPECT_TRUE(pump_until([] { return !view()->IsPlaying(); }));
		}
	}
}
