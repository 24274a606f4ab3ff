/*
 * Implements the picker's window-free arithmetic, with RGB and HSB channels as fractions 0 … 1 and
 * hue as a fraction of the circle. ChannelEditsC turns a colour into edit texts and back, keeping
 * the floats it showed so untouched edits lose nothing to truncation. The bar, spectrum and grid
 * functions map between channel values, strip colours and pixel offsets, taking bar and grid sizes
 * from the caller.
 */
#include "ui/color/ColorPickerModel.h"

#include <algorithm>
#include <cstdio>

#include "ui/dialogs/DataExchange.h"

HsbS RgbToHsb(const RgbS& rRgb)
{
	const float fMax = std::max(rRgb.m_fRed, std::max(rRgb.m_fGreen, rRgb.m_fBlue));
	const float fMin = std::min(rRgb.m_fRed, std::min(rRgb.m_fGreen, rRgb.m_fBlue));
	HsbS r{ 0.0f, 0.0f, fMax };
	// Saturation is the spread over the maximum; black (maximum 0) has none, and any grey returns
	// here with hue 0.
	r.m_fSaturation = fMax != 0.0f ? (fMax - fMin) / fMax : 0.0f;
	if (r.m_fSaturation == 0.0f)
		return r;
	const float d = fMax - fMin;
	float h;
	// Red wins ties, then green. Example RGB (1, 0, 0.5): red is the maximum, h = (0 − 0.5) / 1 =
	// −0.5, times 1/6 is −0.083, wrapped to 0.917.
	if (rRgb.m_fRed == fMax)
		h = (rRgb.m_fGreen - rRgb.m_fBlue) / d;
	else if (rRgb.m_fGreen == fMax)
		h = (rRgb.m_fBlue - rRgb.m_fRed) / d + 2.0f;
	else
		h = (rRgb.m_fRed - rRgb.m_fGreen) / d + 4.0f;
	h *= 0.16666667f;
	if (h < 0.0f)
		h += 1.0f;
	r.m_fHue = h;
	return r;
}

RgbS HsbToRgb(const HsbS& rHsb)
{
	const float v = rHsb.m_fBrightness;
	const float s = rHsb.m_fSaturation;
	// Black whatever the hue and saturation.
	if (v == 0.0f)
		return RgbS{ 0.0f, 0.0f, 0.0f };
	const float h6 = (rHsb.m_fHue >= 1.0f ? 0.0f : rHsb.m_fHue) * 6.0f;
	// Rounding can still carry a hue just below 1 to 6.
	const int i = std::min(5, std::max(0, (int)h6));
	const float f = h6 - (float)i;
	const float p = v * (1.0f - s);
	const float q = v * (1.0f - s * f);
	const float t = v * (1.0f - s * (1.0f - f));
	// Example hue 0.5, saturation 1, brightness 1: h6 = 3, i = 3, f = 0, so p = 0, q = 1 and the
	// result is (0, 1, 1).
	switch (i) {
	case 0:
		return RgbS{ v, t, p };
	case 1:
		return RgbS{ q, v, p };
	case 2:
		return RgbS{ p, v, t };
	case 3:
		return RgbS{ p, q, v };
	case 4:
		return RgbS{ t, p, v };
	default:
		return RgbS{ v, p, q };
	}
}

std::string ChannelText(float fValue, float fFactor)
{
	char ac[32];
	// Example 0.5 × 255 = 127.5 shows as 127.
	std::snprintf(ac, sizeof ac, "%d", (int)(fValue * fFactor));
	return ac;
}

float ReadChannelText(const std::string& sText, float fFactor)
{
	return std::min(1.0f, std::max(0.0f, ReadScaledFloat(sText, fFactor)));
}

ChannelEditsC::TextsT ChannelEditsC::Show(const RgbS& rRgb, float fAlpha, bool bHsb, HsbS& rHsb)
{
	m_bHsb = bHsb;
	m_rShownRgb = rRgb;
	if (bHsb) {
		rHsb = RgbToHsb(rRgb);
		m_afShown = { rHsb.m_fHue, rHsb.m_fSaturation, rHsb.m_fBrightness, fAlpha };
	} else {
		m_afShown = { rRgb.m_fRed, rRgb.m_fGreen, rRgb.m_fBlue, fAlpha };
	}
	// Only the hue edit of HSB mode uses degrees; hue 0.5 shows 179.
	for (size_t i = 0; i < 4; i++)
		m_aShown[i] = ChannelText(m_afShown[i], bHsb && i == 0 ? kHueFactor : kByteFactor);
	return m_aShown;
}

void ChannelEditsC::Read(const TextsT& aTexts, bool bHsb, RgbS& rRgb, HsbS& rHsb, float& fAlpha) const
{
	// An edit counts as unchanged only when the mode is the one last shown and its text matches
	// exactly; its float is then returned untruncated.
	auto unchanged = [&](size_t i) { return bHsb == m_bHsb && aTexts[i] == m_aShown[i]; };
	auto value = [&](size_t i, float fFactor) {
		return unchanged(i) ? m_afShown[i] : ReadChannelText(aTexts[i], fFactor);
	};
	fAlpha = value(3, kByteFactor);
	if (!bHsb) {
		rRgb = RgbS{ value(0, kByteFactor), value(1, kByteFactor), value(2, kByteFactor) };
		return;
	}
	rHsb = HsbS{ value(0, kHueFactor), value(1, kByteFactor), value(2, kByteFactor) };
	// The round trip through HSB is not exact.
	rRgb = unchanged(0) && unchanged(1) && unchanged(2) ? m_rShownRgb : HsbToRgb(rHsb);
}

int ChannelByte(float fValue)
{
	return (int)(fValue * 255.0f);
}

SliderStripsS SliderStrips(int iBarWidth, bool bHueBar)
{
	// Example width 130: 128 / 4 = 32 strips of 4, or 64 strips of 2 for the hue bar; widths below
	// 2 give none.
	const int iWidth = bHueBar ? 2 : 4;
	return SliderStripsS{ std::max(0, (iBarWidth - 2) / iWidth), iWidth };
}

int StripByte(int i, int n)
{
	// Example n = 32: strip 16 gives 127, strip 32 gives 255.
	return n > 0 ? 255 * i / n : 0;
}

ColorRef StripColor(int iBar, int iMode, int i, int n, const RgbS& rRgb, const HsbS& rHsb)
{
	const int c = StripByte(i, n);
	// Bar 4 is a grey ramp in either mode.
	if (iBar == 4)
		return MakeColorRef(c, c, c);
	// RGB: the bar's own channel sweeps while the other two stay at the working colour's bytes.
	if (iMode == 0) {
		const int r = iBar == 1 ? c : ChannelByte(rRgb.m_fRed);
		const int g = iBar == 2 ? c : ChannelByte(rRgb.m_fGreen);
		const int b = iBar == 3 ? c : ChannelByte(rRgb.m_fBlue);
		return MakeColorRef(r, g, b);
	}
	// HSB: one component is swept over i / n, the others kept, and the result converted.
	const float f = n > 0 ? (float)i / (float)n : 0.0f;
	HsbS rVaried = rHsb;
	if (iBar == 1)
		rVaried.m_fHue = f;
	else if (iBar == 2)
		rVaried.m_fSaturation = f;
	else
		rVaried.m_fBrightness = f;
	const RgbS rRgbOut = HsbToRgb(rVaried);
	return MakeColorRef(ChannelByte(rRgbOut.m_fRed), ChannelByte(rRgbOut.m_fGreen), ChannelByte(rRgbOut.m_fBlue));
}

int PointerX(int iBarLeft, int iBarWidth, int v)
{
	// Example left 10, width 130: v 0 puts the image at 7, v 255 at 133.
	return (iBarWidth - 4) * v / 255 + iBarLeft - 3;
}

int ValueUnderPointer(int x, int iBarLeft, int iBarWidth, bool bHueBar)
{
	// Example left 10, width 130, x 74: 65 × 255 / 128 = 129. The span is at least 1 so a narrow
	// bar cannot divide by zero, and the result is clamped.
	const int iFactor = bHueBar ? 359 : 255;
	const int iSpan = std::max(1, iBarWidth - 2);
	return std::min(iFactor, std::max(0, (x - iBarLeft + 1) * iFactor / iSpan));
}

ColorRef SpectrumPixel(int x, int y)
{
	const RgbS rFull = HsbToRgb(HsbS{ (float)x / (float)SPECTRUM_WIDTH, 1.0f, 1.0f });
	const int iMiddle = SPECTRUM_HEIGHT / 2;
	float afRgb[3] = { rFull.m_fRed, rFull.m_fGreen, rFull.m_fBlue };
	for (float& f : afRgb) {
		// Above the middle row the colour is blended toward white with t = y / 8, so row 0 is
		// white; from row 8 down it is scaled toward black, reaching 0 at row 16.
		if (y < iMiddle) {
			const float t = (float)y / (float)iMiddle;
			f = 1.0f - t + f * t;
		} else {
			f *= 1.0f - (float)(y - iMiddle) / (float)(SPECTRUM_HEIGHT - 1 - iMiddle);
		}
	}
	// Rounded to nearest, unlike ChannelByte.
	return MakeColorRef(
		(int)(afRgb[0] * 255.0f + 0.5f), (int)(afRgb[1] * 255.0f + 0.5f), (int)(afRgb[2] * 255.0f + 0.5f));
}

bool SpectrumPick(int x, int y, ColorRef& rColor)
{
	if (x < 0 || x > 197 || y < 0 || y > 14)
		return false;
	// The pixel one right and one down is sampled, so clicks (0, 0) … (197, 14) read pixels (1, 1)
	// … (198, 15), inside the 200 × 17 strip.
	rColor = SpectrumPixel(x + 1, y + 1);
	return true;
}

// Example width 162 gives pitch 10; a smaller result is raised to 1. Full rows counts only
// complete rows of 16.
SwatchGridS::SwatchGridS(int iGridWidth, int iCount)
	: m_iPitch(std::max(1, (iGridWidth - 2) / SWATCH_COLUMNS)), m_iFullRows(iCount / SWATCH_COLUMNS), m_iCount(iCount)
{
}

int SwatchGridS::CellAt(int x, int y, int iScroll, bool bFreeCell) const
{
	// Column is clamped to 0 … 15 and row to the last, possibly partial, row, so points below land
	// there. Example pitch 10, count 20, scroll 0: (35, 15) is index 19; (55, 15) is index 21,
	// past the end.
	const int iColumn = std::min(SWATCH_COLUMNS - 1, std::max(0, (x - 1) / m_iPitch));
	const int iRow = std::min(m_iFullRows, std::max(0, (y + iScroll - 1) / m_iPitch));
	const int iIndex = SWATCH_COLUMNS * iRow + iColumn;
	if (iIndex < m_iCount)
		return iIndex;
	return bFreeCell ? m_iCount : -1;
}

int SwatchGridS::LimitScroll(int iPos, int iPage) const
{
	// A page larger than the maximum gives 0.
	return std::max(0, std::min(iPos, ScrollMax() - iPage));
}
