/*
 * Drives PlaybackControl through two fake ports: a clock the test moves by hand that logs start,
 * stop and seek, and a windows port that counts timers, play-stops and repaints and records each
 * reported time. Play starts the clock and one timer; each OnTimer reads the clock, reports the
 * time and repaints, then loops or stops once the time passes the range end. A frame here is 64
 * ticks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/PlaybackControl.h"

namespace {

// A play clock whose time the test sets, recording what playback asks.
class ScriptedClockC : public PlayClockPort
{
public:
	void StartPlayback(int32_t i32Frame) override { m_rCalls.push_back("start " + std::to_string(i32Frame)); }
	void StopPlayback() override { m_rCalls.push_back("stop"); }
	void SeekPlayback(int32_t i32Frame) override
	{
		m_rCalls.push_back("seek " + std::to_string(i32Frame));
		// Seeking moves the fake time to the frame's tick, 64 per frame.
		m_i64Time = (int64_t)i32Frame * m_i32Ticks;
	}
	int64_t GetPlayTime() override { return m_i64Time; }
	bool GetLoop() override { return m_bLoop; }
	int32_t GetTicksPerEditTick() override { return m_i32Ticks; }

	std::vector<std::string> m_rCalls;
	int64_t m_i64Time = 0;
	bool m_bLoop = false;
	int32_t m_i32Ticks = 64;
};

class WindowsC : public PlaybackWindowsPort
{
public:
	// Keeps a reference to the fixture's pointer, which is set only once the control exists, so
	// PlayStop reaches that control.
	explicit WindowsC(PlaybackControl*& rpControl) : m_rpControl(rpControl) {}
	void StartPlayTimer() override { m_iTimers++; }
	void StopPlayTimer() override { m_iTimers--; }
	// The timeline's play/stop stops the playing view.
	void PlayStop() override
	{
		m_iPlayStops++;
		m_rpControl->Stop();
	}
	void SetPlayTime(int32_t i32Ticks) override { m_rTimes.push_back(i32Ticks); }
	void InvalidateView() override { m_iRepaints++; }

	PlaybackControl*& m_rpControl;
	int m_iTimers = 0;
	int m_iPlayStops = 0;
	std::vector<int32_t> m_rTimes;
	int m_iRepaints = 0;
};

class Playback : public ::testing::Test
{
protected:
	// Members are built in declaration order: the windows port takes m_pControl by reference
	// before the control exists, and the body then points it at m_rControl.
	Playback() : m_rWindows(m_pControl), m_rControl(&m_rClock, m_rWindows) { m_pControl = &m_rControl; }

	ScriptedClockC m_rClock;
	PlaybackControl* m_pControl = nullptr;
	WindowsC m_rWindows;
	PlaybackControl m_rControl;
};

}

TEST_F(Playback, PlaysTheRangeOnceAndIgnoresASecondPlay)
{
	m_rControl.Play(2, 10);
	EXPECT_TRUE(m_rControl.IsPlaying());
	// Frame 2 is 2 x 64 = 128 ticks and frame 10 is 640.
	EXPECT_EQ(m_rControl.GetPlayPosition(), 128);
	EXPECT_EQ(m_rControl.GetPlayEnd(), 640);
	EXPECT_EQ(m_rWindows.m_iTimers, 1);
	// A second Play while playing changes neither the range nor the timer and does not start the
	// clock again.
	m_rControl.Play(0, 100);
	EXPECT_EQ(m_rControl.GetPlayEnd(), 640);
	EXPECT_EQ(m_rWindows.m_iTimers, 1);
	EXPECT_EQ(m_rClock.m_rCalls, std::vector<std::string>({ "start 2" }));

	m_rClock.m_i64Time = 300;
	m_rControl.OnTimer();
	EXPECT_EQ(m_rWindows.m_rTimes, std::vector<int32_t>({ 300 }));
	EXPECT_EQ(m_rWindows.m_iRepaints, 1);
	// At the end exactly it still plays; past it, it stops.
	m_rClock.m_i64Time = 640;
	m_rControl.OnTimer();
	EXPECT_TRUE(m_rControl.IsPlaying());
	m_rClock.m_i64Time = 641;
	m_rControl.OnTimer();
	EXPECT_FALSE(m_rControl.IsPlaying());
	EXPECT_EQ(m_rWindows.m_iPlayStops, 1);
	EXPECT_EQ(m_rWindows.m_iTimers, 0);
	EXPECT_EQ(m_rWindows.m_rTimes.back(), 641);
	EXPECT_EQ(m_rClock.m_rCalls.back(), "stop");
}

TEST_F(Playback, LoopingSeeksToTimeZeroNotToTheStartFrame)
{
	m_rClock.m_bLoop = true;
	m_rControl.Play(5, 10);
	// 700 is past the end of 640; with looping on, the control seeks to frame 0, not start frame
	// 5, and keeps playing.
	m_rClock.m_i64Time = 700;
	m_rControl.OnTimer();
	EXPECT_TRUE(m_rControl.IsPlaying());
	EXPECT_EQ(m_rControl.GetPlayPosition(), 0);
	EXPECT_EQ(m_rClock.m_rCalls.back(), "seek 0");
	EXPECT_EQ(m_rWindows.m_rTimes, std::vector<int32_t>({ 0 }));
}

TEST_F(Playback, ARangeEndingBeforeTheClockEndsOnTheFirstTick)
{
	// The clock is already past the range's end of 4 x 64 = 256, so the first tick stops playback.
	m_rClock.m_i64Time = 5000;
	m_rControl.Play(0, 4);
	m_rControl.OnTimer();
	EXPECT_FALSE(m_rControl.IsPlaying());
	EXPECT_EQ(m_rWindows.m_iPlayStops, 1);
}

TEST_F(Playback, SeekingWorksStoppedOrPlaying)
{
	m_rControl.Seek(3);
	EXPECT_EQ(m_rControl.GetPlayPosition(), 192);
	EXPECT_FALSE(m_rControl.IsPlaying());
	m_rControl.Play(0, 100);
	m_rControl.Seek(7);
	EXPECT_EQ(m_rControl.GetPlayPosition(), 448);
	EXPECT_EQ(m_rClock.m_rCalls, std::vector<std::string>({ "seek 3", "start 0", "seek 7" }));
	// Stopping twice stops the timer once.
	m_rControl.Stop();
	m_rControl.Stop();
	EXPECT_EQ(m_rWindows.m_iTimers, 0);
}
