#pragma once
// The sampled values of an expanded parameter row over the visible frames:
// painting draws the curve from them and the input side hit-tests and drags
// on the same samples instead of evaluating the controller again.
#include <cstdint>
#include <vector>

#include "app/TimelineRow.h"
#include "ui/timeline/TimelineInputState.h"

class ControllerC;
class ParamC;

// Owned by its row, which destroys it when the rows are rebuilt or their
// caches dropped.
class RowCurveCache : public TimelineRowCache
{
public:
	// Frames × channels samples, all 0.
	RowCurveCache(uint32_t ui32Frames, int32_t i32Channels);
	~RowCurveCache() override;

	uint32_t GetFrameCount() const { return m_ui32Frames; }
	int32_t GetChannelCount() const { return m_i32Channels; }
	// The channel values of frame row i; a row past the frame count reads
	// row 0. Null only for a cache without samples.
	float* GetSamples(uint32_t i);
	const float* GetSamples(uint32_t i) const;

	// The range the curve is scaled to.
	float m_fMin;
	float m_fMax;

private:
	uint32_t m_ui32Frames;
	int32_t m_i32Channels;
	std::vector<float> m_rSamples;
};

// The frames a curve covers: F, the whole visible frames n (the cache holds
// n + 1) and the ticks per frame T.
struct CurveFrames
{
	int32_t m_i32FirstFrame = 0;
	int32_t m_i32Frames = 0;
	int32_t m_i32TicksPerFrame = 0;
};

// Samples the controller at T × (F + i) − o for i = 0 … n into a new cache
// of the row (the row owns it; the old one is deleted) and returns it. The
// parameter's clamp range clamps every sample and gives the curve's range;
// otherwise the samples do, except while values are being adjusted (the
// press mode), when an existing cache's range is kept so the scale does not
// jump under the pointer. A range of one value is widened by 0.5 each way.
// Null, and the row's cache left alone, for a file controller, no frames,
// no ticks per frame or no channels.
RowCurveCache* BuildRowCurve(TimelineRow& rRow, const ParamC* pParam, const ControllerC* pController, int32_t i32Offset,
	const CurveFrames& rFrames, TimelinePressMode ePressMode);
