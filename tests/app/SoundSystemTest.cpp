// The sound layer: output types and devices, start and close, streams
// decoded into the output, and their positions against the steady clock.
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "app/MusicPlayer.h"
#include "app/SdlAudioOutput.h"
#include "app/SoundStream.h"
#include "app/SoundSystem.h"
#include "common/TempDir.h"

namespace {

class SoundTest : public ::testing::Test
{
protected:
	SoundTest() : m_rSound(&m_rOutput, &m_rClock) {}

	// A mono 16-bit WAV of the samples.
	std::string wav(const char* szName, int32_t i32Rate, const std::vector<int16_t>& rSamples, int32_t i32Channels = 1)
	{
		const std::string sPath = m_rDir.file(szName);
		EXPECT_TRUE(write_wav16(sPath, i32Rate, i32Channels, rSamples));
		return sPath;
	}
	// i32Frames of a ramp: frame i holds i32Step * i.
	std::string ramp(const char* szName, int32_t i32Rate, int32_t i32Frames, int32_t i32Step = 10)
	{
		std::vector<int16_t> rSamples;
		for (int32_t i = 0; i < i32Frames; i++)
			rSamples.push_back((int16_t)(i32Step * i));
		return wav(szName, i32Rate, rSamples);
	}

	TempDir m_rDir;
	FakeClockC m_rClock;
	FakeAudioOutputC m_rOutput;
	SoundSystem m_rSound;
};

// The left channel of a buffer, back in 16-bit steps of the file.
std::vector<int> left_of(const std::vector<int16_t>& rFrames)
{
	std::vector<int> rLeft;
	for (size_t i = 0; i < rFrames.size(); i += 2)
		rLeft.push_back(rFrames[i]);
	return rLeft;
}

}

TEST_F(SoundTest, OutputTypesMapToSdlDriversAndDriversToDevices)
{
	struct CaseS
	{
		int32_t m_i32Output;
		bool m_bKnown;
		const char* m_szDriver;
	};
	const CaseS kaCases[] = {
		{ SOUND_OUTPUT_NOSOUND, true, "dummy" },
		{ SOUND_OUTPUT_DSOUND, true, nullptr },
		{ SOUND_OUTPUT_WINMM, true, "alsa" },
		{ SOUND_OUTPUT_ALSA, true, "alsa" },
		{ 9, false, nullptr },
		{ -1, false, nullptr },
	};
	for (const CaseS& rCase : kaCases) {
		const char* szDriver = "unset";
		EXPECT_EQ(SoundSystem::GetOutputDriver(rCase.m_i32Output, szDriver), rCase.m_bKnown) << rCase.m_i32Output;
		EXPECT_EQ(szDriver ? std::string(szDriver) : "", rCase.m_szDriver ? rCase.m_szDriver : "")
			<< rCase.m_i32Output;
	}

	// Driver i is device i of the output's driver; any other index is the
	// default device.
	m_rOutput.m_rDevices = { "Speakers", "Headphones" };
	ASSERT_TRUE(m_rSound.SetOutput(SOUND_OUTPUT_NOSOUND));
	EXPECT_EQ(m_rSound.GetDriverCount(), 2);
	EXPECT_EQ(m_rSound.GetDriverName(1), "Headphones");
	EXPECT_EQ(m_rSound.GetDriverName(2), "");
	for (int32_t i32Driver : { 1, 2, -1 }) {
		ASSERT_TRUE(m_rSound.SetDriver(i32Driver));
		ASSERT_TRUE(m_rSound.Init(22050, 4));
		m_rSound.Close();
	}
	EXPECT_EQ(m_rOutput.m_rOpens,
		(std::vector<std::string>{ "dummy|Headphones", "dummy|(default)", "dummy|(default)" }));
	EXPECT_EQ(m_rOutput.m_i32Rate, 22050);
	EXPECT_EQ(m_rOutput.m_iCloses, 3);
}

TEST_F(SoundTest, SettingsWaitForCloseAndFailuresSayWhy)
{
	ASSERT_TRUE(m_rSound.Init(44100, 2));
	EXPECT_TRUE(m_rSound.IsInitialized());
	EXPECT_FALSE(m_rSound.SetOutput(SOUND_OUTPUT_ALSA));
	EXPECT_EQ(m_rSound.GetError(), SOUND_ERR_BUSY);
	EXPECT_FALSE(m_rSound.SetDriver(1));
	EXPECT_FALSE(m_rSound.SetMixer(1));
	EXPECT_FALSE(m_rSound.Init(44100, 2));
	EXPECT_EQ(m_rSound.GetOutput(), SOUND_OUTPUT_DSOUND);
	m_rSound.Close();
	EXPECT_FALSE(m_rSound.IsInitialized());
	// The mixer is kept and changes nothing.
	EXPECT_TRUE(m_rSound.SetMixer(7));
	EXPECT_EQ(m_rSound.GetMixer(), 7);

	// An output type without a driver here, an output that does not open and
	// a rate of 0 leave sound off.
	ASSERT_TRUE(m_rSound.SetOutput(9));
	EXPECT_FALSE(m_rSound.Init(44100, 2));
	EXPECT_EQ(m_rSound.GetError(), SOUND_ERR_INIT);
	ASSERT_TRUE(m_rSound.SetOutput(SOUND_OUTPUT_DSOUND));
	m_rOutput.m_bOpens = false;
	EXPECT_FALSE(m_rSound.Init(44100, 2));
	EXPECT_EQ(m_rSound.GetError(), SOUND_ERR_INIT);
	m_rOutput.m_bOpens = true;
	EXPECT_FALSE(m_rSound.Init(0, 2));
	EXPECT_EQ(m_rSound.GetError(), SOUND_ERR_INVALID_PARAM);
	EXPECT_FALSE(m_rSound.IsInitialized());

	// Streams need the system, and a file it can read.
	const std::string sGood = ramp("good.wav", 44100, 10);
	EXPECT_EQ(m_rSound.OpenStream(sGood.c_str()), nullptr);
	EXPECT_EQ(m_rSound.GetError(), SOUND_ERR_UNINITIALIZED);
	ASSERT_TRUE(m_rSound.Init(44100, 2));
	EXPECT_EQ(m_rSound.OpenStream(m_rDir.file("missing.ogg").c_str()), nullptr);
	EXPECT_EQ(m_rSound.GetError(), SOUND_ERR_FILE_NOTFOUND);
	const std::string sText = m_rDir.file("text.mp3");
	std::ofstream(sText) << "no music here";
	EXPECT_EQ(m_rSound.OpenStream(sText.c_str()), nullptr);
	EXPECT_EQ(m_rSound.GetError(), SOUND_ERR_FILE_FORMAT);
}

TEST_F(SoundTest, ChannelsAreLimitedAndFreedByStop)
{
	const std::string sPath = ramp("ramp.wav", 44100, 100);
	ASSERT_TRUE(m_rSound.Init(44100, 2));
	SoundStream* apStreams[3];
	for (SoundStream*& pStream : apStreams) {
		pStream = m_rSound.OpenStream(sPath.c_str());
		ASSERT_NE(pStream, nullptr);
	}
	EXPECT_EQ(m_rSound.PlayStream(apStreams[0]), 0);
	EXPECT_EQ(m_rSound.PlayStream(apStreams[1]), 1);
	EXPECT_EQ(m_rSound.PlayStream(apStreams[2]), -1);
	EXPECT_EQ(m_rSound.GetError(), SOUND_ERR_CHANNEL_ALLOC);
	// Playing again takes the stream's own channel back first.
	EXPECT_EQ(m_rSound.PlayStream(apStreams[1]), 1);
	m_rSound.StopStream(apStreams[0]);
	EXPECT_EQ(m_rSound.PlayStream(apStreams[2]), 0);
	EXPECT_FALSE(m_rSound.SetMute(apStreams[0], true));
	for (SoundStream* pStream : apStreams)
		m_rSound.CloseStream(pStream);
}

TEST_F(SoundTest, StreamsPlayTheirFileAtTheMixingRate)
{
	ASSERT_TRUE(m_rSound.Init(44100, 4));
	struct CaseS
	{
		const char* m_szName;
		int32_t m_i32Rate;
		int32_t m_i32Channels;
		std::vector<int16_t> m_rSamples;
		std::vector<int16_t> m_rOut;
	};
	const CaseS kaCases[] = {
		// Mono goes to both sides.
		{ "mono", 44100, 1, { 0, 1000, -2000, 3000 }, { 0, 0, 1000, 1000, -2000, -2000, 3000, 3000, 0, 0 } },
		{ "stereo", 44100, 2, { 100, -100, 200, -200 }, { 100, -100, 200, -200, 0, 0, 0, 0, 0, 0 } },
		// Half the rate: every other frame lies between two of the file.
		{ "half", 22050, 1, { 0, 1000, 2000 }, { 0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000 } },
	};
	for (const CaseS& rCase : kaCases) {
		SCOPED_TRACE(rCase.m_szName);
		const std::string sPath = wav(rCase.m_szName, rCase.m_i32Rate, rCase.m_rSamples, rCase.m_i32Channels);
		SoundStream* pStream = m_rSound.OpenStream(sPath.c_str());
		ASSERT_NE(pStream, nullptr);
		ASSERT_GE(m_rSound.PlayStream(pStream), 0);
		const std::vector<int16_t> rOut = m_rOutput.pull(5);
		ASSERT_EQ(rOut.size(), rCase.m_rOut.size());
		for (size_t i = 0; i < rOut.size(); i++)
			EXPECT_NEAR(rOut[i], rCase.m_rOut[i], 1) << i;
		m_rSound.CloseStream(pStream);
	}

	// The position counts frames of the file: 100 frames at 44.1 kHz are 50
	// of a 22.05 kHz file, 2.27 ms, once they have been heard.
	const std::string sHalf = ramp("halframp.wav", 22050, 1000);
	SoundStream* pStream = m_rSound.OpenStream(sHalf.c_str());
	ASSERT_GE(m_rSound.PlayStream(pStream), 0);
	m_rOutput.pull(100);
	m_rClock.advance_ms(100);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 2);
	m_rSound.CloseStream(pStream);
}

TEST_F(SoundTest, MutedAndFinishedStreamsAreSilentWhileTheirTimeRunsOn)
{
	ASSERT_TRUE(m_rSound.Init(44100, 2));
	const std::string sPath = ramp("ramp.wav", 44100, 441);
	SoundStream* pStream = m_rSound.OpenStream(sPath.c_str());
	ASSERT_GE(m_rSound.PlayStream(pStream), 0);
	// 5 ms lie in frame 220; playing starts at the first frame after them.
	m_rSound.SetStreamTime(pStream, 5);
	EXPECT_EQ(left_of(m_rOutput.pull(2)), (std::vector<int>{ 2210, 2220 }));
	EXPECT_TRUE(m_rSound.SetMute(pStream, true));
	EXPECT_EQ(left_of(m_rOutput.pull(2)), (std::vector<int>{ 0, 0 }));
	EXPECT_TRUE(m_rSound.SetMute(pStream, false));
	EXPECT_EQ(left_of(m_rOutput.pull(1)), (std::vector<int>{ 2250 }));
	// 441 frames are 10 ms; past them comes silence and the time goes on.
	m_rOutput.pull(441);
	EXPECT_EQ(left_of(m_rOutput.pull(2)), (std::vector<int>{ 0, 0 }));
	m_rClock.advance_ms(100);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 15);
	m_rSound.CloseStream(pStream);
}

TEST_F(SoundTest, ThePositionFollowsTheClockBetweenBuffersAndNeverGoesBack)
{
	ASSERT_TRUE(m_rSound.Init(44100, 2));
	const std::string sPath = ramp("ramp.wav", 44100, 10000, 1);
	SoundStream* pStream = m_rSound.OpenStream(sPath.c_str());
	m_rSound.SetStreamTime(pStream, 100);
	ASSERT_GE(m_rSound.PlayStream(pStream), 0);
	// Nothing is heard before the first buffer.
	m_rClock.advance_ms(7);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 100);

	// Buffers of 10 ms at uneven times: the clock moves the time on within
	// what the last buffer took, and it never steps back.
	struct StepS
	{
		int64_t m_i64AdvanceMs;
		int32_t m_i32Pull;
		int64_t m_i64Time;
	};
	const StepS kaSteps[] = {
		{ 0, 441, 100 },
		{ 4, 0, 104 },
		{ 5, 0, 109 },
		// Late buffer: held at the end of what was taken.
		{ 30, 0, 110 },
		{ 0, 441, 110 },
		{ 2, 0, 112 },
		// Early buffer: it starts where the last one ended.
		{ 0, 441, 120 },
		{ 3, 0, 123 },
		{ 50, 0, 130 },
	};
	int64_t i64Last = 0;
	for (const StepS& rStep : kaSteps) {
		m_rClock.advance_ms(rStep.m_i64AdvanceMs);
		if (rStep.m_i32Pull)
			m_rOutput.pull(rStep.m_i32Pull);
		const int64_t i64Time = m_rSound.GetStreamTime(pStream);
		EXPECT_EQ(i64Time, rStep.m_i64Time);
		EXPECT_GE(i64Time, i64Last);
		i64Last = i64Time;
	}

	// Stopped, the position stays where it was heard and playing resumes
	// there.
	m_rOutput.pull(441);
	m_rClock.advance_ms(6);
	m_rSound.StopStream(pStream);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 136);
	m_rClock.advance_ms(500);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 136);
	ASSERT_GE(m_rSound.PlayStream(pStream), 0);
	EXPECT_EQ(left_of(m_rOutput.pull(1))[0], 136 * 441 / 10);
	// A seek goes where it is told, back as well.
	m_rSound.SetStreamTime(pStream, 20);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 20);
	m_rSound.SetStreamTime(pStream, -5);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 0);
	m_rSound.CloseStream(pStream);
}

TEST_F(SoundTest, PositionsOfLongTracksPast32Bits)
{
	// 50 s at 48 kHz: 49.5 s x 48000 no longer fits 32 bits. The last
	// second holds a mark.
	std::vector<int8_t> rSamples((size_t)50 * 48000, 0);
	std::fill(rSamples.end() - 48000, rSamples.end(), (int8_t)64);
	const std::string sPath = m_rDir.file("long.wav");
	ASSERT_TRUE(write_wav8(sPath, 48000, 1, rSamples));
	ASSERT_TRUE(m_rSound.Init(48000, 2));
	SoundStream* pStream = m_rSound.OpenStream(sPath.c_str());
	ASSERT_NE(pStream, nullptr);
	m_rSound.SetStreamTime(pStream, 49500);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 49500);
	ASSERT_GE(m_rSound.PlayStream(pStream), 0);
	EXPECT_NEAR(left_of(m_rOutput.pull(1))[0], 64 * 256, 1);
	// An hour in: past the music, silence at the time asked for.
	m_rSound.SetStreamTime(pStream, 3600000);
	EXPECT_EQ(m_rSound.GetStreamTime(pStream), 3600000);
	EXPECT_EQ(left_of(m_rOutput.pull(1))[0], 0);
	m_rSound.CloseStream(pStream);
}

TEST_F(SoundTest, AClosedStreamIsOffTheMixerBeforeItGoes)
{
	ASSERT_TRUE(m_rSound.Init(44100, 2));
	const std::string sPath = ramp("ramp.wav", 44100, 441);
	StreamMusicPlayer rPlayer(&m_rSound);
	ASSERT_TRUE(rPlayer.Open(sPath.c_str()));
	ASSERT_GE(rPlayer.Play(), 0);
	rPlayer.SetTime(1);
	EXPECT_NE(left_of(m_rOutput.pull(1))[0], 0);
	const int iLocks = m_rOutput.m_iLocks;
	rPlayer.Close();
	EXPECT_GT(m_rOutput.m_iLocks, iLocks);
	EXPECT_FALSE(rPlayer.IsOpen());
	// The output goes on without it (under the sanitizer a read of the
	// closed stream would fail here).
	EXPECT_EQ(left_of(m_rOutput.pull(4)), (std::vector<int>{ 0, 0, 0, 0 }));
	EXPECT_EQ(rPlayer.GetTime(), 0);
	EXPECT_EQ(rPlayer.Play(), -1);
	// Closing the system keeps the streams: they play after the next start.
	ASSERT_TRUE(rPlayer.Open(sPath.c_str()));
	ASSERT_GE(rPlayer.Play(), 0);
	m_rSound.Close();
	EXPECT_TRUE(m_rOutput.pull(1).empty());
	ASSERT_TRUE(m_rSound.Init(44100, 2));
	rPlayer.SetTime(2);
	ASSERT_GE(rPlayer.Play(), 0);
	EXPECT_EQ(left_of(m_rOutput.pull(1))[0], 10 * 89);
}

namespace {

// SDL's output, telling the test each time its device has rendered.
class WatchedSdlOutputC : public AudioOutput, private AudioRenderer
{
public:
	bool Open(const char* szDriver, const char* szDevice, int32_t i32Rate, AudioRenderer* pRenderer) override
	{
		m_pRenderer = pRenderer;
		return m_rOutput.Open(szDriver, szDevice, i32Rate, this);
	}
	void Close() override { m_rOutput.Close(); }
	void Lock() override { m_rOutput.Lock(); }
	void Unlock() override { m_rOutput.Unlock(); }
	std::vector<std::string> ListDevices(const char* szDriver) override { return m_rOutput.ListDevices(szDriver); }

	// Waits until the device has rendered i more buffers; false after 20 s.
	bool wait_for_buffers(int i)
	{
		std::unique_lock<std::mutex> rLock(m_rMutex);
		const int iTarget = m_iBuffers + i;
		return m_rCondition.wait_for(rLock, std::chrono::seconds(20), [&] { return m_iBuffers >= iTarget; });
	}

private:
	void Render(int16_t* pFrames, int32_t i32Frames) override
	{
		m_pRenderer->Render(pFrames, i32Frames);
		std::lock_guard<std::mutex> rLock(m_rMutex);
		m_iBuffers++;
		m_rCondition.notify_all();
	}

	SdlAudioOutput m_rOutput;
	AudioRenderer* m_pRenderer = nullptr;
	std::mutex m_rMutex;
	std::condition_variable m_rCondition;
	int m_iBuffers = 0;
};

}

TEST(SdlSound, TheNoSoundOutputPlaysAndStreamsCloseWhileItRuns)
{
	TempDir rDir;
	std::vector<int16_t> rSamples(44100 * 2, 1000);
	const std::string sPath = rDir.file("second.wav");
	ASSERT_TRUE(write_wav16(sPath, 44100, 2, rSamples));

	WatchedSdlOutputC rOutput;
	SoundSystem rSound(&rOutput, SteadyClock::System());
	ASSERT_TRUE(rSound.SetOutput(SOUND_OUTPUT_NOSOUND));
	EXPECT_GE(rSound.GetDriverCount(), 1);
	ASSERT_TRUE(rSound.Init(44100, 32));
	for (int iRound = 0; iRound < 3; iRound++) {
		SoundStream* pStream = rSound.OpenStream(sPath.c_str());
		ASSERT_NE(pStream, nullptr);
		ASSERT_GE(rSound.PlayStream(pStream), 0);
		ASSERT_TRUE(rOutput.wait_for_buffers(2));
		EXPECT_GT(rSound.GetStreamTime(pStream), 0);
		// Closed while the device plays it.
		rSound.CloseStream(pStream);
		ASSERT_TRUE(rOutput.wait_for_buffers(1));
	}
	rSound.Close();
	EXPECT_FALSE(rSound.IsInitialized());
}
