/*
 * Lays out the export dialog by hand in dialog units: two group boxes of labelled edits, time
 * labels under the start and end edits, integer spinners attached to those two edits, and OK and
 * Cancel. m_rValues is the working copy of the values. Every change to the start or end edit is
 * converted through ExportAviForm, which translates between ticks and the edit and time texts.
 * OnOK has the form check the width, height and rate texts, then either ends the dialog or reports
 * the failing field and puts the focus back on it.
 */
#include "ui/dialogs/CExportAviDlg.h"
#include "ui/dialogs/DialogFit.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/CSpinnerCtrl.h"

namespace {

// The edit's text as a UTF-8 std::string, the form the ExportAviForm calls take.
std::string text_of(wxTextCtrl* pEdit)
{
	return std::string(pEdit->GetValue().utf8_str());
}

} // namespace

CExportAviDlg::CExportAviDlg(wxWindow* pParent, const ExportAviS& rValues)
	: wxDialog(pParent, wxID_ANY, "Export AVI", wxDefaultPosition, wxDefaultSize,
		  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW),
	  m_rValues(rValues), m_rForm(rValues)
{
	// Dialog units depend on the font, so the font is set before any size is converted.
	SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	SetClientSize(ConvertDialogToPixels(wxSize(192, 113)));

	new wxStaticBox(this, wxID_ANY, "Resolution", ConvertDialogToPixels(wxPoint(7, 7)),
		ConvertDialogToPixels(wxSize(80, 50)));
	m_pWidth = add_edit("Width:", IDC_WIDTH, 14, 20, 40);
	m_pHeight = add_edit("Height:", IDC_HEIGHT, 14, 37, 40);

	new wxStaticBox(this, wxID_ANY, "Timing", ConvertDialogToPixels(wxPoint(93, 7)),
		ConvertDialogToPixels(wxSize(92, 80)));
	m_pStart = add_edit("Start:", IDC_START, 99, 18, 34);
	// on_time_changed rewrites this label as soon as the start edit gets its value below.
	m_pStartTime = new wxStaticText(this, IDC_START_TIME, "00:00:00:123", ConvertDialogToPixels(wxPoint(127, 31)));
	m_pEnd = add_edit("End:", IDC_END, 99, 43, 34);
	m_pEndTime = new wxStaticText(this, IDC_END_TIME, "00:00:00:123", ConvertDialogToPixels(wxPoint(127, 56)));
	m_pFps = add_edit("FPS:", IDC_FPS, 99, 68, 34);
	// Lines up the edits of each group after add_edit may have pushed some to the right of their
	// labels.
	align_lefts({ m_pWidth, m_pHeight });
	align_lefts({ m_pStart, m_pEnd, m_pFps });

	const wxSize rButton = ConvertDialogToPixels(wxSize(50, 14));
	(new wxButton(this, wxID_OK, "OK", ConvertDialogToPixels(wxPoint(80, 93)), rButton))->SetDefault();
	new wxButton(this, wxID_CANCEL, "Cancel", ConvertDialogToPixels(wxPoint(135, 93)), rButton);

	m_pStartSpinner = new CSpinnerCtrl;
	m_pEndSpinner = new CSpinnerCtrl;
	// Both spinners are 12 pixels wide and as tall as the start edit.
	const wxRect rSpinner(0, 0, 12, m_pStart->GetSize().y);
	m_pStartSpinner->Create(SPINNER_INTEGER, rSpinner, this, IDC_START_SPINNER);
	m_pEndSpinner->Create(SPINNER_INTEGER, rSpinner, this, IDC_END_SPINNER);
	m_pStartSpinner->SetStep(1.0);
	m_pEndSpinner->SetStep(1.0);
	m_pStartSpinner->SetBuddy(m_pStart, 2);
	m_pEndSpinner->SetBuddy(m_pEnd, 2);

	Bind(wxEVT_TEXT, &CExportAviDlg::on_time_changed, this, IDC_START);
	Bind(wxEVT_TEXT, &CExportAviDlg::on_time_changed, this, IDC_END);
	Bind(wxEVT_BUTTON, &CExportAviDlg::OnOK, this, wxID_OK);
	// The first field takes the keyboard with its text selected, so typing
	// replaces the value; the spinners made after it must not take it.
	Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& rEvent) {
		rEvent.Skip();
		m_pWidth->SetFocus();
		m_pWidth->SelectAll();
	});

	// ChangeValue sends no text event, so these three fields set nothing else.
	m_pWidth->ChangeValue(std::to_string(m_rValues.m_i32Width));
	m_pHeight->ChangeValue(std::to_string(m_rValues.m_i32Height));
	m_pFps->ChangeValue(std::to_string(m_rValues.m_i32FramesPerSecond));
	// The change events fill the time texts.
	const int32_t i32Start = m_rValues.m_i32Start;
	const int32_t i32End = m_rValues.m_i32End;
	m_pStart->SetValue(m_rForm.EditText(i32Start));
	m_pEnd->SetValue(m_rForm.EditText(i32End));
	m_pStartSpinner->UpdateBuddy(false);
	m_pEndSpinner->UpdateBuddy(false);
	// GTK's buttons may need more room than their dialog units.
	SetClientSize(FitChildren(this));
	CentreOnParent();
}

wxTextCtrl* CExportAviDlg::add_edit(const char* szLabel, int iId, int x, int y, int iWidth)
{
	// The label sits 2 dialog units lower than its edit, and the edit's room starts 26 dialog
	// units to the right of x and is iWidth wide and 12 high.
	wxStaticText* pLabel = new wxStaticText(this, wxID_ANY, szLabel, ConvertDialogToPixels(wxPoint(x, y + 2)));
	// GTK's label may be wider than its room: the edit then starts after it
	// and keeps its right edge, so it stays inside its group.
	const wxRect rRoom(ConvertDialogToPixels(wxPoint(x + 26, y)), ConvertDialogToPixels(wxSize(iWidth, 12)));
	// For example, with the room at 52 pixels and the label ending at 60, the edit starts at 63
	// and is 11 pixels narrower.
	const int iLeft = std::max(rRoom.x, pLabel->GetRect().GetRight() + 3);
	return new wxTextCtrl(this, iId, wxEmptyString, wxPoint(iLeft, rRoom.y),
		wxSize(rRoom.GetRight() + 1 - iLeft, rRoom.height));
}

// The edits of one group start in one column, each keeping its right edge.
void CExportAviDlg::align_lefts(std::initializer_list<wxTextCtrl*> rEdits)
{
	// Takes the rightmost left edge of the edits; with lefts at 40 and 46, both edits then start
	// at 46 and the first loses 6 pixels of width.
	int iLeft = 0;
	for (wxTextCtrl* pEdit : rEdits)
		iLeft = std::max(iLeft, pEdit->GetPosition().x);
	for (wxTextCtrl* pEdit : rEdits) {
		const wxRect r = pEdit->GetRect();
		pEdit->SetSize(iLeft, r.y, r.GetRight() + 1 - iLeft, r.height);
	}
}

wxTextCtrl* CExportAviDlg::GetEdit(int iId) const
{
	return dynamic_cast<wxTextCtrl*>(FindWindow(iId));
}

wxStaticText* CExportAviDlg::GetTimeStatic(int iId) const
{
	return dynamic_cast<wxStaticText*>(FindWindow(iId));
}

void CExportAviDlg::on_time_changed(wxCommandEvent& rEvent)
{
	const bool bStart = rEvent.GetId() == IDC_START;
	// Each keystroke converts the edit's text to ticks, stores them as the start or end value and
	// shows the matching time text.
	const int32_t i32Ticks = m_rForm.TicksOfEdit(text_of(bStart ? m_pStart : m_pEnd));
	(bStart ? m_rValues.m_i32Start : m_rValues.m_i32End) = i32Ticks;
	(bStart ? m_pStartTime : m_pEndTime)->SetLabel(m_rForm.TimeText(i32Ticks));
}

void CExportAviDlg::OnOK(wxCommandEvent&)
{
	std::string sPrompt;
	int iField = ExportAviForm::FIELD_NONE;
	// On success Exchange has read the width, height and rate into m_rValues; on failure it gives
	// the message to show and the field at fault.
	if (m_rForm.Exchange(text_of(m_pWidth), text_of(m_pHeight), text_of(m_pFps), m_rValues, sPrompt, iField)) {
		EndModal(wxID_OK);
		return;
	}
	CDocumentHost::GetApplicationHost()->MessageBox(sPrompt.c_str(), "Vilkoret", wxOK | wxICON_EXCLAMATION);
	// FIELD_NONE or any other field falls through to the end edit.
	wxTextCtrl* pField = iField == ExportAviForm::FIELD_WIDTH    ? m_pWidth
		: iField == ExportAviForm::FIELD_HEIGHT                    ? m_pHeight
		: iField == ExportAviForm::FIELD_FPS                       ? m_pFps
																   : m_pEnd;
	pField->SetFocus();
	pField->SelectAll();
}
