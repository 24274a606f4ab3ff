#pragma once
#include <wx/odcombo.h>

#include "ui/paint/ColorRef.h"

// The look of one item of a colour list, free of the control so it can be
// drawn anywhere.
struct ColorItemStateS
{
	bool m_bSelected;
	bool m_bDisabled;
	bool m_bFocused;
};
// The swatch: the item moved down 2 and shrunk by 2 on each side, its right
// edge at a quarter of the item's width.
wxRect ColorItemSwatchRect(const wxRect& rItem);
wxPoint ColorItemTextPoint(const wxRect& rItem);
// An item of index -1 (no selection) shows only its background; a focused
// one (the list's current item, or the closed box while it has the keyboard)
// is framed by a dotted focus rectangle.
void DrawColorItem(wxDC& dc, const wxRect& rItem, int iItem, const wxString& sText, ColorRef cColor,
	const ColorItemStateS& rState);

// A drop-down list whose items show a colour swatch and a name; each item's
// data is its colour, 0x00BBGGRR. Item 0 is selected once created.
class CColorComboBox : public wxOwnerDrawnComboBox
{
public:
	CColorComboBox() {}
	CColorComboBox(wxWindow* pParent, wxWindowID id, const wxPoint& rPos, const wxSize& rSize);
	bool Create(wxWindow* pParent, wxWindowID id, const wxPoint& rPos, const wxSize& rSize);

	// Appends the item: its index, or wxNOT_FOUND when it could not be added.
	int AddColor(const char* szName, ColorRef cColor);
	ColorRef GetColor(int iItem) const;

protected:
	void OnDrawItem(wxDC& dc, const wxRect& rRect, int iItem, int iFlags) const override;
};

// The sixteen named colours kept beside the combo box.
struct NamedColorS
{
	ColorRef m_cColor;
	char m_szName[16];
};
extern const NamedColorS kaNamedColors[16];
