#pragma once
#include <cstdint>
#include <string>

// The time units of one scene: ticks (256 to a quarter-note), edit ticks
// (ticks / (256 / edit accuracy), the timeline's frames) and seconds, their
// text forms and the typed-time parser. Built from the scene's timing values;
// a default-built TimeBase stands for "no current scene" and gives 0
// everywhere.
//
// Timing values that would divide by zero (edit accuracy 0 or out of reach of
// a whole tick, beats per minute or quarter-notes per beat <= 0) make the
// conversions that need them give 0 instead.
class TimeBase
{
public:
	TimeBase();
	TimeBase(int32_t i32BeatsPerMinute, int32_t i32QuarterNotesPerBeat, int32_t i32BeatsPerMeasure,
		int32_t i32EditAccuracy, int32_t i32Duration);

	// The scene's values.
	int32_t GetBeatsPerMinute() const { return m_i32BeatsPerMinute; }
	int32_t GetQuarterNotesPerBeat() const { return m_i32QuarterNotesPerBeat; }
	int32_t GetBeatsPerMeasure() const { return m_i32BeatsPerMeasure; }
	int32_t GetEditAccuracy() const { return m_i32EditAccuracy; }
	// 256 / edit accuracy; 0 when that is not a whole number of ticks >= 1.
	int32_t GetTicksPerEditTick() const;
	// The duration in edit ticks: duration x accuracy / 256.
	int32_t GetDuration() const;
	// The duration in ticks, as the scene holds it.
	int32_t GetDurationTicks() const { return m_i32Duration; }

	// Rates.
	int64_t GetTicksPerMinute() const;
	int64_t GetEditTicksPerMinute() const;
	double GetTicksPerSecond() const;
	double GetEditTicksPerSecond() const;
	int64_t GetTicksPerMeasure() const;
	int64_t GetEditTicksPerMeasure() const;

	// Conversions; ticks <-> edit ticks truncate like the integer division.
	int32_t TicksToEditTicks(int32_t i32Ticks) const;
	int64_t EditTicksToTicks(int32_t i32EditTicks) const;
	double TicksToSeconds(double dTicks) const;
	double SecondsToTicks(double dSeconds) const;
	double EditTicksToSeconds(double dEditTicks) const;
	double SecondsToEditTicks(double dSeconds) const;

	// Hours, minutes, seconds and edit ticks within the second of a time in
	// ticks, or of a time already in edit ticks.
	void SplitTime(int32_t i32Ticks, int32_t& i32Hours, int32_t& i32Minutes, int32_t& i32Seconds,
		int32_t& i32EditTicks) const;
	void SplitEditTime(int32_t i32EditTicks, int32_t& i32Hours, int32_t& i32Minutes, int32_t& i32Seconds,
		int32_t& i32Rest) const;

	// "%d:%02d:%02d:%02d" of a time in ticks / in edit ticks.
	std::string FormatTime(int32_t i32Ticks) const;
	std::string FormatEditTime(int32_t i32EditTicks) const;
	// "%d:%02d:%02d" of a duration in ticks.
	std::string FormatDuration(int32_t i32Ticks) const;
	// The ruler's label of a time in edit ticks: "%d:%02d:%02d" from an hour on,
	// "%d:%02d" from a minute on, else "%d" (all parts as magnitudes).
	std::string FormatRulerLabel(int32_t i32EditTicks) const;

	// The typed-time parser: "s:f", "m:s:f" or "h:m:s:f" with frame (the last
	// piece counts edit ticks), "s", "m:s" or "h:m:s" without. Returns ticks,
	// 0 for a text it does not accept.
	int32_t ParseTimeString(const char* szText, bool bWithFrame) const;

	// The parser's limit, in ticks without frame and in edit ticks with frame.
	enum { TIME_LIMIT = 0x1555555 };

private:
	int32_t m_i32BeatsPerMinute;
	int32_t m_i32QuarterNotesPerBeat;
	int32_t m_i32BeatsPerMeasure;
	int32_t m_i32EditAccuracy;
	int32_t m_i32Duration;
};
