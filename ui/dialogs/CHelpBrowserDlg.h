#pragma once
#include <string>

#include <wx/dialog.h>

#include "ui/dialogs/HelpPages.h"

class CFlatButton;
class wxHtmlWindow;

// "Qurno Vilkoret Help Browser": a resizable HTML window with open, back,
// forward, stop and refresh buttons. It shows local files and the
// program's and plug-ins' embedded pages ("res:" addresses), never
// anything from the network.
class CHelpBrowserDlg : public wxDialog
{
public:
	enum
	{
		IDC_BROWSER = 1089,
		IDC_OPEN = 1093,
		IDC_BACK = 61208,
		IDC_FORWARD = 61219,
		IDC_STOP = 1099,
		IDC_REFRESH = 1100
	};

	// Modal use: constructed with its parent, the start address set, then
	// ShowModal.
	explicit CHelpBrowserDlg(wxWindow* pParent, const HelpPlacesS& rPlaces = AppHelpPlaces());
	// Modeless use: constructed empty, then Create.
	CHelpBrowserDlg();
	bool Create(wxWindow* pParent, const HelpPlacesS& rPlaces = AppHelpPlaces());

	// Before it is shown; empty opens the home page.
	void SetStartAddress(const std::string& sAddress) { m_sStart = sAddress; }
	void Navigate(const std::string& sAddress);
	wxHtmlWindow* GetBrowser() const { return m_pBrowser; }
	CFlatButton* GetButton(int iId) const;
	// The back and forward buttons follow the history.
	void UpdateHistoryButtons();

private:
	void build();
	void OnInitDialog(wxInitDialogEvent& rEvent);
	void OnButton(wxCommandEvent& rEvent);
	void OnSize(wxSizeEvent& rEvent);
	void OnClose(wxCloseEvent& rEvent);

	HelpPlacesS m_rPlaces;
	std::string m_sStart;
	wxHtmlWindow* m_pBrowser = nullptr;
	bool m_bInitialised = false;
};
