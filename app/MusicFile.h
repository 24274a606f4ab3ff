#pragma once
#include <cstdint>
#include <memory>

struct sf_private_tag;

// A music file open for decoding with libsndfile. A load opens it once: the
// waveform is read from it first, then the stream plays it from its start.
class MusicFile
{
public:
	// The rates a sound device plays. A header that claims another is
	// damaged or no music; at 1 Hz every sample would also cost 8000 points
	// of the waveform.
	enum { MIN_RATE = 4000, MAX_RATE = 384000 };

	// Null when the file does not open or its format cannot be played;
	// rError is then a sound error code.
	static std::unique_ptr<MusicFile> Open(const char* szPath, int32_t& rError);
	~MusicFile();

	sf_private_tag* GetHandle() const { return m_pFile; }
	int32_t GetRate() const { return m_i32Rate; }
	int32_t GetChannels() const { return m_i32Channels; }
	// What the header claims: only an estimate for compressed audio, and a
	// damaged file may claim any length.
	int64_t GetClaimedFrames() const { return m_i64ClaimedFrames; }
	// The bytes the file holds.
	int64_t GetBytes() const { return m_i64Bytes; }

private:
	MusicFile(sf_private_tag* pFile, int32_t i32Rate, int32_t i32Channels, int64_t i64Frames, int64_t i64Bytes);
	MusicFile(const MusicFile&) = delete;
	MusicFile& operator=(const MusicFile&) = delete;

	sf_private_tag* m_pFile;
	int32_t m_i32Rate;
	int32_t m_i32Channels;
	int64_t m_i64ClaimedFrames;
	int64_t m_i64Bytes;
};
