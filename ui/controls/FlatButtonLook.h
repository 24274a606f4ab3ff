#pragma once
#include <wx/gdicmn.h>

// How a flat button looks in a state, without a window: CFlatButton paints
// what this says.

struct FlatButtonStateS
{
	bool m_bFlat = true;
	bool m_bHovered = false;
	bool m_bSelected = false;  // held down by the mouse or the space bar
	bool m_bCheckMode = false;
	bool m_bChecked = false;
	bool m_bFocused = false;
	bool m_bDefault = false;
	bool m_bEnabled = true;
	bool m_bHasImage1 = false;
	bool m_bHasImage2 = false;
};

enum FlatButtonEdge
{
	FLAT_EDGE_NONE,
	FLAT_EDGE_RAISED,  // highlight top-left, shadow bottom-right
	FLAT_EDGE_SUNKEN   // shadow top-left, highlight bottom-right
};

struct FlatButtonLookS
{
	bool m_bFrame;  // a black one-pixel frame, the rest drawn inside it
	FlatButtonEdge m_eEdge;
	int m_iImage;           // 0 none, 1 or 2
	int m_iOffset;          // image and caption move this far right and down
	bool m_bActiveColours;  // the hovered-or-pressed colour pair
	bool m_bEmbossed;       // a disabled caption
};

FlatButtonLookS FlatButtonLook(const FlatButtonStateS& rState);

// Where the image and the caption go inside the button's rectangle (inside
// the frame when there is one). The image sits 3 pixels from the left with
// the caption starting 3 pixels after it, or centred without a caption;
// always centred vertically.
struct FlatButtonPlacementS
{
	wxPoint m_rImage;
	wxRect m_rCaption;
};

FlatButtonPlacementS FlatButtonPlace(const wxRect& rItem, const wxSize& rImage, bool bCaption, int iOffset);
