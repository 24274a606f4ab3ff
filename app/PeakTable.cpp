#include "app/PeakTable.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

const int32_t kBlockFrames = 4096;

// Grows the table to at least uBytes, the new points empty: (255, 0) for
// each channel.
void grow(std::vector<uint8_t>& rBytes, size_t uBytes)
{
	const size_t uOld = rBytes.size();
	if (uOld >= uBytes)
		return;
	// Whole points of either size, so that minima stay on even bytes.
	rBytes.resize((std::max(uBytes, uOld + uOld / 2) + 3) & ~(size_t)3, 0);
	for (size_t i = uOld; i < rBytes.size(); i += 2)
		rBytes[i] = 255;
}

// libsndfile hands 8-bit data out as s << 8, so one formula gives both
// encodings: (s8 * 256 + 32768) >> 8 == s8 + 128.
inline uint8_t encode(int16_t i16Sample)
{
	return (uint8_t)(((int32_t)i16Sample + 32768) >> 8);
}

class SoundFile
{
public:
	explicit SoundFile(const char* szPath) : m_pFile(nullptr)
	{
		std::memset(&m_rInfo, 0, sizeof(m_rInfo));
		if (szPath)
			m_pFile = sf_open(szPath, SFM_READ, &m_rInfo);
	}
	~SoundFile()
	{
		if (m_pFile)
			sf_close(m_pFile);
	}
	SoundFile(const SoundFile&) = delete;
	SoundFile& operator=(const SoundFile&) = delete;

	SNDFILE* m_pFile;
	SF_INFO m_rInfo;
};

}

PeakTable::PeakTable() : m_bStereo(false)
{
}

void PeakTable::Clear()
{
	std::vector<uint8_t>().swap(m_rBytes);
	m_bStereo = false;
}

bool PeakTable::Load(const char* szPath)
{
	Clear();
	// A track too long for memory gets no waveform; it still plays.
	try {
		return build(szPath);
	} catch (const std::bad_alloc&) {
		Clear();
		return false;
	}
}

bool PeakTable::build(const char* szPath)
{
	SoundFile rFile(szPath);
	const int32_t i32Channels = rFile.m_rInfo.channels;
	const int32_t i32Rate = rFile.m_rInfo.samplerate;
	if (!rFile.m_pFile || i32Channels < 1 || i32Rate < 1)
		return false;
	// Compressed data decodes to floats; past full scale it is clipped, not
	// wrapped, on its way to 16 bits.
	sf_command(rFile.m_pFile, SFC_SET_CLIPPING, nullptr, SF_TRUE);

	const bool bStereo = i32Channels >= 2;
	const size_t uPointBytes = bStereo ? 4 : 2;
	// Samples per point, in single precision as the table has always been
	// cut; point k spans the samples floor(k S) up to floor((k + 1) S).
	const float fSamplesPerPoint = (float)i32Rate * 0.000125f;
	auto point_start = [fSamplesPerPoint](int64_t k) {
		return (int64_t)std::floor((double)k * (double)fSamplesPerPoint);
	};

	// The table grows with what decodes. Room is made ahead for the length
	// the header gives, but for no more than an hour: that length is only
	// an estimate for compressed audio, and a damaged file may claim any.
	std::vector<uint8_t> rBytes;
	const int64_t i64Expected = std::min<int64_t>(rFile.m_rInfo.frames, (int64_t)3600 * i32Rate);
	if (i64Expected > 0)
		rBytes.reserve((size_t)(i64Expected * POINTS_PER_SECOND / i32Rate + 1) * uPointBytes);
	std::vector<int16_t> rBlock((size_t)kBlockFrames * i32Channels);
	int64_t i64Frame = 0;
	int64_t i64Point = -1;
	int64_t i64NextStart = 0;
	for (;;) {
		const sf_count_t iRead = sf_readf_short(rFile.m_pFile, rBlock.data(), kBlockFrames);
		if (iRead <= 0)
			break;
		const int64_t i64BlockEnd = i64Frame + iRead;
		while (i64Frame < i64BlockEnd) {
			if (i64Frame >= i64NextStart) {
				// Points that hold no sample keep (255, 0).
				while (i64Frame >= i64NextStart) {
					i64Point++;
					i64NextStart = point_start(i64Point + 1);
				}
				grow(rBytes, (size_t)(i64Point + 1) * uPointBytes);
			}
			// The frames of this point within the block, in locals: the
			// table's bytes may alias anything.
			const int64_t i64End = std::min(i64NextStart, i64BlockEnd);
			uint8_t* pPoint = rBytes.data() + (size_t)i64Point * uPointBytes;
			const int16_t* pSample = rBlock.data() + (size_t)(i64Frame - (i64BlockEnd - iRead)) * i32Channels;
			int32_t i32LeftMin = pPoint[0], i32LeftMax = pPoint[1];
			int32_t i32RightMin = bStereo ? pPoint[2] : 0, i32RightMax = bStereo ? pPoint[3] : 0;
			for (int64_t i = i64Frame; i < i64End; i++, pSample += i32Channels) {
				const int32_t i32Left = encode(pSample[0]);
				i32LeftMin = std::min(i32LeftMin, i32Left);
				i32LeftMax = std::max(i32LeftMax, i32Left);
				if (bStereo) {
					const int32_t i32Right = encode(pSample[1]);
					i32RightMin = std::min(i32RightMin, i32Right);
					i32RightMax = std::max(i32RightMax, i32Right);
				}
			}
			pPoint[0] = (uint8_t)i32LeftMin;
			pPoint[1] = (uint8_t)i32LeftMax;
			if (bStereo) {
				pPoint[2] = (uint8_t)i32RightMin;
				pPoint[3] = (uint8_t)i32RightMax;
			}
			i64Frame = i64End;
		}
	}

	// The length is what decoded: for MPEG audio the header's count is only
	// an estimate.
	const int64_t i64Points = i64Frame * POINTS_PER_SECOND / i32Rate;
	if (i64Points <= 0)
		return false;
	const size_t uSize = (size_t)i64Points * uPointBytes;
	grow(rBytes, uSize);
	rBytes.resize(uSize);
	if (rBytes.capacity() > uSize + uSize / 8)
		rBytes.shrink_to_fit();
	m_rBytes.swap(rBytes);
	m_bStereo = bStereo;
	return true;
}
