// Moving, floating and hiding the sizing bars as windows, in a plain frame
// under the display: the mouse's events are sent to the bars directly.
#include <cstring>
#include <fstream>

#include <wx/minifram.h>
#include <wx/settings.h>

#include "DockWindowSupport.h"
#include "ui/dock/CMiniDockFrame.h"

namespace {

// A mouse event at a point of the window, as the window gets it.
void send_mouse(wxWindow* pWindow, wxEventType eType, const wxPoint& rAt)
{
	wxMouseEvent rEvent(eType);
	rEvent.SetPosition(rAt);
	rEvent.SetEventObject(pWindow);
	rEvent.m_leftDown = eType == wxEVT_LEFT_DOWN || eType == wxEVT_LEFT_DCLICK || eType == wxEVT_MOTION;
	pWindow->ProcessWindowEvent(rEvent);
}

// The pixels of the image in the rectangle that are (or are not) the colour.
int count_pixels(const wxImage& rImage, const wxRect& rIn, const wxColour& rColour, bool bEqual)
{
	int iCount = 0;
	for (int y = rIn.GetTop(); y <= rIn.GetBottom(); y++) {
		for (int x = rIn.GetLeft(); x <= rIn.GetRight(); x++) {
			const bool bIs = rImage.GetRed(x, y) == rColour.Red() && rImage.GetGreen(x, y) == rColour.Green()
				&& rImage.GetBlue(x, y) == rColour.Blue();
			iCount += bIs == bEqual;
		}
	}
	return iCount;
}

// On the timeline's gripper band, docked at the bottom.
const wxPoint kGripper(10, 100);
// On its close button.
const wxPoint kCloseButton(9, 10);

}

TEST_F(DockWindowTest, ADoubleClickFloatsTheBarAndAnotherDocksItBackInItsRow)
{
	ASSERT_TRUE(show(1000, 700));
	wxWindow* pBottom = m_pSite->GetAreaWindow(ID_DOCKBAR_BOTTOM);
	ASSERT_EQ(m_pTimeline->GetParent(), pBottom);

	send_mouse(m_pTimeline, wxEVT_LEFT_DOWN, kGripper);
	send_mouse(m_pTimeline, wxEVT_LEFT_UP, kGripper);
	send_mouse(m_pTimeline, wxEVT_LEFT_DOWN, kGripper);
	send_mouse(m_pTimeline, wxEVT_LEFT_DCLICK, kGripper);
	send_mouse(m_pTimeline, wxEVT_LEFT_UP, kGripper);
	CMiniDockFrame* pFrame = m_pSite->GetFloatingFrame(m_pTimeline);
	ASSERT_NE(pFrame, nullptr);
	EXPECT_EQ(m_pTimeline->GetParent(), pFrame);
	EXPECT_FALSE(m_pTimeline->HasCapture());
	EXPECT_TRUE(m_pTimeline->GetModel().IsFloating());
	EXPECT_EQ(m_pTimeline->GetModel().GetDockBarId(), (uint32_t)ID_DOCKBAR_FLOAT);
	EXPECT_EQ(pFrame->GetId(), ID_DOCKBAR_FLOAT);
	EXPECT_TRUE(pFrame->HasFlag(wxFRAME_TOOL_WINDOW) && pFrame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
	EXPECT_EQ(pFrame->GetTitle(), "Timeline");
	// No gripper, close button or edges while floating; the frame sizes it.
	EXPECT_FALSE(m_pTimeline->ShowsGripper());
	EXPECT_EQ(m_pTimeline->GetClientWindow()->GetPosition(), wxPoint(3, 5));
	const wxPoint rAt = m_pTimeline->GetScreenPosition();
	EXPECT_EQ(m_pTimeline->NcHitTest(DockPointS { rAt.x + 1, rAt.y + 1 }), (uint32_t)DOCK_HT_CLIENT);
	// The bottom row is the inspector's alone now; the timeline's place stays.
	EXPECT_FALSE(pBottom->IsShown());

	// Its caption follows its title.
	m_pTimeline->SetLabel("Time");
	EXPECT_EQ(pFrame->GetTitle(), "Time");

	send_mouse(m_pTimeline, wxEVT_LEFT_DCLICK, wxPoint(50, 50));
	EXPECT_EQ(m_pTimeline->GetParent(), pBottom);
	EXPECT_EQ(m_pSite->GetFloatingFrame(m_pTimeline), nullptr);
	m_pSite->RecalcLayout();
	EXPECT_EQ(m_pTimeline->GetRect(), wxRect(-2, -2, 1004, 300));
	EXPECT_EQ(to_wx(m_pSite->GetModel().GetArea(ID_DOCKBAR_BOTTOM)->m_rWindowRect), wxRect(0, 404, 1000, 296));
}

TEST_F(DockWindowTest, AFloatingFramesSizeIsTheBarsFloatingSizeAtLeastItsMinimum)
{
	ASSERT_TRUE(show(1000, 700));
	m_pSite->FloatControlBar(m_pTimeline, m_pFrame->GetScreenPosition() + wxPoint(300, 200));
	CMiniDockFrame* pFrame = m_pSite->GetFloatingFrame(m_pTimeline);
	ASSERT_NE(pFrame, nullptr);
	// Made at the floating size given at creation.
	EXPECT_EQ(pFrame->GetClientSize(), wxSize(600, 300));
	pFrame->SetClientSize(400, 250);
	EXPECT_TRUE(pump_until([&] { return m_pTimeline->GetModel().m_rFloat == (DockSizeS { 400, 250 }); }));
	EXPECT_EQ(m_pTimeline->GetSize(), wxSize(400, 250));
	pFrame->SetClientSize(10, 10);
	EXPECT_TRUE(pump_until([&] { return m_pTimeline->GetModel().m_rFloat == (DockSizeS { 37, 32 }); }))
		<< m_pTimeline->GetModel().m_rFloat.cx << " x " << m_pTimeline->GetModel().m_rFloat.cy;
	// A bar ignores close requests.
	EXPECT_FALSE(m_pTimeline->Close());
	EXPECT_TRUE(m_pTimeline->IsShown());
}

TEST_F(DockWindowTest, TheCloseBoxAndTheCloseButtonHideTheBarWhichStaysAlive)
{
	ASSERT_TRUE(show(1000, 700));
	// A release off the close button does nothing.
	send_mouse(m_pTimeline, wxEVT_LEFT_DOWN, kCloseButton);
	EXPECT_TRUE(m_pTimeline->GetModel().m_rCloseButton.m_bPushed);
	send_mouse(m_pTimeline, wxEVT_LEFT_UP, wxPoint(100, 100));
	EXPECT_TRUE(m_pTimeline->IsShown());
	EXPECT_TRUE(m_pSite->IsBarShown(m_pTimeline));

	send_mouse(m_pTimeline, wxEVT_LEFT_DOWN, kCloseButton);
	send_mouse(m_pTimeline, wxEVT_LEFT_UP, kCloseButton);
	EXPECT_FALSE(m_pTimeline->IsShown());
	EXPECT_FALSE(m_pSite->IsBarShown(m_pTimeline));
	// Its place in the row stays; the view takes the room.
	EXPECT_EQ(m_pTimeline->GetParent(), m_pSite->GetAreaWindow(ID_DOCKBAR_BOTTOM));
	EXPECT_EQ(m_pSite->GetModel().GetArea(ID_DOCKBAR_BOTTOM)->Find(&m_pTimeline->GetModel()), 1);
	EXPECT_EQ(m_pView->GetSize().GetHeight(), 700 - m_pView->GetPosition().y);

	m_pSite->ShowControlBar(m_pTimeline, true, false);
	EXPECT_TRUE(m_pTimeline->IsShown());
	EXPECT_EQ(m_pTimeline->GetRect(), wxRect(-2, -2, 1004, 300));

	// Floating: the frame's close box hides the bar and the frame, and
	// showing the bar shows both.
	ASSERT_TRUE(m_pSite->ToggleDocking(m_pTimeline));
	CMiniDockFrame* pFrame = m_pSite->GetFloatingFrame(m_pTimeline);
	ASSERT_NE(pFrame, nullptr);
	EXPECT_FALSE(pFrame->Close());
	EXPECT_FALSE(m_pSite->IsBarShown(m_pTimeline));
	EXPECT_FALSE(pFrame->IsShown());
	EXPECT_EQ(m_pSite->GetFloatingFrame(m_pTimeline), pFrame);
	m_pSite->ShowControlBar(m_pTimeline, true, false);
	EXPECT_TRUE(pFrame->IsShown());
	EXPECT_TRUE(m_pTimeline->IsShown());
	// A click soon after another comes as a double-click, with no press of
	// its own: on the close box it closes too.
	const wxRect rBox = pFrame->GetCloseBox();
	const wxPoint rInBox(rBox.x + rBox.width / 2, rBox.y + rBox.height / 2);
	send_mouse(pFrame->GetCaption(), wxEVT_LEFT_DCLICK, rInBox);
	send_mouse(pFrame->GetCaption(), wxEVT_LEFT_UP, rInBox);
	EXPECT_FALSE(m_pSite->IsBarShown(m_pTimeline));
	EXPECT_FALSE(pFrame->IsShown());
	EXPECT_EQ(m_pSite->GetFloatingFrame(m_pTimeline), pFrame);
}

TEST_F(DockWindowTest, DraggingTheGripperDocksOnTheSideUnderThePointerOrFloats)
{
	ASSERT_TRUE(show(1000, 700));
	m_pFrame->Raise();
	// Read where the frame is at each step: a window manager may still move
	// it once it has framed it.
	auto origin = [&] { return m_pFrame->ClientToScreen(wxPoint(0, 0)); };
	auto at = [&](int x, int y) { return m_pTimeline->ScreenToClient(origin() + wxPoint(x, y)); };

	// Over the right side: the outline shows the vertical form there.
	send_mouse(m_pTimeline, wxEVT_LEFT_DOWN, kGripper);
	ASSERT_TRUE(m_pSite->IsDragging());
	EXPECT_TRUE(m_pTimeline->HasCapture());
	send_mouse(m_pTimeline, wxEVT_MOTION, at(995, 300));
	const DockPlaceS rPlace = m_pSite->GetTracker().GetPlace();
	EXPECT_EQ(rPlace.m_ui32Area, (uint32_t)ID_DOCKBAR_RIGHT);
	ASSERT_NE(m_pSite->GetOutline(), nullptr);
	EXPECT_TRUE(m_pSite->GetOutline()->IsShown());
	EXPECT_EQ(m_pSite->GetOutline()->GetRect(), wxRect(origin() + wxPoint(rPlace.m_rRect.left, rPlace.m_rRect.top),
													 wxSize(rPlace.m_rRect.Width(), rPlace.m_rRect.Height())));
	send_mouse(m_pTimeline, wxEVT_LEFT_UP, at(995, 300));
	EXPECT_FALSE(m_pSite->IsDragging());
	EXPECT_FALSE(m_pTimeline->HasCapture());
	EXPECT_FALSE(m_pSite->GetOutline()->IsShown());
	EXPECT_EQ(m_pTimeline->GetParent(), m_pSite->GetAreaWindow(ID_DOCKBAR_RIGHT));
	m_pSite->RecalcLayout();
	EXPECT_EQ(m_pTimeline->GetSize().GetWidth(), 600);
	EXPECT_EQ(m_pView->GetRect().GetRight(), 1000 - 596 - 1);

	// A right press gives the move up; Esc does too.
	const wxPoint rGrip(100, 10);
	send_mouse(m_pTimeline, wxEVT_LEFT_DOWN, rGrip);
	send_mouse(m_pTimeline, wxEVT_MOTION, at(500, 300));
	send_mouse(m_pTimeline, wxEVT_RIGHT_DOWN, at(500, 300));
	EXPECT_FALSE(m_pSite->IsDragging());
	EXPECT_FALSE(m_pSite->GetOutline()->IsShown());
	EXPECT_EQ(m_pTimeline->GetParent(), m_pSite->GetAreaWindow(ID_DOCKBAR_RIGHT));

	// Over the view (246 to 404) it floats where the outline showed.
	send_mouse(m_pTimeline, wxEVT_LEFT_DOWN, rGrip);
	send_mouse(m_pTimeline, wxEVT_MOTION, at(320, 300));
	EXPECT_TRUE(m_pSite->GetTracker().GetPlace().IsFloating());
	const wxRect rOutline = m_pSite->GetOutline()->GetRect();
	send_mouse(m_pTimeline, wxEVT_LEFT_UP, at(320, 300));
	CMiniDockFrame* pFrame = m_pSite->GetFloatingFrame(m_pTimeline);
	ASSERT_NE(pFrame, nullptr);
	EXPECT_EQ(pFrame->GetPosition(), rOutline.GetPosition());
	EXPECT_EQ(pFrame->GetClientSize(), rOutline.GetSize());
}

TEST_F(BarSizesTest, ASavedLayoutIsTakenOnlyWhenEveryBarItNamesExists)
{
	// The timeline docked right, the bottom empty, 280 wide.
	const std::string sValid = "[BarStates]\nCount=3\n"
							   "[BarStates/Bar0]\nId=59421\nFloating=0\nVisible=1\nX=0\nY=0\nBars=61204 0\n"
							   "[BarStates/Bar1]\nId=59422\nFloating=0\nVisible=1\nX=0\nY=0\n"
							   "[BarStates/Bar2]\nId=61204\nFloating=0\nVisible=1\nX=0\nY=0\n"
							   "[BarStates-SCBar-61204]\nsizeVertCX=280\n";
	auto with = [&](const char* szFrom, const char* szTo) {
		std::string s = sValid;
		s.replace(s.find(szFrom), strlen(szFrom), szTo);
		return s;
	};
	const struct
	{
		const char* m_szName;
		std::string m_sConfig;
		bool m_bTaken;
	} aCases[] = {
		{ "valid", sValid, true },
		// A floating record needs no bar of its own.
		{ "floating record", with("Count=3", "Count=4") + "[BarStates/Bar3]\nId=61300\nFloating=1\nVisible=1\nX=0\nY=0\n",
			true },
		{ "unknown id in a list", with("Bars=61204 0", "Bars=61204 0 61300 0"), false },
		{ "unknown hidden id in a list", with("Bars=61204 0", "Bars=61204 0 126836 0"), false },
		{ "docked record naming no bar", with("Count=3", "Count=4") + "[BarStates/Bar3]\nId=61300\nFloating=0\nVisible=1\nX=0\nY=0\n",
			false },
		{ "damaged record", with("X=0\nY=0\nBars", "X=left\nY=0\nBars"), false },
	};
	ASSERT_TRUE(show(1000, 700));
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_szName);
		ASSERT_TRUE(m_pSite->DockControlBar(m_pTimeline, ID_DOCKBAR_BOTTOM));
		m_pTimeline->GetModel().m_rVert = DockSizeS { 600, 300 };
		{
			std::ofstream rFile(m_rDir.file("config.ini"));
			rFile << rCase.m_sConfig;
		}
		delete wxConfigBase::Set(nullptr);
		m_pConfig = new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("config.ini"), wxEmptyString,
			wxCONFIG_USE_LOCAL_FILE);
		wxConfigBase::Set(m_pConfig);

		EXPECT_EQ(RestoreSavedDocking(*m_pSite, m_rBars, "BarStates"), rCase.m_bTaken);
		m_pSite->RecalcLayout();
		// Ignored, the default layout stays, sizes and all.
		const uint32_t ui32Area = rCase.m_bTaken ? ID_DOCKBAR_RIGHT : ID_DOCKBAR_BOTTOM;
		EXPECT_EQ(m_pTimeline->GetParent(), m_pSite->GetAreaWindow(ui32Area));
		EXPECT_EQ(m_pTimeline->GetModel().m_rVert.cx, rCase.m_bTaken ? 280 : 600);
		EXPECT_EQ(m_pInspector->GetParent(), m_pSite->GetAreaWindow(ID_DOCKBAR_LEFT));
	}
}

TEST_F(DockWindowTest, AToolbarDockedLeftOrRightLaysOutVertically)
{
	ASSERT_TRUE(show(1000, 700));
	wxToolBar* pTools = static_cast<wxToolBar*>(m_rBars.m_pToolsToolbar);
	ASSERT_TRUE(m_pSite->DockControlBar(pTools, ID_DOCKBAR_LEFT));
	m_pSite->RecalcLayout();
	EXPECT_EQ(pTools->GetParent(), m_pSite->GetAreaWindow(ID_DOCKBAR_LEFT));
	EXPECT_TRUE(pTools->HasFlag(wxTB_VERTICAL));
	EXPECT_GT(pTools->GetSize().GetHeight(), pTools->GetSize().GetWidth());

	// Floating it lays out in a row, and docked back it stands again.
	ASSERT_TRUE(m_pSite->ToggleDocking(pTools));
	ASSERT_NE(m_pSite->GetFloatingFrame(pTools), nullptr);
	EXPECT_FALSE(pTools->HasFlag(wxTB_VERTICAL));
	ASSERT_TRUE(m_pSite->ToggleDocking(pTools));
	EXPECT_EQ(pTools->GetParent(), m_pSite->GetAreaWindow(ID_DOCKBAR_LEFT));
	EXPECT_TRUE(pTools->HasFlag(wxTB_VERTICAL));
	ASSERT_TRUE(m_pSite->DockControlBar(pTools, ID_DOCKBAR_TOP));
	EXPECT_FALSE(pTools->HasFlag(wxTB_VERTICAL));
}

TEST_F(DockWindowTest, AFloatingToolbarsFrameShowsOnTheScreenWithItsNameAsTitle)
{
	ASSERT_TRUE(show(1000, 700));
	wxWindow* pTools = m_rBars.m_pToolsToolbar;
	pTools->SetName("Tools");
	ASSERT_TRUE(m_pSite->ToggleDocking(pTools));
	CMiniDockFrame* pFrame = m_pSite->GetFloatingFrame(pTools);
	ASSERT_NE(pFrame, nullptr);
	EXPECT_EQ(pFrame->GetTitle(), "Tools");
	ASSERT_TRUE(pump_until([&] { return IsMappedOnScreen(pFrame); }));

	// Read once the frame is above the main window and painted: the caption
	// in its colour, the toolbar in its own. The places are taken with each
	// reading, as the window manager may still move the frame.
	wxWindow* pCaption = pFrame->GetCaption();
	const wxColour rCaptionColour = wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION);
	const wxColour rBlack(0, 0, 0);
	wxRect rCaption, rBar;
	wxImage rShot;
	const bool bPainted = pump_until([&] {
		pFrame->Raise();
		pFrame->Update();
		rCaption = wxRect(pCaption->GetScreenPosition(), pCaption->GetClientSize());
		rBar = pTools->GetScreenRect();
		rShot = ReadScreen(wxRect(rCaption.GetTopLeft(), wxSize(rCaption.width, rBar.GetBottom() + 1 - rCaption.y)));
		return rShot.IsOk()
			&& count_pixels(rShot, wxRect(0, 0, rCaption.width, 3), rCaptionColour, true) == 3 * rCaption.width;
	});
	ASSERT_TRUE(bPainted) << "the caption is not on the screen";
	// The title's letters stand on the caption, left of the close box.
	EXPECT_GT(count_pixels(rShot, wxRect(4, 3, 30, rCaption.height - 6), rCaptionColour, false), 10);
	// Its buttons are black here: the toolbar around them is not.
	const wxRect rInBar(rBar.GetTopLeft() - rCaption.GetTopLeft(), rBar.GetSize());
	EXPECT_GT(count_pixels(rShot, rInBar, rBlack, false), rInBar.width * rInBar.height / 2);
}

TEST_F(DockWindowTest, AFloatingFrameShownAgainStandsWhereItsBarFloated)
{
	ASSERT_TRUE(show(1000, 700));
	wxWindow* pTools = m_rBars.m_pToolsToolbar;
	m_pSite->FloatControlBar(pTools, m_pFrame->GetScreenPosition() + wxPoint(300, 200));
	CMiniDockFrame* pFrame = m_pSite->GetFloatingFrame(pTools);
	ASSERT_NE(pFrame, nullptr);
	ASSERT_TRUE(pump_until([&] { return IsMappedOnScreen(pFrame) && pFrame->IsPlacedOnScreen(); }));
	settle();
	const wxPoint rStood = pFrame->GetPosition();

	m_pSite->ShowControlBar(pTools, false, false);
	ASSERT_TRUE(pump_until([&] { return !IsMappedOnScreen(pFrame) && !pFrame->IsPlacedOnScreen(); }));
	// Off the screen the frame is told of a place it passes through, as the
	// window manager reports one while it takes a frame in: the frame keeps
	// it, the site does not.
	pFrame->Move(0, 0);
	settle();
	m_pSite->ShowControlBar(pTools, true, false);
	EXPECT_TRUE(pump_until([&] { return IsMappedOnScreen(pFrame) && pFrame->GetPosition() == rStood; }))
		<< pFrame->GetPosition().x << ", " << pFrame->GetPosition().y << "; stood at " << rStood.x << ", " << rStood.y;
}
