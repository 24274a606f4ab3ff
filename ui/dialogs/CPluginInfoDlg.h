#pragma once
#include <string>

#include <wx/dialog.h>

#include "ui/dialogs/HelpPages.h"

class wxButton;
class wxChoice;
class wxTextCtrl;

// "DLL Info": every registered class by name, and the descriptor's texts of
// the chosen one, with its help ("Help...") and its web address ("Go").
class CPluginInfoDlg : public wxDialog
{
public:
	enum
	{
		IDC_CLASS = 1101,
		IDC_HELP = 1102,
		IDC_GO = 1002,
		IDC_NAME = 1105,
		IDC_DESC = 1106,
		IDC_AUTHOR = 1107,
		IDC_RIGHTS = 1108,
		IDC_TYPE = 1109,
		IDC_ID = 1110,
		IDC_URL = 1111,
		IDC_DLL = 1119
	};

	explicit CPluginInfoDlg(wxWindow* pParent, const HelpPlacesS& rPlaces = AppHelpPlaces());

	wxChoice* GetClassList() const { return m_pList; }
	wxTextCtrl* GetEdit(int iId) const;
	const std::string& GetHelpAddress() const { return m_sHelp; }
	// The list's selection changed.
	void OnSelChangeClass();

private:
	void OnInitDialog(wxInitDialogEvent& rEvent);
	void OnHelp(wxCommandEvent& rEvent);
	void OnGo(wxCommandEvent& rEvent);

	HelpPlacesS m_rPlaces;
	wxChoice* m_pList;
	wxButton* m_pGo;
	std::string m_sHelp;
};
