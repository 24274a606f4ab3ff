#pragma once
#include <cstdint>

#include <wx/bitmap.h>

// The toolbar buttons' images, 16 x 15 pixels, drawn by the program.
enum { TOOLBAR_IMAGE_WIDTH = 16, TOOLBAR_IMAGE_HEIGHT = 15 };

// The image of a toolbar command; a blank image for an id without one.
wxBitmap ToolbarImage(int32_t i32Id);
