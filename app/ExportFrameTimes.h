#pragma once
#include <cstdint>

// The scene times of an exported video's frames. The clock runs in
// milliseconds of single precision, a frame step of 1000 / fps at a time,
// and a frame's time is start + the whole ticks of that clock at
// T = beats per minute x quarter-notes per beat x 256 / 60 ticks a second.
// The frames end after the last one whose time does not pass the end.
class ExportFrameTimes
{
public:
	ExportFrameTimes(int32_t i32BeatsPerMinute, int32_t i32QuarterNotesPerBeat, int32_t i32FramesPerSecond,
		int32_t i32Start, int32_t i32End);

	// The next frame's time; false once past the end.
	bool Next(int32_t& rTime);
	// The number of steps the progress bar counts to.
	int32_t GetProgressSteps() const;
	// The frame number of the next frame.
	int32_t GetFrame() const { return m_i32Frame; }

private:
	float m_fTicksPerSecond;
	float m_fFrameStep;
	float m_fMilliseconds = 0;
	int32_t m_i32Start;
	int32_t m_i32End;
	int32_t m_i32Frame = 0;
};
