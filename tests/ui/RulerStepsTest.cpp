/*
 * Checks the ruler's step arithmetic. NiceNumber snaps a value to 1, 2, 5 or 10 times a power of
 * ten, and ComputeRulerTicks turns a visible range and a pixel length into a first tick, a step, a
 * tick count and a printf label format. When the range or pixels give nothing to divide, it
 * returns a ruler that is not shown.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ui/RulerSteps.h"

TEST(NiceNumber, RoundsToOneTwoFiveOrTenTimesAPowerOfTen)
{
	struct CaseS
	{
		float m_fX;
		bool m_bRound;
		float m_fNice;
	};
	// Rounded, the value goes to the nearest of the four, with changes at 1.5, 3 and 7 times the
	// power. Unrounded, it goes to the smallest nice value at or above it, so 1.01 becomes 2 and
	// 480 becomes 500.
	const CaseS aCases[] = {
		{ 1.4f, true, 1 }, { 1.5f, true, 2 }, { 2.9f, true, 2 }, { 3.0f, true, 5 }, { 6.9f, true, 5 },
		{ 7.0f, true, 10 }, { 140.0f, true, 100 }, { 0.07f, true, 0.1f },
		{ 1.0f, false, 1 }, { 1.01f, false, 2 }, { 2.0f, false, 2 }, { 5.0f, false, 5 }, { 5.1f, false, 10 },
		{ 480.0f, false, 500 }, { 0.3f, false, 0.5f },
	};
	for (const CaseS& c : aCases)
		EXPECT_FLOAT_EQ(NiceNumber(c.m_fX, c.m_bRound), c.m_fNice) << c.m_fX << (c.m_bRound ? " rounded" : "");
}

TEST(RulerTicks, CoverTheVisibleRangeWithNiceSteps)
{
	// 480 layout units over 480 pixels: 16 ticks wanted, range 500, step 50.
	const RulerTicksS r = ComputeRulerTicks(-10, 470, 480);
	ASSERT_TRUE(r.m_bShown);
	EXPECT_FLOAT_EQ(r.m_fStep, 50);
	// The first tick is −10 rounded down to a multiple of 50.
	EXPECT_FLOAT_EQ(r.m_fFirst, -50);
	// From -50 while below ceil(470 / 50) x 50 + 50 = 550.
	EXPECT_EQ(r.m_i32Count, 12);
	// value(i) is the first tick plus i steps: −50 + 11 × 50 = 500.
	EXPECT_FLOAT_EQ(r.value(r.m_i32Count - 1), 500);
	EXPECT_STREQ(r.m_szFormat, "%.0f");
}

TEST(RulerTicks, LabelDecimalsFollowTheStep)
{
	struct CaseS
	{
		float m_fRange;
		int32_t m_i32Pixels;
		float m_fStep;
		const char* m_szFormat;
	};
	// A step of 0.5 needs one decimal and 0.05 needs two, while whole steps print none.
	const CaseS aCases[] = {
		{ 5, 300, 0.5f, "%.1f" },
		{ 200, 300, 20, "%.0f" },
		{ 0.5f, 300, 0.05f, "%.2f" },
	};
	for (const CaseS& c : aCases) {
		const RulerTicksS r = ComputeRulerTicks(0, c.m_fRange, c.m_i32Pixels);
		ASSERT_TRUE(r.m_bShown);
		EXPECT_FLOAT_EQ(r.m_fStep, c.m_fStep);
		EXPECT_STREQ(r.m_szFormat, c.m_szFormat) << "step " << c.m_fStep;
	}
}

TEST(RulerTicks, NoRulerWhereTheRangeCannotBeDivided)
{
	const float fNaN = std::numeric_limits<float>::quiet_NaN();
	const float fInf = std::numeric_limits<float>::infinity();
	struct CaseS
	{
		float m_fMin;
		float m_fMax;
		int32_t m_i32Pixels;
	};
	const CaseS aCases[] = {
		{ 0, 100, 29 },     // under one tick's 30 pixels
		{ 0, 100, 0 },
		{ 0, 100, -40 },
		{ 50, 50, 400 },    // empty range
		{ 60, 50, 400 },    // reversed
		{ fNaN, 50, 400 },
		{ 0, fInf, 400 },
	};
	for (const CaseS& c : aCases)
		EXPECT_FALSE(ComputeRulerTicks(c.m_fMin, c.m_fMax, c.m_i32Pixels).m_bShown)
			<< c.m_fMin << ".." << c.m_fMax << " over " << c.m_i32Pixels;
}

TEST(RulerTicks, FarFromTheOriginTheCountStaysBounded)
{
	// A step below the float spacing at 3e7 would never advance a float
	// loop; the ticks are counted, and a range that cannot be ticked has no
	// ruler.
	const RulerTicksS rFine = ComputeRulerTicks(3.0e7f, 3.0e7f + 1.0f, 600);
	// The count is bounded whether or not this ruler is shown.
	EXPECT_LE(rFine.m_i32Count, 602);
	const RulerTicksS rCoarse = ComputeRulerTicks(3.0e7f, 3.0e7f + 6000.0f, 600);
	ASSERT_TRUE(rCoarse.m_bShown);
	// A range of 6000 over 600 pixels still gets a moderate count of ticks at 3e7.
	EXPECT_GT(rCoarse.m_i32Count, 10);
	EXPECT_LE(rCoarse.m_i32Count, 30);
}
