#pragma once
#include <cstdint>

// The layout view's rulers without a window: the step rule and the ticks of
// one ruler.

// The ruler step rule: x rounded to 1, 2 or 5 times a power of ten.
float NiceNumber(float x, bool bRound);

// The ticks of one ruler along a visible range: values first, first + step,
// ... first + (count - 1) x step, each labelled with m_szFormat.
struct RulerTicksS
{
	bool m_bShown = false;
	float m_fFirst = 0;
	float m_fStep = 0;
	int32_t m_i32Count = 0;
	int32_t m_i32Decimals = 0;
	char m_szFormat[15] = {};

	float value(int32_t i) const { return m_fFirst + (float)i * m_fStep; }
};

// A ruler for the visible range [fMin, fMax] shown over i32Pixels pixels.
// No ruler (m_bShown false) when the range cannot be divided: under 30
// pixels, an empty range, or a step that is not a finite positive number.
RulerTicksS ComputeRulerTicks(float fMin, float fMax, int32_t i32Pixels);
