/*
 * Holds a row's sampled curve as one flat array of frame rows, each channel-count floats wide, and
 * fills it from a controller. BuildRowCurve puts a new cache on the row before sampling into it,
 * then settles the range painting scales to from the old cache, the parameter's clamps or the
 * samples, in that order of precedence from last applied.
 */
#include "ui/timeline/RowCurveCache.h"

#include <algorithm>

#include "sdk/ControllerC.h"
#include "sdk/MathUtil.h"
#include "sdk/ParamC.h"

// A negative channel count becomes 0 so the size product cannot wrap; such a cache has no samples.
RowCurveCache::RowCurveCache(uint32_t ui32Frames, int32_t i32Channels)
	: m_fMin(0), m_fMax(0), m_ui32Frames(ui32Frames), m_i32Channels(std::max<int32_t>(i32Channels, 0)),
	  m_rSamples((size_t)ui32Frames * (size_t)m_i32Channels, 0.0f)
{
}

RowCurveCache::~RowCurveCache()
{
}

// Row i starts at element i × channels: with 3 channels row 2 starts at element 6.
float* RowCurveCache::GetSamples(uint32_t i)
{
	if (m_rSamples.empty())
		return nullptr;
	if (i >= m_ui32Frames)
		i = 0;
	return m_rSamples.data() + (size_t)i * (size_t)m_i32Channels;
}

const float* RowCurveCache::GetSamples(uint32_t i) const
{
	return const_cast<RowCurveCache*>(this)->GetSamples(i);
}

RowCurveCache* BuildRowCurve(TimelineRow& rRow, const ParamC* pParam, const ControllerC* pController, int32_t i32Offset,
	const CurveFrames& rFrames, TimelinePressMode ePressMode)
{
	if (!pController || pController->get_type() == ControllerC::TYPE_FILE)
		return nullptr;
	const int32_t n = rFrames.m_i32Frames;
	const int32_t i32Channels = std::min<int32_t>(pController->get_channel_count(), ControllerC::MAX_CHANNELS);
	// Without ticks per frame every sample would sit at one time, and
	// without channels there is no first sample to start the range from.
	if (n <= 0 || rFrames.m_i32TicksPerFrame <= 0 || i32Channels <= 0)
		return nullptr;

	float afMin[ControllerC::MAX_CHANNELS] = { 0, 0, 0, 0 };
	float afMax[ControllerC::MAX_CHANNELS] = { 0, 0, 0, 0 };
	const bool bClamps = pParam && pParam->get_min_max(afMin, afMax);

	// The old range is copied out before set_cache, since the old cache goes away with it.
	const RowCurveCache* pOld = dynamic_cast<const RowCurveCache*>(rRow.get_cache());
	const bool bHadOld = pOld != nullptr;
	const float fOldMin = pOld ? pOld->m_fMin : 0;
	const float fOldMax = pOld ? pOld->m_fMax : 0;
	RowCurveCache* pCache = new RowCurveCache((uint32_t)n + 1, i32Channels);
	rRow.set_cache(pCache);

	float fMin = 0, fMax = 0;
	for (int32_t i = 0; i <= n; i++) {
		// Taken in 64 bits and then clamped: with T = 40, F = 2, i = 3 and o = 20 the time is 40 ×
		// 5 − 20 = 180.
		const int64_t i64Time =
			(int64_t)rFrames.m_i32TicksPerFrame * ((int64_t)rFrames.m_i32FirstFrame + i) - i32Offset;
		float afValues[ControllerC::MAX_CHANNELS] = { 0, 0, 0, 0 };
		pController->evaluate(afValues, clamp_to_i32(i64Time));
		float* pRow = pCache->GetSamples((uint32_t)i);
		for (int32_t c = 0; c < i32Channels; c++) {
			float v = afValues[c];
			if (bClamps)
				v = std::min(std::max(v, afMin[c]), afMax[c]);
			pRow[c] = v;
			// The very first sample seeds both ends so the range is not pulled toward 0.
			if (i == 0 && c == 0) {
				fMin = fMax = v;
			} else {
				fMin = std::min(fMin, v);
				fMax = std::max(fMax, v);
			}
		}
	}

	if (ePressMode == PressAdjustKeys && bHadOld) {
		fMin = fOldMin;
		fMax = fOldMax;
	}
	// Clamps are applied last and so win even over a kept range: minima (0, −1) and maxima (1, 2)
	// give −1 to 2.
	if (bClamps) {
		fMin = *std::min_element(afMin, afMin + i32Channels);
		fMax = *std::max_element(afMax, afMax + i32Channels);
	}
	// A flat curve at 3 becomes 2.5 to 3.5, keeping the span non-zero.
	if (fMin == fMax) {
		fMin -= 0.5f;
		fMax += 0.5f;
	}
	pCache->m_fMin = fMin;
	pCache->m_fMax = fMax;
	return pCache;
}
