#include "sdk/TimeContextC.h"

TimeContextC::TimeContextC(int32_t i32BPM, int32_t i32QNotesPerBeat, int32_t i32EditAccuracy)
	: m_i32BPM(i32BPM)
	, m_i32QNotesPerBeat(i32QNotesPerBeat)
	, m_i32EditAccuracy(i32EditAccuracy)
	, m_f64TicksPerSec(0)
	, m_f64SecsPerTick(0)
	, m_i32FrameId(0)
{
	// accuracy × (256 / accuracy) × BPM × Q / 60 is 256 × BPM × Q / 60; computed
	// directly so an accuracy of 0 cannot divide by zero.
	const long double tps = (long double)256 * (long double)i32BPM * (long double)i32QNotesPerBeat / 60.0L;
	m_f64TicksPerSec = (double)tps;
	// A tempo of 0 has no seconds per tick rather than an infinite number.
	m_f64SecsPerTick = tps != 0 ? (double)(1.0L / tps) : 0.0;
}

TimeContextC::~TimeContextC()
{
}

double TimeContextC::frames_to_ticks(double a, double b)
{
	return b != 0 ? a / b * m_f64TicksPerSec : 0.0;
}

double TimeContextC::ticks_to_frames(double a, double b)
{
	// Divided, not multiplied by the reciprocal: that is a bit off for many
	// inputs and turns whole seconds into one frame less once truncated.
	return m_f64TicksPerSec != 0 ? a / m_f64TicksPerSec * b : 0.0;
}

int32_t TimeContextC::get_bpm()
{
	return m_i32BPM;
}

int32_t TimeContextC::get_quarter_notes_per_beat()
{
	return m_i32QNotesPerBeat;
}

int32_t TimeContextC::get_edit_accuracy()
{
	return m_i32EditAccuracy;
}

int32_t TimeContextC::get_frame_id()
{
	return m_i32FrameId;
}

void TimeContextC::set_frame_id(int32_t i32Id)
{
	m_i32FrameId = i32Id;
}
