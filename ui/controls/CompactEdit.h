#pragma once
// Single-line edits placed by hand: in places sized for the classic thin
// edit frame, GTK's entry padding would hide the end of their text; and
// their widths come from their texts as GTK lays them out in them.
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxTextCtrl;

// Shrinks the edit's inner padding to a pixel a side and lets it be as low
// as its font; at once, not eased in from the theme's padding. Nothing for
// a multi-line edit.
void MakeEditCompact(wxTextCtrl* pEdit);

// The text's size as the edit lays it out in its own font.
wxSize EditTextExtent(wxTextCtrl* pEdit, const wxString& sText);

// The width that shows the text whole in the edit: the text as the edit
// lays it out, with the edit's padding, frame and margin on both sides.
int EditWidthFor(wxTextCtrl* pEdit, const wxString& sText);
