#pragma once
// Closing an edit placed over a window for the length of one edit, such as
// a rename: the keyboard it held goes back to the window that opened it, its
// parent, so that the keys go on acting where the user was working rather
// than in the layout view, where the main window puts a keyboard left with
// no window.
class wxWindow;

// Hides the edit and destroys it after the current event (it may be closing
// from inside its own). When the edit has the keyboard, also while its
// top-level window is inactive, its parent takes it first; a focus already
// moved elsewhere stays there.
void CloseInPlaceEdit(wxWindow* pEdit);
