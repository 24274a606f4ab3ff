// The rows of the dock areas: how a row's length is shared among its bars,
// how rows break when they are too long, how the bars line up, and the frame
// layout around the view.
#include "DockModelSupport.h"

namespace {

const DockRectS kClient(0, 0, 1000, 700);

}

TEST_F(DockModelTest, TwoBarsInABottomRowShareItsLength)
{
	// The timeline (600) and the inspector (250) in one row of a 1000-pixel
	// bottom area: the row's total is 1002, the 156 pixels left over are
	// spread a pixel at a time, or go to the bar that does not keep its size.
	const struct
	{
		bool m_bInspectorKeeps;
		int32_t m_i32Timeline;
		int32_t m_i32Inspector;
	} aCases[] = {
		{ false, 678, 328 },
		{ true, 756, 250 },
	};
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_bInspectorKeeps);
		SizingBarModel* pTimeline = bar(61204, { 600, 300 });
		SizingBarModel* pInspector = bar(61205, { 250, 350 });
		rows(ID_DOCKBAR_BOTTOM, { { pTimeline, pInspector } });
		pInspector->m_bKeepSize = rCase.m_bInspectorKeeps;
		m_rSite.RecalcLayout(kClient);

		EXPECT_EQ(pTimeline->m_rHorz.cx, rCase.m_i32Timeline);
		EXPECT_EQ(pInspector->m_rHorz.cx, rCase.m_i32Inspector);
		EXPECT_EQ(pTimeline->m_rRect, DockRectS(-2, -2, rCase.m_i32Timeline - 2, 348));
		EXPECT_EQ(pInspector->m_rRect.left, rCase.m_i32Timeline - 4);
		// The widest thickness is shared; the area shows the row without the
		// 2 pixels the bars reach past it on both sides.
		EXPECT_EQ(pTimeline->m_rHorz.cy, 350);
		EXPECT_EQ(area(ID_DOCKBAR_BOTTOM).m_rWindowRect, DockRectS(0, 354, 1000, 700));
		EXPECT_EQ(m_rSite.GetViewRect(), DockRectS(0, 0, 1000, 354));
		// Keeping its size lasts one spreading.
		EXPECT_FALSE(pInspector->m_bKeepSize);
	}
}

TEST_F(DockModelTest, ABarBesideAToolbarTakesTheRestOfTheRow)
{
	// The bar's length becomes total − T + 4; horizontal totals are the
	// area's width + 2, vertical ones its height − 2.
	const struct
	{
		uint32_t m_ui32Area;
		int32_t m_i32Toolbar;
		int32_t m_i32Total;
	} aCases[] = {
		{ ID_DOCKBAR_TOP, 100, 1002 },
		{ ID_DOCKBAR_TOP, 420, 1002 },
		{ ID_DOCKBAR_LEFT, 100, 698 },
	};
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_i32Toolbar);
		const bool bHorz = rCase.m_ui32Area == ID_DOCKBAR_TOP;
		FixedDockItem* pToolbar = toolbar(128, bHorz ? DockSizeS { rCase.m_i32Toolbar, 26 } : DockSizeS { 30, rCase.m_i32Toolbar });
		SizingBarModel* pBar = bar(61205, { 300, 200 }, { 200, 300 });
		rows(rCase.m_ui32Area, { { pToolbar, pBar } });
		m_rSite.RecalcLayout(kClient);
		EXPECT_EQ(pBar->GetLength(bHorz), rCase.m_i32Total - rCase.m_i32Toolbar + 4);
		EXPECT_EQ(bHorz ? pBar->m_rRect.left : pBar->m_rRect.top, rCase.m_i32Toolbar - 4);
		rows(rCase.m_ui32Area, {});
	}
}

TEST_F(DockModelTest, ARowTooLongBreaksOrGivesUpTheBarsLength)
{
	// A top row of total 1002 whose entries do not fit at their minimums:
	// too long before the negotiating bar breaks the row after that entry
	// (and the bar is no longer its row's first), at the bar it takes its
	// minimum, after it the row breaks before that entry.
	SizingBarModel* pBar = bar(7, { 200, 40 });
	FixedDockItem* pWide = toolbar(1, { 600, 26 });
	FixedDockItem* pWider = toolbar(2, { 500, 26 });
	FixedDockItem* pLong = toolbar(3, { 990, 26 });
	const struct
	{
		const char* m_szName;
		std::vector<DockItem*> m_rRow;
		bool m_bResult;
		const char* m_szRows;
		int32_t m_i32Length;
	} aCases[] = {
		{ "before", { pWide, pWider, pBar }, false, "|1 2|7|", 200 },
		{ "at", { pLong, pBar }, true, "|3 7|", 33 },
		{ "after", { pBar, pLong }, true, "|7|3|", 1004 },
	};
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_szName);
		pBar->m_rHorz.cx = 200;
		rows(ID_DOCKBAR_TOP, { rCase.m_rRow });
		EXPECT_EQ(pBar->ShareRowLength(1002, true), rCase.m_bResult);
		EXPECT_EQ(layout(ID_DOCKBAR_TOP), rCase.m_szRows);
		EXPECT_EQ(pBar->m_rHorz.cx, rCase.m_i32Length);
	}
}

TEST_F(DockModelTest, AVerticalRowSpreadsAndLinesUpFromTheTop)
{
	// A left area 602 high: total 600, 104 pixels to spread between two
	// bars; the row starts at −2 and each bar overlaps the previous by 2.
	SizingBarModel* pFirst = bar(1, { 200, 200 }, { 250, 300 });
	SizingBarModel* pSecond = bar(2, { 200, 200 }, { 200, 200 });
	rows(ID_DOCKBAR_LEFT, { { pFirst, pSecond } });
	m_rSite.RecalcLayout(DockRectS(0, 0, 800, 602));
	EXPECT_EQ(pFirst->m_rVert, (DockSizeS { 250, 352 }));
	EXPECT_EQ(pSecond->m_rVert, (DockSizeS { 250, 252 }));
	EXPECT_EQ(pFirst->m_rRect, DockRectS(-2, -2, 248, 350));
	EXPECT_EQ(pSecond->m_rRect, DockRectS(-2, 348, 248, 600));
	EXPECT_EQ(area(ID_DOCKBAR_LEFT).m_rWindowRect, DockRectS(0, 0, 246, 602));

	// Lining up on its own: a vertical row runs from 0 with each bar moved
	// 2 up, a horizontal one from −2, on the top area also 2 up.
	pFirst->m_rRect = DockRectS(10, 40, 260, 392);
	pFirst->LineUpRow();
	EXPECT_EQ(pFirst->m_rRect, DockRectS(10, -2, 260, 350));
	SizingBarModel* pTop = bar(3, { 300, 40 });
	rows(ID_DOCKBAR_TOP, { { pTop } });
	pTop->m_rRect = DockRectS(50, 0, 350, 40);
	pTop->LineUpRow();
	EXPECT_EQ(pTop->m_rRect, DockRectS(-2, -2, 298, 38));
}

TEST_F(DockModelTest, DefaultDockingLeavesNoNegativeSizes)
{
	// The frame's default docking: three toolbars in one top row (each
	// docked right of the previous), the inspector left, the timeline at the
	// bottom. Whatever the client size, no area leaves the client area and
	// neither the view nor a bar gets a negative size.
	FixedDockItem* pStandard = toolbar(ID_TOOLBAR_STANDARD, { 200, 30 });
	FixedDockItem* pTools = toolbar(ID_TOOLBAR_TOOLS, { 120, 30 });
	FixedDockItem* pPlay = toolbar(ID_TOOLBAR_PLAY, { 90, 30 });
	SizingBarModel* pInspector = bar(ID_FILE_INSPECTOR_BAR, { 250, 350 }, { 250, 350 });
	SizingBarModel* pTimeline = bar(ID_TIMELINE_BAR, { 600, 300 }, { 600, 300 });
	m_rSite.RecalcLayout(kClient);
	ASSERT_TRUE(m_rSite.DockControlBar(pStandard, ID_DOCKBAR_TOP));
	m_rSite.DockControlBarLeftOf(pTools, pStandard);
	m_rSite.DockControlBarLeftOf(pPlay, pTools);
	ASSERT_TRUE(m_rSite.DockControlBar(pInspector, ID_DOCKBAR_LEFT));
	ASSERT_TRUE(m_rSite.DockControlBar(pTimeline, ID_DOCKBAR_BOTTOM));

	m_rSite.RecalcLayout(kClient);
	EXPECT_EQ(layout(ID_DOCKBAR_TOP), "|128 205 261|");
	EXPECT_EQ(pStandard->m_rRect, DockRectS(-2, -2, 198, 28));
	EXPECT_EQ(pTools->m_rRect.left, 196);
	EXPECT_EQ(pPlay->m_rRect.left, 314);
	EXPECT_EQ(area(ID_DOCKBAR_TOP).m_rWindowRect, DockRectS(0, 0, 1000, 26));
	EXPECT_EQ(area(ID_DOCKBAR_BOTTOM).m_rWindowRect, DockRectS(0, 404, 1000, 700));
	EXPECT_EQ(area(ID_DOCKBAR_LEFT).m_rWindowRect, DockRectS(0, 26, 246, 404));
	EXPECT_EQ(pInspector->m_rRect, DockRectS(-2, -2, 248, 376));
	EXPECT_EQ(pTimeline->m_rRect, DockRectS(-2, -2, 1002, 298));
	EXPECT_EQ(m_rSite.GetViewRect(), DockRectS(246, 26, 1000, 404));

	const DockRectS aClients[] = { DockRectS(0, 0, 100, 80), DockRectS(0, 0, 30, 500), DockRectS(0, 0, 600, 40),
		DockRectS(0, 0, 0, 0) };
	for (const DockRectS& rClient : aClients) {
		SCOPED_TRACE(rClient.right);
		m_rSite.RecalcLayout(rClient);
		const DockRectS& rView = m_rSite.GetViewRect();
		EXPECT_GE(rView.Width(), 0);
		EXPECT_GE(rView.Height(), 0);
		for (uint32_t ui32Area = ID_DOCKBAR_TOP; ui32Area <= ID_DOCKBAR_BOTTOM; ui32Area++) {
			const DockRectS& rArea = area(ui32Area).m_rWindowRect;
			EXPECT_GE(rArea.Width(), 0);
			EXPECT_GE(rArea.Height(), 0);
			EXPECT_TRUE(rArea.left >= 0 && rArea.top >= 0 && rArea.right <= rClient.right && rArea.bottom <= rClient.bottom)
				<< rArea;
		}
		for (const std::unique_ptr<DockItem>& pItem : m_rItems) {
			EXPECT_GT(pItem->m_rRect.Width(), 0);
			EXPECT_GT(pItem->m_rRect.Height(), 0);
		}
		EXPECT_GE(pInspector->m_rVert.cy, pInspector->m_rMinVert.cy);
		EXPECT_GE(pTimeline->m_rHorz.cx, pTimeline->m_rMinHorz.cx);
	}
}

TEST_F(DockModelTest, ADockedToolbarsGripperComesBeforeItsWindowAtTheLeadingEnd)
{
	// A toolbar whose window is 100 x 30 (104 x 34 with its margins): docked,
	// the 7-pixel gripper band comes before the window along the row, with
	// its 3-pixel line in the band's middle; floating, it has none.
	const struct
	{
		uint32_t m_ui32Area;
		DockSizeS m_rSize;
		DockRectS m_rWindow;
		DockRectS m_rLine;
	} aCases[] = {
		{ ID_DOCKBAR_TOP, { 111, 34 }, DockRectS(9, 2, 109, 32), DockRectS(4, 4, 7, 30) },
		{ ID_DOCKBAR_BOTTOM, { 111, 34 }, DockRectS(9, 2, 109, 32), DockRectS(4, 4, 7, 30) },
		{ ID_DOCKBAR_LEFT, { 104, 41 }, DockRectS(2, 9, 102, 39), DockRectS(4, 4, 100, 7) },
	};
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_ui32Area);
		FixedDockItem* pToolbar = toolbar(128, { 104, 34 }, true);
		rows(rCase.m_ui32Area, { { pToolbar } });
		m_rSite.RecalcLayout(kClient);
		EXPECT_EQ(pToolbar->m_rRect.Size(), rCase.m_rSize);
		// From the bar's top-left, in area coordinates.
		DockRectS rWindow = rCase.m_rWindow, rLine = rCase.m_rLine;
		rWindow.Offset(pToolbar->m_rRect.left, pToolbar->m_rRect.top);
		rLine.Offset(pToolbar->m_rRect.left, pToolbar->m_rRect.top);
		EXPECT_EQ(pToolbar->GetWindowPlace(), rWindow);
		EXPECT_EQ(pToolbar->GetGripperLine(), rLine);

		m_rSite.FloatControlBar(pToolbar, DockPointS { 300, 200 });
		EXPECT_EQ(pToolbar->CalcDynamicLayout(0, LM_MRUWIDTH), (DockSizeS { 104, 34 }));
		EXPECT_TRUE(pToolbar->GetGripperLine().IsEmpty());
	}
}
