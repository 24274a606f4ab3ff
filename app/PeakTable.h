#pragma once
#include <cstdint>
#include <memory>
#include <new>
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

	// Bytes that resize() leaves as they are: every point is written once, and
	// clearing megabytes first would cost as much again.
	template <class T> struct UnfilledAllocator : std::allocator<T>
	{
		template <class U> struct rebind
		{
			using other = UnfilledAllocator<U>;
		};
		UnfilledAllocator() = default;
		template <class U> UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
		template <class U> void construct(U* p) noexcept { ::new ((void*)p) U; }
		template <class U, class... A> void construct(U* p, A&&... rArgs)
		{
			::new ((void*)p) U(std::forward<A>(rArgs)...);
		}
	};
	using BytesT = std::vector<uint8_t, UnfilledAllocator<uint8_t>>;

private:
	bool build(MusicFile& rFile);

	BytesT m_rBytes;
	bool m_bStereo;
};
