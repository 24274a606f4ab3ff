/*
 * Computes the layout rulers without a window. NiceNumber rounds the visible span and then the
 * per-tick step to 1, 2 or 5 times a power of ten, and ComputeRulerTicks turns that step into a
 * first value, a tick count and a printf label format that has just enough decimals for the step.
 */
#include "ui/RulerSteps.h"

#include <cmath>
#include <cstdio>

namespace {

// One tick every 30 pixels.
const int32_t kPixelsPerTick = 30;

bool finite_positive(float f)
{
	return std::isfinite(f) && f > 0;
}

}

float NiceNumber(float x, bool bRound)
{
	// Example: x = 100 gives e = 2, base 100 and f = 1, so the result is 100. If x is 0, the base
	// is 0 and the result is 0; if x is negative, the result is NaN. The caller rejects both.
	const float e = std::floor(std::log10(x));
	const float fBase = std::pow(10.0f, e);
	const float f = x / fBase;
	float fNice;
	if (bRound) {
		if (f < 1.5f)
			fNice = 1;
		else if (f < 3)
			fNice = 2;
		else if (f < 7)
			fNice = 5;
		else
			fNice = 10;
	} else {
		if (f <= 1)
			fNice = 1;
		else if (f <= 2)
			fNice = 2;
		else if (f <= 5)
			fNice = 5;
		else
			fNice = 10;
	}
	return fNice * fBase;
}

RulerTicksS ComputeRulerTicks(float fMin, float fMax, int32_t i32Pixels)
{
	RulerTicksS rTicks;
	// Example: 300 pixels gives 10 ticks, span 0..100 gives range 100, and 100 / 10 rounds to step
	// 10.
	const int32_t i32Ticks = i32Pixels / kPixelsPerTick;
	if (i32Ticks <= 0)
		return rTicks;
	const float fRange = NiceNumber(fMax - fMin, false);
	const float fStep = NiceNumber(fRange / (float)i32Ticks, true);
	if (!finite_positive(fRange) || !finite_positive(fStep))
		return rTicks;
	const float fFirst = std::floor(fMin / fStep) * fStep;
	const float fLast = std::ceil(fMax / fStep) * fStep;
	// The ticks run from first while below last + step: counted, so that a
	// step lost in the rounding of large coordinates cannot loop forever.
	const double dSpan = ((double)fLast + fStep - fFirst) / fStep;
	// A step far smaller than the span would give more ticks than pixels, so no ruler is drawn
	// then.
	if (!std::isfinite(dSpan) || dSpan > (double)i32Pixels + 2)
		return rTicks;
	// Continuing 0..100 with step 10: first 0, last 100, span (100 + 10 - 0) / 10 = 11, so 11
	// ticks run from 0 to 100. The small epsilon keeps float noise above a whole number from
	// adding a tick.
	int32_t i32Count = (int32_t)std::ceil(dSpan - 1e-6);
	if (i32Count < 0)
		i32Count = 0;

	rTicks.m_bShown = true;
	rTicks.m_fFirst = fFirst;
	rTicks.m_fStep = fStep;
	rTicks.m_i32Count = i32Count;
	// Step 10 gives -1, clamped to 0, so the format is "%.0f". Step 0.5 gives floor(-0.30) = -1,
	// so the decimals are 1 and the format is "%.1f".
	const float fDecimals = -std::floor(std::log10(fStep));
	rTicks.m_i32Decimals = fDecimals > 0 ? (int32_t)fDecimals : 0;
	std::snprintf(rTicks.m_szFormat, sizeof(rTicks.m_szFormat), "%%.%df", (int)rTicks.m_i32Decimals);
	return rTicks;
}
