#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/TimeBase.h"

namespace {

struct TimingS
{
	int32_t m_i32Bpm;
	int32_t m_i32Qpb;
	int32_t m_i32Accuracy;
};

const TimingS k120_1_4 = { 120, 1, 4 };
const TimingS k120_4_4 = { 120, 4, 4 };

TimeBase make(const TimingS& rTiming, int32_t i32Duration = 0)
{
	return TimeBase(rTiming.m_i32Bpm, rTiming.m_i32Qpb, 4, rTiming.m_i32Accuracy, i32Duration);
}

}

TEST(TimeBase, UnitsAndRates)
{
	const TimeBase rTime = make(k120_1_4);
	EXPECT_EQ(64, rTime.GetTicksPerEditTick());
	EXPECT_DOUBLE_EQ(8.0, rTime.GetEditTicksPerSecond());
	EXPECT_DOUBLE_EQ(512.0, rTime.GetTicksPerSecond());
	EXPECT_EQ(30720, rTime.GetTicksPerMinute());
	EXPECT_EQ(480, rTime.GetEditTicksPerMinute());
	EXPECT_EQ(4 * 1 * 256, rTime.GetTicksPerMeasure());
	EXPECT_EQ(16, rTime.GetEditTicksPerMeasure());
	EXPECT_EQ(11, rTime.TicksToEditTicks(767));
	EXPECT_EQ(704, rTime.EditTicksToTicks(11));
	EXPECT_DOUBLE_EQ(1.0, rTime.TicksToSeconds(512));
	EXPECT_DOUBLE_EQ(2.5, rTime.EditTicksToSeconds(20));
	EXPECT_DOUBLE_EQ(1024.0, rTime.SecondsToTicks(2.0));
	EXPECT_DOUBLE_EQ(16.0, rTime.SecondsToEditTicks(2.0));

	// The duration in edit ticks, computed without 32-bit overflow.
	EXPECT_EQ(320, make(k120_4_4, 20480).GetDuration());
	EXPECT_EQ(268435455, TimeBase(120, 4, 4, 32, 0x7fffffff).GetDuration());

	// No scene: everything is 0.
	const TimeBase rNone;
	EXPECT_EQ(0, rNone.GetTicksPerEditTick());
	EXPECT_EQ(0, rNone.GetDuration());
	EXPECT_EQ(0, rNone.GetTicksPerMinute());
	EXPECT_EQ(0, rNone.ParseTimeString("1:30", false));
	EXPECT_EQ("0:00:00:00", rNone.FormatTime(46336));
}

// Times and durations shown as text, both units, short and long.
TEST(TimeBase, TextForms)
{
	struct RowS
	{
		TimingS m_rTiming;
		int32_t m_i32Ticks;
		const char* m_szTime;
		const char* m_szDuration;
	};
	const RowS aRows[] = {
		{ k120_1_4, 46336, "0:01:30:04", "0:01:30" },
		{ k120_1_4, 0, "0:00:00:00", "0:00:00" },
		{ k120_4_4, 20480, "0:00:10:00", "0:00:10" },
		{ k120_4_4, 20480 + 64 * 15, "0:00:10:15", "0:00:10" },
		// Past 35 million ticks a 32-bit t x 60 would overflow.
		{ k120_4_4, 36000000, "4:52:58:04", "4:52:58" },
		{ k120_4_4, 0x7fffffff, "291:16:15:31", "291:16:15" },
		{ TimingS{ 140, 4, 32 }, 143360 * 60 + 143360 / 2 + 8, "1:00:30:01", "1:00:30" },
	};
	for (const RowS& rRow : aRows) {
		const TimeBase rTime = make(rRow.m_rTiming);
		EXPECT_EQ(rRow.m_szTime, rTime.FormatTime(rRow.m_i32Ticks)) << rRow.m_i32Ticks;
		EXPECT_EQ(rRow.m_szDuration, rTime.FormatDuration(rRow.m_i32Ticks)) << rRow.m_i32Ticks;
	}

	// Times already in edit ticks.
	EXPECT_EQ("0:00:15:00", make(k120_4_4).FormatEditTime(480));
	EXPECT_EQ("0:01:30:04", make(k120_1_4).FormatEditTime(724));
	int32_t h, m, s, f;
	make(k120_1_4).SplitTime(46336, h, m, s, f);
	EXPECT_EQ(0, h);
	EXPECT_EQ(1, m);
	EXPECT_EQ(30, s);
	EXPECT_EQ(4, f);

	// The ruler drops the leading zero parts and shows magnitudes.
	const TimeBase rTime = make(k120_1_4);
	EXPECT_EQ("7", rTime.FormatRulerLabel(56));
	EXPECT_EQ("1:30", rTime.FormatRulerLabel(724));
	EXPECT_EQ("1:30", rTime.FormatRulerLabel(-724));
	EXPECT_EQ("2:00:01", rTime.FormatRulerLabel(480 * 120 + 8));
}

TEST(TimeBase, ParseTimeString)
{
	struct RowS
	{
		TimingS m_rTiming;
		const char* m_szText;
		bool m_bFrame;
		int32_t m_i32Ticks;
	};
	const RowS aRows[] = {
		// The examples at 120 BPM, 1 quarter-note per beat, accuracy 4.
		{ k120_1_4, "1:30", false, 46080 },
		{ k120_1_4, "0:1:30:4", true, 46336 },
		{ k120_1_4, "90", false, 46080 },
		{ k120_1_4, "90", true, 0 },
		{ k120_1_4, "0:1:30:4:77", true, 46336 },
		// Pieces: s:f, m:s:f, h:m:s; runs of ':' count once; blanks, signs and
		// trailing rubbish as a decimal reader takes them.
		{ k120_1_4, "30:4", true, (4 + 240) * 64 },
		{ k120_1_4, "1:30:4", true, 46336 },
		{ k120_1_4, "1:0:0", false, 30720 * 60 },
		{ k120_1_4, "::1:::30:", false, 46080 },
		{ k120_1_4, " 1: 30", false, 46080 },
		{ k120_1_4, "1x:30s", false, 46080 },
		{ k120_1_4, "-1:30", false, -30720 + 15360 },
		{ k120_1_4, "0:0:1", false, 512 },
		{ k120_1_4, "0:0:0:1", false, 0 },
		{ k120_1_4, "", false, 0 },
		{ k120_1_4, ":::", true, 0 },
		{ k120_1_4, "1", true, 0 },
		// Limits: 22369621 ticks without frame, 22369621 edit ticks with frame.
		{ k120_1_4, "999999:0:0", false, 22369621 },
		{ k120_1_4, "-999999:0:0", false, -22369621 },
		{ k120_1_4, "728:10", false, 22369280 },
		{ k120_1_4, "999999:0:0:0", true, 22369621 * 64 },
		{ k120_1_4, "-999999:0:0:0", true, -22369621 * 64 },
		// A typed hour count near 2^31 at a fast tempo passes 64 bits.
		{ TimingS{ 1200, 4, 4 }, "2147483647:0:0", false, 22369621 },
		{ TimingS{ 1200, 4, 4 }, "99999999999:59:59", false, 22369621 },
		{ TimingS{ 1200, 4, 4 }, "2147483647:0:0:0", true, 22369621 * 64 },
		// Accuracy 1 or 2: the limit times K is kept on the grid inside 32 bits.
		{ TimingS{ 120, 4, 1 }, "999999:0:0:0", true, 8388607 * 256 },
		{ TimingS{ 120, 4, 2 }, "-999999:0:0:0", true, -16777215 * 128 },
	};
	for (const RowS& rRow : aRows) {
		const TimeBase rTime = make(rRow.m_rTiming);
		EXPECT_EQ(rRow.m_i32Ticks, rTime.ParseTimeString(rRow.m_szText, rRow.m_bFrame))
			<< '"' << rRow.m_szText << "\" frame " << rRow.m_bFrame;
	}
	EXPECT_EQ(0, make(k120_1_4).ParseTimeString(nullptr, false));

	// Round trip through the text form.
	const TimeBase rTime = make(k120_4_4);
	for (int32_t t : { 0, 64, 20480 + 64 * 15, 1431655744 }) {
		EXPECT_EQ(t, rTime.ParseTimeString(rTime.FormatTime(t).c_str(), true)) << t;
	}
}

// Timing values that would divide by zero give 0 where they are needed and
// leave the rest working.
TEST(TimeBase, UnusableTimingValues)
{
	struct RowS
	{
		TimingS m_rTiming;
		bool m_bGridUsable;
		bool m_bTempoUsable;
	};
	const RowS aRows[] = {
		{ TimingS{ 120, 1, 0 }, false, true },
		{ TimingS{ 120, 1, 512 }, false, true },
		{ TimingS{ 120, 1, -4 }, false, true },
		{ TimingS{ 0, 1, 4 }, true, false },
		{ TimingS{ -120, 1, 4 }, true, false },
		{ TimingS{ 120, 0, 4 }, true, false },
		{ TimingS{ 120, -1, 4 }, true, false },
	};
	for (const RowS& rRow : aRows) {
		const TimeBase rTime = make(rRow.m_rTiming);
		SCOPED_TRACE(testing::Message() << rRow.m_rTiming.m_i32Bpm << " " << rRow.m_rTiming.m_i32Qpb << " "
										<< rRow.m_rTiming.m_i32Accuracy);
		EXPECT_EQ(rRow.m_bGridUsable ? 64 : 0, rTime.GetTicksPerEditTick());
		EXPECT_EQ(rRow.m_bGridUsable ? 11 : 0, rTime.TicksToEditTicks(767));
		EXPECT_EQ(rRow.m_bGridUsable && rRow.m_bTempoUsable ? 46336 : 0, rTime.ParseTimeString("0:1:30:4", true));
		EXPECT_EQ(rRow.m_bTempoUsable ? 46080 : 0, rTime.ParseTimeString("1:30", false));
		EXPECT_EQ(rRow.m_bTempoUsable ? (rRow.m_bGridUsable ? "0:01:30:04" : "0:01:30:00") : "0:00:00:00",
			rTime.FormatTime(46336));
		EXPECT_EQ(rRow.m_bGridUsable && rRow.m_bTempoUsable ? "0:01:30:04" : "0:00:00:00", rTime.FormatEditTime(724));
		EXPECT_EQ(rRow.m_bGridUsable && rRow.m_bTempoUsable ? 512.0 : 0.0, rTime.GetTicksPerSecond());
		EXPECT_EQ(rRow.m_bGridUsable && rRow.m_bTempoUsable ? 1.0 : 0.0, rTime.TicksToSeconds(512));
		EXPECT_EQ(rRow.m_bGridUsable && rRow.m_bTempoUsable ? 2.5 : 0.0, rTime.EditTicksToSeconds(20));
	}
}
