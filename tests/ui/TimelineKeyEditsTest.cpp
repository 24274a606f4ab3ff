// Editing in the key area: key and segment drags with their records, value
// adjusting, the rubber band, the autoscroll steps and double-clicks.
#include <cmath>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "KeyAreaFixture.h"
#include "app/CUndoStack.h"
#include "sdk/UndoC.h"
#include "sdk/Vector2ParamC.h"
#include "ui/timeline/ParamChannels.h"
#include "ui/timeline/TimelineKeyEdits.h"

namespace {

class KeyEditsTest : public KeyAreaFixture
{
protected:
	CUndoStack* undo() { return m_pDoc->GetUndoStack(); }
	std::string undo_name() { return undo()->CanUndo() ? undo()->GetUndoName() : ""; }
	// The layer's segment with keys at the frames.
	TimeSegmentC* layer_keys(std::initializer_list<int32_t> rFrames)
	{
		TimeSegmentC* pSegment = m_pLayer->get_time_segment();
		for (int32_t f : rFrames)
			pSegment->add_key(f * K);
		return pSegment;
	}
	// What the bar does on a timer tick of the drag.
	void tick(KeyAreaDrag& rDrag, int32_t i32Code)
	{
		ScrollStepState s;
		s.m_i32FirstFrame = m_rView.m_i32FirstFrame;
		ScrollStepLimits rLimits;
		rLimits.m_i32FrameWidth = W;
		rDrag.ApplyScroll(StepScroll(i32Code, rLimits, s));
		m_rView.m_i32FirstFrame = s.m_i32FirstFrame;
	}
	int32_t frame_at(int32_t x) const { return (x - KEYS_LEFT) / W + m_rView.m_i32FirstFrame; }
};

}

TEST_F(KeyEditsTest, KeyDraggedThreeFramesMovesThreeFramesUnderOneRecord)
{
	TimeSegmentC* pSegment = layer_keys({ 2, 6 });
	KeyAreaDrag rDrag(*m_pDoc);
	// Press in key 0's box (frame 1 under the pointer), drag 3 frames right.
	ASSERT_EQ(PressMoveKeys, rDrag.Press(m_rView, *layer_row(), 310, KEYS_TOP + 5, false));
	EXPECT_FALSE(m_pDoc->IsModified());
	for (int32_t x = 310; x <= 310 + 3 * W; x += 2)
		rDrag.DragKeys(frame_at(x));
	EXPECT_TRUE(rDrag.Release());
	EXPECT_EQ(5 * K, pSegment->get_key_time(0));
	EXPECT_EQ(6 * K, pSegment->get_key_time(1));
	EXPECT_EQ("Move Keys", undo_name());
	EXPECT_TRUE(m_pDoc->IsModified());

	undo()->Undo();
	EXPECT_EQ(2 * K, pSegment->get_key_time(0));
	EXPECT_FALSE(undo()->CanUndo());
	undo()->Redo();
	EXPECT_EQ(5 * K, pSegment->get_key_time(0));
	EXPECT_EQ(6 * K, pSegment->get_key_time(1));
}

TEST_F(KeyEditsTest, PressSelectsKeysByShiftAndSelection)
{
	// Keys 0 and 1 of the layer; key 1 starts selected.
	TimeSegmentC* pSegment = layer_keys({ 2, 6 });
	selection()->select_key(*layer_row(), 6 * K);
	struct
	{
		int32_t x;
		bool m_bShift;
		bool m_bKey0, m_bKey1;
	} aCases[] = {
		{ 345, false, false, true },  // selected key: the selection stays
		{ 310, false, true, false },  // unselected: replaces it
		{ 345, true, true, true },    // Shift adds
		{ 310, true, false, true },   // Shift removes
	};
	for (const auto& c : aCases) {
		KeyAreaDrag rDrag(*m_pDoc);
		EXPECT_EQ(PressMoveKeys, rDrag.Press(m_rView, *layer_row(), c.x, KEYS_TOP + 5, c.m_bShift));
		// A click: nothing recorded, nothing modified.
		EXPECT_FALSE(rDrag.Release());
		EXPECT_EQ(c.m_bKey0, (pSegment->get_key(0)->get_flags() & KeyC::Selected) != 0) << c.x << c.m_bShift;
		EXPECT_EQ(c.m_bKey1, (pSegment->get_key(1)->get_flags() & KeyC::Selected) != 0) << c.x << c.m_bShift;
	}
	EXPECT_FALSE(undo()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_EQ(2 * K, pSegment->get_key_time(0));
}

TEST_F(KeyEditsTest, DragsAreKeptByTheirNetChangeAutoscrollIncluded)
{
	// Keys: press on key 0, and on the segment's inside. Each drag: away and
	// back (dropped), or to the right edge, four ticks, back to the press
	// point (kept: the view scrolled under the keys).
	struct
	{
		int32_t x;
		bool m_bScroll;
		TimelinePressMode m_eMode;
		int32_t m_i32Frames;  // how far the key or the segment moved
	} aCases[] = {
		{ 360, false, PressMoveKeys, 0 },  // key 1's box, right of frame 8
		{ 360, true, PressMoveKeys, 4 * 3 },
		{ frame_x(4), false, PressMoveTimeSegment, 0 },
		{ frame_x(4), true, PressMoveTimeSegment, 4 * 3 },
	};
	for (const auto& c : aCases) {
		SCOPED_TRACE(c.m_bScroll ? "autoscrolled" : "away and back");
		undo()->Clear();
		m_rView.m_i32FirstFrame = 0;
		TimeSegmentC* pSegment = m_pLayer->get_time_segment();
		clear_keys(pSegment);
		pSegment->set_segment_start(0);
		layer_keys({ 2, 8 });

		KeyAreaDrag rDrag(*m_pDoc);
		ASSERT_EQ(c.m_eMode, rDrag.Press(m_rView, *layer_row(), c.x, KEYS_TOP + 5, false));
		auto move_to = [&](int32_t x) {
			if (c.m_eMode == PressMoveKeys)
				rDrag.DragKeys(frame_at(x));
			else
				rDrag.DragSegment(x);
		};
		move_to(c.x + 3 * W);
		if (c.m_bScroll) {
			const int32_t xEdge = m_rView.m_rKeys.right - 2;
			const int32_t i32Code = DragScrollCode(c.m_eMode, m_rView.m_rKeys, W, xEdge, KEYS_TOP + 5);
			ASSERT_EQ(c.m_eMode == PressMoveKeys ? SCROLL_KEYS_RIGHT : SCROLL_SEGMENT_RIGHT, i32Code);
			for (int i = 0; i < 4; i++)
				tick(rDrag, i32Code);
		}
		move_to(c.x);
		const bool bPushed = rDrag.Release();
		EXPECT_EQ(c.m_i32Frames != 0, bPushed);
		EXPECT_EQ(c.m_i32Frames != 0, undo()->CanUndo());
		if (c.m_eMode == PressMoveKeys) {
			EXPECT_EQ((8 + c.m_i32Frames) * K, pSegment->get_key_time(1));
		} else {
			EXPECT_EQ(c.m_i32Frames * K, pSegment->get_segment_start());
		}
		if (bPushed) {
			EXPECT_EQ(c.m_eMode == PressMoveKeys ? "Move Keys" : "Move Time Segment", undo_name());
		}
	}
}

TEST_F(KeyEditsTest, SegmentFollowsThePointerByWholeFrames)
{
	TimeSegmentC* pSegment = layer_keys({ 2, 8 });
	KeyAreaDrag rDrag(*m_pDoc);
	const int32_t x = frame_x(4);
	ASSERT_EQ(PressMoveTimeSegment, rDrag.Press(m_rView, *layer_row(), x, KEYS_TOP + 5, false));
	// Less than a frame does nothing; then 2 frames right, 1 left of the
	// press.
	const struct
	{
		int32_t x;
		int32_t m_i32Start;
	} aSteps[] = { { x + W - 1, 0 }, { x + 2 * W, 2 * K }, { x - W - 3, -K } };
	for (const auto& s : aSteps) {
		rDrag.DragSegment(s.x);
		EXPECT_EQ(s.m_i32Start, pSegment->get_segment_start()) << s.x;
	}
	EXPECT_TRUE(rDrag.Release());
	undo()->Undo();
	EXPECT_EQ(0, pSegment->get_segment_start());
}

TEST_F(KeyEditsTest, AdjustKeysMovesOnlySelectedKeysOntoTheIncrement)
{
	// "Scale": increment 0.01, clamped to [-1, 2] (a curve range of 3 over
	// 74 px). Key A at frame 2 stays unselected; key B at frame 6 is
	// selected and pressed on its channel 0 point (0.5, at a = 37).
	struct
	{
		int32_t m_i32Up;   // pixels dragged up
		float m_fIncrement;
		float m_fB;        // key B's channel 0 afterwards
	} aCases[] = {
		{ 10, 0.01f, 0.90f },                       // 0.5 + 30 / 74 = 0.9054 -> 0.90
		{ -10, 0.01f, 0.09f },                      // 0.0946 -> 0.09
		{ 10, 0.0f, (float)(0.5 + 30.0 / 74.0) },   // no increment: not quantised
		{ 100, 0.01f, 2.0f },                       // clamped
	};
	Vector2ParamC* pScale = static_cast<Vector2ParamC*>(param(1));
	pScale->set_min_max(Vector2C(-1, -1), Vector2C(2, 2));
	animate(pScale, 100);
	KeyC* pA = add_value_key(pScale, 2 * K, 0.5f, 0.25f);
	KeyC* pB = add_value_key(pScale, 6 * K, 0.5f, 0.25f);
	selection()->select_key(*param_row(1), 6 * K);
	for (const auto& c : aCases) {
		undo()->Clear();
		pScale->set_increment(c.m_fIncrement);
		KeyAreaDrag rDrag(*m_pDoc);
		TimelineRow& rRow = *param_row(1);
		const int32_t y = curve_y(rRow, 37);
		ASSERT_EQ(PressAdjustKeys, rDrag.Press(m_rView, rRow, frame_x(6), y, false));
		EXPECT_EQ(0, rDrag.GetChannel());
		EXPECT_TRUE(rDrag.DragAdjust(y - c.m_i32Up));
		EXPECT_TRUE(std::isfinite(channel(pB, 0)));
		EXPECT_NEAR(c.m_fB, channel(pB, 0), 1e-5) << c.m_i32Up << " " << c.m_fIncrement;
		EXPECT_EQ(0.25f, channel(pB, 1));
		EXPECT_EQ(0.5f, channel(pA, 0));
		EXPECT_TRUE(rDrag.Release());
		EXPECT_EQ("Adjust Keys", undo_name());
		undo()->Undo();
		EXPECT_EQ(0.5f, channel(pB, 0));
	}
}

TEST_F(KeyEditsTest, AdjustKeysWithoutAChangeLeavesNoRecord)
{
	Vector2ParamC* pScale = static_cast<Vector2ParamC*>(param(1));
	pScale->set_min_max(Vector2C(-1, -1), Vector2C(2, 2));
	animate(pScale, 100);
	KeyC* pKey = add_value_key(pScale, 6 * K, 0.5f, 0.25f);
	selection()->select_key(*param_row(1), 6 * K);
	KeyAreaDrag rDrag(*m_pDoc);
	TimelineRow& rRow = *param_row(1);
	const int32_t y = curve_y(rRow, 37);
	ASSERT_EQ(PressAdjustKeys, rDrag.Press(m_rView, rRow, frame_x(6), y, false));
	// A pixel up, then back.
	rDrag.DragAdjust(y - 1);
	rDrag.DragAdjust(y);
	EXPECT_FALSE(rDrag.Release());
	EXPECT_FALSE(undo()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_EQ(0.5f, channel(pKey, 0));
}

TEST_F(KeyEditsTest, PressesOffKeysStartTheRubberBand)
{
	layer_keys({ 2, 6 });
	animate(param(0), 16);
	struct
	{
		TimelineRow* m_pRow;
		int32_t x;
	} aCases[] = {
		{ layer_row(), frame_x(10) },      // outside the interval
		{ row(0, 0), frame_x(3) },         // a gizmo row
		{ param_row(1), frame_x(3) },      // a parameter that is not animated
		{ param_row(0), frame_x(3) },      // animated, no key in the frame
	};
	for (const auto& c : aCases) {
		ASSERT_NE(nullptr, c.m_pRow);
		KeyAreaDrag rDrag(*m_pDoc);
		EXPECT_EQ(PressRubberBand, rDrag.Press(m_rView, *c.m_pRow, c.x, KEYS_TOP + 5, false));
		EXPECT_FALSE(rDrag.HasPending());
	}
}

TEST_F(KeyEditsTest, BandSelectsRowsItCoversFromTheirMiddleToTheirLine)
{
	// Keys in frames 2 and 6 of the layer (top 0) and the effect (top 16).
	TimeSegmentC* pLayer = layer_keys({ 2, 6 });
	TimeSegmentC* pEffect = m_pEffect->get_time_segment();
	clear_keys(pEffect);
	pEffect->add_key(2 * K);
	pEffect->add_key(6 * K);
	auto selected = [](TimeSegmentC* pSegment, int32_t i) {
		return (pSegment->get_key(i)->get_flags() & KeyC::Selected) != 0;
	};
	struct
	{
		int32_t y0, y1;       // band rows
		int32_t c0, c1;       // band frames
		bool m_bShift;
		bool m_bLayer0, m_bLayer6, m_bEffect0;  // afterwards
	} aCases[] = {
		{ 0, 16, 0, 9, false, true, true, false },    // the layer only
		{ 8, 32, 0, 3, false, true, false, true },    // both, frame 2 only
		{ 9, 40, 6, 0, false, false, false, true },   // the effect only, drawn backwards
		{ 0, 15, 0, 9, false, false, false, false },  // none: the selection clears
		{ 0, 15, 0, 9, true, false, false, false },   // with Shift too
		{ 9, 32, 0, 3, true, true, false, true },     // Shift keeps the layer's key 0
	};
	for (const auto& c : aCases) {
		// Layer key 0 selected before each band.
		selection()->clear();
		selection()->select_key(*layer_row(), 2 * K);
		TimelineInputState rIn;
		StartKeyBand(rIn, c.c0, c.y0);
		rIn.m_i32BandFrame = c.c1;
		rIn.m_i32BandY = c.y1;
		SelectKeysInBand(*m_pDoc, rIn, K, c.m_bShift, false);
		const std::string s = "band " + std::to_string(c.y0) + ".." + std::to_string(c.y1);
		EXPECT_EQ(c.m_bLayer0, selected(pLayer, 0)) << s;
		EXPECT_EQ(c.m_bLayer6, selected(pLayer, 1)) << s;
		EXPECT_EQ(c.m_bEffect0, selected(pEffect, 0)) << s;
	}
	// Released where it was pressed: cleared.
	selection()->select_key(*layer_row(), 2 * K);
	TimelineInputState rIn;
	StartKeyBand(rIn, 0, 0);
	EXPECT_TRUE(SelectKeysInBand(*m_pDoc, rIn, K, true, true));
	EXPECT_EQ(0, selection()->get_entry_count());
	EXPECT_FALSE(selected(pLayer, 0));
}

TEST_F(KeyEditsTest, BandEndFollowsThePointerOrWaitsForTheScroll)
{
	TimelineInputState rIn;
	StartKeyBand(rIn, 2, 30);
	EXPECT_TRUE(rIn.m_bDrawBandAfterPaint);
	const PaintRect& r = m_rView.m_rKeys;
	struct
	{
		int32_t x, y;
		int32_t m_i32Code;
		int32_t m_i32Frame, m_i32Y;  // the end afterwards
	} aSteps[] = {
		{ frame_x(5), KEYS_TOP + 50, SCROLL_NONE, 5, 50 },
		{ r.left + 2, KEYS_TOP + 60, SCROLL_BAND_LEFT, 5, 60 },      // y still follows
		{ r.right - 1, KEYS_TOP + 70, SCROLL_BAND_RIGHT, 5, 70 },
		{ frame_x(8), r.top - 3, SCROLL_BAND_UP, 8, 70 },           // the frame still follows
		{ frame_x(9), r.bottom - 4, SCROLL_BAND_DOWN, 9, 70 },
		{ frame_x(9), r.bottom - 5, SCROLL_NONE, 9, 295 },
	};
	for (const auto& s : aSteps) {
		EXPECT_EQ(s.m_i32Code, DragKeyBand(rIn, m_rView, s.x, s.y)) << s.x << ", " << s.y;
		EXPECT_EQ(s.m_i32Frame, rIn.m_i32BandFrame) << s.x << ", " << s.y;
		EXPECT_EQ(s.m_i32Y, rIn.m_i32BandY) << s.x << ", " << s.y;
	}
	EXPECT_EQ(2, rIn.m_i32BandStartFrame);
	EXPECT_EQ(30, rIn.m_i32BandStartY);
}

TEST_F(KeyEditsTest, ScrollStepsMoveTheViewAndTheBandByWhatScrolled)
{
	// Rows 300 high under a 100 px list: V at most 250.
	ScrollStepLimits rLimits;
	rLimits.m_i32RowsHeight = 300;
	rLimits.m_i32ListHeight = 100;
	struct
	{
		int32_t m_i32Code, m_i32Width, V;
		int32_t F2, V2, m_i32BandFrame, m_i32BandY, m_i32Keys, m_i32Segment;
	} aCases[] = {
		{ 3, 3, 0, 6, 0, 6, 40, 0, 0 },     // 4 frames at 3 px
		{ 4, 5, 0, 13, 0, 13, 40, 0, 0 },   // 3 at 5 px
		{ 7, 7, 0, 7, 0, 10, 40, -3, 0 },   // 3 at 7 px
		{ 8, 9, 0, 12, 0, 10, 40, 2, 0 },   // 2 at 9 px
		{ 9, 15, 0, 9, 0, 10, 40, 0, -1 },  // 1 at 15 px
		{ 10, 8, 0, 12, 0, 10, 40, 0, 2 },  // 2 for a width off the table
		{ 5, 7, 20, 10, 12, 10, 32, 0, 0 },
		{ 5, 7, 3, 10, 0, 10, 37, 0, 0 },    // stops at 0: the band moves 3
		{ 6, 7, 246, 10, 250, 10, 44, 0, 0 },// stops at the limit: the band moves 4
		{ 6, 7, 250, 10, 250, 10, 40, 0, 0 },
		{ 2, 7, 0, 10, 0, 10, 40, 0, 0 },    // not an autoscroll of these drags
	};
	for (const auto& c : aCases) {
		ScrollStepState s;
		s.m_i32FirstFrame = 10;
		s.m_i32VOffset = c.V;
		s.m_i32BandFrame = 10;
		s.m_i32BandY = 40;
		rLimits.m_i32FrameWidth = c.m_i32Width;
		const ScrollStepResult r = StepScroll(c.m_i32Code, rLimits, s);
		const std::string t = "code " + std::to_string(c.m_i32Code) + ", V " + std::to_string(c.V);
		EXPECT_EQ(c.m_i32Code >= 3 && c.m_i32Code <= 10, r.m_bStepped) << t;
		EXPECT_EQ(c.F2, s.m_i32FirstFrame) << t;
		EXPECT_EQ(c.V2, s.m_i32VOffset) << t;
		EXPECT_EQ(c.m_i32BandFrame, s.m_i32BandFrame) << t;
		EXPECT_EQ(c.m_i32BandY, s.m_i32BandY) << t;
		EXPECT_EQ(c.m_i32Keys, r.m_i32KeyFrames) << t;
		EXPECT_EQ(c.m_i32Segment, r.m_i32SegmentFrames) << t;
		EXPECT_EQ(c.m_i32Code >= 3 && c.m_i32Code <= 6, r.m_bBandAfterPaint) << t;
	}
	// Rows shorter than half a list never scroll.
	EXPECT_EQ(0, MaxVScrollOffset(40, 100));
}

TEST_F(KeyEditsTest, RowHeightDragStopsAtThirtyTwo)
{
	animate(param(1), 100);
	EXPECT_EQ(120, DragRowHeight(*m_pDoc, *param_row(1), 20));
	EXPECT_EQ(32, DragRowHeight(*m_pDoc, *param_row(1), -200));
	EXPECT_EQ(32, param(1)->get_expanded_height());
}

TEST_F(KeyEditsTest, DoubleClickCreatesAKeyOnlyWhereOneCanBeMade)
{
	// Layer start 2 frames: the effect's key lands 2 frames before the
	// pointed frame in its own time; the parameter counts from both starts.
	m_pLayer->get_time_segment()->set_segment_start(2 * K);
	TimeSegmentC* pEffect = m_pEffect->get_time_segment();
	const int32_t i32EffectKeys = pEffect->get_key_count();
	animate(param(0), 16);
	ControllerC* pController = param(0)->get_controller();
	add_value_key(param(0), 3 * K, 1, 1);  // shown in frame 5
	const KeyTypeInDialog fNoDialog;

	EXPECT_EQ(KEY_DBLCLK_CREATED,
		DoubleClickKeyRow(*m_pDoc, m_rView, *effect_row(), frame_x(7), KEYS_TOP + 20, false, fNoDialog));
	EXPECT_EQ(i32EffectKeys + 1, pEffect->get_key_count());
	EXPECT_NE(nullptr, pEffect->get_key_at(5 * K));
	EXPECT_EQ("Create Key", undo_name());

	undo()->Clear();
	m_pDoc->SetModifiedFlag(false);
	EXPECT_EQ(KEY_DBLCLK_CREATED,
		DoubleClickKeyRow(*m_pDoc, m_rView, *param_row(0), frame_x(9), KEYS_TOP + 52, false, fNoDialog));
	EXPECT_NE(nullptr, pController->get_key_at(7 * K));
	EXPECT_EQ("Create Key", undo_name());
	EXPECT_TRUE(m_pDoc->IsModified());
	undo()->Undo();
	EXPECT_EQ(nullptr, pController->get_key_at(7 * K));

	// A controller that already holds a key at the time makes none.
	undo()->Clear();
	m_pDoc->SetModifiedFlag(false);
	EXPECT_FALSE(CreateKeyAtFrame(*m_pDoc, *param_row(0), 5, K));
	EXPECT_EQ(1, pController->get_key_count());
	EXPECT_FALSE(undo()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	// Gizmo rows take no double-click here.
	EXPECT_EQ(KEY_DBLCLK_NONE, DoubleClickKeyRow(*m_pDoc, m_rView, *row(0, 0), frame_x(9), KEYS_TOP + 36, false, fNoDialog));
}

TEST_F(KeyEditsTest, TypeInOnAKeyIsKeptOnlyWithOk)
{
	ParamC* pPosition = param(0);
	animate(pPosition, 16);
	KeyC* pKey = add_value_key(pPosition, 4 * K, 1, 2);
	for (int iCode : { wxID_CANCEL, wxID_OK }) {
		undo()->Clear();
		m_pDoc->SetModifiedFlag(false);
		int32_t i32DialogTime = -1;
		const KeyTypeInDialog fDialog = [&](ParamC* pParam, int32_t i32Time) {
			i32DialogTime = i32Time;
			SetParamChannel(pParam, i32Time, 0, 7);
			return iCode;
		};
		EXPECT_EQ(KEY_DBLCLK_TYPED_IN,
			DoubleClickKeyRow(*m_pDoc, m_rView, *param_row(0), frame_x(4), KEYS_TOP + 52, false, fDialog));
		EXPECT_EQ(4 * K, i32DialogTime);
		EXPECT_NE(0, pKey->get_flags() & KeyC::Selected);
		if (iCode == wxID_OK) {
			EXPECT_EQ(7.0f, channel(pKey, 0));
			EXPECT_EQ("Type In Adjust key", undo_name());
			EXPECT_TRUE(m_pDoc->IsModified());
		} else {
			EXPECT_EQ(1.0f, channel(pKey, 0));
			EXPECT_EQ(2.0f, channel(pKey, 1));
			EXPECT_FALSE(undo()->CanUndo());
			EXPECT_FALSE(undo()->CanRedo());
			EXPECT_FALSE(m_pDoc->IsModified());
		}
	}
}

TEST_F(KeyEditsTest, EditedMarkerTakesItsPlaceAmongTheOthers)
{
	scene()->add_marker(2 * K, "a");
	scene()->add_marker(5 * K, "b");
	EXPECT_FALSE(EditMarker(*m_pDoc, 2, 1, "x", K));
	EXPECT_FALSE(undo()->CanUndo());
	ASSERT_TRUE(EditMarker(*m_pDoc, 1, 1, "c", K));
	EXPECT_EQ("Edit Marker", undo_name());
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_STREQ("c", scene()->get_marker_name(0));
	EXPECT_EQ(K, scene()->get_marker_time(0));
	EXPECT_STREQ("a", scene()->get_marker_name(1));
	undo()->Undo();
	EXPECT_STREQ("a", scene()->get_marker_name(0));
	EXPECT_STREQ("b", scene()->get_marker_name(1));
	EXPECT_EQ(5 * K, scene()->get_marker_time(1));
}
