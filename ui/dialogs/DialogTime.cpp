/*
 * Each call builds a fresh TimeBase from the stored tempo, beat length and accuracy. The
 * constructor keeps only the ticks per edit step, so StepText can multiply without building one.
 */
#include "ui/dialogs/DialogTime.h"

#include <algorithm>
#include <climits>

#include "app/TimeBase.h"

DialogTime::DialogTime(int32_t i32BeatsPerMinute, int32_t i32QuarterNotesPerBeat, int32_t i32EditAccuracy)
	: m_i32BeatsPerMinute(i32BeatsPerMinute), m_i32QuarterNotesPerBeat(i32QuarterNotesPerBeat),
	  m_i32EditAccuracy(i32EditAccuracy)
{
	const int32_t k = TimeBase(i32BeatsPerMinute, i32QuarterNotesPerBeat, 4, i32EditAccuracy, 0).GetTicksPerEditTick();
	m_i32TicksPerStep = k > 0 ? k : 1;
}

std::string DialogTime::Text(int64_t i64Ticks) const
{
	// Clamped because FormatTime takes 32 bits: a huge step count from StepText shows as the
	// largest time instead of wrapping.
	const int32_t i32Ticks = (int32_t)std::clamp<int64_t>(i64Ticks, INT32_MIN, INT32_MAX);
	return TimeBase(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat, 4, m_i32EditAccuracy, 0).FormatTime(i32Ticks);
}
