/*
 * Draws and stores the items of an owner-drawn colour combo box. DrawColorItem paints background,
 * optional focus frame, name and swatch from a rectangle and a state, and OnDrawItem derives that
 * state from the wx flags and the item's stored colour. AddColor and GetColor keep each colour in
 * the item's client data.
 */
#include "ui/controls/CColorComboBox.h"

#include <cstdint>

#include <wx/dc.h>
#include <wx/settings.h>

const NamedColorS kaNamedColors[16] = {
	{ 0x000000, "Black" },
	{ 0x000080, "Maroon" },
	{ 0x008000, "Green" },
	{ 0x008080, "Olive" },
	{ 0x800000, "Navy" },
	{ 0x800080, "Purple" },
	{ 0x808000, "Teal" },
	{ 0x808080, "Grey" },
	{ 0xC0C0C0, "Silver" },
	{ 0x0000FF, "Red" },
	{ 0x00FF00, "Lime" },
	{ 0x00FFFF, "Yellow" },
	{ 0xFF0000, "Blue" },
	{ 0xFF00FF, "Fushcia" },
	{ 0xFFFF00, "Aqua" },
	{ 0xFFFFFF, "White" },
};

wxRect ColorItemSwatchRect(const wxRect& rItem)
{
	// Example item (0, 0, 100, 20): swatch left 2, top 4, width 23, height 16; the text starts at
	// (27, 2).
	const int iLeft = rItem.x + 2;
	const int iTop = rItem.y + 4;
	const int iRight = rItem.x + rItem.width / 4;
	const int iBottom = rItem.y + rItem.height;
	return wxRect(iLeft, iTop, iRight - iLeft, iBottom - iTop);
}

wxPoint ColorItemTextPoint(const wxRect& rItem)
{
	return wxPoint(rItem.x + rItem.width / 4 + 2, rItem.y + 2);
}

void DrawColorItem(wxDC& dc, const wxRect& rItem, int iItem, const wxString& sText, ColorRef cColor,
	const ColorItemStateS& rState)
{
	const ColorRef cWindowText = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
	const wxColour rBack = wxSystemSettings::GetColour(rState.m_bSelected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW);
	// Selected text is the window-text colour inverted in its low 24 bits.
	ColorRef cText = rState.m_bSelected ? (~cWindowText & 0xFFFFFFu) : cWindowText;
	dc.SetPen(*wxTRANSPARENT_PEN);
	dc.SetBrush(wxBrush(rBack));
	dc.DrawRectangle(rItem);
	if (rState.m_bFocused) {
		dc.SetPen(wxPen(FromColorRef(cText), 1, wxPENSTYLE_DOT));
		dc.SetBrush(*wxTRANSPARENT_BRUSH);
		dc.DrawRectangle(rItem);
	}
	// Background and focus frame are drawn before this, so an empty selection still shows them.
	if (iItem == -1)
		return;
	ColorRef cSwatch = cColor;
	// A disabled item draws both swatch and text in the inactive caption text colour.
	if (rState.m_bDisabled) {
		cSwatch = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT));
		cText = cSwatch;
	}
	dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
	dc.SetTextForeground(FromColorRef(cText));
	dc.DrawText(sText, ColorItemTextPoint(rItem));
	dc.SetPen(*wxBLACK_PEN);
	dc.SetBrush(wxBrush(FromColorRef(cSwatch)));
	dc.DrawRectangle(ColorItemSwatchRect(rItem));
}

CColorComboBox::CColorComboBox(wxWindow* pParent, wxWindowID id, const wxPoint& rPos, const wxSize& rSize)
{
	Create(pParent, id, rPos, rSize);
}

bool CColorComboBox::Create(wxWindow* pParent, wxWindowID id, const wxPoint& rPos, const wxSize& rSize)
{
	if (!wxOwnerDrawnComboBox::Create(pParent, id, wxEmptyString, rPos, rSize, 0, nullptr, wxCB_READONLY))
		return false;
	// Nothing is selected while the box is empty.
	if (GetCount() > 0)
		SetSelection(0);
	return true;
}

int CColorComboBox::AddColor(const char* szName, ColorRef cColor)
{
	const int iIndex = Append(wxString::FromUTF8(szName));
	// The colour is kept as a pointer-sized integer in the client data, so no memory is owned.
	if (iIndex >= 0)
		SetClientData((unsigned int)iIndex, reinterpret_cast<void*>((uintptr_t)cColor));
	return iIndex;
}

ColorRef CColorComboBox::GetColor(int iItem) const
{
	// Out-of-range items, including -1, read 0, the same as black.
	if (iItem < 0 || iItem >= (int)GetCount())
		return 0;
	return (ColorRef) reinterpret_cast<uintptr_t>(GetClientData((unsigned int)iItem));
}

void CColorComboBox::OnDrawItem(wxDC& dc, const wxRect& rRect, int iItem, int iFlags) const
{
	const bool bSelected = (iFlags & wxODCB_PAINTING_SELECTED) != 0;
	const bool bClosed = (iFlags & wxODCB_PAINTING_CONTROL) != 0;
	// The closed box shows focus while it has the keyboard; in the open list the selected item
	// does.
	const bool bFocused = bClosed ? HasFocus() : bSelected;
	const ColorItemStateS rState{ bSelected, !IsEnabled(), bFocused };
	const wxString sText = iItem >= 0 && iItem < (int)GetCount() ? GetString((unsigned int)iItem) : wxString();
	DrawColorItem(dc, rRect, iItem, sText, GetColor(iItem), rState);
}
