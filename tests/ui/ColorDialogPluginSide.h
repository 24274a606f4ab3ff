#pragma once
#include "sdk/ColorC.h"

class CommonDialogC;

// As a plug-in would: owner none, caption "Pick", the start colour, run,
// and the colour read back whatever the answer.
bool PluginPicksColor(CommonDialogC* pDialog, const ColorC& rStart, ColorC& rResult);
