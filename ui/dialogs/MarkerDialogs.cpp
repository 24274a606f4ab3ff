/*
 * Two form dialogs that edit a time counted in edit steps and show it as a time text through
 * DialogTime, which is built from the three timing fields the caller sets before showing the
 * dialog. Each dialog places its controls in the constructor, adds a spinner and fills its label
 * in OnInitDialog, and moves values between edits and members through DoDataExchange. The music
 * start dialog builds its list in OnInitDialog from the markers given to AddMarker, so they must
 * be added before it is shown; a selected or activated row copies its step time into the start.
 * EditMusicStartTime divides the scene's ruler start and the marker times by DialogTime's
 * TicksPerStep, runs the dialog, and multiplies back only on OK.
 */
#include "ui/dialogs/MarkerDialogs.h"

#include <algorithm>
#include <climits>

#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CVilkoretDoc.h"
#include "sdk/SceneC.h"
#include "ui/controls/CSpinnerCtrl.h"
#include "ui/dialogs/DialogTime.h"

CMarkerTypeInDlg::CMarkerTypeInDlg(wxWindow* pParent) : CFormDialog(pParent, "Marker Type In", 170, 57)
{
	AddStatic(wxID_ANY, "Name:", 5, 6, 25, 8, wxALIGN_RIGHT);
	AddStatic(wxID_ANY, "Time:", 5, 21, 25, 8, wxALIGN_RIGHT);
	m_pName = AddEdit(IDC_NAME, 35, 5, 130, wxHSCROLL);
	m_pTime = AddEdit(IDC_TIME, 35, 20, 45, wxHSCROLL);
	AddStatic(IDC_TIME_TEXT, "0:00:00:00", 95, 21, 70, 8);
	AddButton(wxID_OK, "Apply", 75, 40, 40, 14, true);
	AddButton(wxID_CANCEL, "Cancel", 120, 40, 40, 14, false);
	// Only the time edit is watched; the name reaches m_sName only through data exchange.
	Bind(wxEVT_TEXT, &CMarkerTypeInDlg::OnChangeTime, this, IDC_TIME);
}

std::string CMarkerTypeInDlg::FormatTime(int64_t i64Ticks) const
{
	// Unlike show_time, this formats a tick count with Text, not a step count with StepText.
	return DialogTime(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat, m_i32EditAccuracy).Text(i64Ticks);
}

void CMarkerTypeInDlg::show_time()
{
	// The label reads m_i32Time as steps, so m_i32Time must already hold the current value.
	GetStatic(IDC_TIME_TEXT)->SetLabel(
		DialogTime(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat, m_i32EditAccuracy).StepText(m_i32Time));
}

void CMarkerTypeInDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Text(rDx, m_pName, m_sName);
	DDX_Int(rDx, m_pTime, m_i32Time);
}

bool CMarkerTypeInDlg::OnInitDialog()
{
	// The spinner steps the time edit by 1; if it cannot be made, initialisation ends with false
	// before the label is filled.
	if (!AddSpinner(IDC_SPINNER_1, SPINNER_INTEGER, m_pTime, 1))
		return false;
	show_time();
	return true;
}

void CMarkerTypeInDlg::OnChangeTime(wxCommandEvent&)
{
	// The edit is parsed directly, so when the text does not parse m_i32Time keeps its last valid
	// value and the label is left as it was.
	int32_t i32Time = 0;
	if (!ParseDialogInt(std::string(m_pTime->GetValue().utf8_str()), i32Time)) {
		// Prompted once the edit's own event is over.
		CallAfter([this] { UpdateData(true); });
		return;
	}
	m_i32Time = i32Time;
	show_time();
}

CMusicStartTimeDlg::CMusicStartTimeDlg(wxWindow* pParent) : CFormDialog(pParent, "Music Start Time", 195, 131)
{
	AddStatic(wxID_ANY, "Music Start Time:", 0, 12, 69, 8, wxALIGN_RIGHT);
	m_pStart = AddEdit(IDC_START, 75, 10, 40, wxHSCROLL);
	AddStatic(IDC_START_TEXT, "00:00:00:123", 140, 12, 50, 8);
	AddLine(5, 30, 190);
	AddStatic(wxID_ANY, "From Demo Marker:", 5, 35, 70, 8);
	// Report mode with single selection, so OnClickMarker finds at most one selected row.
	m_pList = new wxListCtrl(this, IDC_MARKERS, ConvertDialogToPixels(wxPoint(5, 45)),
		ConvertDialogToPixels(wxSize(185, 60)), wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxBORDER_SIMPLE);
	AddLine(5, 110, 190);
	AddButton(wxID_OK, "OK", 110, 115, 39, 14, false);
	AddButton(wxID_CANCEL, "Cancel", 156, 115, 35, 14, false);
	Bind(wxEVT_TEXT, &CMusicStartTimeDlg::OnChangeStart, this, IDC_START);
	// Both selecting and activating a row run OnClickMarker.
	m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, &CMusicStartTimeDlg::on_list_event, this);
	m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CMusicStartTimeDlg::on_list_event, this);
}

void CMusicStartTimeDlg::AddMarker(const char* szName, int32_t i32Time)
{
	// A null name is stored as an empty string.
	MarkerTimeList.push_back(MarkerTimeS{ szName ? szName : "", i32Time });
}

std::string CMusicStartTimeDlg::FormatTime(int64_t i64Ticks) const
{
	return DialogTime(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat, m_i32EditAccuracy).Text(i64Ticks);
}

void CMusicStartTimeDlg::show_time()
{
	GetStatic(IDC_START_TEXT)->SetLabel(
		DialogTime(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat, m_i32EditAccuracy).StepText(m_i32Start));
}

void CMusicStartTimeDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_IntText(rDx, m_pStart, m_i32Start);
}

bool CMusicStartTimeDlg::OnInitDialog()
{
	if (!AddSpinner(IDC_SPINNER_1, SPINNER_INTEGER, m_pStart, 1))
		return false;
	m_pList->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 150);
	m_pList->InsertColumn(1, "Time", wxLIST_FORMAT_RIGHT, 75);
	const DialogTime rTime(m_i32BeatsPerMinute, m_i32QuarterNotesPerBeat, m_i32EditAccuracy);
	for (size_t i = 0; i < MarkerTimeList.size(); i++) {
		// Rows follow the order of MarkerTimeList; the step time is also kept as item data, so
		// OnClickMarker reads it without parsing the time column.
		const long lRow = m_pList->InsertItem((long)i, wxString::FromUTF8(MarkerTimeList[i].m_sName.c_str()));
		m_pList->SetItem(lRow, 1, rTime.StepText(MarkerTimeList[i].m_i32Time));
		m_pList->SetItemData(lRow, MarkerTimeList[i].m_i32Time);
	}
	show_time();
	return true;
}

void CMusicStartTimeDlg::OnChangeStart(wxCommandEvent&)
{
	UpdateData(true);
	show_time();
}

void CMusicStartTimeDlg::OnClickMarker()
{
	// Starting from -1 returns the first selected row, or -1 when none is selected.
	const long lRow = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
	if (lRow < 0)
		return;
	m_i32Start = (int32_t)m_pList->GetItemData(lRow);
	UpdateData(false);
	show_time();
}

void CMusicStartTimeDlg::on_list_event(wxListEvent&)
{
	OnClickMarker();
}

int EditMusicStartTime(CVilkoretDoc* pDoc, wxWindow* pParent)
{
	// Without a document or either scene, no dialog is shown and 0 is returned.
	SceneC* pScene = pDoc ? pDoc->GetCurrentScene() : nullptr;
	SceneC* pMain = pDoc ? pDoc->GetMainScene() : nullptr;
	if (!pScene || !pMain)
		return 0;
	CMusicStartTimeDlg* pDialog = new CMusicStartTimeDlg(pParent);
	pDialog->m_i32BeatsPerMinute = pScene->get_bpm();
	pDialog->m_i32QuarterNotesPerBeat = pScene->get_quarter_notes_per_beat();
	pDialog->m_i32EditAccuracy = pScene->get_edit_accuracy();
	const int32_t k =
		DialogTime(pScene->get_bpm(), pScene->get_quarter_notes_per_beat(), pScene->get_edit_accuracy()).TicksPerStep();
	// Integer division cuts toward zero: with k = 100, a start of 250 ticks shows as step 2 and is
	// written back on OK as 200.
	pDialog->m_i32Start = pScene->get_time_ruler_start() / k;
	for (int32_t i = 0; i < pMain->get_marker_count(); i++)
		pDialog->AddMarker(pMain->get_marker_name(i), pMain->get_marker_time(i) / k);
	const int iCode = pDialog->ShowModal();
	if (iCode == wxID_OK)
		pScene->set_time_ruler_start((int32_t)std::clamp<int64_t>((int64_t)k * pDialog->m_i32Start, INT32_MIN, INT32_MAX));
	// The dialog was made with new, so it is destroyed here after its code is saved.
	pDialog->Destroy();
	return iCode;
}
