/*
 * Implements the colour button: it paints its ColorC as a solid fill, redraws on focus changes to
 * show or hide a dotted frame, and turns a mouse release or Space into a wxEVT_BUTTON command;
 * PickColor runs the Color Picker on its colour.
 */
#include "ui/controls/CColorSwatchButton.h"

#include <wx/dcbuffer.h>

#include "sdk/MathUtil.h"
#include "ui/color/CColorPickerDlg.h"

ColorRef ColorButtonFill(const ColorC& rColor)
{
	// Truncated toward zero, then the low 8 bits, as the button always drew.
	return MakeColorRef(trunc_to_i32(rColor.m_fR * 255.0), trunc_to_i32(rColor.m_fG * 255.0),
		trunc_to_i32(rColor.m_fB * 255.0));
}

CColorSwatchButton::CColorSwatchButton(wxWindow* pParent, wxWindowID iId, const wxPoint& rPos, const wxSize& rSize)
	: wxWindow(pParent, iId, rPos, rSize, wxBORDER_SUNKEN | wxWANTS_CHARS), m_rColor(0, 0, 0, 1)
{
	// Required for wxAutoBufferedPaintDC, and the paint handler fills the whole area itself.
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	Bind(wxEVT_PAINT, &CColorSwatchButton::on_paint, this);
	Bind(wxEVT_LEFT_UP, &CColorSwatchButton::on_left_up, this);
	Bind(wxEVT_KEY_DOWN, &CColorSwatchButton::on_key, this);
	// Both focus events refresh, drawing or erasing the focus rectangle.
	Bind(wxEVT_SET_FOCUS, &CColorSwatchButton::on_focus, this);
	Bind(wxEVT_KILL_FOCUS, &CColorSwatchButton::on_focus, this);
}

void CColorSwatchButton::SetColor(const ColorC& rColor)
{
	m_rColor = rColor;
	Refresh();
}

bool CColorSwatchButton::PickColor(const char* szCaption)
{
	CColorPickerDlg rPicker(GetParent());
	rPicker.m_sCaption = szCaption;
	rPicker.m_rColor = m_rColor;
	if (rPicker.ShowModal() != wxID_OK)
		return false;
	SetColor(rPicker.m_rColor);
	return true;
}

void CColorSwatchButton::on_paint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC rDc(this);
	const wxRect rArea(GetClientSize());
	rDc.SetPen(*wxTRANSPARENT_PEN);
	rDc.SetBrush(wxBrush(FromColorRef(ColorButtonFill(m_rColor))));
	rDc.DrawRectangle(rArea);
	if (HasFocus()) {
		wxRect rFocus = rArea;
		rFocus.Deflate(2);
		rDc.SetBrush(*wxTRANSPARENT_BRUSH);
		rDc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
		rDc.DrawRectangle(rFocus);
	}
}

void CColorSwatchButton::on_left_up(wxMouseEvent&)
{
	click();
}

void CColorSwatchButton::on_key(wxKeyEvent& rEvent)
{
	// Other keys are skipped so default handling still sees them.
	if (rEvent.GetKeyCode() == WXK_SPACE)
		click();
	else
		rEvent.Skip();
}

void CColorSwatchButton::on_focus(wxFocusEvent& rEvent)
{
	Refresh();
	// Skipped so the default focus handling still runs.
	rEvent.Skip();
}

void CColorSwatchButton::click()
{
	wxCommandEvent rEvent(wxEVT_BUTTON, GetId());
	rEvent.SetEventObject(this);
	// Processed as if from this window, so handlers bound here or on its parents receive the
	// command.
	ProcessWindowEvent(rEvent);
}
