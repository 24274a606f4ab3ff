#pragma once
#include <cstdint>
#include <string>

// The time texts of the dialogs that count a scene's edit steps.
class DialogTime
{
public:
	DialogTime(int32_t i32BeatsPerMinute, int32_t i32QuarterNotesPerBeat, int32_t i32EditAccuracy);

	// Ticks of one edit step (256 / accuracy); 1 for an accuracy that gives
	// no whole step, so that nothing divides by zero.
	int32_t TicksPerStep() const { return m_i32TicksPerStep; }
	// "h:mm:ss:ff" of a time in ticks, held inside 32 bits.
	std::string Text(int64_t i64Ticks) const;
	// The text of a time in edit steps.
	std::string StepText(int64_t i64Steps) const { return Text(i64Steps * m_i32TicksPerStep); }

private:
	int32_t m_i32BeatsPerMinute;
	int32_t m_i32QuarterNotesPerBeat;
	int32_t m_i32EditAccuracy;
	int32_t m_i32TicksPerStep;
};
