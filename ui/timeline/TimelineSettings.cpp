/*
 * Loads and saves the timeline's four sizes through wxConfigBase, one key each. Read clamps every
 * stored number to ±32767 and then runs ApplyLimits over the whole set. Write stores the current
 * values as they are.
 */
#include "ui/timeline/TimelineSettings.h"

#include <algorithm>

#include <wx/config.h>

namespace {

const char* const kszValueWidth = "/Settings/LayerValueSize";
const char* const kszListWidth = "/Settings/LayerListWidth";
const char* const kszFrameWidth = "/Settings/TimelineFrameWidthPx";
const char* const kszWaveformHeight = "/Settings/WaveformHeight";

// Far beyond any screen: keeps the layout's sums from overflowing.
const long kMaxStored = 32767;

void read(wxConfigBase& rConfig, const char* szKey, int32_t& i32Value)
{
	// Starting from the current value lets a missing key keep it.
	long l = i32Value;
	if (rConfig.Read(szKey, &l))
		i32Value = (int32_t)std::min(std::max(l, -kMaxStored), kMaxStored);
}

}

void TimelineSettings::Read(wxConfigBase& rConfig)
{
	read(rConfig, kszValueWidth, m_i32ValueWidth);
	read(rConfig, kszListWidth, m_i32ListWidth);
	read(rConfig, kszFrameWidth, m_i32FrameWidth);
	read(rConfig, kszWaveformHeight, m_i32WaveformHeight);
	ApplyLimits();
}

void TimelineSettings::Write(wxConfigBase& rConfig) const
{
	rConfig.Write(kszValueWidth, (long)m_i32ValueWidth);
	rConfig.Write(kszListWidth, (long)m_i32ListWidth);
	rConfig.Write(kszFrameWidth, (long)m_i32FrameWidth);
	rConfig.Write(kszWaveformHeight, (long)m_i32WaveformHeight);
}

void TimelineSettings::ApplyLimits()
{
	m_i32FrameWidth = std::min(std::max(m_i32FrameWidth, 3), 15);
	m_i32ListWidth = std::max(m_i32ListWidth, 250);
	// The list width is clamped on the line above because it sets this bound: with a list of 300,
	// a value width of 200 becomes 150.
	m_i32ValueWidth = std::min(std::max(m_i32ValueWidth, 12), m_i32ListWidth - 150);
	m_i32WaveformHeight = std::max(m_i32WaveformHeight, 32);
}
