/*
 * Checks ScaleColor and BrightenColor against a table, covering truncation, clamping, NaN and
 * infinite factors, and the ColorRef and wxColour conversions, in which red sits in the low byte.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ui/paint/ColorRef.h"

namespace {

struct ColorCase
{
	const char* szWhat;
	// Chooses which of the two helpers the row runs.
	bool bBrighten;
	ColorRef c;
	float fFactor;
	ColorRef cExpected;
};

const float kInf = std::numeric_limits<float>::infinity();

// Worked: 0xC0 is 192, times 0.9 is 172.8, truncated to 172 or 0xAC; 0x40 is 64, times 1.4 is
// 89.6, truncated to 89 or 0x59.
const ColorCase kCases[] = {
	{ "scale 0.9 truncates", false, 0xC0C0C0, 0.9f, 0xACACAC },
	{ "scale per channel", false, 0x010203, 0.5f, 0x000101 },
	{ "scale above 1 keeps the colour", false, 0x123456, 1.7f, 0x123456 },
	{ "scale below 0 gives black", false, 0x123456, -0.5f, 0x000000 },
	{ "scale NaN gives black", false, 0x123456, std::nanf(""), 0x000000 },
	{ "scale drops the high byte", false, 0x01808080, 1.0f, 0x808080 },
	{ "brighten limits to 255", true, 0xC0C0C0, 1.5f, 0xFFFFFF },
	{ "brighten 1.4 truncates", true, 0x404040, 1.4f, 0x595959 },
	{ "brighten below 1 keeps the colour", true, 0x102030, 0.5f, 0x102030 },
	{ "brighten NaN keeps the colour", true, 0x102030, std::nanf(""), 0x102030 },
	{ "brighten infinite leaves 0 at 0", true, 0x00FF00, kInf, 0x00FF00 },
};

}

TEST(PaintColor, ScaleAndBrightenByTable)
{
	for (const ColorCase& r : kCases) {
		ColorRef c = r.bBrighten ? BrightenColor(r.c, r.fFactor) : ScaleColor(r.c, r.fFactor);
		EXPECT_EQ(r.cExpected, c) << r.szWhat;
	}
}

TEST(PaintColor, ColorRefHoldsRedInTheLowByte)
{
	wxColour rColor = FromColorRef(0xD2D2F0);
	EXPECT_EQ(0xF0, rColor.Red());
	EXPECT_EQ(0xD2, rColor.Green());
	EXPECT_EQ(0xD2, rColor.Blue());
	EXPECT_EQ(0x123456u, ToColorRef(FromColorRef(0x123456)));
	// Red 0x12 lands in the low byte, so the packed value reads 0x563412.
	EXPECT_EQ(0x563412u, ToColorRef(wxColour(0x12, 0x34, 0x56)));
}
