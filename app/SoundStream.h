#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/MusicFile.h"

// One music file played from disk: decoded by libsndfile while it plays,
// taken to stereo at the mixing rate, with its play position counted in
// frames of the file. A stream that has run out of data plays silence and
// its position runs on until it is stopped.
//
// The mixing side (Mix) runs on the output's thread; everything else is
// called with the output locked, so the two never meet.
class SoundStream
{
public:
	// Null when the file does not open; rError is then a sound error code.
	static SoundStream* Open(const char* szPath, int32_t& rError);
	// Plays a file already open, from its start.
	explicit SoundStream(std::unique_ptr<MusicFile> pFile);
	~SoundStream();

	// The file, for reading it whole before it plays (the waveform); a Seek
	// then puts the stream back on its frames.
	MusicFile& GetFile() const { return *m_pFile; }

	int32_t GetRate() const { return m_i32Rate; }
	int32_t GetChannels() const { return m_i32Channels; }

	// Adds i32Frames stereo frames at the mixing rate to pMix (interleaved),
	// or only advances when muted. i64NowUs is the steady clock at the call.
	void Mix(float* pMix, int32_t i32Frames, int32_t i32OutputRate, bool bMute, int64_t i64NowUs);

	// Moves the position to a frame of the file (past its end plays silence).
	void Seek(int64_t i64Frame);
	// The position heard at i64NowUs, in frames: the position at the last
	// mix, moved on by the steady clock but never past what that mix
	// consumed, so it neither jumps back nor runs ahead of the sound.
	double GetPosition(int64_t i64NowUs) const;
	// Keeps the position heard now for a later Play.
	void Freeze(int64_t i64NowUs);

private:
	SoundStream(const SoundStream&) = delete;
	SoundStream& operator=(const SoundStream&) = delete;

	// Makes frame i64Frame available in the buffer; false past the data.
	bool fill_to(int64_t i64Frame);
	float sample(int64_t i64Frame, int32_t i32Channel) const;
	double consumed() const { return (double)m_i64Frame + m_dFraction; }

	std::unique_ptr<MusicFile> m_pFile;
	int32_t m_i32Rate;
	int32_t m_i32Channels;
	// Decoded frames [m_i64BufferStart, m_i64BufferStart + m_i32BufferFrames);
	// the decoder stands at the end of them.
	std::vector<float> m_rBuffer;
	int64_t m_i64BufferStart;
	int32_t m_i32BufferFrames;
	bool m_bEnd;
	// The position consumed so far: a whole frame and the resampler's part of
	// the next one.
	int64_t m_i64Frame;
	double m_dFraction;
	// The position when the last mix began, and the clock then.
	double m_dMixStart;
	int64_t m_i64MixTimeUs;
	bool m_bMixed;
};
