// Moving, floating and hiding the sizing bars as windows, in a plain frame
// under the display: the mouse's events are sent to the bars directly.
#include <wx/minifram.h>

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
}

TEST_F(DockWindowTest, DraggingTheGripperDocksOnTheSideUnderThePointerOrFloats)
{
	ASSERT_TRUE(show(1000, 700));
	m_pFrame->Raise();
	const wxPoint rOrigin = m_pFrame->ClientToScreen(wxPoint(0, 0));
	auto at = [&](int x, int y) { return m_pTimeline->ScreenToClient(rOrigin + wxPoint(x, y)); };

	// Over the right side: the outline shows the vertical form there.
	send_mouse(m_pTimeline, wxEVT_LEFT_DOWN, kGripper);
	ASSERT_TRUE(m_pSite->IsDragging());
	EXPECT_TRUE(m_pTimeline->HasCapture());
	send_mouse(m_pTimeline, wxEVT_MOTION, at(995, 300));
	const DockPlaceS rPlace = m_pSite->GetTracker().GetPlace();
	EXPECT_EQ(rPlace.m_ui32Area, (uint32_t)ID_DOCKBAR_RIGHT);
	ASSERT_NE(m_pSite->GetOutline(), nullptr);
	EXPECT_TRUE(m_pSite->GetOutline()->IsShown());
	EXPECT_EQ(m_pSite->GetOutline()->GetRect(), wxRect(rOrigin + wxPoint(rPlace.m_rRect.left, rPlace.m_rRect.top),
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
