#pragma once
// The timeline's image strips, drawn by the program on magenta (the
// transparent colour): glyphs (12 x 16 cells, 31 images), dots (8 x 8, 8
// images: red, black, green, black, blue, black, cyan, black) and the scene
// tabs' icons (16 x 16, 2 images).
#include <cstdint>

#include <wx/bitmap.h>

enum
{
	IDB_TIMELINE_GLYPHS = 130,
	IDB_TIMELINE_DOTS = 159,
	IDB_SCENE_TAB_ICONS = 293
};

enum
{
	GLYPH_CELL_WIDTH = 12,
	GLYPH_CELL_HEIGHT = 16,
	GLYPH_COUNT = 31,
	DOT_CELL = 8,
	DOT_COUNT = 8,
	TAB_ICON_CELL = 16,
	TAB_ICON_COUNT = 2
};

// The strip of one of the ids above; an invalid bitmap for any other id.
wxBitmap TimelineStrip(int32_t i32Id);
