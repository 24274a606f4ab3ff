#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class MusicFile;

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
	// Frames decoded at a time.
	enum { BLOCK_FRAMES = 32768 };

	PeakTable();

	// Decodes the whole file with libsndfile and builds its table; false, and
	// no table, when the file does not load or holds no samples.
	bool Load(const char* szPath);
	// The same from a file already open, read from where its decoder stands
	// to its end.
	bool Load(MusicFile& rFile);
	void Clear();

	const uint8_t* GetData() const { return m_rBytes.empty() ? nullptr : m_rBytes.data(); }
	// Bytes: 2 a point (mono) or 4 (stereo).
	int64_t GetSize() const { return (int64_t)m_rBytes.size(); }
	bool IsStereo() const { return m_bStereo; }

	// Bytes that resize() leaves as they are: every point is written once,
	// and clearing megabytes first would cost as much again. The pages are
	// mapped in one go rather than faulted in one by one as the points are
	// written, and growing moves pages, not bytes. Throws std::bad_alloc
	// when there is no room.
	class BytesT
	{
	public:
		BytesT() : m_pData(nullptr), m_uSize(0), m_uMapped(0) {}
		~BytesT();
		BytesT(const BytesT&) = delete;
		BytesT& operator=(const BytesT&) = delete;

		uint8_t* data() const { return m_pData; }
		size_t size() const { return m_uSize; }
		size_t capacity() const { return m_uMapped; }
		bool empty() const { return m_uSize == 0; }
		uint8_t& operator[](size_t i) { return m_pData[i]; }
		void reserve(size_t uBytes);
		// The first bytes stay; those added are undefined, or ui8Fill.
		void resize(size_t uSize);
		void resize(size_t uSize, uint8_t ui8Fill);
		void shrink_to_fit();
		void swap(BytesT& rOther)
		{
			std::swap(m_pData, rOther.m_pData);
			std::swap(m_uSize, rOther.m_uSize);
			std::swap(m_uMapped, rOther.m_uMapped);
		}

	private:
		uint8_t* m_pData;
		size_t m_uSize;
		size_t m_uMapped;
	};

private:
	bool build(MusicFile& rFile);

	BytesT m_rBytes;
	bool m_bStereo;
};
