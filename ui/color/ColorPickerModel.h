#pragma once
// The colour picker's arithmetic, free of windows: the RGB/HSB conversions,
// the texts of its channel edits, the geometry of its slider bars, spectrum
// strip and swatch grid, and where a click lands in them.
#include <array>
#include <cstdint>
#include <string>

#include "ui/paint/ColorRef.h"

struct HsbS
{
	float m_fHue;  // a fraction of the full circle
	float m_fSaturation;
	float m_fBrightness;
};

struct RgbS
{
	float m_fRed;
	float m_fGreen;
	float m_fBlue;
};

HsbS RgbToHsb(const RgbS& rRgb);
// Hue 1 is taken as 0, so the sector stays within 0 … 5.
RgbS HsbToRgb(const HsbS& rHsb);

// The factors of the edits: hue in degrees, everything else in bytes.
const float kHueFactor = 359.0f;
const float kByteFactor = 255.0f;
// "%d" of value × factor, truncated toward zero.
std::string ChannelText(float fValue, float fFactor);
// The text's real value (as strtod reads it) ÷ factor, limited to 0 … 1.
float ReadChannelText(const std::string& sText, float fFactor);

// The four edits and the values they were shown from: an edit the user did
// not change reads back that exact value, not its text, which is truncated.
class ChannelEditsC
{
public:
	// Red or hue, green or saturation, blue or brightness, alpha.
	typedef std::array<std::string, 4> TextsT;

	// The texts of the colour in the mode; in HSB mode rHsb is derived from
	// rRgb first.
	TextsT Show(const RgbS& rRgb, float fAlpha, bool bHsb, HsbS& rHsb);
	// The colour the texts stand for, in the mode; in HSB mode rRgb is
	// derived from rHsb unless none of the three changed.
	void Read(const TextsT& aTexts, bool bHsb, RgbS& rRgb, HsbS& rHsb, float& fAlpha) const;

private:
	bool m_bHsb = false;
	TextsT m_aShown;
	std::array<float, 4> m_afShown{};
	RgbS m_rShownRgb{ 0, 0, 0 };
};

// A channel as a screen byte: × 255, truncated.
int ChannelByte(float fValue);

// The vertical strips of a slider bar of the given width: their count and
// width (4 pixels; 2 for the hue bar in HSB mode).
struct SliderStripsS
{
	int m_iCount;
	int m_iWidth;
};
SliderStripsS SliderStrips(int iBarWidth, bool bHueBar);
// Strip i's channel byte: 255·i div n.
int StripByte(int i, int n);
// The colour of strip i of bar 1 … 4 for the working colour in the mode
// (0 RGB, 1 HSB).
ColorRef StripColor(int iBar, int iMode, int i, int n, const RgbS& rRgb, const HsbS& rHsb);

// The left edge of a bar's pointer image for the channel byte v.
int PointerX(int iBarLeft, int iBarWidth, int v);
// The value under the pointer's x: 0 … 255, or 0 … 359 for the hue bar.
int ValueUnderPointer(int x, int iBarLeft, int iBarWidth, bool bHueBar);

// The spectrum strip: hue from left to right, white at the top, the full
// colour in the middle row, black at the bottom.
enum { SPECTRUM_WIDTH = 200, SPECTRUM_HEIGHT = 17 };
ColorRef SpectrumPixel(int x, int y);
// A click at (x, y) from the strip's top-left corner: false outside the
// picking area, else the colour of the pixel it picks.
bool SpectrumPick(int x, int y, ColorRef& rColor);

// The swatch grid: 16 columns of square cells.
enum { SWATCH_COLUMNS = 16, SWATCH_LINE_STEP = 4 };
struct SwatchGridS
{
	SwatchGridS(int iGridWidth, int iCount);

	// The cell under (x, y) from the grid's top-left, scrolled by iScroll:
	// -1 past the last swatch (bFreeCell: the count itself, the cell a new
	// swatch would take).
	int CellAt(int x, int y, int iScroll, bool bFreeCell) const;
	int ScrollMax() const { return m_iPitch * (m_iFullRows + 2) + 2; }
	// The position kept within 0 … max − page.
	int LimitScroll(int iPos, int iPage) const;

	int m_iPitch;
	int m_iFullRows;
	int m_iCount;
};
