#pragma once
#include <wx/image.h>

// The tool windows' images, drawn by the program on magenta (the colour
// that shows through) with black, light grey and mid grey ink.

// The Align window's fifteen 16 x 15 icons side by side (240 x 15): the six
// align commands, the four vertical and four horizontal distribute
// commands, and "Align to Page".
wxImage AlignIconStrip();
// The Transform window's three 12 x 12 tab images (36 x 12): rotate,
// scale, move.
wxImage TransformTabStrip();
// The help browser's buttons in a row: open, back, forward, stop, refresh.
enum { HELP_ART_OPEN, HELP_ART_BACK, HELP_ART_FORWARD, HELP_ART_STOP, HELP_ART_REFRESH };
wxImage HelpButtonArt(int iButton);

// One picture of a strip of square-ish images of the given width.
wxImage StripImage(const wxImage& rStrip, int iIndex, int iWidth);
