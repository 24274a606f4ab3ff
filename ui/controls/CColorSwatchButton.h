#pragma once
#include <wx/window.h>

#include "sdk/ColorC.h"
#include "ui/paint/ColorRef.h"

// The fill of a colour button: red, green and blue times 255, truncated and
// cut to 8 bits; alpha is not shown.
ColorRef ColorButtonFill(const ColorC& rColor);

// The owner-drawn colour button of the properties dialogs: filled with its
// colour, sunken, with a focus rectangle 2 pixels inside while it has the
// focus; a click or Space sends wxEVT_BUTTON with its id.
class CColorSwatchButton : public wxWindow
{
public:
	CColorSwatchButton(wxWindow* pParent, wxWindowID iId, const wxPoint& rPos, const wxSize& rSize);

	void SetColor(const ColorC& rColor);
	const ColorC& GetColor() const { return m_rColor; }
	// The Color Picker with the caption on the button's colour; true, and
	// the colour taken, on OK.
	bool PickColor(const char* szCaption);

	bool AcceptsFocus() const override { return true; }

private:
	void on_paint(wxPaintEvent& rEvent);
	void on_left_up(wxMouseEvent& rEvent);
	void on_key(wxKeyEvent& rEvent);
	void on_focus(wxFocusEvent& rEvent);
	void click();

	ColorC m_rColor;
};
