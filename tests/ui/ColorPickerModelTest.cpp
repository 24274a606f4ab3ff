// The colour picker's arithmetic, without windows.
#include <gtest/gtest.h>

#include "ui/color/ColorPickerModel.h"

namespace {

struct TextsS
{
	std::string m_s1, m_s2, m_s3;
};

TextsS hsb_texts(const RgbS& r)
{
	const HsbS h = RgbToHsb(r);
	return { ChannelText(h.m_fHue, kHueFactor), ChannelText(h.m_fSaturation, kByteFactor),
		ChannelText(h.m_fBrightness, kByteFactor) };
}

TextsS rgb_texts(const RgbS& r)
{
	return { ChannelText(r.m_fRed, kByteFactor), ChannelText(r.m_fGreen, kByteFactor),
		ChannelText(r.m_fBlue, kByteFactor) };
}

}

TEST(ColorPickerModel, ColoursShowInBothModesAndComeBackFromHsb)
{
	struct CaseS
	{
		RgbS m_rRgb;
		TextsS m_rHsb;
		TextsS m_rRgbTexts;
	} const aCases[] = {
		{ { 0.0f, 0.5f, 1.0f }, { "209", "255", "255" }, { "0", "127", "255" } },
		{ { 1.0f, 0.0f, 0.0f }, { "0", "255", "255" }, { "255", "0", "0" } },
		{ { 0.0f, 1.0f, 0.0f }, { "119", "255", "255" }, { "0", "255", "0" } },
		// Red is max but blue above green: the hue wraps below 0 to near 1.
		{ { 1.0f, 0.0f, 0.5f }, { "329", "255", "255" }, { "255", "0", "127" } },
		{ { 0.5f, 0.5f, 0.5f }, { "0", "0", "127" }, { "127", "127", "127" } },
		{ { 0.0f, 0.0f, 0.0f }, { "0", "0", "0" }, { "0", "0", "0" } },
	};
	for (const CaseS& c : aCases) {
		const TextsS h = hsb_texts(c.m_rRgb);
		EXPECT_EQ(c.m_rHsb.m_s1, h.m_s1) << c.m_rRgb.m_fRed << " " << c.m_rRgb.m_fGreen << " " << c.m_rRgb.m_fBlue;
		EXPECT_EQ(c.m_rHsb.m_s2, h.m_s2);
		EXPECT_EQ(c.m_rHsb.m_s3, h.m_s3);
		const TextsS r = rgb_texts(c.m_rRgb);
		EXPECT_EQ(c.m_rRgbTexts.m_s2, r.m_s2);
		// Back from HSB without loss beyond rounding.
		const RgbS b = HsbToRgb(RgbToHsb(c.m_rRgb));
		EXPECT_NEAR(c.m_rRgb.m_fRed, b.m_fRed, 1e-5);
		EXPECT_NEAR(c.m_rRgb.m_fGreen, b.m_fGreen, 1e-5);
		EXPECT_NEAR(c.m_rRgb.m_fBlue, b.m_fBlue, 1e-5);
	}
	// Hue 359 typed is 1.0, which converts as hue 0: red.
	const float fHue = ReadChannelText("359", kHueFactor);
	EXPECT_EQ(1.0f, fHue);
	const RgbS rRed = HsbToRgb(HsbS{ fHue, 1.0f, 1.0f });
	EXPECT_EQ(1.0f, rRed.m_fRed);
	EXPECT_EQ(0.0f, rRed.m_fGreen);
	EXPECT_EQ(0.0f, rRed.m_fBlue);
	// Each sector of the circle.
	const struct
	{
		float m_fHue;
		RgbS m_rRgb;
	} aSectors[] = {
		{ 0.0f, { 1, 0, 0 } }, { 1.0f / 6, { 1, 1, 0 } }, { 2.0f / 6, { 0, 1, 0 } }, { 3.0f / 6, { 0, 1, 1 } },
		{ 4.0f / 6, { 0, 0, 1 } }, { 5.0f / 6, { 1, 0, 1 } }, { 0.999999f, { 1, 0, 0 } },
	};
	for (const auto& s : aSectors) {
		const RgbS r = HsbToRgb(HsbS{ s.m_fHue, 1.0f, 1.0f });
		EXPECT_NEAR(s.m_rRgb.m_fRed, r.m_fRed, 1e-4) << s.m_fHue;
		EXPECT_NEAR(s.m_rRgb.m_fGreen, r.m_fGreen, 1e-4) << s.m_fHue;
		EXPECT_NEAR(s.m_rRgb.m_fBlue, r.m_fBlue, 1e-4) << s.m_fHue;
	}
}

TEST(ColorPickerModel, TypedTextsAreReadAndLimited)
{
	const struct
	{
		const char* m_szText;
		float m_fFactor;
		float m_fValue;
	} aCases[] = {
		{ "300", kByteFactor, 1.0f },
		{ "128", kByteFactor, 128.0f / 255.0f },
		{ "12.5", kByteFactor, 12.5f / 255.0f },
		{ "-5", kByteFactor, 0.0f },
		{ "", kByteFactor, 0.0f },
		{ "abc", kByteFactor, 0.0f },
		{ "60x", kHueFactor, 60.0f / 359.0f },
		{ "1e9", kHueFactor, 1.0f },
	};
	for (const auto& c : aCases)
		EXPECT_FLOAT_EQ(c.m_fValue, ReadChannelText(c.m_szText, c.m_fFactor)) << c.m_szText;
	EXPECT_EQ("127", ChannelText(0.5f, kByteFactor));
	EXPECT_EQ("255", ChannelText(ReadChannelText("300", kByteFactor), kByteFactor));
}

TEST(ColorPickerModel, SliderStripsPointersAndTheValueUnderThePointer)
{
	// A bar 162 pixels wide: 40 strips of 4, or 80 of 2 for the hue.
	EXPECT_EQ(40, SliderStrips(162, false).m_iCount);
	EXPECT_EQ(4, SliderStrips(162, false).m_iWidth);
	EXPECT_EQ(80, SliderStrips(162, true).m_iCount);
	EXPECT_EQ(2, SliderStrips(162, true).m_iWidth);
	EXPECT_EQ(0, StripByte(0, 40));
	EXPECT_EQ(248, StripByte(39, 40));

	const RgbS rRgb{ 0.0f, 0.5f, 1.0f };
	const HsbS rHsb = RgbToHsb(rRgb);
	EXPECT_EQ(MakeColorRef(248, 127, 255), StripColor(1, 0, 39, 40, rRgb, rHsb));
	EXPECT_EQ(MakeColorRef(0, 6, 255), StripColor(2, 0, 1, 40, rRgb, rHsb));
	EXPECT_EQ(MakeColorRef(0, 127, 0), StripColor(3, 0, 0, 40, rRgb, rHsb));
	EXPECT_EQ(MakeColorRef(12, 12, 12), StripColor(4, 1, 2, 40, rRgb, rHsb));
	// HSB: the hue bar starts red, brightness 0 is black.
	EXPECT_EQ(MakeColorRef(255, 0, 0), StripColor(1, 1, 0, 80, rRgb, rHsb));
	EXPECT_EQ(MakeColorRef(0, 0, 0), StripColor(3, 1, 0, 40, rRgb, rHsb));

	const int iLeft = 55, iWidth = 162;
	const struct
	{
		int m_iX;
		bool m_bHue;
		int m_iValue;
	} aUnder[] = {
		{ iLeft - 1, false, 0 },
		{ iLeft - 20, false, 0 },
		{ iLeft + 79, false, 127 },
		{ iLeft + iWidth - 3, false, 255 },
		{ iLeft + iWidth + 30, false, 255 },
		{ iLeft + iWidth - 3, true, 359 },
		{ iLeft + 79, true, 179 },
	};
	for (const auto& c : aUnder)
		EXPECT_EQ(c.m_iValue, ValueUnderPointer(c.m_iX, iLeft, iWidth, c.m_bHue)) << c.m_iX << " " << c.m_bHue;
	EXPECT_EQ(iLeft - 3, PointerX(iLeft, iWidth, 0));
	EXPECT_EQ(iLeft - 3 + 158, PointerX(iLeft, iWidth, 255));
	EXPECT_EQ(iLeft - 3 + 78, PointerX(iLeft, iWidth, 127));
}

TEST(ColorPickerModel, TheSpectrumRunsTheHueFromWhiteToBlackAndPicksOnlyInside)
{
	EXPECT_EQ(MakeColorRef(255, 255, 255), SpectrumPixel(0, 0));
	EXPECT_EQ(MakeColorRef(255, 0, 0), SpectrumPixel(0, SPECTRUM_HEIGHT / 2));
	EXPECT_EQ(MakeColorRef(0, 0, 0), SpectrumPixel(120, SPECTRUM_HEIGHT - 1));
	// A third of the way: green in the middle row.
	const ColorRef cThird = SpectrumPixel(SPECTRUM_WIDTH / 3 + 1, SPECTRUM_HEIGHT / 2);
	EXPECT_EQ(0, ColorRefRed(cThird));
	EXPECT_EQ(255, ColorRefGreen(cThird));
	EXPECT_GT(10, ColorRefBlue(cThird));
	const struct
	{
		int x, y;
		bool m_bPicks;
	} aCases[] = {
		{ 0, 0, true }, { 197, 14, true }, { -1, 0, false }, { 198, 0, false }, { 0, -1, false }, { 0, 15, false },
	};
	for (const auto& c : aCases) {
		ColorRef rPicked = 0x12345678;
		EXPECT_EQ(c.m_bPicks, SpectrumPick(c.x, c.y, rPicked)) << c.x << "," << c.y;
		EXPECT_EQ(c.m_bPicks ? SpectrumPixel(c.x + 1, c.y + 1) : 0x12345678, rPicked);
	}
}

TEST(ColorPickerModel, SwatchCellsTheFreeCellAndTheScrollRange)
{
	// 302 pixels: pitch 18; 20 swatches fill one row and four cells of the next.
	const SwatchGridS rGrid(302, 20);
	EXPECT_EQ(18, rGrid.m_iPitch);
	EXPECT_EQ(1, rGrid.m_iFullRows);
	const struct
	{
		int x, y, iScroll;
		int m_iPick, m_iRight;
	} aCells[] = {
		{ 1, 1, 0, 0, 0 },
		{ 0, 0, 0, 0, 0 },
		{ 18 * 15 + 1, 1, 0, 15, 15 },
		{ 400, 1, 0, 15, 15 },  // right of the grid: the last column
		{ 18 * 3 + 1, 19, 0, 19, 19 },
		{ 18 * 4 + 1, 19, 0, -1, 20 },  // the free cell
		{ 18 * 10 + 1, 19, 0, -1, 20 },
		{ 1, 300, 0, 16, 16 },  // below the rows: the last row
		{ 1, 1, 18, 16, 16 },   // scrolled down one row
	};
	for (const auto& c : aCells) {
		EXPECT_EQ(c.m_iPick, rGrid.CellAt(c.x, c.y, c.iScroll, false)) << c.x << "," << c.y;
		EXPECT_EQ(c.m_iRight, rGrid.CellAt(c.x, c.y, c.iScroll, true)) << c.x << "," << c.y;
	}
	// No swatches: only the free cell; the range 0 … 2·pitch + 2.
	const SwatchGridS rEmpty(302, 0);
	EXPECT_EQ(-1, rEmpty.CellAt(1, 1, 0, false));
	EXPECT_EQ(0, rEmpty.CellAt(1, 1, 0, true));
	EXPECT_EQ(2 * 18 + 2, rEmpty.ScrollMax());
	EXPECT_EQ(0, rEmpty.LimitScroll(30, 160));
	// Many swatches: the position stays within 0 … max − page.
	const SwatchGridS rMany(302, 16 * 100);
	EXPECT_EQ(18 * 102 + 2, rMany.ScrollMax());
	EXPECT_EQ(0, rMany.LimitScroll(-4, 160));
	EXPECT_EQ(500, rMany.LimitScroll(500, 160));
	EXPECT_EQ(18 * 102 + 2 - 160, rMany.LimitScroll(100000, 160));
	// A grid too narrow for 16 cells still has a pitch.
	EXPECT_EQ(1, SwatchGridS(10, 3).m_iPitch);
}

TEST(ColorPickerModel, EditsNotChangedReadBackTheExactValuesTheyShowed)
{
	struct CaseS
	{
		RgbS m_rRgb;
		float m_fAlpha;
		bool m_bHsb;
		int m_iTyped; // the edit typed into, -1 none
		const char* m_szTyped;
		RgbS m_rExpected;
		float m_fExpectedAlpha;
	};
	const float fThird = 1.0f / 3.0f;
	const CaseS aCases[] = {
		{ { 0.5f, 0.5f, 0.5f }, 0.5f, false, -1, "", { 0.5f, 0.5f, 0.5f }, 0.5f },
		{ { 0.1f, fThird, 0.9f }, 0.77f, true, -1, "", { 0.1f, fThird, 0.9f }, 0.77f },
		{ { 0.5f, 0.25f, 0.7f }, 0.5f, false, 1, "51", { 0.5f, 0.2f, 0.7f }, 0.5f },
		{ { 0.5f, 0.25f, 0.7f }, 0.5f, false, 3, "0", { 0.5f, 0.25f, 0.7f }, 0.0f },
		// Only alpha typed: the colour stays off the HSB round trip.
		{ { 0.1f, fThird, 0.9f }, 0.5f, true, 3, "255", { 0.1f, fThird, 0.9f }, 1.0f },
		// Brightness typed: the hue and saturation shown stay exact.
		{ { 0.5f, 0.5f, 0.5f }, 0.5f, true, 2, "255", { 1.0f, 1.0f, 1.0f }, 0.5f },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(::testing::Message() << c.m_bHsb << " " << c.m_iTyped);
		ChannelEditsC rEdits;
		HsbS rHsb{ 0, 0, 0 };
		ChannelEditsC::TextsT aTexts = rEdits.Show(c.m_rRgb, c.m_fAlpha, c.m_bHsb, rHsb);
		if (c.m_iTyped >= 0)
			aTexts[(size_t)c.m_iTyped] = c.m_szTyped;
		RgbS rRgb{ -1, -1, -1 };
		float fAlpha = -1;
		rEdits.Read(aTexts, c.m_bHsb, rRgb, rHsb, fAlpha);
		EXPECT_FLOAT_EQ(rRgb.m_fRed, c.m_rExpected.m_fRed);
		EXPECT_FLOAT_EQ(rRgb.m_fGreen, c.m_rExpected.m_fGreen);
		EXPECT_FLOAT_EQ(rRgb.m_fBlue, c.m_rExpected.m_fBlue);
		EXPECT_FLOAT_EQ(fAlpha, c.m_fExpectedAlpha);
	}
	// Read in the other mode than shown, every text is read as typed.
	ChannelEditsC rEdits;
	HsbS rHsb{ 0, 0, 0 };
	RgbS rRgb{ 0, 0, 0 };
	float fAlpha = 0;
	rEdits.Read(rEdits.Show(RgbS{ 0.5f, 0.5f, 0.5f }, 0.5f, false, rHsb), true, rRgb, rHsb, fAlpha);
	EXPECT_FLOAT_EQ(rHsb.m_fHue, 127.0f / 359.0f);
	EXPECT_FLOAT_EQ(fAlpha, 127.0f / 255.0f);
}
