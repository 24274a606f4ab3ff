#pragma once
#include <cstdint>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

// The program's button bitmaps (the IDB_* ids of app/CommandIds.h). Their
// art is drawn on magenta with light grey (0xC0C0C0) and mid grey (0x808080)
// shading; loading maps those onto the system's button colours, so the
// images sit on any theme's buttons.

// Art drawn one character per pixel, all rows as wide as the first: '.'
// magenta, 'l' light grey, 'g' mid grey, 'k' black, 'w' white, 'r' red, 'y'
// yellow, 'b' blue, 'G' green (other characters magenta).
wxImage ArtFromRows(const char* const* ppRows, int32_t i32Rows);

// The art as drawn, before any mapping; an invalid image for an unknown id.
wxImage ButtonArt(int32_t i32Id);

// Magenta and light grey become the face colour, mid grey the shadow.
void MapButtonColours(wxImage& rImage, const wxColour& rFace, const wxColour& rShadow);

// The art mapped onto the system's button face and shadow; an invalid
// bitmap for an unknown id.
wxBitmap LoadMappedBitmap(int32_t i32Id);
