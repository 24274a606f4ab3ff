#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/treectrl.h>

#include "ui/dialogs/DataExchange.h"

class wxChoice;
class wxStaticText;
class wxTextCtrl;

// A page of the properties sheet: a child window made on its first display,
// from then on exchanging its fields with its controls. Escape is ignored;
// Enter goes on to the sheet (which presses OK) unless a multi-line edit of
// the page takes it as a new line.
class CPrefSubDlg : public wxPanel
{
public:
	explicit CPrefSubDlg(int iTemplateId);

	int GetTemplateId() const { return m_iTemplateId; }
	// Makes the window and its controls and shows the fields; false when
	// that failed.
	bool CreatePage(wxWindow* pParent, const wxRect& rArea);
	// Reads (true) or writes (false) the fields; false when a check failed.
	bool UpdateData(bool bRead);
	// The sheet's end, given to every page that has a window.
	virtual void OnOK() { m_iEndCode = wxID_OK; }
	virtual void OnCancel() { m_iEndCode = wxID_CANCEL; }
	int GetEndCode() const { return m_iEndCode; }
	// The client size its controls need, once it was made.
	const wxSize& GetNeededSize() const { return m_rNeeded; }

	wxTextCtrl* GetEdit(int iId) const;
	wxChoice* GetChoice(int iId) const;

protected:
	virtual void BuildControls() = 0;
	virtual void DoDataExchange(DataExchange&) {}
	// After the fields were shown; false fails the creation.
	virtual bool OnInitDialog() { return true; }

	wxPoint Dlu(int x, int y) const { return ConvertDialogToPixels(wxPoint(x, y)); }
	wxSize DluSize(int w, int h) const { return ConvertDialogToPixels(wxSize(w, h)); }
	void AddGroup(const char* szText, int x, int y, int w, int h);
	wxStaticText* AddStatic(int iId, const char* szText, int x, int y, int w, int h);
	wxTextCtrl* AddEdit(int iId, int x, int y, int w, int h = 12, long lStyle = 0);
	wxChoice* AddChoice(int iId, int x, int y, int w, const std::vector<std::string>& rItems);

private:
	void on_char_hook(wxKeyEvent& rEvent);

	int m_iTemplateId;
	int m_iEndCode = 0;
	wxSize m_rNeeded;
};

// The properties sheet: a tree of page captions on the left and the chosen
// page beside it. Pages are appended before the sheet runs and belong to
// its caller (declared after the sheet, so they go first); a page gets its
// window only when it is first displayed, so OK checks only the pages that
// were shown and the others keep the values they were loaded with.
class CPrefDlg : public wxDialog
{
public:
	enum { IDC_TREE = 1120, IDC_TITLE = 1121, IDC_PAGE_AREA = 1122 };

	CPrefDlg(wxWindow* pParent, const char* szTitle);
	~CPrefDlg() override;

	// False, and nothing added, once the sheet has been initialised.
	bool AppendPage(CPrefSubDlg* pPage, const char* szCaption, CPrefSubDlg* pParent = nullptr);
	// Hides the current page and shows page i (made on first display).
	bool DisplayPage(int i);
	// OK's checks: false, and the failing page shown, when one fails.
	bool CommitPages();

	int GetCurrentPage() const { return m_iCurrent; }
	int GetPageCount() const { return (int)m_rPages.size(); }
	CPrefSubDlg* GetPage(int i) const;
	wxTreeCtrl* GetTree() const { return m_pTree; }
	// The page change the tree's selection posts.
	void OnPageChange(int i);

private:
	struct PageS
	{
		CPrefSubDlg* m_pPage;
		int m_iTemplateId;
		CPrefSubDlg* m_pParent;
		std::string m_sCaption;
	};

	// With bPostChange the page becomes current once the change is handled,
	// as after a selection in the tree.
	bool display(int i, bool bPostChange);
	// Places the controls round a page area of the size, each at least as
	// large as its text needs.
	void place_controls(const wxSize& rPageArea);
	void on_init_dialog(wxInitDialogEvent& rEvent);
	void on_selection_changed(wxTreeEvent& rEvent);
	void on_ok(wxCommandEvent& rEvent);
	void on_cancel(wxCommandEvent& rEvent);
	void on_close(wxCloseEvent& rEvent);
	void on_char_hook(wxKeyEvent& rEvent);

	wxStaticText* m_pCategory = nullptr;
	wxTreeCtrl* m_pTree = nullptr;
	wxStaticText* m_pPageArea = nullptr;
	wxStaticText* m_pTitle = nullptr;
	wxFont m_rTitleFont;
	std::vector<PageS> m_rPages;
	std::unordered_map<const CPrefSubDlg*, wxTreeItemId> m_rItems;
	int m_iCurrent = -1;
	wxRect m_rPageRect;
	wxWindow* m_pLine = nullptr;
	wxWindow* m_pOk = nullptr;
	wxWindow* m_pCancel = nullptr;
	bool m_bInitialised = false;
	bool m_bSelecting = false;
};
