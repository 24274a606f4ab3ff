#pragma once
#include <cstdint>

#include "app/CommonDirs.h"
#include "ui/dialogs/CFolderChooser.h"
#include "ui/dialogs/CFormDialog.h"

class wxListCtrl;
class wxListEvent;

// "Common Directories": edits the ordered folders importables search, read
// from the configuration when the dialog opens and written back on OK
// (Cancel writes nothing).
class CCommonDirsDlg : public CFormDialog
{
public:
	enum
	{
		IDC_LIST = 1163,
		IDC_ADD = 1164,
		IDC_CHANGE = 1167,
		IDC_DELETE = 1002,
		IDC_UP = 1165,
		IDC_DOWN = 1166
	};

	explicit CCommonDirsDlg(wxWindow* pParent);

	// Where Add and Change get their folders; the system's folder dialog
	// unless set.
	void SetChooserFactory(FolderChooserFactory fFactory) { m_fChooser = std::move(fFactory); }
	wxListCtrl* GetList() const { return m_pList; }
	const CommonDirs& GetDirs() const { return m_rDirs; }

protected:
	void DoDataExchange(DataExchange& rDx) override;
	bool OnInitDialog() override;

private:
	// The selected line, -1 for none.
	int32_t mark() const;
	void select(int32_t i);
	void show_line(int32_t i);
	void on_add(wxCommandEvent& rEvent);
	void on_change(wxCommandEvent& rEvent);
	void on_delete(wxCommandEvent& rEvent);
	void on_move(wxCommandEvent& rEvent);
	void on_activated(wxListEvent& rEvent);
	void on_end_edit(wxListEvent& rEvent);

	CommonDirs m_rDirs;
	FolderChooserFactory m_fChooser;
	wxListCtrl* m_pList = nullptr;
};
