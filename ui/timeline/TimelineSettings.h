#pragma once
// The timeline's four stored values under "/Settings".
#include <cstdint>

class wxConfigBase;

struct TimelineSettings
{
	int32_t m_i32ValueWidth = 150;
	// Parameter names start 138 px into the list: at 300 the value column
	// left them 11 px and cut even gizmo names. 380 shows every name of the
	// shipped effects whole, "Sample Count" the longest, beside a 150-px
	// value column.
	int32_t m_i32ListWidth = 380;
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
