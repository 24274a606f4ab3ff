// Floating docking bars and docking them back with the real pointer,
// under the window manager: a floating bar's frame stays above the main
// window, its caption docks it again, and a bar saved floating comes back
// on the screen above the main window.
#include <wx/display.h>

#include "DockSession.h"
#include "ui/dock/CMiniDockFrame.h"
#include "ui/dock/CSizingControlBar.h"

namespace {

struct BarCaseS
{
	const char* m_szName;
	int32_t m_i32Id;
	uint32_t m_ui32Area;
};

// The two bars and the sides they are docked on by default.
const BarCaseS kBars[] = {
	{ "timeline", ID_TIMELINE_BAR, ID_DOCKBAR_BOTTOM },
	{ "file inspector", ID_FILE_INSPECTOR_BAR, ID_DOCKBAR_LEFT },
};

CSizingControlBarG* bar(const BarCaseS& rCase)
{
	return frame()->GetDockingBar(rCase.m_i32Id);
}

CMiniDockFrame* floating(const BarCaseS& rCase)
{
	return site()->GetFloatingFrame(bar(rCase));
}

bool on_screen(wxWindow* pTopLevel)
{
	const wxRect rFrame = pTopLevel->GetScreenRect();
	const int iDisplay = wxDisplay::GetFromWindow(pTopLevel);
	return iDisplay != wxNOT_FOUND && wxDisplay((unsigned)iDisplay).GetClientArea().Contains(rFrame);
}

}

class DockFloating : public DockSession
{
protected:
	// A click on the main window's view, away from where the bars float:
	// the window manager makes the main window the active one.
	bool click_main_window()
	{
		wxWindow* pCanvas = view()->GetCanvas();
		const wxPoint rAt = pCanvas->ClientToScreen(wxPoint(pCanvas->GetClientSize().GetWidth() - 30, 30));
		if (!m_rMouse.MouseMove(rAt))
			return false;
		settle();
		return m_rMouse.MouseClick() && pump_until([] { return IsActiveOnScreen(frame()); });
	}
	// The bar floated as its gripper's double-click does, its frame shown.
	bool float_by_gripper(const BarCaseS& rCase)
	{
		frame()->Raise();
		if (!pump_until([] { return IsActiveOnScreen(frame()); }))
			return false;
		site()->FloatControlBar(bar(rCase), frame()->GetScreenPosition() + wxPoint(300, 200));
		return pump_until([&] { return floating(rCase) && IsMappedOnScreen(floating(rCase)); });
	}
	bool above_main_window(wxWindow* pFloating)
	{
		// The window manager restacks once it has handled the click.
		return pump_until([&] { return IsStackedAbove(pFloating->GetHandle(), frame()->GetHandle()); }, 3000);
	}
};

TEST_F(DockFloating, AFloatedBarStaysAboveTheMainWindowAndItsCaptionDocksItBack)
{
	ASSERT_TRUE(start());
	for (const BarCaseS& rCase : kBars) {
		SCOPED_TRACE(rCase.m_szName);
		ASSERT_EQ(bar(rCase)->GetParent(), site()->GetAreaWindow(rCase.m_ui32Area));
		ASSERT_TRUE(float_by_gripper(rCase));
		CMiniDockFrame* pFloating = floating(rCase);
		EXPECT_EQ(bar(rCase)->GetParent(), pFloating);

		ASSERT_TRUE(click_main_window());
		EXPECT_TRUE(above_main_window(pFloating));

		ASSERT_TRUE(double_click(caption(pFloating)));
		EXPECT_TRUE(pump_until([&] { return floating(rCase) == nullptr; }));
		EXPECT_EQ(bar(rCase)->GetParent(), site()->GetAreaWindow(rCase.m_ui32Area));
		EXPECT_TRUE(bar(rCase)->IsShown());
	}
}

TEST_F(DockFloating, DraggingTheCaptionOverASideDocksTheBarThere)
{
	ASSERT_TRUE(start());
	const BarCaseS& rTimeline = kBars[0];
	ASSERT_TRUE(float_by_gripper(rTimeline));
	// Over the main window's right side, the pointer a little inside it.
	const wxRect rClient(frame()->ClientToScreen(wxPoint(0, 0)), frame()->GetClientSize());
	const wxPoint rTo(rClient.GetRight() - 3, rClient.y + rClient.height / 2);
	const wxPoint rFrom = caption(floating(rTimeline));
	ASSERT_TRUE(m_rMouse.MouseMove(rFrom));
	settle();
	ASSERT_TRUE(m_rMouse.MouseDown());
	for (int i = 1; i <= 8; i++) {
		ASSERT_TRUE(m_rMouse.MouseMove(rFrom + (rTo - rFrom) * i / 8));
		settle();
	}
	EXPECT_TRUE(pump_until([] { return site()->IsDragging() && site()->GetOutline()->IsShown(); }));
	EXPECT_EQ(site()->GetTracker().GetPlace().m_ui32Area, (uint32_t)ID_DOCKBAR_RIGHT);
	ASSERT_TRUE(m_rMouse.MouseUp());
	EXPECT_TRUE(pump_until([&] { return floating(rTimeline) == nullptr; }));
	EXPECT_EQ(bar(rTimeline)->GetParent(), site()->GetAreaWindow(ID_DOCKBAR_RIGHT));
}

TEST_F(DockFloating, ABarSavedFloatingPartlyOffTheScreenComesBackOnItAboveTheMainWindow)
{
	ASSERT_TRUE(start());
	const wxRect rScreen = wxDisplay(0u).GetClientArea();
	for (const BarCaseS& rCase : kBars) {
		SCOPED_TRACE(rCase.m_szName);
		ASSERT_TRUE(float_by_gripper(rCase));
		// Moved half off the screen's bottom-right corner.
		const wxSize rSize = floating(rCase)->GetSize();
		floating(rCase)->Move(rScreen.GetRight() - rSize.GetWidth() / 2, rScreen.GetBottom() - rSize.GetHeight() / 2);
		ASSERT_TRUE(pump_until([&] { return !on_screen(floating(rCase)); }));
	}
	close();
	ASSERT_EQ(frame(), nullptr);
	app().ExitInstance();

	ASSERT_TRUE(restart());
	for (const BarCaseS& rCase : kBars) {
		SCOPED_TRACE(rCase.m_szName);
		CMiniDockFrame* pFloating = floating(rCase);
		ASSERT_NE(pFloating, nullptr);
		EXPECT_EQ(bar(rCase)->GetParent(), pFloating);
		EXPECT_TRUE(pump_until([&] { return IsMappedOnScreen(pFloating) && on_screen(pFloating); }))
			<< pFloating->GetScreenRect().GetRight() << ", " << pFloating->GetScreenRect().GetBottom();
		EXPECT_TRUE(above_main_window(pFloating));
	}
	ASSERT_TRUE(click_main_window());
	for (const BarCaseS& rCase : kBars) {
		SCOPED_TRACE(rCase.m_szName);
		EXPECT_TRUE(above_main_window(floating(rCase)));
	}
}
