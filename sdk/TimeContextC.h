#pragma once
#include <cstdint>

// Converts between ticks and seconds for one scene's tempo, and carries the
// frame id that lets importables tell drawn frames apart.
class TimeContextC
{
public:
	TimeContextC(int32_t i32BPM, int32_t i32QNotesPerBeat, int32_t i32EditAccuracy);
	virtual ~TimeContextC();

	virtual double frames_to_ticks(double a, double b);
	virtual double ticks_to_frames(double a, double b);
	virtual int32_t get_bpm();
	virtual int32_t get_quarter_notes_per_beat();
	virtual int32_t get_edit_accuracy();
	virtual int32_t get_frame_id();
	virtual void set_frame_id(int32_t i32Id);

	double get_ticks_per_second() const { return m_f64TicksPerSec; }
	double get_seconds_per_tick() const { return m_f64SecsPerTick; }

private:
	int32_t m_i32BPM;
	int32_t m_i32QNotesPerBeat;
	int32_t m_i32EditAccuracy;
	double m_f64TicksPerSec;
	double m_f64SecsPerTick;
	int32_t m_i32FrameId;
};
