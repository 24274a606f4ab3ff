#pragma once
#include "ui/dialogs/CFormDialog.h"
#include "ui/dialogs/FolderDialogLogic.h"

class wxCheckBox;
class wxRadioButton;

// "Merge Options": where a merged document's files go. The caller sets
// the values before ShowModal and reads them after OK.
class CMergeOptionsDlg : public CFormDialog
{
public:
	enum
	{
		IDC_AS_NEW_SCENE = 1191,
		IDC_USE_EXISTING = 1192,
		IDC_SELECTED = 1194,
		IDC_NEW = 1195,
		IDC_FOLDER_NAME = 1196
	};

	explicit CMergeOptionsDlg(wxWindow* pParent);

	MergeOptionsS m_rValues;

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	void on_placement(wxCommandEvent& rEvent);
	void enable_name();

	wxCheckBox* m_pAsNewScene = nullptr;
	wxRadioButton* m_pSelected = nullptr;
	wxRadioButton* m_pNew = nullptr;
	wxTextCtrl* m_pFolderName = nullptr;
	wxCheckBox* m_pUseExisting = nullptr;
};
