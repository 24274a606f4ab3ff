#pragma once
// What the sound tests run with: a steady clock moved by hand, an audio
// output whose device the test pulls by hand, and writers of small sound
// files through libsndfile.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/AudioOutput.h"
#include "app/SteadyClock.h"

class FakeClockC : public SteadyClock
{
public:
	int64_t NowMicroseconds() override { return m_i64Now; }
	void advance_ms(int64_t i64Milliseconds) { m_i64Now += i64Milliseconds * 1000; }

	// Far from 0, so that nothing relies on the clock's start.
	int64_t m_i64Now = 7000000000LL;
};

// The device is the test: it pulls what the renderer makes with pull().
class FakeAudioOutputC : public AudioOutput
{
public:
	bool Open(const char* szDriver, const char* szDevice, int32_t i32Rate, AudioRenderer* pRenderer) override
	{
		m_rOpens.push_back(std::string(szDriver ? szDriver : "(default)") + "|" + (szDevice ? szDevice : "(default)"));
		m_i32Rate = i32Rate;
		if (m_bOpens)
			m_pRenderer = pRenderer;
		return m_bOpens;
	}
	void Close() override
	{
		m_pRenderer = nullptr;
		m_iCloses++;
	}
	void Lock() override { m_iLocks++; }
	void Unlock() override {}
	std::vector<std::string> ListDevices(const char* szDriver) override
	{
		m_rListed.push_back(szDriver ? szDriver : "(default)");
		return m_rDevices;
	}

	// One buffer of the device: interleaved stereo frames, empty while closed.
	std::vector<int16_t> pull(int32_t i32Frames)
	{
		std::vector<int16_t> rFrames;
		if (!m_pRenderer)
			return rFrames;
		rFrames.resize((size_t)i32Frames * 2);
		m_pRenderer->Render(rFrames.data(), i32Frames);
		return rFrames;
	}

	bool m_bOpens = true;
	AudioRenderer* m_pRenderer = nullptr;
	int32_t m_i32Rate = 0;
	std::vector<std::string> m_rOpens;
	std::vector<std::string> m_rListed;
	std::vector<std::string> m_rDevices;
	int m_iCloses = 0;
	int m_iLocks = 0;
};

// Writes interleaved 16-bit frames in a format of libsndfile; false when it
// cannot write that format.
inline bool write_sound(const std::string& sPath, int iFormat, int32_t i32Rate, int32_t i32Channels,
	const std::vector<int16_t>& rSamples)
{
	SF_INFO rInfo;
	std::memset(&rInfo, 0, sizeof(rInfo));
	rInfo.samplerate = i32Rate;
	rInfo.channels = i32Channels;
	rInfo.format = iFormat;
	SNDFILE* pFile = sf_open(sPath.c_str(), SFM_WRITE, &rInfo);
	if (!pFile)
		return false;
	const sf_count_t iFrames = (sf_count_t)(rSamples.size() / (size_t)i32Channels);
	bool bWritten;
	const int iMajor = iFormat & SF_FORMAT_TYPEMASK;
	if (iMajor == SF_FORMAT_OGG || iMajor == SF_FORMAT_MPEG) {
		// Encoders get floats: libsndfile 1.2.0 hands stereo 16-bit input to
		// its MP3 encoder at twice its level.
		std::vector<float> rFloats;
		for (int16_t i16 : rSamples)
			rFloats.push_back((float)i16 / 32768.0f);
		bWritten = sf_writef_float(pFile, rFloats.data(), iFrames) == iFrames;
	} else {
		bWritten = sf_writef_short(pFile, rSamples.data(), iFrames) == iFrames;
	}
	return sf_close(pFile) == 0 && bWritten;
}

inline bool write_wav16(const std::string& sPath, int32_t i32Rate, int32_t i32Channels,
	const std::vector<int16_t>& rSamples)
{
	return write_sound(sPath, SF_FORMAT_WAV | SF_FORMAT_PCM_16, i32Rate, i32Channels, rSamples);
}

// 8-bit samples s, given as s << 8 as libsndfile takes them.
inline bool write_wav8(const std::string& sPath, int32_t i32Rate, int32_t i32Channels,
	const std::vector<int8_t>& rSamples)
{
	std::vector<int16_t> rWide;
	for (int8_t i8 : rSamples)
		rWide.push_back((int16_t)(i8 * 256));
	return write_sound(sPath, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, i32Rate, i32Channels, rWide);
}
