/*
 * Builds the about box. A generated title picture and a custom-painted text area sit on a black
 * captionless dialog. A click on the picture or a key chosen by DialogKeyButton ends it.
 */
#include "ui/dialogs/CAboutDlg.h"

#include <cstdio>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/generic/statbmpg.h>

#include "ui/dialogs/CFormDialog.h"

namespace {

const int kVersionMajor = 0;
const int kVersionMinor = 7;

// The title picture: the program's name on a dark gradient.
wxBitmap title_picture()
{
	// A 24-bit bitmap drawn in memory, so the picture needs no image file.
	wxBitmap rBitmap(CAboutDlg::PICTURE_WIDTH, CAboutDlg::PICTURE_HEIGHT, 24);
	wxMemoryDC rDc(rBitmap);
	const wxRect rAll(0, 0, CAboutDlg::PICTURE_WIDTH, CAboutDlg::PICTURE_HEIGHT);
	rDc.GradientFillLinear(rAll, wxColour(40, 44, 70), *wxBLACK, wxSOUTH);
	rDc.SetFont(wxFont(wxFontInfo(wxSize(0, 48)).FaceName("Arial").Bold()));
	rDc.SetTextForeground(wxColour(0xC4, 0xC4, 0xC4));
	rDc.DrawLabel("Vilkoret", rAll, wxALIGN_CENTER);
	// Deselecting before returning releases the bitmap from the memory DC so it can be used
	// elsewhere.
	rDc.SelectObject(wxNullBitmap);
	return rBitmap;
}

// The text area: the lines centred in light grey on black.
class AboutTextArea : public wxWindow
{
public:
	AboutTextArea(wxWindow* pParent, const wxPoint& rPos, const wxSize& rSize)
		: wxWindow(pParent, CAboutDlg::IDC_TEXT, rPos, rSize, wxBORDER_NONE)
	{
		// The paint style lets wxAutoBufferedPaintDC paint the whole area itself, with no erase
		// step in between that would flicker.
		SetBackgroundStyle(wxBG_STYLE_PAINT);
		Bind(wxEVT_PAINT, &AboutTextArea::on_paint, this);
	}

private:
	void on_paint(wxPaintEvent&)
	{
		wxAutoBufferedPaintDC rDc(this);
		rDc.SetBackground(*wxBLACK_BRUSH);
		rDc.Clear();
		rDc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
		rDc.SetFont(wxFont(wxFontInfo(wxSize(0, 12)).FaceName("Arial")));
		rDc.SetTextForeground(wxColour(0xC4, 0xC4, 0xC4));
		// The multi-line text is centred as a block inside the client rectangle.
		rDc.DrawLabel(wxString::FromUTF8(AboutText()), wxRect(GetClientSize()), wxALIGN_CENTER);
	}
};

}

std::string AboutText()
{
	char szVersion[32];
	// The version's two numbers are formatted into the first line, ahead of the notice text.
	std::snprintf(szVersion, sizeof(szVersion), "Version %d.%d", kVersionMajor, kVersionMinor);
	return std::string(szVersion) + "   Copyright (C) Qurno Works. All rights reserved.\n"
		+ "www.qurnoworks.example\n"
		+ "Popup menus after a popup-menu kit by its authors\n"
		+ "Docking bars after a docking-bar kit by its authors";
}

CAboutDlg::CAboutDlg(wxWindow* pParent)
	: wxDialog(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE)
{
	SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	SetBackgroundColour(*wxBLACK);
	SetClientSize(ConvertDialogToPixels(wxSize(268, 205)));
	// The picture at its real size, centred in its area.
	const wxRect rArea(ConvertDialogToPixels(wxPoint(0, 0)), ConvertDialogToPixels(wxSize(267, 160)));
	// The picture keeps its pixel size and is centred in an area given in dialog units. If the
	// area is smaller, the offsets go negative and the picture is cropped at both sides.
	const wxPoint rPicture(rArea.x + (rArea.width - PICTURE_WIDTH) / 2, rArea.y + (rArea.height - PICTURE_HEIGHT) / 2);
	m_pPicture = new wxGenericStaticBitmap(this, IDC_PICTURE, title_picture(), rPicture,
		wxSize(PICTURE_WIDTH, PICTURE_HEIGHT));
	new AboutTextArea(this, ConvertDialogToPixels(wxPoint(5, 165)), ConvertDialogToPixels(wxSize(255, 35)));
	m_pPicture->Bind(wxEVT_LEFT_UP, &CAboutDlg::on_picture, this);
	Bind(wxEVT_CHAR_HOOK, &CAboutDlg::on_char_hook, this);
	CentreOnParent();
}

void CAboutDlg::on_picture(wxMouseEvent&)
{
	EndDialogWith(this, wxID_OK);
}

void CAboutDlg::on_char_hook(wxKeyEvent& rEvent)
{
	const int iButton = DialogKeyButton(this, rEvent);
	// Keys the helper does not map go on to normal handling.
	if (iButton == wxID_NONE)
		rEvent.Skip();
	else
		EndDialogWith(this, iButton);
}
