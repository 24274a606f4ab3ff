#pragma once
#include <wx/bitmap.h>
#include <wx/control.h>

#include "ui/controls/FlatButtonLook.h"

// Creation styles of a flat button.
enum
{
	FLAT_BUTTON_DEFAULT = 0x0001,  // the dialog's default button: framed when not flat
	FLAT_BUTTON_CHECKBOX = 0x0002, // each click toggles a checked state, shown sunken
	FLAT_BUTTON_NO_FOCUS = 0x0004  // never takes the keyboard, also not on a press
};

// A push button drawn by the program: an image and its caption, flat until
// the mouse is over it (unless SetFlat(false)), with a tooltip, optionally
// acting as a check box. A click sends wxEVT_BUTTON, which reaches the
// button's parent too.
class CFlatButton : public wxControl
{
public:
	CFlatButton();
	~CFlatButton() override;

	bool Create(wxWindow* pParent, wxWindowID id, const wxString& sCaption, const wxPoint& rPos, const wxSize& rSize,
		long lStyle = 0);

	void SetFlat(bool bFlat);
	bool IsFlat() const { return m_bFlat; }
	// Nothing for a null text. Always 0.
	int SetTooltipText(const char* szText, bool bActivate = true);
	// Image 1 shows while hovered or pressed, image 2 (when given) otherwise.
	// Both are forgotten first; 1 when a given image is invalid (the button
	// then shows none), else 0. The caller keeps its bitmaps.
	int SetBitmaps(const wxBitmap& rImage1, const wxBitmap* pImage2 = nullptr);

	bool IsChecked() const { return m_bChecked; }
	bool IsHovered() const { return m_bHovered; }
	FlatButtonStateS GetState() const;
	// False with FLAT_BUTTON_NO_FOCUS: Tab passes the button by too.
	bool AcceptsFocus() const override { return m_bTakesFocus; }

	// Paints the button in its current state.
	void Render(wxDC& dc);

protected:
	void DoEnable(bool bEnable) override;

private:
	void click();
	void set_hovered(bool bHovered);
	void draw_caption(wxDC& dc, const wxRect& rRect, const wxColour& rColour);

	void OnPaint(wxPaintEvent& rEvent);
	void OnEnter(wxMouseEvent& rEvent);
	void OnLeave(wxMouseEvent& rEvent);
	void OnLeftDown(wxMouseEvent& rEvent);
	void OnMotion(wxMouseEvent& rEvent);
	void OnLeftUp(wxMouseEvent& rEvent);
	void OnCaptureLost(wxMouseCaptureLostEvent& rEvent);
	void OnKillFocus(wxFocusEvent& rEvent);
	void OnSetFocus(wxFocusEvent& rEvent);
	void OnKeyDown(wxKeyEvent& rEvent);
	void OnKeyUp(wxKeyEvent& rEvent);
	void OnActivate(wxActivateEvent& rEvent);

	bool m_bFlat;
	bool m_bHovered;
	bool m_bSelected;
	bool m_bDefault;
	bool m_bCheckMode;
	bool m_bChecked;
	bool m_bTakesFocus;
	wxBitmap m_rImage1;
	wxBitmap m_rImage2;
	// The top-level window whose deactivation clears the hover.
	wxWindow* m_pTopLevel;
};
