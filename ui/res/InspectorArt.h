#pragma once
// The file inspector's pictures, drawn by the program on magenta (the
// transparent colour): file images, expand boxes, the folder (in white,
// 0xC0C0C0 and 0x808080, recoloured per folder colour), the menu icons and
// the bottom buttons' images.
#include <cstdint>

#include <wx/image.h>

enum
{
	IDB_INSPECTOR_FILE_IMAGES = 153,
	IDB_INSPECTOR_MENU_ICONS = 182,
	IDB_INSPECTOR_CREATE_SCENE = 256,
	IDB_INSPECTOR_IMPORT = 263,
	IDB_INSPECTOR_CREATE_FILE = 264,
	IDB_INSPECTOR_CREATE_FOLDER = 284,
	IDB_INSPECTOR_EXPAND = 285,
	IDB_INSPECTOR_FOLDER = 288
};

enum
{
	INSPECTOR_FILE_CELL = 16,    // file images: 16 x 15, 6 images
	INSPECTOR_EXPAND_CELL = 12,  // expand boxes: 12 x 16; 0 open, 1 closed
	INSPECTOR_FOLDER_CELL = 16,  // folder: 16 x 16; 0 closed, 1 open
	INSPECTOR_MENU_CELL = 16     // menu icons: 16 x 16, 8 images
};

// The picture of one of the ids above (the buttons' before their colours
// are mapped); an invalid image for any other id.
wxImage InspectorArt(int32_t i32Id);
