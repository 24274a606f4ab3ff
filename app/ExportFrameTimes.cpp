#include "app/ExportFrameTimes.h"

ExportFrameTimes::ExportFrameTimes(int32_t i32BeatsPerMinute, int32_t i32QuarterNotesPerBeat,
	int32_t i32FramesPerSecond, int32_t i32Start, int32_t i32End)
	: m_fTicksPerSecond((float)i32BeatsPerMinute * (float)i32QuarterNotesPerBeat * (256.0f / 60.0f)),
	  m_fFrameStep(i32FramesPerSecond > 0 ? 1000.0f / (float)i32FramesPerSecond : 0.0f), m_i32Start(i32Start),
	  m_i32End(i32End)
{
}

bool ExportFrameTimes::Next(int32_t& rTime)
{
	// Without a tempo or a rate time would never move.
	if (m_fTicksPerSecond <= 0 || m_fFrameStep <= 0)
		return false;
	const double dTicks = (double)(m_fMilliseconds * m_fTicksPerSecond * 0.001f);
	// Compared before the conversion, so a far end cannot overflow it.
	if (dTicks >= (double)m_i32End - m_i32Start + 1)
		return false;
	rTime = (int32_t)((int64_t)m_i32Start + (int64_t)dTicks);
	m_fMilliseconds += m_fFrameStep;
	m_i32Frame++;
	return true;
}

int32_t ExportFrameTimes::GetProgressSteps() const
{
	if (m_fTicksPerSecond <= 0 || m_fFrameStep <= 0 || m_i32End <= m_i32Start)
		return 0;
	return (int32_t)(((double)m_i32End - m_i32Start) / m_fTicksPerSecond * 1000.0 / m_fFrameStep);
}
