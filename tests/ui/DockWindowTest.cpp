// The dock site and the sizing bars as windows, in a plain frame under the
// display: the default layout, edge drags by the mouse, the ends of a drag,
// a bar shown again, the gripper's painting and the stored sizes.
#include <fstream>
#include <sstream>

#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "DockWindowSupport.h"
#include "common/TempDir.h"

namespace {

// The area window's rectangle as GetRect gives it, relative to its parent, so each test can
// compare it with the frame's client layout.
wxRect area_rect(CDockSite& rSite, uint32_t ui32Area)
{
	return rSite.GetAreaWindow(ui32Area)->GetRect();
}

}

TEST_F(DockWindowTest, TheDefaultLayoutsRectangles)
{
	// A 1000 x 700 client area. show also waits until the view reaches the right edge, so every
	// rectangle below is final.
	ASSERT_TRUE(show(1000, 700));
	const wxSize rStandard = m_rBars.m_pStandardToolbar->GetBestSize();
	const wxSize rTools = m_rBars.m_pToolsToolbar->GetBestSize();
	// The toolbars' row: each toolbar sits 2 inside its place, after its
	// 7-pixel gripper band, and places overlap by 2 from −2; the area hides
	// the 2 pixels they reach past it.
	const int iTop = std::max({ rStandard.GetHeight(), rTools.GetHeight(),
		m_rBars.m_pPlayToolbar->GetBestSize().GetHeight() });
	// The top area spans the whole width, and its height is the tallest toolbar's.
	EXPECT_EQ(area_rect(*m_pSite, ID_DOCKBAR_TOP), wxRect(0, 0, 1000, iTop));
	EXPECT_EQ(m_rBars.m_pStandardToolbar->GetParent(), m_pSite->GetAreaWindow(ID_DOCKBAR_TOP));
	const int iBand = FixedDockItem::GRIPPER_BAND;
	// For example, with the 7-pixel band and a standard toolbar 300 wide, the tools toolbar starts
	// at 300 + 2 + 14 = 316. The play toolbar starts at 300 + toolsWidth + 4 + 21.
	EXPECT_EQ(m_rBars.m_pStandardToolbar->GetRect(), wxRect(wxPoint(iBand, 0), rStandard));
	EXPECT_EQ(m_rBars.m_pToolsToolbar->GetPosition(), wxPoint(rStandard.GetWidth() + 2 + 2 * iBand, 0));
	EXPECT_EQ(m_rBars.m_pPlayToolbar->GetPosition(),
		wxPoint(rStandard.GetWidth() + rTools.GetWidth() + 4 + 3 * iBand, 0));

	// The timeline (600 x 300) takes the bottom row's whole length, the
	// inspector (250 x 350) the left area's height between the others.
	const int iMiddle = 700 - 296 - iTop;
	// The bottom area starts at 404, which is 700 - 296. The timeline, placed at (-2, -2), is 1004
	// wide, 1000 + 4, and 300 high; the area cuts it to 296 high.
	EXPECT_EQ(area_rect(*m_pSite, ID_DOCKBAR_BOTTOM), wxRect(0, 404, 1000, 296));
	EXPECT_EQ(m_pTimeline->GetParent(), m_pSite->GetAreaWindow(ID_DOCKBAR_BOTTOM));
	EXPECT_EQ(m_pTimeline->GetRect(), wxRect(-2, -2, 1004, 300));
	// In the same way, the area is 250 - 4 = 246 wide, and iMiddle fills the height between the
	// toolbar row and the bottom row.
	EXPECT_EQ(area_rect(*m_pSite, ID_DOCKBAR_LEFT), wxRect(0, iTop, 246, iMiddle));
	EXPECT_EQ(m_pInspector->GetRect(), wxRect(-2, -2, 250, iMiddle));
	// The view takes what is left: 1000 - 246 = 754 wide, starting at 246.
	EXPECT_EQ(m_pView->GetRect(), wxRect(246, iTop, 754, iMiddle));
	// No default bar docks on the right, so its area stays hidden.
	EXPECT_FALSE(m_pSite->GetAreaWindow(ID_DOCKBAR_RIGHT)->IsShown());

	// The client windows inside the border and the gripper, the close
	// buttons left of the timeline's gripper and right of the inspector's.
	EXPECT_EQ(m_pTimeline->GetClientWindow()->GetRect(), wxRect(17, 5, 982, 290));
	// The timeline's gripper is on the left: x 17, width 1004 - 17 - 5 = 982, height 300 - 10 =
	// 290. The inspector's gripper is on top: y 17, width 250 - 10 = 240, height iMiddle - 17 - 5.
	EXPECT_EQ(m_pInspector->GetClientWindow()->GetRect(), wxRect(5, 17, 240, iMiddle - 22));
	EXPECT_EQ(m_pTimeline->GetModel().m_rCloseButton.m_rPos.x, 4);
	EXPECT_EQ(m_pTimeline->GetModel().m_rCloseButton.m_rPos.y, 5);
	EXPECT_EQ(m_pInspector->GetModel().m_rCloseButton.m_rPos.x, 233);
	EXPECT_EQ(m_pInspector->GetModel().m_rCloseButton.m_rPos.y, 4);
	EXPECT_EQ(m_pTimeline->GetLabel(), "Timeline");
	EXPECT_EQ(m_pInspector->GetId(), ID_FILE_INSPECTOR_BAR);
	EXPECT_EQ(m_pInspector->GetBarStyle(), (uint32_t)(CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
}

TEST_F(DockWindowTest, TheMouseDragsTheInspectorsRightEdge)
{
	ASSERT_TRUE(show(1000, 700));
	// The simulated mouse acts on whatever window is on screen, so the frame must be raised and
	// active first.
	m_pFrame->Raise();
	ASSERT_TRUE(pump_until([&] { return IsActiveOnScreen(m_pFrame); }));
	// x 247 lies in the last pixels of the 250-wide inspector, on its right edge.
	const wxPoint rStart = m_pInspector->ClientToScreen(wxPoint(247, 100));
	wxUIActionSimulator rMouse;
	ASSERT_TRUE(rMouse.MouseMove(rStart));
	// The move is handled before the press, so the press lands on the edge.
	settle();
	ASSERT_TRUE(rMouse.MouseDown());
	ASSERT_TRUE(pump_until([&] { return m_pInspector->GetModel().m_bTracking; }));
	// Two steps total 54 to the right. The 10-pixel vertical drift does not change a vertical
	// bar's width.
	ASSERT_TRUE(rMouse.MouseMove(rStart + wxPoint(27, 5)));
	ASSERT_TRUE(rMouse.MouseMove(rStart + wxPoint(54, 10)));
	// 250 + 54 = 304.
	EXPECT_TRUE(pump_until([&] { return m_pInspector->GetModel().m_rVert.cx == 304; }));
	ASSERT_TRUE(rMouse.MouseUp());
	ASSERT_TRUE(pump_until([&] { return !m_pInspector->GetModel().m_bTracking; }));

	EXPECT_FALSE(m_pInspector->HasCapture());
	EXPECT_EQ(m_pInspector->GetModel().m_rVert.cx, 304);
	EXPECT_EQ(m_pInspector->GetSize().GetWidth(), 304);
	// The area hides the 4 overlapping pixels: 304 - 4 = 300, and the view keeps the remaining
	// 700.
	EXPECT_EQ(area_rect(*m_pSite, ID_DOCKBAR_LEFT).GetWidth(), 300);
	EXPECT_EQ(m_pView->GetPosition().x, 300);
	EXPECT_EQ(m_pView->GetSize().GetWidth(), 700);
}

TEST_F(DockWindowTest, ARightPressALeftReleaseOrALostCaptureEndsADrag)
{
	ASSERT_TRUE(show(1000, 700));
	// Each ending is sent to the bar directly, without the real mouse, after a fresh press on its
	// right edge.
	const wxEventType aEnds[] = { wxEVT_RIGHT_DOWN, wxEVT_LEFT_UP, wxEVT_MOUSE_CAPTURE_LOST };
	for (wxEventType eEnd : aEnds) {
		wxMouseEvent rDown(wxEVT_LEFT_DOWN);
		rDown.SetPosition(wxPoint(247, 100));
		// The press is only seen as a left press with m_leftDown set.
		rDown.m_leftDown = true;
		rDown.SetEventObject(m_pInspector);
		m_pInspector->ProcessWindowEvent(rDown);
		ASSERT_TRUE(m_pInspector->GetModel().m_bTracking);
		ASSERT_TRUE(m_pInspector->HasCapture());

		if (eEnd == wxEVT_MOUSE_CAPTURE_LOST) {
			wxMouseCaptureLostEvent rLost(m_pInspector->GetId());
			rLost.SetEventObject(m_pInspector);
			m_pInspector->ProcessWindowEvent(rLost);
		} else {
			wxMouseEvent rEnd(eEnd);
			rEnd.SetPosition(wxPoint(260, 100));
			rEnd.SetEventObject(m_pInspector);
			m_pInspector->ProcessWindowEvent(rEnd);
		}
		// Streaming the event type names which ending failed.
		EXPECT_FALSE(m_pInspector->GetModel().m_bTracking) << eEnd;
		EXPECT_FALSE(m_pInspector->HasCapture()) << eEnd;
	}
	// A press on the border that is no edge starts nothing.
	wxMouseEvent rDown(wxEVT_LEFT_DOWN);
	// A point on the inspector's top border.
	rDown.SetPosition(wxPoint(100, 3));
	rDown.SetEventObject(m_pInspector);
	m_pInspector->ProcessWindowEvent(rDown);
	EXPECT_FALSE(m_pInspector->GetModel().m_bTracking);
}

TEST_F(DockWindowTest, ABarShownAgainKeepsItsLengthInItsRow)
{
	ASSERT_TRUE(show(1000, 700));
	CSizingControlBarG* pOther = new CSizingControlBarG;
	// Id 61300 stays clear of the default bars' ids.
	ASSERT_TRUE(pOther->Create("Other", m_pFrame, wxSize(250, 300), true, 61300, WS_CHILD | WS_VISIBLE | CBRS_TOP));
	// The target rectangle runs from x 600 to 850 in the bottom row.
	ASSERT_TRUE(m_pSite->DockControlBar(pOther, ID_DOCKBAR_BOTTOM, DockRectS(600, 404, 850, 704)));
	m_pSite->RecalcLayout();
	// Two bars share the row with a 2-pixel overlap: 880 + 126 = 1006 = 1004 + 2.
	EXPECT_EQ(m_pTimeline->GetModel().m_rHorz.cx, 880);
	EXPECT_EQ(pOther->GetModel().m_rHorz.cx, 126);
	// The timeline runs from -2 to 878. The other bar starts 2 earlier, at 876, and ends at 876 +
	// 126 = 1002.
	EXPECT_EQ(pOther->GetPosition().x, 876);

	pOther->Hide();
	m_pSite->RecalcLayout();
	// While the bar is hidden, the timeline gets the whole row back.
	EXPECT_EQ(m_pTimeline->GetModel().m_rHorz.cx, 1004);
	EXPECT_FALSE(pOther->GetModel().m_bKeepSize);

	pOther->Show();
	// Showing a hidden bar sets m_bKeepSize, so the next layout gives back its earlier 126.
	EXPECT_TRUE(pOther->GetModel().m_bKeepSize);
	m_pSite->RecalcLayout();
	EXPECT_EQ(m_pTimeline->GetModel().m_rHorz.cx, 880);
	EXPECT_EQ(pOther->GetModel().m_rHorz.cx, 126);
	// The layout clears the flag once it has used it.
	EXPECT_FALSE(pOther->GetModel().m_bKeepSize);
	// Showing a bar that shows already is no new showing.
	pOther->Show();
	EXPECT_FALSE(pOther->GetModel().m_bKeepSize);
}

TEST_F(DockWindowTest, TheGripperStripsAndTheCloseButton)
{
	ASSERT_TRUE(show(1000, 700));
	// Magenta makes unpainted pixels differ from every system colour.
	const wxColour rBackground(255, 0, 255);
	const wxColour rHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
	const wxColour rShadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
	const wxColour rText = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
	// Each close-button state with the colours expected at its frame's top-left and bottom-right
	// corners.
	const struct
	{
		bool m_bHot;
		bool m_bPushed;
		wxColour m_rTopLeft;
		wxColour m_rBottomRight;
	} aStates[] = {
		{ false, false, rBackground, rBackground },
		{ true, false, rHighlight, rShadow },
		{ false, true, rShadow, rHighlight },
	};
	for (const auto& rState : aStates) {
		// As wide as the inspector.
		wxBitmap rBitmap(250, 100, 24);
		wxImage rImage;
		{
			// The block ends the memory DC before ConvertToImage, so the bitmap is no longer
			// selected into it.
			wxMemoryDC rDC(rBitmap);
			rDC.SetBackground(wxBrush(rBackground));
			rDC.Clear();
			// Setting the model's flags selects the button state without any mouse.
			m_pInspector->GetModel().m_rCloseButton.m_bHot = rState.m_bHot;
			m_pInspector->GetModel().m_rCloseButton.m_bPushed = rState.m_bPushed;
			m_pInspector->PaintGripper(rDC, m_pInspector->GetClientArea());
		}
		rImage = rBitmap.ConvertToImage();
		auto pixel = [&](int x, int y) { return wxColour(rImage.GetRed(x, y), rImage.GetGreen(x, y), rImage.GetBlue(x, y)); };
		// Two strips from (6, 6) to 3 short of the close button at 233, the
		// second 3 lower, each light at the top-left and dark at the
		// bottom-right.
		EXPECT_EQ(pixel(6, 6), rHighlight);
		// 229 is the last pixel of a strip and 230 the first left clear, 3 short of 233.
		EXPECT_EQ(pixel(229, 8), rShadow);
		EXPECT_EQ(pixel(6, 9), rHighlight);
		EXPECT_EQ(pixel(229, 11), rShadow);
		EXPECT_EQ(pixel(230, 6), rBackground);
		// Below the second strip nothing is painted.
		EXPECT_EQ(pixel(100, 12), rBackground);
		// The button's frame and its cross.
		EXPECT_EQ(pixel(233, 4), rState.m_rTopLeft);
		EXPECT_EQ(pixel(243, 14), rState.m_rBottomRight);
		// The cross's centre and two of its arms.
		EXPECT_EQ(pixel(238, 9), rText);
		EXPECT_EQ(pixel(236, 7), rText);
		EXPECT_EQ(pixel(240, 7), rText);
		// Inside the frame, next to the corner, stays background in every state.
		EXPECT_EQ(pixel(234, 5), rBackground);
	}
}

TEST_F(BarSizesTest, ReadSizesRaisesToTheMinimumsAndKeepsWhatIsMissing)
{
	// Docking gives the timeline its id, 61204, which names the config group.
	ASSERT_TRUE(CreateDefaultDocking(m_pFrame, *m_pSite, m_rBars));
	SizingBarModel& rModel = m_pTimeline->GetModel();
	const struct
	{
		const char* m_szKey;
		const char* m_szValue;
		int32_t m_i32Index;
		int32_t m_i32Read;
	} aCases[] = {
		{ "sizeHorzCX", "10", 0, 33 },
		{ "sizeFloatCX", "10", 4, 37 },
		{ "sizeVertCY", "5", 3, 32 },
		{ "sizeHorzCY", "480", 1, 480 },
		// Damage: a size no screen has, and no number at all.
		{ "sizeVertCX", "99999999999", 2, 32767 },
		{ "sizeFloatCY", "wide", 5, 300 },
	};
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_szKey);
		// Every case starts from the same six sizes, so only the entry written can change.
		rModel.m_rHorz = rModel.m_rVert = rModel.m_rFloat = DockSizeS { 600, 300 };
		m_pConfig->DeleteAll();
		// The group is the prefix passed to ReadSizes, then "-SCBar-" and the bar id.
		m_pConfig->Write(wxString("/BarStates-SCBar-61204/") + rCase.m_szKey, wxString(rCase.m_szValue));
		m_pTimeline->ReadSizes("BarStates");
		// GetSizeValues gives horizontal cx, cy, vertical cx, cy and floating cx, cy, in that
		// order, so the untouched values are 600 at even indexes and 300 at odd ones.
		int32_t aValues[6];
		rModel.GetSizeValues(aValues);
		for (int32_t i = 0; i < 6; i++)
			EXPECT_EQ(aValues[i], i == rCase.m_i32Index ? rCase.m_i32Read : (i % 2 ? 300 : 600)) << i;
	}
}

TEST_F(BarSizesTest, WriteSizesStoresTheSixSizesInOrder)
{
	ASSERT_TRUE(CreateDefaultDocking(m_pFrame, *m_pSite, m_rBars));
	SizingBarModel& rTimeline = m_pTimeline->GetModel();
	rTimeline.m_rHorz = rTimeline.m_rFloat = DockSizeS { 600, 300 };
	rTimeline.m_rVert = DockSizeS { 280, 410 };
	m_pInspector->GetModel().m_rHorz = DockSizeS { 250, 350 };
	m_pTimeline->WriteSizes("BarStates");
	m_pInspector->WriteSizes("BarStates");
	// Flush writes the file before it is read back.
	m_pConfig->Flush();
	std::ifstream rFile(m_rDir.file("config.ini"));
	std::stringstream rText;
	rText << rFile.rdbuf();
	EXPECT_NE(rText.str().find("[BarStates-SCBar-61204]\nsizeHorzCX=600\nsizeHorzCY=300\nsizeVertCX=280\n"
								"sizeVertCY=410\nsizeFloatCX=600\nsizeFloatCY=300\n"),
		std::string::npos)
		<< rText.str();
	// The inspector, id 61205, gets its own group, starting with its horizontal width.
	EXPECT_NE(rText.str().find("[BarStates-SCBar-61205]\nsizeHorzCX=250\n"), std::string::npos);
}
