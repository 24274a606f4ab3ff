// What the key area finds under the pointer: segment key boxes and
// intervals, parameter keys and their channel points, and the pointer.
#include <gtest/gtest.h>

#include "KeyAreaFixture.h"
#include "sdk/Vector2ParamC.h"
#include "ui/timeline/RowCurveCache.h"
#include "ui/timeline/TimelineKeyHitTest.h"

namespace {

class KeyHitTest : public KeyAreaFixture
{
};

struct SegmentCase
{
	int32_t x;
	int32_t m_i32Result;
	int32_t m_i32Key;
};

}

TEST_F(KeyHitTest, SegmentKeyBoxesLieLeftOfSwitchOnAndRightOfSwitchOffKeys)
{
	// Keys at frames 2, 6, 7, 10: intervals [2, 6) and [7, 10). Frame f's
	// line is at 300 + 7f; the boxes of keys 1 and 2 overlap at 342 … 348.
	TimeSegmentC* pSegment = m_pLayer->get_time_segment();
	for (int32_t f : { 2, 6, 7, 10 })
		pSegment->add_key(f * K);
	const SegmentCase aCases[] = {
		{ 304, KEY_HIT_OUTSIDE, -1 },  // frame 0, before the first box
		{ 305, KEY_HIT_KEY, 0 },       // [305, 314) left of frame 2
		{ 313, KEY_HIT_KEY, 0 },
		{ 314, KEY_HIT_INSIDE, -1 },   // frame 2 itself
		{ 341, KEY_HIT_KEY, 2 },       // key 2's box [340, 349), key 1's starts at 342
		{ 342, KEY_HIT_KEY, 1 },       // both boxes: the first key wins
		{ 348, KEY_HIT_KEY, 1 },
		{ 350, KEY_HIT_KEY, 1 },       // [342, 351) right of frame 6
		{ 351, KEY_HIT_INSIDE, -1 },   // frame 7, inside [7, 10)
		{ 369, KEY_HIT_INSIDE, -1 },   // frame 9
		{ 370, KEY_HIT_KEY, 3 },       // [370, 379) right of frame 10
		{ 379, KEY_HIT_OUTSIDE, -1 },  // frame 11
	};
	for (const SegmentCase& c : aCases) {
		SegmentKeyHit rHit;
		EXPECT_EQ(c.m_i32Result, HitTestSegmentKey(*m_pDoc, m_rView, c.x, *layer_row(), rHit)) << "x " << c.x;
		EXPECT_EQ(c.m_i32Key, rHit.m_i32Key) << "x " << c.x;
		if (c.m_i32Key >= 0) {
			EXPECT_EQ(pSegment->get_key(c.m_i32Key), rHit.m_pKey);
		}
	}
}

TEST_F(KeyHitTest, EffectSegmentsCountFromTheLayerStart)
{
	// Layer start 3 frames; effect keys at 0 and 2 frames: drawn at frames 3
	// and 5.
	m_pLayer->get_time_segment()->set_segment_start(3 * K);
	TimeSegmentC* pSegment = m_pEffect->get_time_segment();
	clear_keys(pSegment);
	pSegment->add_key(0);
	pSegment->add_key(2 * K);
	const SegmentCase aCases[] = {
		{ 312, KEY_HIT_KEY, 0 },
		{ 321, KEY_HIT_INSIDE, -1 },
		{ 335, KEY_HIT_KEY, 1 },
		{ 344, KEY_HIT_OUTSIDE, -1 },
	};
	for (const SegmentCase& c : aCases) {
		SegmentKeyHit rHit;
		EXPECT_EQ(c.m_i32Result, HitTestSegmentKey(*m_pDoc, m_rView, c.x, *effect_row(), rHit)) << "x " << c.x;
		EXPECT_EQ(c.m_i32Key, rHit.m_i32Key) << "x " << c.x;
	}
	SegmentKeyHit rHit;
	HitTestSegmentKey(*m_pDoc, m_rView, 0, *effect_row(), rHit);
	EXPECT_EQ(3 * K, rHit.m_rObjects.m_i32Offset);
	EXPECT_EQ(pSegment, rHit.m_rObjects.m_pSegment);
}

namespace {

struct CurveCase
{
	int32_t m_i32Frame;
	int32_t a;  // offset in the curve area
	int32_t m_i32Result;
	int32_t m_i32Key;
	int32_t m_i32Channel;
};

}

TEST_F(KeyHitTest, ChannelPointsAreHitWithinThreePixelsOfTheCurve)
{
	// Clamped to [0, 1] so the curve's range is fixed; 100 px high: the
	// curve area is 74 px, value v at 74 − trunc(74 v).
	Vector2ParamC* pPosition = static_cast<Vector2ParamC*>(param(0));
	pPosition->set_min_max(Vector2C(0, 0), Vector2C(1, 1));
	animate(pPosition, 100);
	add_value_key(pPosition, 2 * K, 0.5f, 1.0f);  // channel 0 at 37, channel 1 at 0
	add_value_key(pPosition, 6 * K, 0, 0);        // both at 74
	const CurveCase aCases[] = {
		{ 2, 37, KEY_HIT_INSIDE, 0, 0 },
		{ 2, 34, KEY_HIT_INSIDE, 0, 0 },
		{ 2, 39, KEY_HIT_INSIDE, 0, 0 },
		{ 2, 40, KEY_HIT_OUTSIDE, -1, -1 },  // missed on every channel: passed over
		{ 2, 33, KEY_HIT_OUTSIDE, -1, -1 },
		{ 2, -3, KEY_HIT_INSIDE, 0, 1 },
		{ 2, -6, KEY_HIT_KEY, 0, -1 },       // the title line takes the whole frame
		{ 6, 74, KEY_HIT_INSIDE, 1, 0 },     // channels on one point: the first
		{ 3, 37, KEY_HIT_OUTSIDE, -1, -1 },  // no key in the frame
	};
	for (const CurveCase& c : aCases) {
		TimelineRow& rRow = *param_row(0);
		CurveKeyHit rHit;
		EXPECT_EQ(c.m_i32Result,
			HitTestCurveKey(*m_pDoc, m_rView, frame_x(c.m_i32Frame), curve_y(rRow, c.a), rRow, true, rHit))
			<< "frame " << c.m_i32Frame << ", a " << c.a;
		EXPECT_EQ(c.m_i32Key, rHit.m_i32Key) << "frame " << c.m_i32Frame << ", a " << c.a;
		EXPECT_EQ(c.m_i32Channel, rHit.m_i32Channel) << "frame " << c.m_i32Frame << ", a " << c.a;
	}
}

TEST_F(KeyHitTest, LowAndCollapsedRowsHitTheFirstKeyOfTheFrameAnywhere)
{
	// Two keys in the K ticks up to frame 3's time, both found from frame 3,
	// with values far from any pointer: a collapsed "Position" row and a
	// 35 px "Scale" row (curve area 9 px).
	struct
	{
		int32_t m_i32Param, m_i32Height;
	} aRows[] = { { 0, 16 }, { 1, 35 } };
	for (const auto& r : aRows) {
		ParamC* pParam = param(r.m_i32Param);
		animate(pParam, r.m_i32Height);
		add_value_key(pParam, 2 * K + 5, 9, 9);
		add_value_key(pParam, 2 * K + 20, 9, 9);
		TimelineRow& rRow = *param_row(r.m_i32Param);
		ASSERT_EQ(r.m_i32Height, rRow.m_i32Height);
		for (int32_t a : { -6, 0, 10 }) {
			CurveKeyHit rHit;
			EXPECT_EQ(KEY_HIT_KEY, HitTestCurveKey(*m_pDoc, m_rView, frame_x(3), curve_y(rRow, a), rRow, true, rHit))
				<< "height " << r.m_i32Height << ", a " << a;
			EXPECT_EQ(0, rHit.m_i32Key);
		}
		for (int32_t f : { 2, 4 }) {
			CurveKeyHit rMiss;
			EXPECT_EQ(KEY_HIT_OUTSIDE, HitTestCurveKey(*m_pDoc, m_rView, frame_x(f), curve_y(rRow, 0), rRow, true, rMiss))
				<< "frame " << f;
		}
	}
}

TEST_F(KeyHitTest, RowsWithoutTheirObjectsOrAnimationHitNothing)
{
	TimelineRow rGone(layer_index() + 5, -1, -1, -1, 20, 0, 16, ITEM_LAYER);
	SegmentKeyHit rSegment;
	EXPECT_EQ(KEY_HIT_NONE, HitTestSegmentKey(*m_pDoc, m_rView, 310, rGone, rSegment));
	// "Mode" is not animatable; a parameter without keys finds nothing.
	IntParamC* pMode = m_pEffect->mode();
	pMode->clear_flags(PARAM_ANIMATABLE);
	TimelineRow rMode(layer_index(), 0, 1, 0, 80, 0, 16, pMode->get_flags());
	CurveKeyHit rCurve;
	EXPECT_EQ(KEY_HIT_NONE, HitTestCurveKey(*m_pDoc, m_rView, 310, 120, rMode, true, rCurve));
	animate(param(1), 16);
	EXPECT_EQ(KEY_HIT_OUTSIDE, HitTestCurveKey(*m_pDoc, m_rView, 310, 120, *param_row(1), true, rCurve));
}

TEST_F(KeyHitTest, PointerFollowsWhatLiesUnderIt)
{
	struct
	{
		int32_t m_i32Part, m_i32Segment, m_i32Curve, m_i32Pointer;
	} aCases[] = {
		{ 8, KEY_HIT_KEY, 0, POINTER_KEY },
		{ 8, KEY_HIT_INSIDE, 0, POINTER_MOVE },
		{ 8, KEY_HIT_OUTSIDE, 0, POINTER_NONE },
		{ 8, 0, KEY_HIT_KEY, POINTER_KEY },
		{ 8, 0, KEY_HIT_INSIDE, POINTER_ADJUST },
		{ 24, 0, KEY_HIT_INSIDE, POINTER_RESIZE_ROW },
		{ 24, 0, KEY_HIT_OUTSIDE, POINTER_RESIZE_ROW },
		{ 0, KEY_HIT_KEY, 0, POINTER_NONE },
	};
	for (const auto& c : aCases)
		EXPECT_EQ(c.m_i32Pointer, KeyAreaPointer(c.m_i32Part, c.m_i32Segment, c.m_i32Curve)) << c.m_i32Part;

	// Through the tests: a layer key, then the interval it opens.
	m_pLayer->get_time_segment()->add_key(2 * K);
	m_pLayer->get_time_segment()->add_key(6 * K);
	EXPECT_EQ(POINTER_KEY, KeyAreaPointerAt(*m_pDoc, m_rView, 310, KEYS_TOP + 5, *layer_row(), 8));
	EXPECT_EQ(POINTER_MOVE, KeyAreaPointerAt(*m_pDoc, m_rView, frame_x(3), KEYS_TOP + 5, *layer_row(), 8));
}
