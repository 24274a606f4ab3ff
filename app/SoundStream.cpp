/*
 * Streams one music file through libsndfile into a fixed buffer of decoded float frames and
 * resamples it to the mixing rate by linear interpolation. Mix advances a whole frame plus a
 * fraction and refills the buffer through fill_to. Seek resets position, buffer and decoder
 * together. GetPosition estimates what is heard from the last mix's start and the steady clock.
 */
#include "app/SoundStream.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Frames decoded at a time; the buffer is made once, so mixing allocates
// nothing on the output's thread.
const int32_t kBufferFrames = 4096;

}

SoundStream* SoundStream::Open(const char* szPath, int32_t& rError)
{
	std::unique_ptr<MusicFile> pFile = MusicFile::Open(szPath, rError);
	return pFile ? new SoundStream(std::move(pFile)) : nullptr;
}

SoundStream::SoundStream(std::unique_ptr<MusicFile> pFile)
	: m_pFile(std::move(pFile)), m_i32Rate(m_pFile->GetRate()), m_i32Channels(m_pFile->GetChannels()),
	  m_rBuffer((size_t)kBufferFrames * (size_t)m_i32Channels), m_i64BufferStart(0), m_i32BufferFrames(0),
	  m_bEnd(false), m_i64Frame(0), m_dFraction(0), m_dMixStart(0), m_i64MixTimeUs(0), m_bMixed(false)
{
}

SoundStream::~SoundStream()
{
}

bool SoundStream::fill_to(int64_t i64Frame)
{
	// Example: with frames 0 to 4095 decoded and the position at 4000, asking for 4096 drops 4000
	// frames, keeps 96 and reads up to 4000 more behind them.
	while (i64Frame >= m_i64BufferStart + m_i32BufferFrames) {
		if (m_bEnd)
			return false;
		// Frames before the position are done with.
		const int64_t i64Keep = std::min(m_i64Frame, m_i64BufferStart + m_i32BufferFrames);
		const int32_t i32Drop = (int32_t)(i64Keep - m_i64BufferStart);
		if (i32Drop > 0) {
			std::memmove(m_rBuffer.data(), m_rBuffer.data() + (size_t)i32Drop * m_i32Channels,
				(size_t)(m_i32BufferFrames - i32Drop) * m_i32Channels * sizeof(float));
			m_i64BufferStart += i32Drop;
			m_i32BufferFrames -= i32Drop;
		}
		const int32_t i32Space = kBufferFrames - m_i32BufferFrames;
		const sf_count_t iRead = i32Space > 0
			? sf_readf_float(m_pFile->GetHandle(), m_rBuffer.data() + (size_t)m_i32BufferFrames * m_i32Channels,
				  i32Space)
			: 0;
		// Reading nothing marks the end until the next Seek.
		if (iRead <= 0) {
			m_bEnd = true;
			return false;
		}
		m_i32BufferFrames += (int32_t)iRead;
	}
	return true;
}

float SoundStream::sample(int64_t i64Frame, int32_t i32Channel) const
{
	if (i64Frame < m_i64BufferStart || i64Frame >= m_i64BufferStart + m_i32BufferFrames)
		return 0.0f;
	return m_rBuffer[(size_t)(i64Frame - m_i64BufferStart) * m_i32Channels + i32Channel];
}

void SoundStream::Mix(float* pMix, int32_t i32Frames, int32_t i32OutputRate, bool bMute, int64_t i64NowUs)
{
	m_dMixStart = consumed();
	m_i64MixTimeUs = i64NowUs;
	m_bMixed = true;
	const double dStep = (double)m_i32Rate / (double)i32OutputRate;
	const int32_t i32Right = m_i32Channels > 1 ? 1 : 0;
	for (int32_t i = 0; i < i32Frames; i++) {
		// The next frame is needed too, for interpolation; past the data, sample gives zero.
		fill_to(m_i64Frame + 1);
		float fLeft = sample(m_i64Frame, 0);
		float fRight = sample(m_i64Frame, i32Right);
		if (m_dFraction > 0) {
			const float fAt = (float)m_dFraction;
			fLeft += (sample(m_i64Frame + 1, 0) - fLeft) * fAt;
			fRight += (sample(m_i64Frame + 1, i32Right) - fRight) * fAt;
		}
		if (!bMute) {
			pMix[2 * i] += fLeft;
			pMix[2 * i + 1] += fRight;
		}
		// Example: a 22050 Hz file mixed at 44100 Hz steps by 0.5, so every other output frame is
		// the midpoint between two file frames.
		m_dFraction += dStep;
		const int64_t i64Whole = (int64_t)m_dFraction;
		m_i64Frame += i64Whole;
		m_dFraction -= (double)i64Whole;
	}
}

void SoundStream::Seek(int64_t i64Frame)
{
	if (i64Frame < 0)
		i64Frame = 0;
	m_i64Frame = i64Frame;
	m_dFraction = 0;
	m_i64BufferStart = i64Frame;
	m_i32BufferFrames = 0;
	m_bMixed = false;
	// A position the decoder cannot reach lies past the data: silence.
	m_bEnd = sf_seek(m_pFile->GetHandle(), i64Frame, SEEK_SET) != i64Frame;
}

double SoundStream::GetPosition(int64_t i64NowUs) const
{
	if (!m_bMixed)
		return consumed();
	// Example at 44100 Hz: a mix that began at frame 1000 reads 1441 ten milliseconds later,
	// unless that mix consumed less.
	const double dElapsed = (double)std::max<int64_t>(0, i64NowUs - m_i64MixTimeUs);
	return std::min(m_dMixStart + dElapsed * (double)m_i32Rate * 1e-6, consumed());
}

void SoundStream::Freeze(int64_t i64NowUs)
{
	const double dPosition = GetPosition(i64NowUs);
	const int64_t i64Frame = (int64_t)dPosition;
	Seek(i64Frame);
	// Seek clears the fraction and the mix record, so the fraction is restored after it and
	// GetPosition returns exactly this position until the next mix.
	m_dFraction = dPosition - (double)i64Frame;
}
