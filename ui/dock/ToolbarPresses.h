#pragma once
// GTK's toolbar takes a press beside its buttons (its padding, a separator)
// for moving the whole window, and such a press never reaches wx. Hooked,
// the toolbar hands the left presses there to us instead, and no press on
// it moves the window.
#include <functional>

#include <wx/gdicmn.h>

class wxWindow;

// Called with the press's screen point, and whether it is a double-click.
using ToolbarPressF = std::function<void(const wxPoint& rScreen, bool bDouble)>;

// Hooks the toolbar's GTK widget; null when the window is no GTK toolbar.
// The hook goes with the widget, or with UnhookToolbarPresses.
void* HookToolbarPresses(wxWindow* pToolbar, ToolbarPressF fPress);
void UnhookToolbarPresses(wxWindow* pToolbar, void* pHook);
