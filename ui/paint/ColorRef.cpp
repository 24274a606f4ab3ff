/*
 * Converts between ColorRef values and wx colours, and derives new ColorRefs by scaling or
 * blending channels. ScaleColor and BrightenColor only limit the factor, then share
 * scale_channels, which works one channel at a time.
 */
#include "ui/paint/ColorRef.h"

namespace {

// The product in double, truncated toward zero; fFactor is already limited.
int scale_channel(int iChannel, float fFactor)
{
	// Brightening 200 by 1.5 gives 300.0, which the next test limits to 255; scaling 100 by 0.5
	// gives 50.
	double d = (double)fFactor * (double)iChannel;
	// 0 times an infinite factor is NaN: still 0.
	if (!(d > 0.0))
		return 0;
	if (d > 255.0)
		return 255;
	return (int)d;
}

ColorRef scale_channels(ColorRef c, float fFactor)
{
	return MakeColorRef(scale_channel(ColorRefRed(c), fFactor), scale_channel(ColorRefGreen(c), fFactor),
		scale_channel(ColorRefBlue(c), fFactor));
}

}

wxColour FromColorRef(ColorRef c)
{
	return wxColour((unsigned char)ColorRefRed(c), (unsigned char)ColorRefGreen(c), (unsigned char)ColorRefBlue(c));
}

ColorRef ToColorRef(const wxColour& rColor)
{
	// An invalid wx colour becomes 0, which is black and not kColorNone.
	if (!rColor.IsOk())
		return 0;
	return MakeColorRef(rColor.Red(), rColor.Green(), rColor.Blue());
}

ColorRef ScaleColor(ColorRef c, float fFactor)
{
	// Written so that NaN counts as 0 too.
	if (!(fFactor > 0.0f))
		fFactor = 0.0f;
	if (fFactor > 1.0f)
		fFactor = 1.0f;
	return scale_channels(c, fFactor);
}

ColorRef BrightenColor(ColorRef c, float fFactor)
{
	if (!(fFactor >= 1.0f))
		fFactor = 1.0f;
	return scale_channels(c, fFactor);
}

ColorRef BlendColor(ColorRef a, ColorRef b, int iWeight)
{
	const int w = iWeight < 0 ? 0 : iWeight > 255 ? 255 : iWeight;
	// Weight 255 gives all of a and 0 all of b; with w = 128 and channels 200 and 0 this gives
	// 25600 / 255 = 100.
	auto mix = [w](int iA, int iB) { return (w * iA + (255 - w) * iB) / 255; };
	return MakeColorRef(mix(ColorRefRed(a), ColorRefRed(b)), mix(ColorRefGreen(a), ColorRefGreen(b)),
		mix(ColorRefBlue(a), ColorRefBlue(b)));
}
