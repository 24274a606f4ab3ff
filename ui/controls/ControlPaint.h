#pragma once
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

// Drawing the custom controls share: whole pixels, no smoothing, as the
// controls' edges and arrows are pixel art.

// Turns off smoothing where the dc draws through a graphics context.
void UseCrispPixels(wxDC& dc);

// Fills a rectangle with one colour and no outline.
void FillPixels(wxDC& dc, const wxRect& rRect, const wxColour& rColour);

// A one-pixel 3-D edge inside the rectangle: the top and left lines in one
// colour, the bottom and right lines in the other.
void DrawEdgeLines(wxDC& dc, const wxRect& rRect, const wxColour& rTopLeft, const wxColour& rBottomRight);
