#pragma once
// Image lists made from bitmap strips, magenta (0xFF00FF) transparent, as
// the bars' glyphs, dots, icons and folder images are.
#include <memory>

#include <wx/bitmap.h>
#include <wx/imaglist.h>

// Adds every whole cell of the strip (the list's width) to the list, each
// with a mask of its magenta pixels. Returns the index of the first, or -1
// when the strip holds no whole cell.
int AddMaskedStrip(wxImageList& rList, const wxBitmap& rStrip);
// A list of cells iCellWidth wide and as high as the strip; null when the
// strip holds no whole cell.
std::unique_ptr<wxImageList> MakeMaskedImageList(const wxBitmap& rStrip, int iCellWidth);
