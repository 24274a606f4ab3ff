// Moving the toolbars with the real pointer, under the window manager: each
// docked toolbar shows its gripper; a press on the gripper or beside the
// buttons moves the toolbar (never the main window), a double-click floats
// it and its caption docks it back; and a toolbar the narrow window wrapped
// onto a row of its own is dragged back onto the first row; a floating
// toolbar comes back after a restart where it stood, however it came to float;
// and a floating toolbar hidden by its frame's close box or its View entry
// takes its frame off the screen and comes back from its View entry where it
// stood, after a restart too.
#include <wx/settings.h>
#include <wx/toolbar.h>

#include "DockSession.h"
#include "XDisplay.h"
#include "ui/dock/DockRowModel.h"

namespace {

wxToolBar* toolbar(int32_t i32Id)
{
	return frame()->GetToolbar(i32Id);
}

FixedDockItem* item(wxToolBar* pToolbar)
{
	return dynamic_cast<FixedDockItem*>(site()->FindItem(pToolbar));
}

// Where a top-level window stands as the display has it.
wxPoint display_place(wxWindow* pTop)
{
	WindowPlaceS rPlace;
	return WindowPlace(pTop->GetHandle(), rPlace) ? wxPoint(rPlace.m_iX, rPlace.m_iY) : wxDefaultPosition;
}

// The top of the layout view in the frame's client area.
int view_top()
{
	return view()->GetCanvas()->GetPosition().y;
}

}

class ToolbarDocking : public DockSession
{
protected:
	// A press at one point, a move in steps and a release at the other;
	// true when the move showed its outline on the way.
	bool drag(const wxPoint& rFrom, const wxPoint& rTo)
	{
		if (!m_rMouse.MouseMove(rFrom))
			return false;
		settle();
		if (!m_rMouse.MouseDown())
			return false;
		for (int i = 1; i <= 8; i++) {
			if (!m_rMouse.MouseMove(rFrom + (rTo - rFrom) * i / 8))
				return false;
			settle();
		}
		const bool bOutline = pump_until([] { return site()->IsDragging() && site()->GetOutline()->IsShown(); });
		return m_rMouse.MouseUp() && bOutline;
	}
	// The main window raised and active, at the size it was given on the
	// display too: the places of its toolbars on the screen hold.
	bool standing()
	{
		frame()->Raise();
		return pump_until([] { return IsActiveOnScreen(frame()); }) && at_its_size();
	}
	// The main window at that size on the display, laid out.
	bool resize(int iWidth, int iHeight)
	{
		frame()->SetSize(wxSize(iWidth, iHeight));
		return at_its_size() && pump_until([&] {
			const wxRect rView = view()->GetCanvas()->GetRect();
			return frame()->GetSize() == wxSize(iWidth, iHeight)
				&& rView.GetRight() == frame()->GetClientSize().GetWidth() - 1;
		});
	}
};

TEST_F(ToolbarDocking, TheGripperOrAPressBesideTheButtonsMovesTheToolbarNeverTheMainWindow)
{
	ASSERT_TRUE(start());
	wxToolBar* pTools = toolbar(ID_TOOLBAR_TOOLS);
	ASSERT_EQ(pTools->GetParent(), site()->GetAreaWindow(ID_DOCKBAR_TOP));

	// Each docked toolbar's gripper is drawn: the line's shadow side, left
	// of the toolbar, in the shadow colour the area around it lacks.
	const wxString sShadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW).GetAsString(wxC2S_HTML_SYNTAX);
	for (int32_t i32Id : { ID_TOOLBAR_STANDARD, ID_TOOLBAR_TOOLS, ID_TOOLBAR_PLAY }) {
		SCOPED_TRACE(i32Id);
		const DockRectS rLine = item(toolbar(i32Id))->GetGripperLine();
		wxWindow* pArea = toolbar(i32Id)->GetParent();
		const int iMiddle = (rLine.top + rLine.bottom) / 2;
		EXPECT_TRUE(pump_until([&] {
			return screen_pixel(pArea, rLine.right - 1, iMiddle).GetAsString(wxC2S_HTML_SYNTAX) == sShadow;
		}, 3000));
		EXPECT_NE(screen_pixel(pArea, rLine.right, iMiddle).GetAsString(wxC2S_HTML_SYNTAX), sShadow);
	}

	struct PressS
	{
		const char* m_szWhere;
		wxPoint (*m_fAt)(wxToolBar*);
	};
	const PressS kPresses[] = { { "on the gripper", gripper }, { "beside the buttons", beside_buttons } };
	for (const PressS& rPress : kPresses) {
		SCOPED_TRACE(rPress.m_szWhere);
		frame()->Raise();
		ASSERT_TRUE(pump_until([] { return IsActiveOnScreen(frame()); }));
		const wxPoint rWindow = frame()->GetScreenPosition();
		// Dropped over the middle of the view, away from every side: it floats.
		const wxRect rView = view()->GetCanvas()->GetScreenRect();
		ASSERT_TRUE(drag(rPress.m_fAt(pTools), wxPoint(rView.x + rView.width / 2, rView.y + rView.height / 2)));
		EXPECT_TRUE(pump_until([&] { return site()->GetFloatingFrame(pTools) != nullptr; }));
		EXPECT_EQ(frame()->GetScreenPosition(), rWindow);

		// Its caption's double-click docks it back where it was.
		CMiniDockFrame* pFloating = site()->GetFloatingFrame(pTools);
		ASSERT_NE(pFloating, nullptr);
		ASSERT_TRUE(pump_until([&] { return IsMappedOnScreen(pFloating); }));
		ASSERT_TRUE(double_click(caption(pFloating)));
		EXPECT_TRUE(pump_until([&] { return site()->GetFloatingFrame(pTools) == nullptr; }));
		EXPECT_EQ(pTools->GetParent(), site()->GetAreaWindow(ID_DOCKBAR_TOP));
	}

	// A double-click on the gripper floats it at its place.
	const wxPoint rWindow = frame()->GetScreenPosition();
	ASSERT_TRUE(double_click(gripper(pTools)));
	EXPECT_TRUE(pump_until([&] { return site()->GetFloatingFrame(pTools) != nullptr; }));
	EXPECT_EQ(frame()->GetScreenPosition(), rWindow);
}

TEST_F(ToolbarDocking, AToolbarWrappedOntoARowOfItsOwnIsDraggedBackOntoTheFirstRow)
{
	ASSERT_TRUE(start());
	ASSERT_TRUE(resize(1024, 768));
	const int iTop = view_top();

	// Narrow, the toolbars' row wraps; wide again, the wrapped ones keep
	// their row and the view stays lower.
	ASSERT_TRUE(resize(640, 480));
	ASSERT_TRUE(resize(1024, 768));
	ASSERT_GT(view_top(), iTop);

	// Each toolbar below the first row is dragged by its gripper to the end
	// of the first row, right of the last toolbar there.
	for (int iMoves = 0; iMoves < 3 && view_top() != iTop; iMoves++) {
		wxToolBar* pWrapped = nullptr;
		int iRowEnd = 0;
		for (int32_t i32Id : { ID_TOOLBAR_STANDARD, ID_TOOLBAR_TOOLS, ID_TOOLBAR_PLAY }) {
			const DockRectS& rRect = item(toolbar(i32Id))->m_rRect;
			if (rRect.top > 0 && !pWrapped)
				pWrapped = toolbar(i32Id);
			else if (rRect.top <= 0)
				iRowEnd = std::max(iRowEnd, rRect.right);
		}
		ASSERT_NE(pWrapped, nullptr);
		wxWindow* pArea = site()->GetAreaWindow(ID_DOCKBAR_TOP);
		const wxPoint rTo = pArea->ClientToScreen(wxPoint(iRowEnd + 12, 20));
		ASSERT_TRUE(drag(gripper(pWrapped), rTo));
		ASSERT_TRUE(pump_until([&] { return item(pWrapped)->m_rRect.top <= 0; }));
	}
	EXPECT_TRUE(pump_until([&] { return view_top() == iTop; }));
}

TEST_F(ToolbarDocking, AFloatingToolbarComesBackAfterARestartWhereItStood)
{
	enum
	{
		GRIPPER_DRAG,
		CAPTION_DRAG,
		RESTORED,
		GRIPPER_DOUBLE_CLICK
	};
	struct WayS
	{
		const char* m_szName;
		int m_iWay;
	};
	// Each cycle floats Play one way, exits and starts again on the same
	// settings.
	const WayS kWays[] = { { "gripper drag", GRIPPER_DRAG }, { "caption drag", CAPTION_DRAG },
		{ "restored and never moved", RESTORED }, { "gripper double-click", GRIPPER_DOUBLE_CLICK } };
	ASSERT_TRUE(start());
	ASSERT_TRUE(standing());
	// Tools onto the main window's left edge first.
	wxToolBar* pTools = toolbar(ID_TOOLBAR_TOOLS);
	const wxSize rClient = frame()->GetClientSize();
	ASSERT_TRUE(drag(gripper(pTools), frame()->ClientToScreen(wxPoint(3, rClient.GetHeight() / 2))));
	ASSERT_TRUE(pump_until([&] { return pTools->GetParent() == site()->GetAreaWindow(ID_DOCKBAR_LEFT); }));

	for (int iCycle = 0; iCycle < 16; iCycle++) {
		const WayS& rWay = kWays[iCycle % 4];
		SCOPED_TRACE(testing::Message() << "cycle " << iCycle << ", " << rWay.m_szName);
		ASSERT_TRUE(standing());
		wxToolBar* pPlay = toolbar(ID_TOOLBAR_PLAY);
		CMiniDockFrame* pFloating = site()->GetFloatingFrame(pPlay);
		ASSERT_EQ(pFloating == nullptr, iCycle == 0);
		ASSERT_TRUE(!pFloating || pump_until([&] { return IsMappedOnScreen(pFloating); }));
		// A free place over the view, another each cycle.
		const wxRect rView = view()->GetCanvas()->GetScreenRect();
		const wxPoint rFree(
			rView.x + rView.width / 2 - 200 + 25 * iCycle, rView.y + rView.height / 2 - 120 + 15 * iCycle);
		if (pFloating && (rWay.m_iWay == GRIPPER_DRAG || rWay.m_iWay == GRIPPER_DOUBLE_CLICK)) {
			ASSERT_TRUE(double_click(caption(pFloating)));
			ASSERT_TRUE(pump_until([&] { return site()->GetFloatingFrame(pPlay) == nullptr; }));
		}
		if (rWay.m_iWay == GRIPPER_DRAG)
			ASSERT_TRUE(drag(gripper(pPlay), rFree));
		else if (rWay.m_iWay == GRIPPER_DOUBLE_CLICK)
			ASSERT_TRUE(double_click(gripper(pPlay)));
		else if (rWay.m_iWay == CAPTION_DRAG) {
			const wxPoint rWas = display_place(pFloating);
			ASSERT_TRUE(drag(caption(pFloating), rFree));
			ASSERT_TRUE(pump_until([&] { return display_place(pFloating) != rWas; }));
		}
		ASSERT_TRUE(pump_until([&] {
			pFloating = site()->GetFloatingFrame(pPlay);
			return pFloating && IsMappedOnScreen(pFloating);
		}));
		const wxPoint rStood = display_place(pFloating);
		ASSERT_NE(rStood, wxDefaultPosition);

		close();
		ASSERT_EQ(frame(), nullptr);
		app().ExitInstance();
		ASSERT_TRUE(restart());
		ASSERT_TRUE(pump_until([&] {
			pFloating = site()->GetFloatingFrame(toolbar(ID_TOOLBAR_PLAY));
			return pFloating && IsMappedOnScreen(pFloating);
		}));
		const wxPoint rBack = display_place(pFloating);
		EXPECT_EQ(rBack, rStood) << "back at " << rBack.x << ", " << rBack.y << "; stood at " << rStood.x << ", "
								 << rStood.y;
	}
}

TEST_F(ToolbarDocking, AHiddenToolbarComesBackFromItsViewEntryWhereItStood)
{
	enum
	{
		CLOSE_BOX,
		VIEW_ENTRY
	};
	struct CaseS
	{
		const char* m_szName;
		int32_t m_i32Bar;
		int m_iViewEntry;
		int m_iWay;
	};
	const CaseS kCases[] = {
		{ "Standard, by its close box", ID_TOOLBAR_STANDARD, ID_VIEW_TOOLBAR, CLOSE_BOX },
		{ "Tools, by its close box", ID_TOOLBAR_TOOLS, ID_VIEW_TOOLS_TOOLBAR, CLOSE_BOX },
		{ "Play, by its View entry", ID_TOOLBAR_PLAY, ID_VIEW_PLAY_TOOLBAR, VIEW_ENTRY },
	};
	// Hidden, the bar keeps its frame, off the screen, and its entry has no
	// tick; shown, the frame is on it where the bar stood, and the entry
	// has the tick.
	auto ticked = [](const CaseS& c) {
		frame()->DoMenuUpdates();
		return frame()->GetMenuBar()->IsChecked(c.m_iViewEntry);
	};
	auto hide = [&, this](const CaseS& c) {
		wxToolBar* pBar = toolbar(c.m_i32Bar);
		if (c.m_iWay == VIEW_ENTRY)
			command(c.m_iViewEntry);
		else if (!click(close_box(site()->GetFloatingFrame(pBar))))
			return false;
		return pump_until([&] {
			CMiniDockFrame* pFloating = site()->GetFloatingFrame(pBar);
			return pFloating && !pBar->IsShown() && !IsMappedOnScreen(pFloating);
		}) && !ticked(c);
	};
	auto back_at = [&, this](const CaseS& c, const wxPoint& rStood) {
		wxToolBar* pBar = toolbar(c.m_i32Bar);
		CMiniDockFrame* pFloating = nullptr;
		return pump_until([&] {
			pFloating = site()->GetFloatingFrame(pBar);
			return pFloating && pBar->IsShown() && IsMappedOnScreen(pFloating);
		}) && pump_until([&] { return display_place(pFloating) == rStood; }) && ticked(c);
	};

	// Docked, a toolbar hidden leaves its place empty: the one right of it
	// stays, and it comes back there.
	ASSERT_TRUE(start());
	const DockRectS rStandard = item(toolbar(ID_TOOLBAR_STANDARD))->m_rRect;
	const DockRectS rTools = item(toolbar(ID_TOOLBAR_TOOLS))->m_rRect;
	command(ID_VIEW_TOOLBAR);
	EXPECT_FALSE(toolbar(ID_TOOLBAR_STANDARD)->IsShown());
	EXPECT_EQ(item(toolbar(ID_TOOLBAR_TOOLS))->m_rRect, rTools);
	command(ID_VIEW_TOOLBAR);
	EXPECT_TRUE(toolbar(ID_TOOLBAR_STANDARD)->IsShown());
	EXPECT_EQ(item(toolbar(ID_TOOLBAR_STANDARD))->m_rRect, rStandard);
	EXPECT_EQ(item(toolbar(ID_TOOLBAR_TOOLS))->m_rRect, rTools);

	// Floating, each floated by its gripper's double-click, then hidden.
	std::vector<wxPoint> rStood;
	for (const CaseS& c : kCases) {
		SCOPED_TRACE(c.m_szName);
		ASSERT_TRUE(standing());
		wxToolBar* pBar = toolbar(c.m_i32Bar);
		ASSERT_TRUE(double_click(gripper(pBar)));
		CMiniDockFrame* pFloating = nullptr;
		ASSERT_TRUE(pump_until([&] {
			pFloating = site()->GetFloatingFrame(pBar);
			return pFloating && IsMappedOnScreen(pFloating);
		}));
		rStood.push_back(display_place(pFloating));
		ASSERT_TRUE(hide(c));
	}

	// Saved hidden and started again, each comes back from its View entry,
	// goes the same way again and comes back again.
	close();
	ASSERT_EQ(frame(), nullptr);
	app().ExitInstance();
	ASSERT_TRUE(restart());
	for (size_t i = 0; i < std::size(kCases); i++) {
		const CaseS& c = kCases[i];
		SCOPED_TRACE(c.m_szName);
		wxToolBar* pBar = toolbar(c.m_i32Bar);
		ASSERT_NE(site()->GetFloatingFrame(pBar), nullptr);
		EXPECT_FALSE(pBar->IsShown());
		EXPECT_FALSE(IsMappedOnScreen(site()->GetFloatingFrame(pBar)));
		command(c.m_iViewEntry);
		ASSERT_TRUE(back_at(c, rStood[i]));
		ASSERT_TRUE(hide(c));
		command(c.m_iViewEntry);
		EXPECT_TRUE(back_at(c, rStood[i]));
	}
}
