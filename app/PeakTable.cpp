#include "app/PeakTable.h"

#include <sndfile.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "app/MusicFile.h"
#include "sdk/SpareMapping.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const int32_t kBlockFrames = PeakTable::BLOCK_FRAMES;
// Frames read past a span's end by the vector fold; the block has room for them.
const int32_t kSpanFrames = 8;
// The most frames a byte of a music file is taken to hold, for the room made
// ahead of decoding.
const int64_t kFramesPerByte = 16;

// libsndfile hands 8-bit data out as s << 8, so one formula gives both
// encodings: (s8 * 256 + 32768) >> 8 == s8 + 128. It keeps the order of
// the samples, so a span's lowest and highest byte are those of its lowest
// and highest sample.
inline uint8_t encode(int32_t i32Sample)
{
	return (uint8_t)((i32Sample + 32768) >> 8);
}

// The lowest and highest sample of each of the first two channels over the
// frames folded in so far; a point with none is (255, 0).
struct SpanS
{
	int32_t m_i32LeftMin = INT32_MAX, m_i32LeftMax = INT32_MIN;
	int32_t m_i32RightMin = INT32_MAX, m_i32RightMax = INT32_MIN;

	// One frame after the other, for any span.
	void fold(const int16_t* pSample, int32_t i32Frames, int32_t i32Channels, bool bStereo)
	{
		int32_t i32LeftMin = m_i32LeftMin, i32LeftMax = m_i32LeftMax;
		int32_t i32RightMin = m_i32RightMin, i32RightMax = m_i32RightMax;
		for (int32_t i = 0; i < i32Frames; i++, pSample += i32Channels) {
			i32LeftMin = std::min<int32_t>(i32LeftMin, pSample[0]);
			i32LeftMax = std::max<int32_t>(i32LeftMax, pSample[0]);
			if (bStereo) {
				i32RightMin = std::min<int32_t>(i32RightMin, pSample[1]);
				i32RightMax = std::max<int32_t>(i32RightMax, pSample[1]);
			}
		}
		m_i32LeftMin = i32LeftMin;
		m_i32LeftMax = i32LeftMax;
		m_i32RightMin = i32RightMin;
		m_i32RightMax = i32RightMax;
	}

#if defined(__SSE2__)
	// Up to kSpanFrames frames of one or two channels at once: the frames
	// past the span are read but masked out.
	void fold_short(const int16_t* pSample, int32_t i32Frames, bool bStereo)
	{
		// Lanes of the span pass (-32768 / 32767), the others are forced
		// to the value that cannot win.
		const __m128i vLow = _mm_set1_epi16(INT16_MIN), vHigh = _mm_set1_epi16(INT16_MAX);
		const int32_t i32Lanes = bStereo ? 2 * i32Frames : i32Frames;
		const __m128i vIndex = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
		const __m128i vIn0 = _mm_cmplt_epi16(vIndex, _mm_set1_epi16((int16_t)i32Lanes));
		__m128i vMin = _mm_max_epi16(_mm_loadu_si128((const __m128i*)pSample),
			_mm_or_si128(_mm_and_si128(vIn0, vLow), _mm_andnot_si128(vIn0, vHigh)));
		__m128i vMax = _mm_min_epi16(_mm_loadu_si128((const __m128i*)pSample),
			_mm_or_si128(_mm_and_si128(vIn0, vHigh), _mm_andnot_si128(vIn0, vLow)));
		if (i32Lanes > 8) {
			const __m128i vIn1 = _mm_cmplt_epi16(vIndex, _mm_set1_epi16((int16_t)(i32Lanes - 8)));
			const __m128i v1 = _mm_loadu_si128((const __m128i*)(pSample + 8));
			vMin = _mm_min_epi16(vMin, _mm_max_epi16(v1, _mm_or_si128(_mm_and_si128(vIn1, vLow),
				_mm_andnot_si128(vIn1, vHigh))));
			vMax = _mm_max_epi16(vMax, _mm_min_epi16(v1, _mm_or_si128(_mm_and_si128(vIn1, vHigh),
				_mm_andnot_si128(vIn1, vLow))));
		}
		// Down to lane 0 (left) and lane 1 (right); mono folds lane 1 in too.
		vMin = _mm_min_epi16(vMin, _mm_shuffle_epi32(vMin, 0x4E));
		vMax = _mm_max_epi16(vMax, _mm_shuffle_epi32(vMax, 0x4E));
		vMin = _mm_min_epi16(vMin, _mm_shuffle_epi32(vMin, 0xB1));
		vMax = _mm_max_epi16(vMax, _mm_shuffle_epi32(vMax, 0xB1));
		if (!bStereo) {
			vMin = _mm_min_epi16(vMin, _mm_srli_epi32(vMin, 16));
			vMax = _mm_max_epi16(vMax, _mm_srli_epi32(vMax, 16));
		}
		m_i32LeftMin = std::min<int32_t>(m_i32LeftMin, (int16_t)_mm_extract_epi16(vMin, 0));
		m_i32LeftMax = std::max<int32_t>(m_i32LeftMax, (int16_t)_mm_extract_epi16(vMax, 0));
		if (bStereo) {
			m_i32RightMin = std::min<int32_t>(m_i32RightMin, (int16_t)_mm_extract_epi16(vMin, 1));
			m_i32RightMax = std::max<int32_t>(m_i32RightMax, (int16_t)_mm_extract_epi16(vMax, 1));
		}
	}
#endif

	void put(uint8_t* pPoint, bool bStereo) const
	{
		const bool bEmpty = m_i32LeftMin > m_i32LeftMax;
		pPoint[0] = bEmpty ? 255 : encode(m_i32LeftMin);
		pPoint[1] = bEmpty ? 0 : encode(m_i32LeftMax);
		if (bStereo) {
			pPoint[2] = bEmpty ? 255 : encode(m_i32RightMin);
			pPoint[3] = bEmpty ? 0 : encode(m_i32RightMax);
		}
	}
};

#if defined(__SSE2__)
// A span of 4 to 8 frames is covered whole by its first four frames and its
// last four, which overlap where it is shorter than 8: each point is two
// loads, a few vector steps and one store, without a loop over its frames.
// The 16-bit sample's byte (s + 32768) >> 8 is the high byte of s ^ 0x8000.
inline __m128i encode_bytes(__m128i vMin, __m128i vMax)
{
	const __m128i vPairs = _mm_xor_si128(_mm_unpacklo_epi16(vMin, vMax), _mm_set1_epi16(INT16_MIN));
	const __m128i vBytes = _mm_srli_epi16(vPairs, 8);
	return _mm_packus_epi16(vBytes, vBytes);
}

// Stereo frames are two 16-bit lanes of one 32-bit word.
inline void put_stereo_window(const int16_t* pFirst4, const int16_t* pLast4, uint8_t* pPoint)
{
	const __m128i a = _mm_loadu_si128((const __m128i*)pFirst4), b = _mm_loadu_si128((const __m128i*)pLast4);
	__m128i vMin = _mm_min_epi16(a, b), vMax = _mm_max_epi16(a, b);
	vMin = _mm_min_epi16(vMin, _mm_shuffle_epi32(vMin, 0x4E));
	vMax = _mm_max_epi16(vMax, _mm_shuffle_epi32(vMax, 0x4E));
	vMin = _mm_min_epi16(vMin, _mm_shuffle_epi32(vMin, 0xB1));
	vMax = _mm_max_epi16(vMax, _mm_shuffle_epi32(vMax, 0xB1));
	const int32_t i32Point = _mm_cvtsi128_si32(encode_bytes(vMin, vMax));
	std::memcpy(pPoint, &i32Point, 4);
}

inline void put_mono_window(const int16_t* pFirst4, const int16_t* pLast4, uint8_t* pPoint)
{
	const __m128i a = _mm_loadl_epi64((const __m128i*)pFirst4), b = _mm_loadl_epi64((const __m128i*)pLast4);
	__m128i vMin = _mm_min_epi16(a, b), vMax = _mm_max_epi16(a, b);
	vMin = _mm_min_epi16(vMin, _mm_shufflelo_epi16(vMin, 0x4E));
	vMax = _mm_max_epi16(vMax, _mm_shufflelo_epi16(vMax, 0x4E));
	vMin = _mm_min_epi16(vMin, _mm_shufflelo_epi16(vMin, 0xB1));
	vMax = _mm_max_epi16(vMax, _mm_shufflelo_epi16(vMax, 0xB1));
	const uint16_t ui16Point = (uint16_t)_mm_cvtsi128_si32(encode_bytes(vMin, vMax));
	std::memcpy(pPoint, &ui16Point, 2);
}
#endif

// The whole pages that hold uBytes.
size_t mapped_length(size_t uBytes)
{
	const size_t uPage = (size_t)sysconf(_SC_PAGESIZE);
	return (uBytes + uPage - 1) / uPage * uPage;
}

// The mapping of the last table let go, its pages made already: the next
// table (the music opened again, another document's) is written into them
// instead of into fresh pages the system must find and clear, which costs
// about as much as folding the track. Only the table of a stereo track of up
// to about 17 minutes is kept. Never destroyed: a table may be let go while
// the program ends.
SpareMapping& spare_table()
{
	static SpareMapping* s_pSpare = new SpareMapping((size_t)32 << 20);
	return *s_pSpare;
}

}

PeakTable::BytesT::~BytesT()
{
	if (m_pData)
		spare_table().give(m_pData, m_uMapped);
}

void PeakTable::BytesT::reserve(size_t uBytes)
{
	const size_t uMapped = mapped_length(uBytes);
	if (uMapped <= m_uMapped)
		return;
	if (!m_pData) {
		size_t uSpare = 0;
		if (void* pSpare = spare_table().take(uMapped, SIZE_MAX, uSpare)) {
			m_pData = static_cast<uint8_t*>(pSpare);
			m_uMapped = uSpare;
			return;
		}
	}
	void* pData = m_pData ? mremap(m_pData, m_uMapped, uMapped, MREMAP_MAYMOVE) : MAP_FAILED;
	if (pData == MAP_FAILED) {
		pData = mmap(nullptr, uMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
		if (pData == MAP_FAILED)
			throw std::bad_alloc();
		// A table of a long track is megabytes written once from start to
		// end: in large pages that costs a fault per 2 MB instead of one per
		// 4 kB. Advised whole, so the mapping stays one piece to grow.
		madvise(pData, uMapped, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
		// Where the system cannot, the pages come as they are written.
		madvise(pData, uMapped, MADV_POPULATE_WRITE);
#endif
		// Where the pages could not be moved, the bytes are.
		if (m_pData) {
			std::memcpy(pData, m_pData, m_uSize);
			munmap(m_pData, m_uMapped);
		}
	}
	m_pData = static_cast<uint8_t*>(pData);
	m_uMapped = uMapped;
}

void PeakTable::BytesT::resize(size_t uSize)
{
	reserve(uSize);
	m_uSize = uSize;
}

void PeakTable::BytesT::resize(size_t uSize, uint8_t ui8Fill)
{
	const size_t uOld = m_uSize;
	resize(uSize);
	if (uSize > uOld)
		std::memset(m_pData + uOld, ui8Fill, uSize - uOld);
}

void PeakTable::BytesT::shrink_to_fit()
{
	if (!m_uSize) {
		BytesT().swap(*this);
		return;
	}
	const size_t uMapped = mapped_length(m_uSize);
	if (uMapped >= m_uMapped)
		return;
	void* pData = mremap(m_pData, m_uMapped, uMapped, 0);
	if (pData != MAP_FAILED)
		m_uMapped = uMapped;
}

PeakTable::PeakTable() : m_bStereo(false)
{
}

void PeakTable::Clear()
{
	BytesT().swap(m_rBytes);
	m_bStereo = false;
}

bool PeakTable::Load(const char* szPath)
{
	Clear();
	int32_t i32Error = 0;
	std::unique_ptr<MusicFile> pFile = MusicFile::Open(szPath, i32Error);
	return pFile && Load(*pFile);
}

bool PeakTable::Load(MusicFile& rFile)
{
	Clear();
	// A track too long for memory gets no waveform; it still plays.
	try {
		return build(rFile);
	} catch (const std::bad_alloc&) {
		Clear();
		return false;
	}
}

bool PeakTable::build(MusicFile& rFile)
{
	SNDFILE* pFile = rFile.GetHandle();
	const int32_t i32Channels = rFile.GetChannels();
	// A rate a sound device plays (MusicFile refuses others): at most two
	// points a frame, so the table grows with the frames the file holds.
	const int32_t i32Rate = rFile.GetRate();
	// Compressed data decodes to floats; past full scale it is clipped, not
	// wrapped, on its way to 16 bits.
	sf_command(pFile, SFC_SET_CLIPPING, nullptr, SF_TRUE);

	const bool bStereo = i32Channels >= 2;
	const size_t uPointBytes = bStereo ? 4 : 2;
	// Samples per point, in single precision as the table has always been
	// cut; point k spans the samples floor(k S) up to floor((k + 1) S).
	const float fSamplesPerPoint = (float)i32Rate * 0.000125f;
	// Never negative: the conversion's truncation is the floor.
	auto point_start = [fSamplesPerPoint](int64_t k) {
		return (int64_t)((double)k * (double)fSamplesPerPoint);
	};

	// The table grows with what decodes. Room is made ahead for the length
	// the header gives, but for no more than an hour, nor more than the
	// file's bytes can hold (compressed music at 32 kbit/s holds 11 frames a
	// byte): that length is only an estimate for compressed audio, and a
	// damaged file may claim any.
	BytesT rBytes;
	const int64_t i64Expected = std::min({ rFile.GetClaimedFrames(), (int64_t)3600 * i32Rate,
		rFile.GetBytes() * kFramesPerByte });
	const size_t uAhead = (size_t)(std::max<int64_t>(i64Expected, 0) * POINTS_PER_SECOND / i32Rate + 1) * uPointBytes;
	rBytes.reserve(uAhead);
	rBytes.resize(uAhead);
	// The points written so far; the vector grows in large steps ahead of them.
	size_t uUsed = 0;
	auto next_point = [&rBytes, &uUsed, uPointBytes]() {
		if (uUsed + uPointBytes > rBytes.size())
			rBytes.resize(std::max<size_t>(2 * rBytes.size(), 4096));
		uint8_t* pPoint = rBytes.data() + uUsed;
		uUsed += uPointBytes;
		return pPoint;
	};
	// Room past the frames read for the vector fold's last span.
	std::vector<int16_t> rBlock((size_t)(kBlockFrames + kSpanFrames) * i32Channels, 0);
#if defined(__SSE2__)
	// Spans of up to kSpanFrames frames of one or two channels fold at once.
	const bool bShortSpans = fSamplesPerPoint <= (float)kSpanFrames && i32Channels <= 2;
#endif
	SpanS rSpan;
	int64_t i64Frame = 0;
	int64_t i64Point = 0;
	int64_t i64NextStart = point_start(1);
#if defined(__SSE2__)
	// Spans of 4 to 8 frames (32 to 64 kHz) of one or two channels: whole
	// points from the block, the frames of an unfinished one carried over
	// to the front of the next block.
	if (fSamplesPerPoint >= 4.0f && fSamplesPerPoint <= (float)kSpanFrames && i32Channels <= 2) {
		// The block has room for the frames carried over.
		int16_t* const pBlock = rBlock.data();
		// S is a float from 4 to 8, so S = m / 2^21 for a whole m: while k
		// stays below 2^29 the product k S is exact in double, and its floor
		// is (k m) >> 21, without a conversion.
		const int64_t i64Scaled = (int64_t)((double)fSamplesPerPoint * (double)(1 << 21));
		auto window_start = [i64Scaled, &point_start](int64_t k) {
			return k < ((int64_t)1 << 29) ? (k * i64Scaled) >> 21 : point_start(k);
		};
		// Frames at the block's front, from the unfinished point's start.
		int64_t i64Carried = 0;
		int64_t i64Start = 0, i64End = window_start(1);
		for (;;) {
			const sf_count_t iRead =
				sf_readf_short(pFile, pBlock + (size_t)i64Carried * i32Channels, kBlockFrames);
			if (iRead <= 0)
				break;
			const int64_t i64BlockStart = i64Start;
			const int64_t i64BlockEnd = i64Frame + iRead;
			i64Frame = i64BlockEnd;
			// Room for every point the block can finish: each takes at least 4 frames.
			const size_t uRoom = uUsed + (size_t)((i64BlockEnd - i64Start) / 4 + 1) * uPointBytes;
			if (uRoom > rBytes.size())
				rBytes.resize(uRoom);
			uint8_t* pPoint = rBytes.data() + uUsed;
			// The block starts at the track's frame i64BlockStart.
			auto frame = [pBlock, i64BlockStart, i32Channels](int64_t i64At) {
				return pBlock + (size_t)(i64At - i64BlockStart) * i32Channels;
			};
			if (bStereo) {
				for (; i64End <= i64BlockEnd; pPoint += 4) {
					put_stereo_window(frame(i64Start), frame(i64End - 4), pPoint);
					i64Start = i64End;
					i64End = window_start(++i64Point + 1);
				}
			} else {
				for (; i64End <= i64BlockEnd; pPoint += 2) {
					put_mono_window(frame(i64Start), frame(i64End - 4), pPoint);
					i64Start = i64End;
					i64End = window_start(++i64Point + 1);
				}
			}
			uUsed = (size_t)(pPoint - rBytes.data());
			i64Carried = i64BlockEnd - i64Start;
			std::memmove(pBlock, frame(i64Start), (size_t)i64Carried * i32Channels * sizeof(int16_t));
		}
		rSpan.fold(pBlock, (int32_t)i64Carried, i32Channels, bStereo);
	} else
#endif
	for (;;) {
		const sf_count_t iRead = sf_readf_short(pFile, rBlock.data(), kBlockFrames);
		if (iRead <= 0)
			break;
		const int64_t i64BlockStart = i64Frame;
		const int64_t i64BlockEnd = i64Frame + iRead;
		while (i64Frame < i64BlockEnd) {
			const int64_t i64End = std::min(i64NextStart, i64BlockEnd);
			const int16_t* pSample = rBlock.data() + (size_t)(i64Frame - i64BlockStart) * i32Channels;
			const int32_t i32Frames = (int32_t)(i64End - i64Frame);
#if defined(__SSE2__)
			if (bShortSpans)
				rSpan.fold_short(pSample, i32Frames, bStereo);
			else
#endif
				rSpan.fold(pSample, i32Frames, i32Channels, bStereo);
			i64Frame = i64End;
			// The point is complete; those after it that hold no frame are
			// (255, 0).
			while (i64Frame >= i64NextStart) {
				rSpan.put(next_point(), bStereo);
				rSpan = SpanS();
				i64Point++;
				i64NextStart = point_start(i64Point + 1);
			}
		}
	}
	// The point the last frame fell into, if the length below keeps it.
	rSpan.put(next_point(), bStereo);
	rBytes.resize(uUsed);

	// The length is what decoded: for MPEG audio the header's count is only
	// an estimate.
	const int64_t i64Points = i64Frame * POINTS_PER_SECOND / i32Rate;
	if (i64Points <= 0)
		return false;
	const size_t uSize = (size_t)i64Points * uPointBytes;
	// Points past the last frame hold none.
	const size_t uDecoded = std::min(rBytes.size(), uSize);
	rBytes.resize(uSize, 0);
	for (size_t i = uDecoded; i < uSize; i += 2)
		rBytes[i] = 255;
	if (rBytes.capacity() > uSize + uSize / 8)
		rBytes.shrink_to_fit();
	m_rBytes.swap(rBytes);
	m_bStereo = bStereo;
	return true;
}
