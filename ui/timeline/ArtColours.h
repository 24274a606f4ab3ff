/*
 * Fixed RGB triples for the program's own artwork. They are constexpr, so they can be used in
 * constant expressions and need no set-up at run time.
 */
#pragma once
// The colours the program's own pictures are drawn in.

struct ArtRgb
{
	unsigned char r, g, b;
};

namespace ArtColours {

constexpr ArtRgb kBlack { 0, 0, 0 };
constexpr ArtRgb kWhite { 255, 255, 255 };
constexpr ArtRgb kGrey { 128, 128, 128 };
constexpr ArtRgb kLight { 192, 192, 192 };
constexpr ArtRgb kDark { 64, 64, 64 };
constexpr ArtRgb kRed { 255, 0, 0 };
constexpr ArtRgb kGreen { 0, 160, 0 };
constexpr ArtRgb kBlue { 0, 0, 255 };
constexpr ArtRgb kCyan { 0, 200, 200 };
constexpr ArtRgb kYellow { 240, 208, 32 };
constexpr ArtRgb kMagenta { 255, 0, 255 };

}
