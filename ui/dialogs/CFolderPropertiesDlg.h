#pragma once
#include <cstdint>
#include <string>

#include "ui/dialogs/CFormDialog.h"

class CColorComboBox;

// "Folder": the name and colour of a folder of the file list. The caller
// sets the members before ShowModal and reads them after OK.
class CFolderPropertiesDlg : public CFormDialog
{
public:
	enum { IDC_NAME = 1148, IDC_COLOR = 1189 };

	explicit CFolderPropertiesDlg(wxWindow* pParent);

	CColorComboBox* GetColorList() const { return m_pColors; }

	std::string m_sName;
	// Into the eight folder colours; -1 for none.
	int32_t m_i32ColorIndex = -1;

protected:
	void DoDataExchange(DataExchange& rDx) override;

private:
	wxTextCtrl* m_pName = nullptr;
	CColorComboBox* m_pColors = nullptr;
};
