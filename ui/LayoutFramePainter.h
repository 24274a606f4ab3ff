#pragma once
#include "ui/LayoutViewState.h"

class CVilkoretDoc;
class wxDC;
class wxSize;

// One frame of the layout view drawn through the document's graphics device:
// the layout rectangle, rulers, the scene, the selection overlays, grid and
// rubber band. False when the document has no graphics device; nothing is
// drawn then.
bool DrawLayoutFrame(CVilkoretDoc& rDoc, LayoutViewStateS& rState);

// The view without a graphics device: grey with a "*".
void DrawLayoutWithoutDevice(wxDC& rDC, const wxSize& rClientSize);
