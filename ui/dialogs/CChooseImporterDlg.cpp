/*
 * Builds the importer choice dialog from a question icon, a fixed explanation, the caller's
 * message line and a headerless single-selection list. OnInitDialog copies m_sMessage and the rows
 * added before ShowModal into the controls, storing each row's index as its list item data. On OK,
 * DoDataExchange maps the selected item back through that index to the caller's value for the row.
 */
#include "ui/dialogs/CChooseImporterDlg.h"

#include <wx/artprov.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CChooseImporterDlg::CChooseImporterDlg(wxWindow* pParent) : CFormDialog(pParent, "Choose Importer", 186, 150)
{
	AddIcon(wxART_QUESTION, 10, 13);
	AddStatic(wxID_ANY,
		"Multiple Importers can import files by this extension. Please specify the importer you wish to use.", 40, 10,
		139, 26);
	m_pMessage = AddStatic(IDC_MESSAGE, "", 7, 40, 175, 8);
	m_pList = new wxListCtrl(this, IDC_LIST, ConvertDialogToPixels(wxPoint(7, 52)), ConvertDialogToPixels(wxSize(172, 72)),
		wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxBORDER_SUNKEN);
	AddButton(wxID_OK, "Choose", 74, 129, 50, 14, true);
	AddButton(wxID_CANCEL, "Cancel", 129, 129, 50, 14, false);
}

bool CChooseImporterDlg::OnInitDialog()
{
	m_pMessage->SetLabel(wxString::FromUTF8(m_sMessage));
	// The one column spans the list's client width less 5 pixels.
	m_pList->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, m_pList->GetClientSize().GetWidth() - 5);
	for (int32_t i = 0; i < m_rRows.GetItemCount(); i++) {
		const long lItem = m_pList->InsertItem(i, wxString::FromUTF8(m_rRows.GetItemText(i)));
		m_pList->SetItemData(lItem, i);
	}
	return true;
}

void CChooseImporterDlg::DoDataExchange(DataExchange& rDx)
{
	if (!rDx.IsReading())
		return;
	const long lItem = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
	// The item data is the row index set in OnInitDialog, so the rows give back the caller's value
	// for it; with nothing selected the result is -1.
	m_i32Chosen = lItem < 0 ? -1 : m_rRows.GetItemData((int32_t)m_pList->GetItemData(lItem));
}
