/*
 * Checks what DrawLayoutFrame sends to the logging test device for an 800 by 600 view: the order
 * of frame setup and teardown, rulers and grid, effect overlays, selection handles for each tool,
 * animation paths and the rubber band. Each test builds a scene with the ViewDocTest helpers,
 * optionally sets fields of the shared LayoutViewStateS, draws, then matches exact call strings in
 * log(). Some tests also read back what the draw wrote into the state, such as the selection box
 * or a cleared capture request. The last test covers the fallback that paints into a plain wx
 * bitmap when no OpenGL device is present.
 */
#include <string>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "UiTestSupport.h"
#include "ui/LayoutFramePainter.h"

namespace {

const char* const kLightHandle = "set_color 0.627451 0.627451 1 1";
const char* const kDarkHandle = "set_color 0.235294 0.235294 0.501961 1";
const char* const kLocked = "set_color 1 1 0.6 1";

// The calls from the first one beginning with szFrom on.
std::vector<std::string> calls_from(const DrawLogS& rLog, const std::string& sFrom)
{
	// Walks backward, so the result starts at the last call exactly equal to sFrom, not at a
	// prefix match; the i-- > 0 form also handles an empty log without unsigned wraparound.
	for (size_t i = rLog.m_rCalls.size(); i-- > 0;) {
		if (rLog.m_rCalls[i] == sFrom)
			return std::vector<std::string>(rLog.m_rCalls.begin() + (long)i, rLog.m_rCalls.end());
	}
	// No matching call gives an empty vector, which makes the caller's equality check fail rather
	// than crash.
	return {};
}

}

class LayoutFrame : public ViewDocTest
{
protected:
	// Every test starts from an 800 by 600 view with the arrow tool, so the expected coordinates
	// below assume those sizes.
	LayoutFrame()
	{
		m_pDoc->SetViewRect(BBox2C(Vector2C(0, 0), Vector2C(800, 600)));
		m_pDoc->SetTool(LayoutToolArrow);
	}
	// Returns false when the frame cannot be drawn, as in the test without an OpenGL device.
	bool draw() { return DrawLayoutFrame(*m_pDoc, m_rState); }

	// Tests write tool, drag and press fields here before drawing and read the selection box and
	// drag start box back after.
	LayoutViewStateS m_rState;
};

TEST_F(LayoutFrame, AnEmptySceneIsClearedFilledAndFlushedInOrder)
{
	scene()->set_layout_color(ColorC(0.25f, 0.5f, 0.75f, 1));
	// Each successful draw must advance the document's frame counter by exactly one.
	const uint32_t ui32Frames = m_pDoc->GetFrameCounter();
	ASSERT_TRUE(draw());
	const std::vector<std::string> rExpected = { "set_visible_area 0 0 800 600", "set_layout_rect 0 0 640 480",
		"activate", "begin_frame", "clear 15 0.3 0.3 0.3 1 1 0", "begin_draw", "fill_layout_rect 0.25 0.5 0.75 1",
		"push_state", "pop_state", "end_draw", "end_frame", "flush" };
	EXPECT_EQ(log().m_rCalls, rExpected);
	EXPECT_EQ(m_pDoc->GetFrameCounter(), ui32Frames + 1);
}

TEST_F(LayoutFrame, RulersAndGridWhenShown)
{
	m_pDoc->SetShowRulers(true);
	m_pDoc->SetShowGrid(true);
	m_pDoc->SetGridSize(16);
	ASSERT_TRUE(draw());
	// 600 pixels high showing 600 units: 20 ticks wanted, steps of 50 from 0
	// to 600 on the left edge; the same along the bottom up to 800.
	EXPECT_TRUE(log().has("draw_line 0 300 6 300"));
	EXPECT_TRUE(log().has("draw_text 300 3 303"));
	EXPECT_TRUE(log().has("draw_line 750 0 750 6"));
	EXPECT_TRUE(log().has("draw_text 750 753 3"));
	// Labels every 50 units give 13 on the 600-high edge (0 to 600) and 17 on the 800-wide edge (0
	// to 800).
	EXPECT_EQ(log().count("draw_text"), 13 + 17);
	const int iGrid = log().find("draw_grid");
	ASSERT_GT(iGrid, 0);
	EXPECT_EQ(log().m_rCalls[iGrid], "draw_grid 640 480 16");
	// The grid colour is set by the call just before the grid itself.
	EXPECT_EQ(log().m_rCalls[iGrid - 1], "set_color 0.627451 0.627451 1 0.501961");
	// Rulers come before the scene, the grid after it.
	EXPECT_LT(log().find("draw_text"), log().find("push_state"));
	EXPECT_GT(iGrid, log().find("pop_state"));
}

TEST_F(LayoutFrame, NoRulerOnAViewTooLowToTickAndNoGridWithoutSpacing)
{
	m_pDoc->SetShowRulers(true);
	m_pDoc->SetShowGrid(true);
	m_pDoc->SetGridSize(0);
	device()->set_size(0, 0, 800, 20);
	// The resize itself logs calls, so the log is cleared to count only the draw's own.
	log().m_rCalls.clear();
	ASSERT_TRUE(draw());
	// Only the horizontal ruler: 800 pixels wide.
	EXPECT_EQ(log().count("draw_text"), 17);
	EXPECT_EQ(log().count("draw_grid"), 0);
	// A negative spacing must suppress the grid just as zero does.
	m_pDoc->SetGridSize(-5);
	log().m_rCalls.clear();
	ASSERT_TRUE(draw());
	EXPECT_EQ(log().count("draw_grid"), 0);
}

TEST_F(LayoutFrame, HiddenEffectsAreNotDrawnYetTheirOverlaysShow)
{
	LayerC* pHiddenLayer = add_layer();
	TestEffectC* pOnHiddenLayer = add_effect(pHiddenLayer, Vector2C(100, 100), Vector2C(10, 10), true);
	LayerC* pLayer = add_layer();
	TestEffectC* pHidden = add_effect(pLayer, Vector2C(300, 300), Vector2C(20, 20), true);
	TestEffectC* pShown = add_effect(pLayer, Vector2C(500, 100), Vector2C(5, 5), false);
	// Their boxes come from the last time they were drawn.
	pOnHiddenLayer->render(0, nullptr, nullptr);
	// Rendering once gives both hidden effects a box; the render times are then reset to -1 so the
	// draw can be seen to skip them.
	pHidden->render(0, nullptr, nullptr);
	pOnHiddenLayer->m_i32LastRenderTime = pHidden->m_i32LastRenderTime = pShown->m_i32LastRenderTime = -1;
	pHiddenLayer->clear_flags(ITEM_VISIBLE);
	pHidden->clear_flags(ITEM_VISIBLE);

	ASSERT_TRUE(draw());
	EXPECT_EQ(pOnHiddenLayer->m_i32LastRenderTime, -1);
	EXPECT_EQ(pHidden->m_i32LastRenderTime, -1);
	EXPECT_EQ(pShown->m_i32LastRenderTime, 0);
	// Boxes are position plus or minus size: 100 with 10 gives 90 to 110, and 300 with 20 gives
	// 280 to 320.
	EXPECT_TRUE(log().has("draw_rect 90 90 110 110"));
	EXPECT_TRUE(log().has("draw_rect 280 280 320 320"));
	// Not drawn, so neither is in the selection box.
	EXPECT_EQ(log().count("draw_rect"), 2);
}

TEST_F(LayoutFrame, PointBoxesGetNoOverlaysAndLineBoxesNoSelection)
{
	LayerC* pLayer = add_layer();
	// A zero-size box is a point and gets no overlay rectangle.
	add_effect(pLayer, Vector2C(50, 50), Vector2C(0, 0), true);
	// A 0 by 30 box is a line: its overlay spans y 170 to 230, yet it leaves the selection box at
	// zero.
	add_effect(pLayer, Vector2C(200, 200), Vector2C(0, 30), true);
	ASSERT_TRUE(draw());
	EXPECT_EQ(log().count("draw_rect"), 1);
	EXPECT_TRUE(log().has("draw_rect 200 170 200 230"));
	EXPECT_EQ(m_rState.m_rSelectionBox.min.x, 0);
	EXPECT_EQ(m_rState.m_rSelectionBox.max.x, 0);
	// The cross marks only the line's position.
	EXPECT_TRUE(log().has("draw_line 196 200 205 200"));
	EXPECT_FALSE(log().has("draw_line 46 50 55 50"));
}

TEST_F(LayoutFrame, ArrowShowsEightHandlesOtherToolsAPlainBox)
{
	LayerC* pLayer = add_layer();
	add_effect(pLayer, Vector2C(100, 100), Vector2C(10, 20), true);
	add_effect(pLayer, Vector2C(200, 300), Vector2C(10, 10), true);
	ASSERT_TRUE(draw());
	// The union of 90..110 by 80..120 and 190..210 by 290..310 gives the box 90, 80 to 210, 310.
	EXPECT_FLOAT_EQ(m_rState.m_rSelectionBox.min.x, 90);
	EXPECT_FLOAT_EQ(m_rState.m_rSelectionBox.min.y, 80);
	EXPECT_FLOAT_EQ(m_rState.m_rSelectionBox.max.x, 210);
	EXPECT_FLOAT_EQ(m_rState.m_rSelectionBox.max.y, 310);
	// Arrow handles are the four corners, then the left and right edge midpoints at y 195 ((80 +
	// 310) / 2), then the top and bottom midpoints at x 150.
	const std::vector<std::string> rArrowTail = { kLightHandle, "set_point_size 5", "draw_rect 90 80 210 310",
		"draw_point 90 80", "draw_point 210 80", "draw_point 210 310", "draw_point 90 310", "draw_point 90 195",
		"draw_point 210 195", "draw_point 150 80", "draw_point 150 310", "end_draw", "end_frame", "flush" };
	EXPECT_EQ(calls_from(log(), kLightHandle), rArrowTail);

	m_pDoc->SetTool(LayoutToolRotate);
	// The painter reads the tool from the view state, so the state is changed along with the
	// document.
	m_rState.m_i32Tool = LayoutToolRotate;
	log().m_rCalls.clear();
	ASSERT_TRUE(draw());
	const int iBox = log().find("draw_rect 90 80 210 310");
	ASSERT_GT(iBox, 1);
	// Other tools draw smaller points, in the dark colour, and only the four corners follow the
	// box.
	EXPECT_EQ(log().m_rCalls[iBox - 2], "set_point_size 3");
	EXPECT_EQ(log().m_rCalls[iBox - 1], kDarkHandle);
	const std::vector<std::string> rCorners = { "draw_point 90 80", "draw_point 210 80", "draw_point 210 310",
		"draw_point 90 310" };
	EXPECT_EQ(std::vector<std::string>(log().m_rCalls.begin() + iBox + 1, log().m_rCalls.begin() + iBox + 5),
		rCorners);
	EXPECT_EQ(log().count("draw_rect 90 80 210 310"), 1);
	// The rotate tool's circle around each position, 7 pixels.
	EXPECT_TRUE(log().has("draw_circle 100 100 7"));
}

TEST_F(LayoutFrame, LockedLayersMarkTheCornersAndScaleAddsEdgeHandles)
{
	LayerC* pLayer = add_layer();
	pLayer->add_flags(ITEM_LOCKED);
	add_effect(pLayer, Vector2C(100, 100), Vector2C(10, 10), true);
	// The scale tool is set only on the view state here.
	m_rState.m_i32Tool = LayoutToolScale;
	ASSERT_TRUE(draw());
	// The selection box first, then the effect's own.
	const int iSelection = log().find("draw_rect 90 90 110 110");
	const int iBox = log().find("draw_rect 90 90 110 110", iSelection + 1);
	ASSERT_GT(iSelection, 0);
	ASSERT_GT(iBox, iSelection);
	EXPECT_EQ(log().m_rCalls[iSelection - 1], kDarkHandle);
	// A locked layer's effect box is followed by the locked colour, and the edge midpoint (100,
	// 110) appears nine calls after the box.
	EXPECT_EQ(log().m_rCalls[iBox + 1], kLocked);
	EXPECT_EQ(log().m_rCalls[iBox + 9], "draw_point 100 110");
}

TEST_F(LayoutFrame, AnimatedPositionsShowTheirPathAndKeys)
{
	LayerC* pLayer = add_layer();
	TestEffectC* pEffect = add_effect(pLayer, Vector2C(0, 0), Vector2C(10, 10), true);
	Vector2ParamC* pPosition = pEffect->position();
	pPosition->add_flags(PARAM_ANIMATED);
	const Vector2C rA(100, 100), rB(300, 100);
	// Accuracy 2: 128 ticks per edit step; keys 1024 ticks apart give 8 points.
	pPosition->set_val(0, &rA);
	pPosition->set_val(1024, &rB);
	ASSERT_TRUE(draw());
	EXPECT_EQ(log().count("draw_point"), 8 + 4 + 8);
	EXPECT_EQ(log().count("draw_circle"), 2);
	// Each key of the animated position gets a circle, here at both ends of the path.
	EXPECT_TRUE(log().has("draw_circle 300 100 7"));

	// An edit accuracy no whole tick can step through leaves only the keys.
	scene()->set_edit_accuracy(512);
	log().m_rCalls.clear();
	ASSERT_TRUE(draw());
	EXPECT_EQ(log().count("draw_circle"), 2);
	// With this accuracy the eight path points vanish while both key circles stay.
	EXPECT_EQ(log().count("draw_point"), 4 + 8);
}

TEST_F(LayoutFrame, RubberBandAndTheSelectionAtThePress)
{
	LayerC* pLayer = add_layer();
	add_effect(pLayer, Vector2C(100, 100), Vector2C(10, 10), true);
	m_rState.m_i32DragMode = DRAG_RUBBER_BAND;
	m_rState.m_i32PressPixelX = 10;
	m_rState.m_i32PressPixelY = 20;
	m_rState.m_i32CurrentPixelX = 110;
	m_rState.m_i32CurrentPixelY = 220;
	m_rState.m_bCaptureRequest = true;
	ASSERT_TRUE(draw());
	// Pixels count from the top, layout units from the bottom of the 600-pixel view.
	EXPECT_TRUE(log().has("draw_selection_rect 10 580 110 380"));
	// The draw consumes the capture request and records the selection box at the press as the drag
	// start box.
	EXPECT_FALSE(m_rState.m_bCaptureRequest);
	EXPECT_FLOAT_EQ(m_rState.m_rDragStartBox.min.x, 90);
	EXPECT_FLOAT_EQ(m_rState.m_rDragStartBox.max.y, 110);
}

TEST_F(LayoutFrame, WithoutADeviceTheViewIsGreyWithAStar)
{
	m_pDoc->GetDeviceContext()->remove_interface(CLASS_OPENGL_DEVICE);
	// Without the OpenGL device interface, DrawLayoutFrame reports failure.
	ASSERT_FALSE(draw());

	wxBitmap rBitmap(60, 40, 24);
	{
		wxMemoryDC rDC(rBitmap);
		rDC.SetBackground(*wxWHITE_BRUSH);
		rDC.Clear();
		DrawLayoutWithoutDevice(rDC, wxSize(60, 40));
	}
	const wxImage rImage = rBitmap.ConvertToImage();
	// Grey 128 at both corners and a sample inside shows the whole area is filled.
	EXPECT_EQ(rImage.GetRed(0, 0), 128);
	EXPECT_EQ(rImage.GetGreen(59, 39), 128);
	EXPECT_EQ(rImage.GetBlue(40, 5), 128);
	// The star is dark ink near (10, 10).
	int iInk = 0;
	// Counts pixels with red below 100 in the area x 10 to 21 and y 10 to 29, where the star must
	// leave some ink.
	for (int y = 10; y < 30; y++) {
		for (int x = 10; x < 22; x++)
			iInk += rImage.GetRed(x, y) < 100;
	}
	EXPECT_GT(iInk, 0);
}
