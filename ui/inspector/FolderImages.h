#pragma once
// The folder images of the file inspector, one closed and one open image per
// folder colour, and the Folder dialog as the inspector opens it.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/paint/ColorRef.h"

class wxImageList;
class wxWindow;

// Colour i owns images 2i (closed) and 2i + 1 (open): the folder picture's
// white, light grey and mid grey become the colour's light, tint and dark,
// each tint mixed from the colour and the face. Null when a picture cannot
// be made.
std::unique_ptr<wxImageList> MakeFolderImages(ColorRef cFace);

// The Folder dialog on a name and colour index; true and the new ones on OK.
bool PromptFolderProperties(wxWindow* pParent, std::string& rName, int32_t& rColorIndex);
