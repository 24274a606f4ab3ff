/*
 * Builds "Merge Options": a check box for a new scene, a Selected/New radio pair with the new
 * folder's name, and a check box for existing files. All of them are exchanged with m_rValues. The
 * name edit is enabled only for a placement that MergeFolderNameEnabled accepts. This is set once
 * after the fields are written and again on each click of either radio button.
 */
#include "ui/dialogs/CMergeOptionsDlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

CMergeOptionsDlg::CMergeOptionsDlg(wxWindow* pParent) : CFormDialog(pParent, "Merge Options", 192, 109)
{
	new wxStaticBox(this, wxID_ANY, "Files", ConvertDialogToPixels(wxPoint(7, 7)), ConvertDialogToPixels(wxSize(178, 75)));
	m_pAsNewScene = new wxCheckBox(this, IDC_AS_NEW_SCENE, "Merge as New Scene", ConvertDialogToPixels(wxPoint(14, 19)));
	AddStatic(wxID_ANY, "Place Files in Fodler:", 14, 33, 100, 8);
	m_pSelected = new wxRadioButton(this, IDC_SELECTED, "Selected", ConvertDialogToPixels(wxPoint(20, 44)),
		wxDefaultSize, wxRB_GROUP);
	m_pNew = new wxRadioButton(this, IDC_NEW, "New:", ConvertDialogToPixels(wxPoint(70, 44)));
	m_pFolderName = AddEdit(IDC_FOLDER_NAME, 105, 43, 72);
	m_pUseExisting = new wxCheckBox(this, IDC_USE_EXISTING, "Use Existing Files", ConvertDialogToPixels(wxPoint(14, 64)));
	AddButton(wxID_OK, "OK", 80, 88, 50, 14, true);
	AddButton(wxID_CANCEL, "Cancel", 135, 88, 50, 14, false);
	Bind(wxEVT_RADIOBUTTON, &CMergeOptionsDlg::on_placement, this, IDC_SELECTED);
	Bind(wxEVT_RADIOBUTTON, &CMergeOptionsDlg::on_placement, this, IDC_NEW);
}

void CMergeOptionsDlg::DoDataExchange(DataExchange& rDx)
{
	DDX_Check(rDx, m_pAsNewScene, m_rValues.m_i32MergeAsNewScene);
	DDX_Radio(rDx, { m_pSelected, m_pNew }, m_rValues.m_i32Placement);
	DDX_Text(rDx, m_pFolderName, m_rValues.m_sNewFolderName);
	DDX_Check(rDx, m_pUseExisting, m_rValues.m_i32UseExistingFiles);
}

bool CMergeOptionsDlg::OnInitDialog()
{
	enable_name();
	return true;
}

void CMergeOptionsDlg::on_placement(wxCommandEvent&)
{
	// The fields are read first so m_i32Placement holds the button just clicked; this also reads
	// every other field into m_rValues.
	UpdateData(true);
	enable_name();
}

void CMergeOptionsDlg::enable_name()
{
	m_pFolderName->Enable(MergeFolderNameEnabled(m_rValues.m_i32Placement));
}
