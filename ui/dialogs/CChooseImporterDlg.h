#pragma once
#include <cstdint>
#include <string>

#include "ui/dialogs/CFormDialog.h"
#include "ui/dialogs/FolderDialogLogic.h"

class wxListCtrl;

// "Choose Importer": one of several importers that claim a file's
// extension. The caller adds the rows and the message before ShowModal;
// after OK the chosen row's data is there, -1 when no row was selected.
class CChooseImporterDlg : public CFormDialog
{
public:
	enum { IDC_MESSAGE = 1168, IDC_LIST = 1025 };

	explicit CChooseImporterDlg(wxWindow* pParent);

	void AddItem(const std::string& sText, int32_t i32Data) { m_rRows.AddItem(sText, i32Data); }
	int32_t GetItemCount() const { return m_rRows.GetItemCount(); }
	int32_t GetItemData(int32_t i) const { return m_rRows.GetItemData(i); }
	int32_t GetChosenData() const { return m_i32Chosen; }
	wxListCtrl* GetList() const { return m_pList; }

	std::string m_sMessage;

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	ImporterRows m_rRows;
	int32_t m_i32Chosen = -1;
	wxStaticText* m_pMessage = nullptr;
	wxListCtrl* m_pList = nullptr;
};
