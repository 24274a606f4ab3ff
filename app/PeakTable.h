#pragma once
#include <cstdint>
#include <vector>

// The waveform overview of a music file that the timeline draws: one point
// per 1/8000 s of the track, in time order, each the lowest and highest
// sample of its span per channel as unsigned bytes. A 16-bit sample s gives
// (s + 32768) >> 8, an 8-bit sample s gives s + 128 (both signed); mono points
// are (min, max), stereo ones (left min, left max, right min, right max). A
// point whose span holds no sample is (255, 0).
class PeakTable
{
public:
	enum { POINTS_PER_SECOND = 8000 };

	PeakTable();

	// Decodes the whole file with libsndfile and builds its table; false, and
	// no table, when the file does not load or holds no samples.
	bool Load(const char* szPath);
	void Clear();

	const uint8_t* GetData() const { return m_rBytes.empty() ? nullptr : m_rBytes.data(); }
	// Bytes: 2 a point (mono) or 4 (stereo).
	int64_t GetSize() const { return (int64_t)m_rBytes.size(); }
	bool IsStereo() const { return m_bStereo; }

private:
	bool build(const char* szPath);

	std::vector<uint8_t> m_rBytes;
	bool m_bStereo;
};
