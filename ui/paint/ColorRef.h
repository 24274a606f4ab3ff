#pragma once
// Colours as the drawing code computes them: 0x00BBGGRR values, red in the
// low byte. They become wx colours in one place only, FromColorRef.
#include <cstdint>

#include <wx/colour.h>

typedef uint32_t ColorRef;

// "No colour": a pen or brush that is not drawn.
const ColorRef kColorNone = 0xFFFFFFFFu;

inline ColorRef MakeColorRef(int iRed, int iGreen, int iBlue)
{
	return (ColorRef)(iRed & 0xFF) | ((ColorRef)(iGreen & 0xFF) << 8) | ((ColorRef)(iBlue & 0xFF) << 16);
}
inline int ColorRefRed(ColorRef c)
{
	return (int)(c & 0xFF);
}
inline int ColorRefGreen(ColorRef c)
{
	return (int)((c >> 8) & 0xFF);
}
inline int ColorRefBlue(ColorRef c)
{
	return (int)((c >> 16) & 0xFF);
}

wxColour FromColorRef(ColorRef c);
// For colours the system gives as wx colours (the palette); alpha is dropped.
ColorRef ToColorRef(const wxColour& rColor);

// Each channel times the factor, truncated; the factor is kept within 0 … 1
// (anything not above 0 counts as 0).
ColorRef ScaleColor(ColorRef c, float fFactor);
// Each channel times the factor, truncated and limited to 255; factors below
// 1 count as 1.
ColorRef BrightenColor(ColorRef c, float fFactor);
// Per channel (w·a + (255 − w)·b) / 255, integer division; w is kept
// within 0 … 255.
ColorRef BlendColor(ColorRef a, ColorRef b, int iWeight);
