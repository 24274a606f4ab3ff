#include "app/PeakTable.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>

namespace {

const int32_t kBlockFrames = 4096;
const uint8_t kEmptyPoint[4] = { 255, 0, 255, 0 };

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

	std::vector<uint8_t> rBytes;
	if (rFile.m_rInfo.frames > 0)
		rBytes.reserve((size_t)(rFile.m_rInfo.frames * POINTS_PER_SECOND / i32Rate + 1) * uPointBytes);
	std::vector<int16_t> rBlock((size_t)kBlockFrames * i32Channels);
	int64_t i64Frame = 0;
	int64_t i64Point = -1;
	int64_t i64NextStart = 0;
	uint8_t* pPoint = nullptr;
	for (;;) {
		const sf_count_t iRead = sf_readf_short(rFile.m_pFile, rBlock.data(), kBlockFrames);
		if (iRead <= 0)
			break;
		for (sf_count_t i = 0; i < iRead; i++, i64Frame++) {
			if (i64Frame >= i64NextStart) {
				// Points that hold no sample keep (255, 0).
				while (i64Frame >= i64NextStart) {
					i64Point++;
					i64NextStart = point_start(i64Point + 1);
				}
				const size_t uNeeded = (size_t)(i64Point + 1) * uPointBytes;
				while (rBytes.size() < uNeeded)
					rBytes.insert(rBytes.end(), kEmptyPoint, kEmptyPoint + uPointBytes);
				pPoint = rBytes.data() + (size_t)i64Point * uPointBytes;
			}
			const int16_t* pSample = rBlock.data() + (size_t)i * i32Channels;
			const uint8_t ui8Left = encode(pSample[0]);
			if (ui8Left < pPoint[0])
				pPoint[0] = ui8Left;
			if (ui8Left > pPoint[1])
				pPoint[1] = ui8Left;
			if (bStereo) {
				const uint8_t ui8Right = encode(pSample[1]);
				if (ui8Right < pPoint[2])
					pPoint[2] = ui8Right;
				if (ui8Right > pPoint[3])
					pPoint[3] = ui8Right;
			}
		}
	}

	// The length is what decoded: for MPEG audio the header's count is only
	// an estimate.
	const int64_t i64Points = i64Frame * POINTS_PER_SECOND / i32Rate;
	if (i64Points <= 0)
		return false;
	const size_t uSize = (size_t)i64Points * uPointBytes;
	if (rBytes.size() > uSize)
		rBytes.resize(uSize);
	while (rBytes.size() < uSize)
		rBytes.insert(rBytes.end(), kEmptyPoint, kEmptyPoint + uPointBytes);
	rBytes.shrink_to_fit();
	m_rBytes.swap(rBytes);
	m_bStereo = bStereo;
	return true;
}
