#pragma once
// Scroll bars placed by hand in windows that can be made small.
#include <wx/gdicmn.h>

class wxScrollBar;

// The least size GTK draws the bar in: its arrows, trough and shortest
// thumb along it, its thickness across.
wxSize ScrollBarLeast(wxScrollBar* pBar);

// Places the bar in the rectangle, shown, where it has its least size;
// hides it where the room is smaller (GTK would hand its parts negative
// sizes, and a bar squeezed so cannot be used). The range and position are
// kept either way.
void PlaceScrollBar(wxScrollBar* pBar, const wxRect& rRect);
