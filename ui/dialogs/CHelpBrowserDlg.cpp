/*
 * Builds a resizable help browser: a row of five flat icon buttons above an HTML window. The
 * window reports back after every load, so the back and forward buttons follow its history. Both
 * the parented constructor and Create end in build(). The first page loads on the first init event
 * only, from the start address or else the home page of the help places. Closing a modeless
 * browser hides it instead of destroying it, so it keeps its page for the next show.
 */
#include "ui/dialogs/CHelpBrowserDlg.h"

#include <algorithm>

#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/settings.h>

#include "ui/controls/CFlatButton.h"
#include "ui/controls/MappedBitmap.h"
#include "ui/dialogs/CFileDialogEx.h"
#include "ui/dialogs/ToolWindowArt.h"

namespace {

const char kszTitle[] = "Qurno Vilkoret Help Browser";

// Tells its dialog after every page it opened, and shows a page that
// cannot be opened as a page of its own rather than in a message box.
class CHelpHtmlWindow : public wxHtmlWindow
{
public:
	CHelpHtmlWindow(CHelpBrowserDlg* pOwner, wxWindowID id, const wxPoint& rPos, const wxSize& rSize)
		: wxHtmlWindow(pOwner, id, rPos, rSize), m_pOwner(pOwner)
	{
	}

	// wxHtmlWindow's own error logging is silenced during the load. A failed address is shown in a
	// page of its own, HTML-escaped so that a "<" in a path cannot become markup. Either way the
	// history buttons are updated before the answer is returned.
	bool LoadPage(const wxString& sLocation) override
	{
		bool bLoaded;
		{
			wxLogNull rQuiet;
			bLoaded = wxHtmlWindow::LoadPage(sLocation);
		}
		if (!bLoaded) {
			wxString sShown = sLocation;
			// The "&" is replaced first; replacing it later would escape the "&" of the entities
			// put in for "<" and ">" a second time.
			sShown.Replace("&", "&amp;");
			sShown.Replace("<", "&lt;");
			sShown.Replace(">", "&gt;");
			SetPage("<html><body><h3>The page cannot be displayed</h3><p>" + sShown + "</p></body></html>");
		}
		m_pOwner->UpdateHistoryButtons();
		return bLoaded;
	}

private:
	CHelpBrowserDlg* m_pOwner;
};

struct ButtonS
{
	int m_iId;
	int x;
	int m_iArt;
};

// Each button's x is in dialog units, 16 apart for buttons 15 units wide. The art index picks the
// button's image.
const ButtonS kaButtons[] = {
	{ CHelpBrowserDlg::IDC_OPEN, 0, HELP_ART_OPEN },
	{ CHelpBrowserDlg::IDC_BACK, 16, HELP_ART_BACK },
	{ CHelpBrowserDlg::IDC_FORWARD, 32, HELP_ART_FORWARD },
	{ CHelpBrowserDlg::IDC_STOP, 48, HELP_ART_STOP },
	{ CHelpBrowserDlg::IDC_REFRESH, 64, HELP_ART_REFRESH },
};

const long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW;

}

CHelpBrowserDlg::CHelpBrowserDlg(wxWindow* pParent, const HelpPlacesS& rPlaces)
	: wxDialog(pParent, wxID_ANY, kszTitle, wxDefaultPosition, wxDefaultSize, kStyle), m_rPlaces(rPlaces)
{
	build();
}

CHelpBrowserDlg::CHelpBrowserDlg()
{
}

bool CHelpBrowserDlg::Create(wxWindow* pParent, const HelpPlacesS& rPlaces)
{
	m_rPlaces = rPlaces;
	if (!wxDialog::Create(pParent, wxID_ANY, kszTitle, wxDefaultPosition, wxDefaultSize, kStyle))
		return false;
	build();
	return true;
}

void CHelpBrowserDlg::build()
{
	InstallHelpPages();
	SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	SetClientSize(ConvertDialogToPixels(wxSize(236, 225)));
	const wxColour rFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
	const wxColour rShadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
	for (const ButtonS& b : kaButtons) {
		CFlatButton* pButton = new CFlatButton;
		pButton->Create(this, b.m_iId, wxEmptyString, ConvertDialogToPixels(wxPoint(b.x, 0)),
			ConvertDialogToPixels(wxSize(15, 12)));
		wxImage rArt = HelpButtonArt(b.m_iArt);
		MapButtonColours(rArt, rFace, rShadow);
		pButton->SetBitmaps(wxBitmap(rArt));
		Bind(wxEVT_BUTTON, &CHelpBrowserDlg::OnButton, this, b.m_iId);
	}
	m_pBrowser = new CHelpHtmlWindow(
		this, IDC_BROWSER, ConvertDialogToPixels(wxPoint(0, 15)), ConvertDialogToPixels(wxSize(235, 211)));
	// Nothing is in the history yet; UpdateHistoryButtons sets both buttons again after each load.
	GetButton(IDC_BACK)->Enable(false);
	GetButton(IDC_FORWARD)->Enable(false);
	Bind(wxEVT_INIT_DIALOG, &CHelpBrowserDlg::OnInitDialog, this);
	Bind(wxEVT_SIZE, &CHelpBrowserDlg::OnSize, this);
	Bind(wxEVT_CLOSE_WINDOW, &CHelpBrowserDlg::OnClose, this);
}

CFlatButton* CHelpBrowserDlg::GetButton(int iId) const
{
	return dynamic_cast<CFlatButton*>(FindWindow(iId));
}

void CHelpBrowserDlg::OnInitDialog(wxInitDialogEvent&)
{
	// Showing the window again keeps the page it shows.
	if (m_bInitialised)
		return;
	m_bInitialised = true;
	// An address given to SetStartAddress before the first init wins; an empty one falls back to
	// the home page of m_rPlaces.
	if (m_sStart.empty())
		m_sStart = HelpHomeUrl(m_rPlaces);
	Navigate(m_sStart);
}

void CHelpBrowserDlg::Navigate(const std::string& sAddress)
{
	m_pBrowser->LoadPage(wxString::FromUTF8(sAddress));
}

void CHelpBrowserDlg::UpdateHistoryButtons()
{
	// Each control is checked before use, so a missing button is skipped and a missing browser
	// disables both buttons.
	if (CFlatButton* pBack = GetButton(IDC_BACK))
		pBack->Enable(m_pBrowser && m_pBrowser->HistoryCanBack());
	if (CFlatButton* pForward = GetButton(IDC_FORWARD))
		pForward->Enable(m_pBrowser && m_pBrowser->HistoryCanForward());
}

void CHelpBrowserDlg::OnButton(wxCommandEvent& rEvent)
{
	switch (rEvent.GetId()) {
	case IDC_OPEN: {
		FileChooserS rChooser;
		rChooser.m_sTitle = "Open";
		rChooser.m_sFilter = "HTML Files (*.html)|*.htm;*.html;*.HTM;*.HTML|All Files (*.*)|*";
		rChooser.m_lStyle = wxFD_OPEN;
		// True means a file was picked; only the first of the returned paths is opened.
		if (ShowFileChooser(this, rChooser))
			Navigate(rChooser.m_rPaths.front());
		break;
	}
	case IDC_BACK:
		m_pBrowser->HistoryBack();
		break;
	case IDC_FORWARD:
		m_pBrowser->HistoryForward();
		break;
	case IDC_REFRESH:
		// With no page opened, Refresh does nothing. Otherwise the opened page reloads through the
		// override, so a failure shows the error page again.
		if (!m_pBrowser->GetOpenedPage().empty())
			m_pBrowser->LoadPage(m_pBrowser->GetOpenedPage());
		break;
	default:
		// Pages are read at once: there is nothing to stop.
		break;
	}
	// Runs after every button, including an Open whose chooser was cancelled.
	UpdateHistoryButtons();
}

void CHelpBrowserDlg::OnSize(wxSizeEvent& rEvent)
{
	// Skipped first so the default size handling still runs. The browser then fills the client
	// area below its own top, down to zero height, and only while the dialog is shown.
	rEvent.Skip();
	if (!m_pBrowser || !IsShown())
		return;
	const wxSize rClient = GetClientSize();
	const int iTop = m_pBrowser->GetPosition().y;
	m_pBrowser->SetSize(rClient.x, std::max(0, rClient.y - iTop));
}

void CHelpBrowserDlg::OnClose(wxCloseEvent& rEvent)
{
	// A modal browser, or a close that cannot be vetoed, takes the default path; a modeless
	// browser only hides.
	if (IsModal() || !rEvent.CanVeto()) {
		rEvent.Skip();
		return;
	}
	rEvent.Veto();
	Hide();
}
