#pragma once
// Single-line edits in places sized for the classic thin edit frame: GTK's
// entry padding would hide the end of their text.
class wxTextCtrl;

// Shrinks the edit's inner padding to a pixel a side and lets it be as low
// as its font; nothing for a multi-line edit.
void MakeEditCompact(wxTextCtrl* pEdit);
