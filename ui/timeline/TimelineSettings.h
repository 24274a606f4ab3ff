#pragma once
// The timeline's four stored values under "/Settings".
#include <cstdint>

class wxConfigBase;

struct TimelineSettings
{
	int32_t m_i32ValueWidth = 150;
	int32_t m_i32ListWidth = 300;
	int32_t m_i32FrameWidth = 7;
	int32_t m_i32WaveformHeight = 32;

	// Missing values keep the defaults. The frame width is clamped to
	// 3..15; widths a damaged file would make negative or overlapping are
	// brought into the splitters' limits: the list at least 250 wide, the
	// value column 12 to list width - 150, the waveform at least 32 high.
	void Read(wxConfigBase& rConfig);
	void Write(wxConfigBase& rConfig) const;
	void ApplyLimits();
};
