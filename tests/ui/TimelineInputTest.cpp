// The timeline's left button, played as events on a fake bar: hit tests,
// the list's toggles, drags and dialogs, the splitters, the time cursor,
// the markers, the key area's drags, band and autoscroll, the double-clicks
// and the pointer shapes.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TimelineInputFixture.h"

TEST_F(TimelineInput, RowPartsAcrossEachKindOfRow)
{
	m_pAlpha->add_flags(ITEM_SELECTED);
	m_pDoc->InvalidateRows();
	struct CaseS
	{
		int32_t m_i32Row;
		int32_t x;
		uint32_t m_ui32Part;
	};
	const CaseS aCases[] = {
		// A layer: icons, expand box, body, value cell; the key area is body.
		{ ROW_A, 0, 1 }, { ROW_A, 19, 1 }, { ROW_A, 20, 2 }, { ROW_A, 39, 2 }, { ROW_A, 40, 4 }, { ROW_A, 59, 4 },
		{ ROW_A, 60, 8 }, { ROW_A, 150, 8 }, { ROW_A, 151, 256 }, { ROW_A, 295, 256 }, { ROW_A, 299, 256 },
		{ ROW_A, 300, 8 }, { ROW_A, 700, 8 },
		// An effect (indent 40): nothing between the icons and its box.
		{ ROW_E, 45, 0 }, { ROW_E, 60, 4 }, { ROW_E, 80, 8 },
		// Position, a 2-D vector: two halves of 75 with their drag fields.
		{ ROW_POSITION, 110, 0 }, { ROW_POSITION, 130, 128 }, { ROW_POSITION, 140, 8 }, { ROW_POSITION, 214, 256 },
		{ ROW_POSITION, 215, 1024 }, { ROW_POSITION, 224, 1024 }, { ROW_POSITION, 225, 256 },
		{ ROW_POSITION, 290, 2048 }, { ROW_POSITION, 299, 2048 },
		// Alpha, a selected real: no next-key button until it is animated.
		{ ROW_ALPHA, 289, 256 }, { ROW_ALPHA, 290, 1024 }, { ROW_ALPHA, 299, 1024 },
		// Axis, a 3-D vector, in thirds of 50.
		{ ROW_AXIS, 130, 8 }, { ROW_AXIS, 195, 1024 }, { ROW_AXIS, 245, 2048 }, { ROW_AXIS, 295, 4096 },
		{ ROW_AXIS, 200, 256 },
		// Image, a file, and the labelled Mode and the plain Count.
		{ ROW_IMAGE, 295, 8192 }, { ROW_IMAGE, 280, 256 }, { ROW_MODE, 295, 16384 }, { ROW_COUNT, 295, 1024 },
	};
	for (const CaseS& c : aCases) {
		TimelineRow rRow;
		const TimelineMouseS m = at(c.x, c.m_i32Row);
		EXPECT_EQ(m_rInput.HitTestRowPart(m.x, m.y, &rRow), c.m_ui32Part) << "row " << c.m_i32Row << " x " << c.x;
		if (c.m_ui32Part != 0) {
			EXPECT_EQ(rRow.m_i32Top, c.m_i32Row);
		}
	}

	// Animated and selected: the button takes the last 12 pixels and the
	// drag field moves left of it.
	m_pAlpha->add_flags(PARAM_ANIMATED);
	m_pDoc->InvalidateRows();
	for (const CaseS& c : std::vector<CaseS> { { ROW_ALPHA, 289, 512 }, { ROW_ALPHA, 288, 256 },
			 { ROW_ALPHA, 280, 1024 }, { ROW_ALPHA, 276, 256 }, { ROW_ALPHA, 110, 4 } }) {
		const TimelineMouseS m = at(c.x, c.m_i32Row);
		EXPECT_EQ(m_rInput.HitTestRowPart(m.x, m.y, nullptr), c.m_ui32Part) << "x " << c.x;
	}

	// An expanded row's lowest 4 pixels are its bottom edge, in the list and
	// in the key area; past the last row and outside both areas is nothing.
	m_pAlpha->add_flags(ITEM_EXPANDED);
	m_pDoc->InvalidateRows();
	const int32_t i32Bottom = 91 + ROW_ALPHA + m_pAlpha->get_expanded_height();
	EXPECT_EQ(m_rInput.HitTestRowPart(400, i32Bottom - 5, nullptr), 8u);
	EXPECT_EQ(m_rInput.HitTestRowPart(400, i32Bottom - 4, nullptr), 24u);
	EXPECT_EQ(m_rInput.HitTestRowPart(145, i32Bottom - 1, nullptr), 24u);
	EXPECT_EQ(m_rInput.HitTestRowPart(100, 380, nullptr), 0u);
	EXPECT_EQ(m_rInput.HitTestRowPart(10, 89, nullptr), 0u);
	EXPECT_EQ(m_rInput.HitTestRowPart(790, 100, nullptr), 0u);
}

TEST_F(TimelineInput, RowsFollowTheVerticalOffset)
{
	m_pDoc->SetTimelineScroll(ROW_B);
	TimelineRow rRow;
	EXPECT_EQ(m_rInput.HitTestRowPart(70, 91, &rRow), 8u);
	EXPECT_EQ(rRow.m_i32Top, ROW_B);
	EXPECT_EQ(m_rInput.HitTestRowPart(70, 91 + 16, &rRow), 8u);
	EXPECT_EQ(rRow.m_i32Top, ROW_C);
}

TEST_F(TimelineInput, SplitterBandsAboveTheList)
{
	struct CaseS
	{
		int32_t x, y;
		uint32_t m_ui32Hit;
	};
	for (const CaseS& c : { CaseS { 145, 68, 32 }, CaseS { 149, 89, 32 }, CaseS { 150, 80, 0 }, CaseS { 144, 80, 0 },
			 CaseS { 295, 80, 64 }, CaseS { 299, 80, 64 }, CaseS { 300, 80, 0 }, CaseS { 147, 67, 0 },
			 CaseS { 147, 90, 0 } })
		EXPECT_EQ(m_rInput.HitTestColumnSplitter(c.x, c.y), c.m_ui32Hit) << c.x << ", " << c.y;
}

TEST_F(TimelineInput, MarkerLabelsByTheirMeasuredWidth)
{
	// "Intro" at frame 10: its label starts at 300 + 70 + 3 and is 5 x 6 + 4
	// wide. "Verse" at the same frame is covered by it; one before the view
	// is not hit.
	scene()->add_marker(10 * K, "Intro");
	scene()->add_marker(10 * K + 5, "Verse");
	scene()->add_marker(-2 * K, "Before");
	int32_t i32Index = 7, i32Time = 0;
	for (const std::pair<int32_t, int32_t>& c :
		{ std::make_pair(372, -1), std::make_pair(373, 0), std::make_pair(406, 0), std::make_pair(407, -1) }) {
		EXPECT_EQ(m_rInput.HitTestMarker(c.first, 80, &i32Index, &i32Time), c.second >= 0 ? 1 : 0) << c.first;
		EXPECT_EQ(i32Index, c.second) << c.first;
	}
	EXPECT_EQ(m_rInput.HitTestMarker(380, 80, &i32Index, &i32Time), 1);
	EXPECT_EQ(i32Time, 10 * K);
	EXPECT_EQ(m_rInput.HitTestMarker(290, 80, &i32Index, &i32Time), 0);
	// Widths are measured once a name.
	const int iMeasured = m_rBar.m_iMeasured;
	m_rInput.HitTestMarker(380, 80, nullptr, nullptr);
	EXPECT_EQ(m_rBar.m_iMeasured, iMeasured);
}

TEST_F(TimelineInput, DragOverTheIconsPaintsWhatThePressDid)
{
	struct CaseS
	{
		int32_t x;
		uint32_t m_ui32Bit;
		bool m_bStartSet;
	};
	for (const CaseS& c : { CaseS { 10, ITEM_VISIBLE, true }, CaseS { 10, ITEM_VISIBLE, false },
			 CaseS { 30, ITEM_LOCKED, true }, CaseS { 30, ITEM_LOCKED, false } }) {
		for (LayerC* pLayer : { m_pA, m_pB, m_pC }) {
			if (c.m_bStartSet)
				pLayer->add_flags(c.m_ui32Bit);
			else
				pLayer->clear_flags(c.m_ui32Bit);
		}
		m_pDoc->InvalidateRows();
		m_pDoc->Modify(false);
		const int32_t i32EffectFlags = m_pE->get_flags();
		// B toggles, the move over C paints it the same; the move off the
		// icons (over E's body) and back over B change nothing more.
		m_rInput.Press(at(c.x, ROW_B));
		EXPECT_TRUE(m_rBar.m_bCaptured);
		m_rInput.Move(at(c.x, ROW_C));
		m_rInput.Move(at(100, ROW_E));
		m_rInput.Move(at(c.x, ROW_B));
		m_rInput.Release(at(c.x, ROW_B));
		const bool bNow = !c.m_bStartSet;
		EXPECT_EQ((m_pB->get_flags() & c.m_ui32Bit) != 0, bNow) << c.x << " " << c.m_bStartSet;
		EXPECT_EQ((m_pC->get_flags() & c.m_ui32Bit) != 0, bNow);
		EXPECT_EQ((m_pA->get_flags() & c.m_ui32Bit) != 0, c.m_bStartSet);
		EXPECT_EQ(m_pE->get_flags(), i32EffectFlags);
		EXPECT_TRUE(m_pDoc->IsModified());
		EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
		EXPECT_FALSE(m_rBar.m_bCaptured);
		EXPECT_EQ(m_rState.m_ePressMode, PressNone);
	}
}

TEST_F(TimelineInput, ValueDragMovesByTheIncrementPerPixel)
{
	struct CaseS
	{
		int32_t dy;
		bool m_bCtrl;
		float m_fExpected;
	};
	for (const CaseS& c : { CaseS { -10, false, 0.6f }, CaseS { -10, true, 1.5f }, CaseS { 20, false, 0.3f } }) {
		const float fBefore = alpha();
		m_rInput.Press(at(295, ROW_ALPHA));
		EXPECT_EQ(m_rState.m_ePressMode, PressValueDrag0);
		m_rInput.Move(at(295, ROW_ALPHA + c.dy, c.m_bCtrl));
		EXPECT_NEAR(alpha(), fBefore + c.m_fExpected - 0.5f, 1e-4) << c.dy << " " << c.m_bCtrl;
		m_rInput.Release(at(295, ROW_ALPHA + c.dy, c.m_bCtrl));
		EXPECT_TRUE(batch_closed());
		EXPECT_EQ(undo_name(), "Change Parameter");
		EXPECT_TRUE(m_pDoc->IsModified());
		m_pDoc->GetUndoStack()->Undo();
		EXPECT_NEAR(alpha(), fBefore, 1e-6);
	}
}

TEST_F(TimelineInput, ValueDragEndsOnCaptureLossAndLeavesNothingWhenStill)
{
	m_rInput.Press(at(295, ROW_ALPHA));
	m_rInput.Move(at(295, ROW_ALPHA - 5));
	m_rInput.CaptureLost();
	EXPECT_EQ(m_rState.m_ePressMode, PressNone);
	EXPECT_TRUE(batch_closed());
	EXPECT_NEAR(alpha(), 0.55f, 1e-4);
	EXPECT_EQ(undo_name(), "Change Parameter");
	m_pDoc->GetUndoStack()->Undo();
	m_pDoc->GetUndoStack()->DropTop();
	m_pDoc->Modify(false);

	// Animated with a key elsewhere: the press stores a key at the current
	// time, which goes again when the value never changed.
	m_pAlpha->add_flags(PARAM_ANIMATED);
	m_pAlpha->get_controller()->add_key(0);
	m_pDoc->SetCurrentTime(5 * K);
	m_pDoc->InvalidateRows();
	m_rInput.Press(at(295, ROW_ALPHA));
	EXPECT_EQ(m_pAlpha->get_controller()->get_key_count(), 2);
	m_rInput.Move(at(295, ROW_ALPHA - 3));
	m_rInput.Move(at(295, ROW_ALPHA));
	m_rInput.Release(at(295, ROW_ALPHA));
	EXPECT_TRUE(batch_closed());
	EXPECT_EQ(m_pAlpha->get_controller()->get_key_count(), 1);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(TimelineInput, ValueCellDialogsKeepOnlyWhatWasTaken)
{
	// A parameter: the dialog changes the value; only OK keeps it.
	m_rDialogs.m_fnParam = [](ParamC* pParam, int32_t t) {
		const float f = 0.25f;
		static_cast<FloatParamC*>(pParam)->set_val(t, &f);
		return wxID_CANCEL;
	};
	click(at(200, ROW_ALPHA));
	EXPECT_EQ(m_rDialogs.m_iShown, 1);
	EXPECT_FLOAT_EQ(alpha(), 0.5f);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanRedo());
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_NE(m_pAlpha->get_flags() & ITEM_SELECTED, 0);

	m_rDialogs.m_fnParam = [](ParamC* pParam, int32_t t) {
		const float f = 0.25f;
		static_cast<FloatParamC*>(pParam)->set_val(t, &f);
		return wxID_OK;
	};
	click(at(200, ROW_ALPHA));
	EXPECT_FLOAT_EQ(alpha(), 0.25f);
	EXPECT_EQ(undo_name(), "Change Parameter");
	EXPECT_TRUE(m_pDoc->IsModified());

	// A layer: its segment's start in the dialog, the same rule.
	m_pDoc->Modify(false);
	m_pDoc->SetCurrentTime(3 * K);
	m_rDialogs.m_fnSegment = [](const TimesegmentTypeInS& rIn) {
		rIn.m_pSegment->set_segment_start(64);
		return wxID_CANCEL;
	};
	click(at(200, ROW_B));
	EXPECT_EQ(m_rDialogs.m_rSegmentIn.m_pSegment, m_pB->get_time_segment());
	EXPECT_EQ(m_rDialogs.m_rSegmentIn.m_i32Time, 3 * K);
	EXPECT_EQ(m_pB->get_time_segment()->get_segment_start(), 0);
	EXPECT_EQ(undo_name(), "Change Parameter");
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanRedo());
	EXPECT_FALSE(m_pDoc->IsModified());

	// An effect's segment counts from its layer's start.
	m_pA->get_time_segment()->set_segment_start(2 * K);
	m_rDialogs.m_fnSegment = [](const TimesegmentTypeInS&) { return wxID_OK; };
	click(at(200, ROW_E));
	EXPECT_EQ(m_rDialogs.m_rSegmentIn.m_pSegment, m_pE->get_time_segment());
	EXPECT_EQ(m_rDialogs.m_rSegmentIn.m_i32ParentStart, 2 * K);
	EXPECT_EQ(m_rDialogs.m_rSegmentIn.m_i32Time, K);
	EXPECT_EQ(undo_name(), "Change Timesegment");
}

TEST_F(TimelineInput, SegmentWithoutKeysIsRefusedWithTheBox)
{
	TimeSegmentC* pSegment = m_pC->get_time_segment();
	while (pSegment->get_key_count() > 0) {
		KeyC* pKey = pSegment->get_key(0);
		pSegment->remove_key(0);
		release_block(pKey);
	}
	click(at(200, ROW_C));
	EXPECT_EQ(m_rDialogs.m_iShown, 0);
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText,
		"The Timesegment does not have any keys.\nYou must have some keys to edit in the dialog.");
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "No Keys in Timesegment");
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

TEST_F(TimelineInput, PopupsRecordOnlyAChoice)
{
	m_pImage->add_flags(PARAM_ANIMATED);
	m_pDoc->InvalidateRows();
	m_pDoc->SetCurrentTime(4 * K);
	click(at(295, ROW_IMAGE));
	EXPECT_EQ(m_rDialogs.m_iShown, 1);
	EXPECT_EQ(m_rDialogs.m_iPopupX, 150);
	EXPECT_EQ(m_rDialogs.m_iPopupY, 90 + ROW_IMAGE + 16);
	EXPECT_EQ(m_pImage->get_controller()->get_key_count(), 0);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());

	m_rDialogs.m_fnPopup = [](ParamC*, int32_t) { return 1; };
	click(at(295, ROW_MODE));
	EXPECT_EQ(undo_name(), "Change Parameter");
	EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(TimelineInput, AnimationToggleStoresAKeyAndTakesThemAll)
{
	m_pDoc->SetCurrentTime(6 * K);
	m_pA->get_time_segment()->set_segment_start(K);
	click(at(130, ROW_ALPHA));
	EXPECT_NE(m_pAlpha->get_flags() & PARAM_ANIMATED, 0);
	ASSERT_EQ(m_pAlpha->get_controller()->get_key_count(), 1);
	EXPECT_EQ(m_pAlpha->get_controller()->get_key(0)->get_time(), 5 * K);
	EXPECT_EQ(undo_name(), "Change Animation");

	m_pAlpha->add_flags(ITEM_EXPANDED);
	m_pAlpha->get_controller()->add_key(9 * K);
	m_pDoc->InvalidateRows();
	click(at(130, ROW_ALPHA));
	EXPECT_EQ(m_pAlpha->get_flags() & (PARAM_ANIMATED | ITEM_EXPANDED), 0);
	EXPECT_EQ(m_pAlpha->get_controller()->get_key_count(), 0);
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(m_pAlpha->get_controller()->get_key_count(), 2);
	EXPECT_NE(m_pAlpha->get_flags() & PARAM_ANIMATED, 0);
}

TEST_F(TimelineInput, NextKeyButtonJumpsAndWraps)
{
	m_pB->add_flags(ITEM_SELECTED);
	TimeSegmentC* pSegment = m_pB->get_time_segment();
	pSegment->add_key(20 * K);
	pSegment->sort_keys();
	m_pDoc->InvalidateRows();
	// Keys at 0, 20 and far on: from 5 to 20, then on, then back to 0.
	m_pDoc->SetCurrentTime(5 * K);
	click(at(295, ROW_B));
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 20 * K);
	EXPECT_EQ(m_rBar.m_i32First, 0);
	click(at(295, ROW_B));
	EXPECT_EQ(m_pDoc->GetCurrentTime(), (1 << 20) / K * K);
	// Brought into view a quarter from the left: 69 frames show.
	EXPECT_EQ(m_rBar.m_i32First, (1 << 20) / K - 17);
	click(at(295, ROW_B));
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 0);
}

TEST_F(TimelineInput, SplittersStopAtTheirLimits)
{
	struct CaseS
	{
		int32_t m_i32PressX;
		int32_t m_i32ToX;
		int32_t m_i32ValueWidth;
		int32_t m_i32ListRight;
	};
	for (const CaseS& c : { CaseS { 147, 100, 150, 300 }, CaseS { 147, 148, 149, 300 }, CaseS { 147, 400, 12, 300 },
			 CaseS { 297, 250, 103, 253 }, CaseS { 297, 0, 100, 250 }, CaseS { 297, 900, 150, 788 },
			 CaseS { 297, 400, 150, 403 } }) {
		m_rBar.m_i32ValueWidth = 150;
		m_rBar.SetListRight(300);
		drag(point(c.m_i32PressX, 80), point(c.m_i32ToX, 80));
		EXPECT_EQ(m_rBar.m_i32ValueWidth, c.m_i32ValueWidth) << c.m_i32PressX << " to " << c.m_i32ToX;
		EXPECT_EQ(m_rBar.m_i32ListRight, c.m_i32ListRight) << c.m_i32PressX << " to " << c.m_i32ToX;
	}
}

TEST_F(TimelineInput, LayerDragsLandBeforeAndAfter)
{
	// C dragged above A goes first; A dragged below the last row goes last.
	drag(at(70, ROW_C), point(70, 91 + ROW_A - 9));
	EXPECT_EQ(layers(), (std::vector<LayerC*> { m_pC, m_pA, m_pB }));
	EXPECT_EQ(undo_name(), "Move Layer");
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(layers(), (std::vector<LayerC*> { m_pA, m_pB, m_pC }));

	drag(at(70, ROW_A), at(70, ROW_C + 9));
	EXPECT_EQ(layers(), (std::vector<LayerC*> { m_pB, m_pC, m_pA }));
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(layers(), (std::vector<LayerC*> { m_pA, m_pB, m_pC }));

	// C's own place, or a release at the press point, records nothing: the
	// steps undone stay to be redone.
	m_rInput.Press(at(70, ROW_C));
	EXPECT_EQ(m_rState.m_ePressMode, PressDragLayer);
	m_rInput.Move(at(70, ROW_B + 12));
	EXPECT_EQ(m_rInput.GetCursor(), TimelineCursorRowDrag);
	EXPECT_EQ(m_rBar.m_eShown, TimelineCursorRowDrag);
	EXPECT_EQ(m_rState.m_rDragPath.m_i32Layer, 2);
	m_rInput.Release(at(70, ROW_B + 12));
	click(at(70, ROW_B));
	EXPECT_EQ(layers(), (std::vector<LayerC*> { m_pA, m_pB, m_pC }));
	EXPECT_TRUE(m_pDoc->GetUndoStack()->CanRedo());
	EXPECT_NE(m_pB->get_flags() & ITEM_SELECTED, 0);
	EXPECT_EQ(m_pC->get_flags() & ITEM_SELECTED, 0);
}

TEST_F(TimelineInput, EffectDragsIntoTheNextLayer)
{
	// The lower half of B, with C below it: the place before B's first
	// effect.
	m_rInput.Press(at(100, ROW_E));
	EXPECT_EQ(m_rState.m_ePressMode, PressDragEffect);
	m_rInput.Move(at(100, ROW_B + 4));
	EXPECT_EQ(m_rState.m_rDragPath.m_i32Layer, 1);
	EXPECT_EQ(m_rState.m_rDragPath.m_i32Effect, 0);
	EXPECT_FALSE(m_rState.m_bInsertBelow);
	m_rInput.Release(at(100, ROW_B + 4));
	EXPECT_EQ(m_pA->get_effect_count(), 0);
	ASSERT_EQ(m_pB->get_effect_count(), 1);
	EXPECT_EQ(m_pB->get_effect(0), m_pE);

	// Back over its own row: nothing moves, nothing is recorded.
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(m_pA->get_effect(0), m_pE);
	drag(at(100, ROW_E), at(100, ROW_E + 3));
	EXPECT_EQ(m_pA->get_effect(0), m_pE);
	EXPECT_TRUE(m_pDoc->GetUndoStack()->CanRedo());
}

TEST_F(TimelineInput, MarkerMovesRecordOnlyWhenTheTimeMoved)
{
	scene()->add_marker(10 * K, "Intro");
	scene()->add_marker(20 * K, "Verse");
	m_pDoc->SetCurrentTime(30 * K);
	click(point(380, 80));
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_EQ(scene()->get_marker_time(0), 10 * K);

	// 80 pixels right is 11 frames: past Verse, so the markers are sorted.
	drag(point(380, 80), point(460, 80));
	EXPECT_EQ(undo_name(), "Move Marker");
	EXPECT_TRUE(m_pDoc->IsModified());
	EXPECT_EQ(scene()->get_marker_time(0), 20 * K);
	EXPECT_EQ(scene()->get_marker_time(1), 21 * K);
	EXPECT_STREQ(scene()->get_marker_name(1), "Intro");
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 30 * K);
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(scene()->get_marker_time(0), 10 * K);
}

TEST_F(TimelineInput, TimeCursorStripAndWaveformSetTheFrame)
{
	m_pDoc->SetCurrentTime(10 * K);
	// The cursor's own box (371 … 377 across the ruler) keeps the time.
	m_rInput.Press(point(373, 60));
	EXPECT_EQ(m_rState.m_ePressMode, PressCurrentTime);
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 10 * K);
	m_rInput.Move(point(451, 60));
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 21 * K);
	m_rInput.Release(point(451, 60));

	click(point(400, 30));
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 14 * K);
	click(point(378, 60));
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 11 * K);

	// Past the right edge the timer scrolls view and time together.
	m_rInput.Press(point(400, 60));
	m_rInput.Move(point(780, 60));
	EXPECT_EQ(m_rBar.m_i32Timer, 2);
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 14 * K);
	m_rInput.Tick();
	EXPECT_EQ(m_rBar.m_i32First, 3);
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 17 * K);
	m_rInput.Move(point(300, 60));
	EXPECT_EQ(m_rBar.m_i32Timer, 2);
	m_rInput.Move(point(400, 60));
	EXPECT_EQ(m_rBar.m_i32Timer, 0);
	m_rInput.Move(point(302, 60));
	EXPECT_EQ(m_rBar.m_i32Timer, 1);
	m_rInput.Release(point(302, 60));
	EXPECT_EQ(m_rBar.m_i32Timer, 0);
	EXPECT_EQ(m_rState.m_i32AutoscrollTimer, 0);

	// The lower ruler off a marker pans.
	m_rBar.m_i32First = 0;
	drag(point(400, 80), point(330, 80));
	EXPECT_EQ(m_rBar.m_i32First, 10);
}

TEST_F(TimelineInput, PointerFollowsWhatLiesUnder)
{
	scene()->add_marker(10 * K, "Intro");
	m_pAlpha->add_flags(ITEM_EXPANDED);
	m_pDoc->InvalidateRows();
	const int32_t i32AlphaEdge = 91 + ROW_ALPHA + m_pAlpha->get_expanded_height() - 2;
	const int32_t i32Shift = m_pAlpha->get_expanded_height() - 16;
	struct CaseS
	{
		TimelineMouseS m_rAt;
		TimelineCursor m_eCursor;
	};
	const CaseS aCases[] = {
		{ at(200, ROW_A), TimelineCursorValueCell },
		{ at(295, ROW_POSITION), TimelineCursorValueDrag },
		{ at(295, ROW_IMAGE + i32Shift), TimelineCursorArrow },
		{ at(295, ROW_MODE + i32Shift), TimelineCursorArrow },
		{ at(100, ROW_A), TimelineCursorNone },
		{ point(147, 80), TimelineCursorSplitter },
		{ point(297, 80), TimelineCursorSplitter },
		{ point(380, 80), TimelineCursorMove },
		{ point(380, 60), TimelineCursorNone },
		{ point(500, i32AlphaEdge), TimelineCursorRowHeight },
	};
	for (const CaseS& c : aCases) {
		m_rInput.Move(c.m_rAt);
		EXPECT_EQ(m_rInput.GetCursor(), c.m_eCursor) << c.m_rAt.x << ", " << c.m_rAt.y;
	}
	m_rInput.SetSpaceHeld(true);
	m_rInput.Move(at(200, ROW_A));
	EXPECT_EQ(m_rInput.GetCursor(), TimelineCursorHand);
}

TEST_F(TimelineInput, HandScrollAndRowHeightDrags)
{
	m_rInput.SetSpaceHeld(true);
	m_rInput.Press(at(400, ROW_B));
	EXPECT_EQ(m_rState.m_ePressMode, PressHandScroll);
	m_rInput.Move(at(330, ROW_B - 40));
	EXPECT_EQ(m_rBar.m_i32First, 10);
	EXPECT_EQ(m_pDoc->GetTimelineScroll(), 40);
	// Never past the rows' height less half the list.
	m_rInput.Move(at(330, ROW_B - 900));
	EXPECT_EQ(m_pDoc->GetTimelineScroll(), std::max(0, m_pDoc->GetRowsHeight() - 294 / 2));
	m_rInput.Move(at(330, ROW_B + 900));
	EXPECT_EQ(m_pDoc->GetTimelineScroll(), 0);
	m_rInput.Release(at(330, ROW_B + 900));
	m_rInput.SetSpaceHeld(false);

	m_pAlpha->add_flags(ITEM_EXPANDED);
	m_pDoc->InvalidateRows();
	const int32_t i32Edge = 91 + ROW_ALPHA + m_pAlpha->get_expanded_height() - 2;
	drag(point(500, i32Edge), point(500, i32Edge + 10));
	EXPECT_EQ(m_pAlpha->get_expanded_height(), 70);
	drag(point(500, i32Edge + 10), point(500, i32Edge - 200));
	EXPECT_EQ(m_pAlpha->get_expanded_height(), 32);
}

TEST_F(TimelineInput, RenameIsCancelledAndPressesOutsideGoToTheBar)
{
	m_rBar.m_bRenameOpen = true;
	EXPECT_TRUE(m_rInput.Press(at(10, ROW_B)));
	EXPECT_FALSE(m_rBar.m_bRenameOpen);
	EXPECT_NE(m_pB->get_flags() & ITEM_VISIBLE, 0);
	// The band above the list away from the splitters, and the transport
	// row, are the bar's.
	EXPECT_FALSE(m_rInput.Press(point(100, 80)));
	EXPECT_FALSE(m_rInput.Press(point(100, 10)));
	EXPECT_FALSE(m_rInput.Release(point(100, 10)));
	EXPECT_FALSE(m_rInput.Move(point(100, 10)));
	// The list's empty part deselects.
	m_pB->add_flags(ITEM_SELECTED);
	EXPECT_TRUE(m_rInput.Press(point(100, 390 - 20)));
	EXPECT_EQ(m_pB->get_flags() & ITEM_SELECTED, 0);
	EXPECT_EQ(m_pDoc->GetEditFocus(), 4);
}

namespace {

// The middle of a frame's column in the key area (from x 300, 7 px a frame).
int32_t frame_x(int32_t i32Frame)
{
	return 300 + 7 * i32Frame + 3;
}

}

// The key area's presses, drags and releases and the double-clicks, with
// Alpha animated and collapsed, keys at frames 10 and 40.
class TimelineKeyInput : public TimelineInput
{
protected:
	TimelineKeyInput()
	{
		m_pAlpha->add_flags(PARAM_ANIMATED);
		keys()->add_key(10 * K);
		keys()->add_key(40 * K);
		m_pDoc->InvalidateRows();
	}

	ControllerC* keys() { return m_pAlpha->get_controller(); }
	int32_t key_time(int32_t i) { return keys()->get_key(i)->get_time(); }
	bool key_selected(int32_t i) { return (keys()->get_key(i)->get_flags() & KeyC::Selected) != 0; }
	// As the window system sends a double-click: down, up, double-click, up.
	void double_click(const TimelineMouseS& rAt)
	{
		click(rAt);
		m_rInput.DoubleClick(rAt);
		m_rInput.Release(rAt);
	}
};

TEST_F(TimelineKeyInput, KeyDraggedThreeFramesIsOneMoveKeysRecord)
{
	m_rInput.Press(at(frame_x(10), ROW_ALPHA));
	EXPECT_EQ(m_rState.m_ePressMode, PressMoveKeys);
	EXPECT_TRUE(m_rBar.m_bCaptured);
	EXPECT_FALSE(m_pDoc->IsModified()) << "marked at the push, not the press";
	m_rInput.Move(at(frame_x(12), ROW_ALPHA));
	m_rInput.Move(at(frame_x(13), ROW_ALPHA));
	m_rInput.Release(at(frame_x(13), ROW_ALPHA));
	EXPECT_EQ(key_time(0), 13 * K);
	EXPECT_EQ(key_time(1), 40 * K);
	EXPECT_EQ(undo_name(), "Move Keys");
	EXPECT_TRUE(m_pDoc->IsModified());
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(key_time(0), 10 * K);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	m_pDoc->GetUndoStack()->Redo();
	EXPECT_EQ(key_time(0), 13 * K);

	// Inside a layer's interval its segment follows by whole frames.
	const int32_t i32Start = m_pB->get_time_segment()->get_segment_start();
	drag(at(frame_x(10), ROW_B), at(frame_x(12), ROW_B));
	EXPECT_EQ(m_pB->get_time_segment()->get_segment_start(), i32Start + 2 * K);
	EXPECT_EQ(undo_name(), "Move Time Segment");
}

TEST_F(TimelineKeyInput, ClickOnAKeySelectsItsRowAndTimeWithoutARecord)
{
	m_pB->add_flags(ITEM_SELECTED);
	click(at(frame_x(40), ROW_ALPHA));
	EXPECT_TRUE(key_selected(1));
	EXPECT_FALSE(key_selected(0));
	EXPECT_NE(m_pAlpha->get_flags() & ITEM_SELECTED, 0);
	EXPECT_EQ(m_pB->get_flags() & ITEM_SELECTED, 0);
	EXPECT_EQ(m_pDoc->GetCurrentTime(), 40 * K);
	EXPECT_EQ(key_time(1), 40 * K);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	EXPECT_FALSE(m_pDoc->IsModified());
	EXPECT_EQ(m_rState.m_ePressMode, PressNone);
	EXPECT_FALSE(m_rBar.m_bCaptured);
}

TEST_F(TimelineKeyInput, DragPastTheEdgeAndBackToThePressPointIsKept)
{
	const PaintRect& rKeys = m_rBar.m_rGeometry.m_rKeys;
	m_rInput.Press(at(frame_x(10), ROW_ALPHA));
	m_rInput.Move(at(rKeys.right - 2, ROW_ALPHA));
	EXPECT_EQ(m_rBar.m_i32Timer, 8);
	EXPECT_EQ(key_time(0), 10 * K) << "near the edge only the timer moves keys";
	for (int i = 0; i < 4; i++)
		m_rInput.Tick();
	// Three frames a tick at 7 pixels a frame.
	EXPECT_EQ(m_rBar.m_i32First, 12);
	EXPECT_EQ(key_time(0), 22 * K);
	m_rInput.Move(at(frame_x(10), ROW_ALPHA));
	EXPECT_EQ(m_rBar.m_i32Timer, 0);
	EXPECT_EQ(key_time(0), 22 * K);
	m_rInput.Release(at(frame_x(10), ROW_ALPHA));
	EXPECT_EQ(undo_name(), "Move Keys");
	EXPECT_TRUE(m_pDoc->IsModified());
	m_pDoc->GetUndoStack()->Undo();
	EXPECT_EQ(key_time(0), 10 * K);
}

TEST_F(TimelineKeyInput, BandSelectsTheRowsItCoversAndScrollsOnlyAsFarAsTheRows)
{
	// From above Alpha's middle to below its line: Alpha's keys only.
	const int32_t y0 = 90 + ROW_ALPHA + 2, y1 = 90 + ROW_ALPHA + 20;
	m_rInput.Press(point(frame_x(5), y0));
	EXPECT_EQ(m_rState.m_ePressMode, PressRubberBand);
	EXPECT_TRUE(m_rState.m_bDrawBandAfterPaint);
	const int iDraws = m_rBar.m_iBandDraws;
	EXPECT_GE(iDraws, 1);
	m_rInput.Move(point(frame_x(12), y1));
	EXPECT_GT(m_rBar.m_iBandDraws, iDraws);
	m_rInput.Release(point(frame_x(12), y1));
	EXPECT_TRUE(key_selected(0));
	EXPECT_FALSE(key_selected(1));
	EXPECT_FALSE(m_rState.m_bDrawBandAfterPaint);
	EXPECT_FALSE(m_rBar.m_bCaptured);

	// Shift adds; a band starting below Alpha's middle takes no row and,
	// without Shift, leaves nothing selected.
	drag(point(frame_x(38), y0, false, true), point(frame_x(42), y1, false, true));
	EXPECT_TRUE(key_selected(0));
	EXPECT_TRUE(key_selected(1));
	drag(point(frame_x(38), y0 + 8), point(frame_x(42), y1));
	EXPECT_FALSE(key_selected(0));
	EXPECT_FALSE(key_selected(1));

	// Below the key area the rows scroll 8 at a time up to their limit; the
	// band's end goes only as far as they did.
	const PaintRect& rKeys = m_rBar.m_rGeometry.m_rKeys;
	m_rInput.Press(point(frame_x(5), y0));
	m_rInput.Move(point(frame_x(8), rKeys.bottom - 2));
	EXPECT_EQ(m_rBar.m_i32Timer, 6);
	const int32_t i32BandY = m_rState.m_i32BandY;
	const int32_t i32Max = std::max(0, m_pDoc->GetRowsHeight() - m_rBar.m_rGeometry.m_rList.Height() / 2);
	ASSERT_GT(i32Max % 8, 0) << "the last step is cut short";
	for (int i = 0; i < i32Max / 8 + 3; i++)
		m_rInput.Tick();
	EXPECT_EQ(m_pDoc->GetTimelineScroll(), i32Max);
	EXPECT_EQ(m_rState.m_i32BandY - i32BandY, i32Max);
	m_rInput.Release(point(frame_x(8), rKeys.bottom - 2));
	EXPECT_EQ(m_rBar.m_i32Timer, 0);
}

TEST_F(TimelineKeyInput, DoubleClicksCreateKeysAndACancelledTypeInLeavesNothing)
{
	double_click(at(frame_x(15), ROW_ALPHA));
	ASSERT_EQ(keys()->get_key_count(), 3);
	EXPECT_EQ(key_time(1), 15 * K);
	EXPECT_EQ(undo_name(), "Create Key");
	double_click(at(frame_x(30), ROW_B));
	EXPECT_EQ(m_pB->get_time_segment()->get_key_count(), 3);
	EXPECT_EQ(undo_name(), "Create Key");

	// On a key its type-in runs at the key's time.
	m_pDoc->Modify(false);
	int32_t i32Asked = -1;
	const float fBefore = alpha(40 * K);
	m_rDialogs.m_fnParam = [&](ParamC*, int32_t t) {
		i32Asked = t;
		const float f = fBefore + 0.25f;
		m_pAlpha->set_val(t, &f);
		return wxID_CANCEL;
	};
	double_click(at(frame_x(40), ROW_ALPHA));
	EXPECT_EQ(i32Asked, 40 * K);
	EXPECT_FLOAT_EQ(alpha(40 * K), fBefore);
	EXPECT_EQ(undo_name(), "Create Key");
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanRedo());
	EXPECT_FALSE(m_pDoc->IsModified());
	m_rDialogs.m_fnParam = [&](ParamC*, int32_t t) {
		const float f = fBefore + 0.25f;
		m_pAlpha->set_val(t, &f);
		return wxID_OK;
	};
	double_click(at(frame_x(40), ROW_ALPHA));
	EXPECT_EQ(undo_name(), "Type In Adjust key");
	EXPECT_FLOAT_EQ(alpha(40 * K), fBefore + 0.25f);
	EXPECT_EQ(keys()->get_key_count(), 3);
}

TEST_F(TimelineKeyInput, DoubleClicksInTheListUndoWhatTheirPressDid)
{
	double_click(at(10, ROW_B));
	EXPECT_NE(m_pB->get_flags() & ITEM_VISIBLE, 0);
	double_click(at(30, ROW_B));
	EXPECT_EQ(m_pB->get_flags() & ITEM_LOCKED, 0);
	double_click(at(50, ROW_A));
	EXPECT_NE(m_pA->get_flags() & ITEM_EXPANDED, 0);
	// The body and the value cell select the row alone; none starts a drag.
	m_pC->add_flags(ITEM_SELECTED);
	double_click(at(100, ROW_B));
	EXPECT_NE(m_pB->get_flags() & ITEM_SELECTED, 0);
	EXPECT_EQ(m_pC->get_flags() & ITEM_SELECTED, 0);
	EXPECT_EQ(m_rState.m_ePressMode, PressNone);
	EXPECT_FALSE(m_rBar.m_bCaptured);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
}

TEST_F(TimelineKeyInput, DoubleClickOnAMarkerEditsItOnlyWithOk)
{
	scene()->add_marker(10 * K, "Intro");
	m_rDialogs.m_fnMarker = [](MarkerTypeInS& r) {
		r.m_i32Time = 12;
		r.m_sName = "Drop";
		return wxID_CANCEL;
	};
	double_click(point(380, 80));
	EXPECT_EQ(m_rDialogs.m_rMarkerIn.m_i32Time, 10);
	EXPECT_EQ(m_rDialogs.m_rMarkerIn.m_sName, "Intro");
	EXPECT_EQ(scene()->get_marker_time(0), 10 * K);
	EXPECT_FALSE(m_pDoc->GetUndoStack()->CanUndo());
	m_rDialogs.m_fnMarker = [](MarkerTypeInS& r) {
		r.m_i32Time = 12;
		r.m_sName = "Drop";
		return wxID_OK;
	};
	double_click(point(380, 80));
	EXPECT_EQ(scene()->get_marker_time(0), 12 * K);
	EXPECT_STREQ(scene()->get_marker_name(0), "Drop");
	EXPECT_EQ(undo_name(), "Edit Marker");
	EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(TimelineKeyInput, PointerOverKeysAndIntervals)
{
	const struct
	{
		TimelineMouseS m_rAt;
		TimelineCursor m_eCursor;
	} aCases[] = {
		{ at(frame_x(10), ROW_ALPHA), TimelineCursorKey },
		{ at(frame_x(12), ROW_ALPHA), TimelineCursorNone },
		{ at(frame_x(12), ROW_B), TimelineCursorMove },
	};
	for (const auto& c : aCases) {
		m_rInput.Move(c.m_rAt);
		EXPECT_EQ(m_rInput.GetCursor(), c.m_eCursor) << c.m_rAt.x << ", " << c.m_rAt.y;
	}
}
