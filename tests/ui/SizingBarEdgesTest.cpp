// The border of a sizing bar without windows: its client rectangle, the
// edges it may be dragged by and their hit test, the gripper and close
// button, and the dragging of an edge.
#include "DockModelSupport.h"

namespace {

// The client rectangle of a bar with a gripper, as the bar window computes
// it: edge flags from the row, the border, then the gripper.
DockRectS client_rect(SizingBarModel* pBar)
{
	pBar->UpdateEdgeFlags();
	const DockRectS rWindow = pBar->GetWindowRect();
	DockRectS rClient = rWindow;
	pBar->ComputeClientRect(rClient, pBar->GetDockBarId());
	pBar->PlaceGripper(rClient, rWindow);
	return rClient;
}

struct HitS
{
	DockPointS m_rAt;
	uint32_t m_ui32Hit;
};

}

class SizingBarEdges : public DockModelTest
{
protected:
	// The inspector docked alone on the left, its window at (0, 0, 250, 600)
	// in site coordinates; the view is 554 wide.
	SizingBarModel* dock_inspector_left(SizingBarModel* pNeighbour = nullptr)
	{
		SizingBarModel* pInspector = bar(61205, { 250, 350 }, { 250, 350 });
		if (pNeighbour)
			rows(ID_DOCKBAR_LEFT, { { pInspector, pNeighbour } });
		else
			rows(ID_DOCKBAR_LEFT, { { pInspector } });
		m_rSite.RecalcLayout(DockRectS(2, 2, 802, 602));
		client_rect(pInspector);
		return pInspector;
	}
};

TEST_F(SizingBarEdges, TheInspectorDockedLeftHasItsRightEdgeAndCloseButton)
{
	SizingBarModel* pBar = dock_inspector_left();
	ASSERT_EQ(pBar->GetWindowRect(), DockRectS(0, 0, 250, 600));
	EXPECT_EQ(client_rect(pBar), DockRectS(5, 17, 245, 595));
	EXPECT_EQ(pBar->m_ui32SizingStyle, (uint32_t)SCBS_EDGERIGHT);
	EXPECT_EQ(pBar->m_rCloseButton.m_rPos.x, 233);
	EXPECT_EQ(pBar->m_rCloseButton.m_rPos.y, 4);

	const HitS aHits[] = {
		{ { 247, 300 }, DOCK_HT_RIGHT },
		{ { 245, 0 }, DOCK_HT_RIGHT },
		{ { 244, 300 }, DOCK_HT_CLIENT },
		{ { 2, 300 }, DOCK_HT_CLIENT },
		{ { 100, 2 }, DOCK_HT_CLIENT },
		{ { 100, 598 }, DOCK_HT_CLIENT },
	};
	for (const HitS& rHit : aHits)
		EXPECT_EQ(pBar->NcHitTest(rHit.m_rAt), rHit.m_ui32Hit) << rHit.m_rAt.x << ", " << rHit.m_rAt.y;

	EXPECT_TRUE(pBar->IsOnCloseButton({ 233, 4 }));
	EXPECT_TRUE(pBar->IsOnCloseButton({ 243, 14 }));
	EXPECT_FALSE(pBar->IsOnCloseButton({ 244, 4 }));
	EXPECT_FALSE(pBar->IsOnCloseButton({ 232, 4 }));
	// The gripper: a strip along the top from the client's inset left to 3
	// short of the close button.
	EXPECT_EQ(pBar->GripperStrip(DockRectS(5, 17, 245, 595)), DockRectS(6, 6, 230, 9));
}

TEST_F(SizingBarEdges, TwoBarsInABottomRowShareOneEdgeAndHaveNoOuterRowEnds)
{
	SizingBarModel* pFirst = bar(1, { 600, 300 });
	SizingBarModel* pSecond = bar(2, { 250, 300 });
	rows(ID_DOCKBAR_BOTTOM, { { pFirst, pSecond } });
	m_rSite.RecalcLayout(DockRectS(0, 0, 1000, 700));
	ASSERT_EQ(pFirst->GetWindowRect(), DockRectS(-2, 402, 676, 702));
	ASSERT_EQ(pSecond->GetWindowRect(), DockRectS(674, 402, 1002, 702));
	client_rect(pFirst);
	client_rect(pSecond);
	EXPECT_EQ(pFirst->m_ui32SizingStyle, (uint32_t)(SCBS_EDGERIGHT | SCBS_EDGETOP));
	EXPECT_EQ(pSecond->m_ui32SizingStyle, (uint32_t)(SCBS_EDGELEFT | SCBS_EDGETOP));

	const struct
	{
		SizingBarModel* m_pBar;
		HitS m_rHit;
	} aHits[] = {
		{ pFirst, { { 673, 550 }, DOCK_HT_RIGHT } },
		{ pSecond, { { 676, 550 }, DOCK_HT_LEFT } },
		// The edge between them stops 5 short of the row's sides: the top
		// edge, facing the view, runs the whole length.
		{ pFirst, { { 673, 404 }, DOCK_HT_TOP } },
		{ pFirst, { { 673, 699 }, DOCK_HT_CLIENT } },
		{ pFirst, { { 0, 550 }, DOCK_HT_CLIENT } },
		{ pSecond, { { 999, 550 }, DOCK_HT_CLIENT } },
	};
	for (const auto& rCase : aHits) {
		EXPECT_EQ(rCase.m_pBar->NcHitTest(rCase.m_rHit.m_rAt), rCase.m_rHit.m_ui32Hit)
			<< rCase.m_pBar->m_i32Id << " at " << rCase.m_rHit.m_rAt.x << ", " << rCase.m_rHit.m_rAt.y;
	}

	// A floating bar is all client.
	SizingBarModel* pFloating = bar(3, { 250, 300 });
	EXPECT_EQ(pFloating->NcHitTest({ 1, 1 }), (uint32_t)DOCK_HT_CLIENT);
}

TEST_F(SizingBarEdges, AnOuterEdgeDragSetsTheRowsThicknessWithinItsBounds)
{
	// The inspector's right edge (245 to 250, grabbed at its middle) goes
	// as far as the widest minimum thickness of its row, and no further
	// than the view's width − 2.
	const struct
	{
		const char* m_szName;
		int32_t m_i32MinNeighbour;
		int32_t m_i32ToX;
		int32_t m_i32Thickness;
	} aCases[] = {
		{ "wider", 0, 301, 304 },
		{ "down to its minimum", 0, -500, 33 },
		{ "down to the neighbour's minimum", 60, -500, 60 },
		{ "up to the view", 0, 5000, 250 + 552 },
	};
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_szName);
		SizingBarModel* pNeighbour = nullptr;
		if (rCase.m_i32MinNeighbour) {
			pNeighbour = bar(2, { 200, 200 }, { 200, 200 });
			pNeighbour->m_rMinVert.cx = rCase.m_i32MinNeighbour;
		}
		SizingBarModel* pBar = dock_inspector_left(pNeighbour);
		pBar->BeginEdgeDrag(DOCK_HT_RIGHT, { 247, 100 });
		EXPECT_EQ(pBar->m_i32TrackEdgeOfs, 0);
		EXPECT_TRUE(pBar->MoveEdgeDrag({ rCase.m_i32ToX, 120 }));
		pBar->EndEdgeDrag();
		EXPECT_FALSE(pBar->m_bTracking);
		EXPECT_EQ(pBar->m_rVert.cx, rCase.m_i32Thickness);
		if (pNeighbour) {
			EXPECT_EQ(pNeighbour->m_rVert.cx, rCase.m_i32Thickness);
		}
		m_rSite.RecalcLayout();
		EXPECT_EQ(area(ID_DOCKBAR_LEFT).m_rWindowRect.Width(), rCase.m_i32Thickness - 4);
		EXPECT_EQ(m_rSite.GetViewRect().left, 2 + rCase.m_i32Thickness - 4);
	}
}

TEST_F(SizingBarEdges, ARowEdgeDragMovesLengthBetweenNeighbours)
{
	// Three bars that fill a 1000-pixel bottom row exactly (400, 300, 308).
	// The bar the edge moves away from grows by what the bars on the other
	// side give, the nearest first, none below its minimum (33); the row's
	// length never changes.
	const struct
	{
		const char* m_szName;
		int32_t m_i32Bar;
		uint32_t m_ui32Edge;
		int32_t m_i32FromX;
		int32_t m_i32ToX;
		int32_t m_aLengths[3];
	} aCases[] = {
		{ "right edge right", 0, DOCK_HT_RIGHT, 395, 445, { 450, 250, 308 } },
		{ "right edge to the neighbours' minimums", 0, DOCK_HT_RIGHT, 395, 5000, { 942, 33, 33 } },
		{ "left edge to the minimums before it", 2, DOCK_HT_LEFT, 696, -5000, { 33, 33, 942 } },
		{ "left edge right", 1, DOCK_HT_LEFT, 398, 428, { 430, 270, 308 } },
		{ "right edge left", 1, DOCK_HT_RIGHT, 693, 663, { 400, 270, 338 } },
	};
	for (const auto& rCase : aCases) {
		SCOPED_TRACE(rCase.m_szName);
		SizingBarModel* apBars[3] = { bar(1, { 400, 300 }), bar(2, { 300, 300 }), bar(3, { 308, 300 }) };
		rows(ID_DOCKBAR_BOTTOM, { { apBars[0], apBars[1], apBars[2] } });
		m_rSite.RecalcLayout(DockRectS(0, 0, 1000, 700));
		for (SizingBarModel* pBar : apBars)
			client_rect(pBar);
		SizingBarModel* pBar = apBars[rCase.m_i32Bar];
		ASSERT_EQ(pBar->NcHitTest({ rCase.m_i32FromX, 550 }), rCase.m_ui32Edge);

		pBar->BeginEdgeDrag(rCase.m_ui32Edge, { rCase.m_i32FromX, 550 });
		pBar->MoveEdgeDrag({ rCase.m_i32ToX, 560 });
		pBar->EndEdgeDrag();
		m_rSite.RecalcLayout();
		for (int32_t i = 0; i < 3; i++)
			EXPECT_EQ(apBars[i]->m_rHorz.cx, rCase.m_aLengths[i]) << i;
		EXPECT_EQ(apBars[2]->m_rRect.right, 1002);
	}
}
