#pragma once
#include <wx/string.h>

class wxMenuItem;

// Sets a menu item's text. What follows a tab is shown beside the item as its
// shortcut but binds no key: the frame's keys come from its accelerator table
// alone (Enter, for one, belongs to the layout view).
void SetMenuItemText(wxMenuItem* pItem, const wxString& sText);
// The text without its shortcut.
wxString MenuLabelPart(const wxString& sText);
