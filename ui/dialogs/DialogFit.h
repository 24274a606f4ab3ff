#pragma once
#include <vector>

#include <wx/gdicmn.h>

class wxWindow;

// One child of a window laid out in dialog units.
struct FitItemS
{
	// Where the dialog units put it; moved and grown in place.
	wxRect m_rRect;
	// The least size that shows it whole.
	wxSize m_rNeed;
	// A group box: it grows round what it holds instead.
	bool m_bGroup = false;
};

// Lets a layout made in dialog units hold controls that are larger than
// their units (GTK's are). Each control gets at least its needed size;
// controls keep their gaps to the ones left of them in their row (rows are
// the controls whose places overlap vertically); a row that grew pushes the
// rows below it down and its controls are centred in it; a group box grows
// round the controls it held, keeping its margins, and group boxes that
// ended in one column still do. Returns the client size
// that holds everything with the old margins (never smaller than rClient).
wxSize FitRects(std::vector<FitItemS>& rItems, const wxSize& rClient);

// FitRects over the window's shown children, with the sizes GTK needs to
// show their texts whole; moves and sizes them and returns the client
// size they need (the window itself is left as it is).
wxSize FitChildren(wxWindow* pParent);
