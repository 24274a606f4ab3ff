#pragma once
// The icon strips of the timeline's context menus, drawn by the program on
// magenta (the transparent colour), 16 x 16 cells.
#include <cstdint>

#include <wx/bitmap.h>

enum
{
	IDB_MENU_LOCK = 142,
	IDB_MENU_VISIBLE = 143,
	IDB_MENU_INSERT_EFFECT = 144,
	IDB_MENU_ROW = 145,
	IDB_MENU_GIZMO = 248,
	IDB_MENU_WAVEFORM = 249
};

enum { MENU_ICON_CELL = 16 };

// The strip of one of the ids above; an invalid bitmap for any other id
// (the Insert Effect menu has no icons).
wxBitmap TimelineMenuStrip(int32_t i32Id);
