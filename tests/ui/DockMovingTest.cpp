// Moving bars without windows: floating and docking back into their row,
// the place a pointer drops a bar at, the saved layout taken from the areas
// and put back, and floating frames brought back onto a display.
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "DockModelSupport.h"
#include "ui/dock/BarState.h"
#include "ui/dock/DockDragTracker.h"

namespace {

const DockRectS kClient(0, 0, 1000, 700);

}

TEST_F(DockModelTest, FloatingLeavesThePlaceThatDockingTakesBack)
{
	SizingBarModel* pTimeline = bar(61204, { 600, 300 });
	SizingBarModel* pInspector = bar(61205, { 250, 350 });
	pTimeline->m_rFloat = { 10, 10 };
	for (DockItem* pItem : { (DockItem*)pTimeline, (DockItem*)pInspector })
		pItem->m_ui32DockStyle = CBRS_ALIGN_ANY;
	rows(ID_DOCKBAR_BOTTOM, { { pInspector, pTimeline } });
	m_rSite.RecalcLayout(kClient);
	const DockRectS rDocked = pTimeline->m_rRect;

	ASSERT_TRUE(m_rSite.ToggleDocking(pTimeline, DockPointS { 300, 200 }));
	EXPECT_TRUE(pTimeline->IsFloating());
	EXPECT_EQ(pTimeline->GetDockBarId(), (uint32_t)ID_DOCKBAR_FLOAT);
	EXPECT_EQ(layout(ID_DOCKBAR_BOTTOM), "|61205 ~61204|");
	ASSERT_EQ(m_rSite.GetFloatingAreas().size(), 1u);
	EXPECT_EQ(m_rSite.GetFloatingAreas()[0]->m_rWindowRect.TopLeft().x, 300);
	// A floating bar is never smaller than its floating minimum.
	EXPECT_EQ(pTimeline->CalcDynamicLayout(10, 0).cx, 37);
	EXPECT_EQ(pTimeline->CalcDynamicLayout(10, LM_LENGTHY), (DockSizeS { 37, 32 }));
	m_rSite.RecalcLayout(kClient);
	EXPECT_EQ(pInspector->m_rHorz.cx, 1004);

	// Back into its place, beside the inspector, where it was.
	ASSERT_TRUE(m_rSite.ToggleDocking(pTimeline, DockPointS { 0, 0 }));
	EXPECT_EQ(layout(ID_DOCKBAR_BOTTOM), "|61205 61204|");
	EXPECT_TRUE(m_rSite.GetFloatingAreas().empty());
	m_rSite.RecalcLayout(kClient);
	EXPECT_EQ(pTimeline->m_rRect.top, rDocked.top);
	EXPECT_GT(pTimeline->m_rRect.left, pInspector->m_rRect.left);
	// It floats again where it floated last.
	ASSERT_TRUE(m_rSite.ToggleDocking(pTimeline, DockPointS { 0, 0 }));
	EXPECT_EQ(m_rSite.GetFloatingAreas()[0]->m_rWindowRect.TopLeft().x, 300);

	// Docked elsewhere, it gives up the place it held.
	ASSERT_TRUE(m_rSite.DockControlBar(pTimeline, ID_DOCKBAR_RIGHT));
	EXPECT_EQ(layout(ID_DOCKBAR_BOTTOM), "|61205|");
	EXPECT_EQ(layout(ID_DOCKBAR_RIGHT), "|61204|");
	EXPECT_TRUE(m_rSite.GetFloatingAreas().empty());
}

TEST_F(DockModelTest, ThePointerChoosesTheSideOrFloats)
{
	SizingBarModel* pTimeline = bar(61204, { 600, 300 }, { 280, 500 });
	SizingBarModel* pInspector = bar(61205, { 250, 350 }, { 250, 350 });
	pTimeline->m_rFloat = { 400, 200 };
	pTimeline->m_ui32DockStyle = CBRS_ALIGN_ANY;
	pInspector->m_ui32DockStyle = CBRS_ALIGN_ANY;
	rows(ID_DOCKBAR_LEFT, { { pInspector } });
	rows(ID_DOCKBAR_BOTTOM, { { pTimeline } });
	m_rSite.RecalcLayout(kClient);
	// The bottom area is 296 high from 404; the left one 246 wide above it.
	ASSERT_EQ(area(ID_DOCKBAR_BOTTOM).m_rWindowRect, DockRectS(0, 404, 1000, 700));
	ASSERT_EQ(area(ID_DOCKBAR_LEFT).m_rWindowRect, DockRectS(0, 0, 246, 404));

	const struct
	{
		DockPointS m_rPointer;
		uint32_t m_ui32Area;
		DockRectS m_rRect;
	} aCases[] = {
		// Still over its own area (the row's length, 1004): the grab point kept.
		{ { 510, 600 }, ID_DOCKBAR_BOTTOM, DockRectS(10, 400, 1014, 700) },
		// The strip above the bottom area: a new row there.
		{ { 500, 395 }, ID_DOCKBAR_BOTTOM, DockRectS(0, 195, 1004, 495) },
		// The empty right side: the vertical form, the grab point inside it,
		// no further up than the area's start.
		{ { 990, 100 }, ID_DOCKBAR_RIGHT, DockRectS(711, 0, 991, 500) },
		{ { 990, 350 }, ID_DOCKBAR_RIGHT, DockRectS(711, 150, 991, 650) },
		{ { 980, 8 }, ID_DOCKBAR_TOP, DockRectS(480, -192, 1484, 108) },
		{ { 250, 100 }, ID_DOCKBAR_LEFT, DockRectS(-29, 0, 251, 500) },
		// Over the view: a floating frame on screen.
		{ { 600, 200 }, ID_DOCKBAR_FLOAT, DockRectS(801, 101, 1201, 301) },
	};
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_rPointer.x * 1000 + rCase.m_rPointer.y);
		DockDragTracker rTracker;
		// Grabbed 500 in and 200 down from the bar's top-left (−2, 402).
		rTracker.Begin(&m_rSite, pTimeline, { pTimeline->m_rHorz, pTimeline->m_rVert, pTimeline->m_rFloat },
			pTimeline->GetWindowRect(), DockPointS { 498, 602 }, DockPointS { 600, 100 });
		const DockPlaceS rPlace = rTracker.Move(rCase.m_rPointer);
		EXPECT_EQ(rPlace.m_ui32Area, rCase.m_ui32Area);
		EXPECT_EQ(rPlace.m_rRect, rCase.m_rRect);
		DockPlaceS rEnd;
		EXPECT_TRUE(rTracker.End(rEnd));
		EXPECT_FALSE(rTracker.IsTracking());
	}

	// A bar that may not dock on a side floats there; a release where the
	// press was moves nothing.
	pTimeline->m_ui32DockStyle = CBRS_ALIGN_BOTTOM;
	DockDragTracker rTracker;
	rTracker.Begin(&m_rSite, pTimeline, { pTimeline->m_rHorz, pTimeline->m_rVert, pTimeline->m_rFloat },
		pTimeline->GetWindowRect(), DockPointS { 498, 602 }, DockPointS());
	EXPECT_TRUE(rTracker.Move(DockPointS { 990, 100 }).IsFloating());
	rTracker.Cancel();
	rTracker.Begin(&m_rSite, pTimeline, { pTimeline->m_rHorz, pTimeline->m_rVert, pTimeline->m_rFloat },
		pTimeline->GetWindowRect(), DockPointS { 498, 602 }, DockPointS());
	rTracker.Move(DockPointS { 498, 602 });
	DockPlaceS rEnd;
	EXPECT_FALSE(rTracker.End(rEnd));
}

TEST_F(DockModelTest, TheSavedLayoutComesBackAsItWas)
{
	SizingBarModel* pTimeline = bar(61204, { 600, 300 });
	SizingBarModel* pInspector = bar(61205, { 250, 350 });
	SizingBarModel* pThird = bar(61300, { 250, 200 });
	FixedDockItem* pStandard = toolbar(128, { 300, 26 });
	FixedDockItem* pTools = toolbar(205, { 150, 26 });
	std::vector<DockItem*> rItems { pTimeline, pInspector, pThird, pStandard, pTools };
	for (DockItem* pItem : rItems)
		pItem->m_ui32DockStyle = CBRS_ALIGN_ANY;
	rows(ID_DOCKBAR_TOP, { { pStandard }, { pTools } });
	rows(ID_DOCKBAR_RIGHT, { { pInspector } });
	rows(ID_DOCKBAR_BOTTOM, { { pThird, pTimeline } });
	m_rSite.RecalcLayout(kClient);
	// The third bar floats and leaves its place; the inspector is hidden.
	m_rSite.FloatControlBar(pThird, DockPointS { 700, 40 });
	pInspector->m_bVisible = false;
	m_rSite.RecalcLayout(kClient);
	const DockStateS rState = GetDockState(m_rSite, rItems);

	// The lists: rows in order, hidden bars and held places flagged.
	const BarRecordS* pBottom = nullptr;
	for (const BarRecordS& rRecord : rState.m_rRecords)
		pBottom = rRecord.m_i32Id == ID_DOCKBAR_BOTTOM ? &rRecord : pBottom;
	ASSERT_NE(pBottom, nullptr);
	EXPECT_EQ(pBottom->m_rBars, (std::vector<uint32_t> { 61300 | BAR_STATE_HIDDEN, 61204, 0 }));
	ASSERT_NE(rState.Find(61205, false), nullptr);
	EXPECT_FALSE(rState.Find(61205, false)->m_bVisible);
	ASSERT_NE(rState.Find(61300, true), nullptr);
	EXPECT_EQ(rState.Find(61300, true)->m_rPos.x, 700);

	// Through a configuration and back, unchanged.
	wxStringInputStream rEmpty(wxEmptyString);
	wxFileConfig rConfig(rEmpty);
	SaveDockState(rConfig, "BarStates", rState);
	DockStateS rLoaded;
	ASSERT_TRUE(LoadDockState(rConfig, "BarStates", rLoaded));
	EXPECT_TRUE(rLoaded.m_rRecords == rState.m_rRecords);

	// Put over a default layout, the bars take their saved places.
	for (DockItem* pItem : rItems) {
		m_rSite.Forget(pItem);
		pItem->m_bVisible = true;
	}
	for (DockItem* pItem : rItems)
		m_rSite.DockControlBar(pItem, ID_DOCKBAR_LEFT);
	SetDockState(m_rSite, rLoaded, [&](int32_t i32Id) -> DockItem* {
		for (DockItem* pItem : rItems) {
			if (pItem->m_i32Id == i32Id)
				return pItem;
		}
		return nullptr;
	});
	EXPECT_EQ(layout(ID_DOCKBAR_TOP), "|128|205|");
	EXPECT_EQ(layout(ID_DOCKBAR_RIGHT), "|61205|");
	EXPECT_EQ(layout(ID_DOCKBAR_BOTTOM), "|~61300 61204|");
	EXPECT_EQ(layout(ID_DOCKBAR_LEFT), "|");
	EXPECT_FALSE(pInspector->m_bVisible);
	EXPECT_TRUE(pThird->IsFloating());
	ASSERT_EQ(m_rSite.GetFloatingAreas().size(), 1u);
	EXPECT_EQ(m_rSite.GetFloatingAreas()[0]->m_rWindowRect.TopLeft().x, 700);
	// And the floating bar still finds its way back.
	ASSERT_TRUE(m_rSite.ToggleDocking(pThird, DockPointS()));
	EXPECT_EQ(layout(ID_DOCKBAR_BOTTOM), "|61300 61204|");

	// A bar whose record floats but that no frame lists is not lost.
	DockStateS rOdd;
	BarRecordS rList;
	rList.m_i32Id = ID_DOCKBAR_RIGHT;
	rList.m_rBars = { 61205, 0 };
	BarRecordS rBar;
	rBar.m_i32Id = 61205;
	rBar.m_bFloating = true;
	rOdd.m_rRecords = { rList, rBar };
	SetDockState(m_rSite, rOdd, [&](int32_t i32Id) { return i32Id == 61205 ? (DockItem*)pInspector : nullptr; });
	EXPECT_EQ(pInspector->GetAreaId(), (uint32_t)ID_DOCKBAR_RIGHT);
	EXPECT_EQ(layout(ID_DOCKBAR_RIGHT), "|61205|");
}

TEST(BarState, DamagedRecordsAreNotRead)
{
	const char* const aszConfigs[] = {
		"",
		"[BarStates]\nCount=0\n",
		"[BarStates]\nCount=2\n[BarStates/Bar0]\nId=59419\nFloating=0\nVisible=1\nX=0\nY=0\n",
		"[BarStates]\nCount=1\n[BarStates/Bar0]\nId=abc\nFloating=0\nVisible=1\nX=0\nY=0\n",
		"[BarStates]\nCount=1\n[BarStates/Bar0]\nId=59419\nFloating=2\nVisible=1\nX=0\nY=0\n",
		"[BarStates]\nCount=1\n[BarStates/Bar0]\nId=59419\nFloating=0\nVisible=1\nX=0\nY=0\nBars=128 x 0\n",
		"[BarStates]\nCount=1\n[BarStates/Bar0]\nId=59419\nFloating=0\nVisible=1\nY=0\n",
	};
	for (const char* szConfig : aszConfigs) {
		SCOPED_TRACE(szConfig);
		wxStringInputStream rText(szConfig);
		wxFileConfig rConfig(rText);
		DockStateS rState;
		rState.m_rRecords.resize(1);
		EXPECT_FALSE(LoadDockState(rConfig, "BarStates", rState));
		EXPECT_TRUE(rState.m_rRecords.empty());
	}
}

TEST(BarState, AFloatingPlaceComesWhollyOntoTheDisplayItShowsMostOn)
{
	const std::vector<DockRectS> rDisplays { DockRectS(0, 0, 1280, 1024), DockRectS(1280, 0, 2560, 1024) };
	const struct
	{
		DockRectS m_rRect;
		DockRectS m_rOnto;
	} aCases[] = {
		{ DockRectS(100, 100, 300, 300), DockRectS(100, 100, 300, 300) },
		// Partly on a display: wholly onto it.
		{ DockRectS(-100, 900, 100, 1100), DockRectS(0, 824, 200, 1024) },
		// Across two displays: onto the one it shows most on.
		{ DockRectS(1200, 100, 1400, 300), DockRectS(1280, 100, 1480, 300) },
		{ DockRectS(1150, 100, 1350, 300), DockRectS(1080, 100, 1280, 300) },
		{ DockRectS(-500, 100, -300, 300), DockRectS(0, 100, 200, 300) },
		{ DockRectS(3000, 2000, 3200, 2100), DockRectS(2360, 924, 2560, 1024) },
		{ DockRectS(1500, -400, 1700, -200), DockRectS(1500, 0, 1700, 200) },
		// Larger than the display: its top-left shows.
		{ DockRectS(-3000, 0, -1000, 2000), DockRectS(0, 0, 2000, 2000) },
	};
	for (const auto& rCase : aCases)
		EXPECT_EQ(OntoNearestDisplay(rCase.m_rRect, rDisplays), rCase.m_rOnto) << rCase.m_rRect;
	EXPECT_EQ(OntoNearestDisplay(DockRectS(-500, 0, -300, 10), {}), DockRectS(-500, 0, -300, 10));
}
