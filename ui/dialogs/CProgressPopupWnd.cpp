/*
 * Shows the progress of long work in a small floating frame with a message line, a gauge and a
 * cancel button, as the ProgressIndicator the work reports to. The window is made in the
 * constructor, or made again by GoModal once a cancel has dropped it. SetPos and StepIt move the
 * gauge and put the percentage in the caption. The work must call PeekAndPump now and then,
 * because only while it yields can the button, Escape or closing reach Cancel, which sets the flag
 * IsCancelled returns. GoModal disables the other windows until destroy; the window's place is
 * read from the configuration on creation and written back on destroy.
 */
#include "ui/dialogs/CProgressPopupWnd.h"

#include <algorithm>
#include <cstdio>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

const char* const kszX = "/Settings/X";
const char* const kszY = "/Settings/Y";

} // namespace

CProgressPopupWnd::CProgressPopupWnd(wxWindow* pParent, const char* szTitle, bool bSmooth)
{
	if (szTitle)
		m_sTitle = szTitle;
	create(pParent, bSmooth);
}

CProgressPopupWnd::~CProgressPopupWnd()
{
	destroy();
}

bool CProgressPopupWnd::create(wxWindow* pParent, bool bSmooth)
{
	// Without a window to float on, the frame is only kept on top.
	if (!pParent)
		pParent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
	m_pWindow = new wxFrame(pParent, wxID_ANY, wxString::FromUTF8(m_sTitle), wxPoint(0, 0), wxSize(WIDTH, HEIGHT),
		wxCAPTION | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | (pParent ? wxFRAME_FLOAT_ON_PARENT : 0));
	m_pWindow->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
	m_pWindow->SetCursor(wxCursor(wxCURSOR_ARROWWAIT));
	const wxFont rFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
	// The controls start at a token size; layout gives them their real places.
	m_pText = new wxStaticText(m_pWindow, IDC_TEXT, wxEmptyString, wxPoint(0, 0), wxSize(10, 10),
		wxALIGN_LEFT | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
	m_pBar = new wxGauge(m_pWindow, IDC_PROGRESS, 100, wxPoint(0, 0), wxSize(10, 10),
		wxGA_HORIZONTAL | (bSmooth ? wxGA_SMOOTH : 0));
	m_pButton = new wxButton(m_pWindow, IDC_CANCEL, wxString::FromUTF8(m_sCancelText), wxPoint(0, 0), wxSize(10, 10));
	m_pButton->SetFont(rFont);
	m_pText->SetFont(rFont);
	m_pButton->Bind(wxEVT_BUTTON, &CProgressPopupWnd::on_cancel, this);
	m_pWindow->Bind(wxEVT_CHAR_HOOK, &CProgressPopupWnd::on_char_hook, this);
	// Closing the window is cancelling.
	m_pWindow->Bind(wxEVT_CLOSE_WINDOW, &CProgressPopupWnd::on_close, this);
	m_pBar->SetRange(m_rRange.GetUpper() - m_rRange.GetLower());

	layout(TEXT_LINES, WIDTH);
	if (m_bRememberPosition)
		restore_position();
	else
		m_pWindow->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
	m_pWindow->Show();
	return true;
}

// The text area sits 10 pixels in from the corner, iWidth wide and as tall as iLines lines of its
// font. The button sits right-aligned 10 pixels below it, and the bar fills the rest of that row.
// With the defaults the client area is 410 wide (10 + 390 + 10) and as tall as the text plus the
// button plus 30.
void CProgressPopupWnd::layout(int iLines, int iWidth)
{
	wxClientDC dc(m_pText);
	dc.SetFont(m_pText->GetFont());
	std::string sLines = "M";
	for (int i = 1; i < iLines; i++)
		sLines += "\nM";
	const wxSize rLines = dc.GetMultiLineTextExtent(sLines);
	const wxRect rText(10, 10, iWidth, rLines.y);

	// At least 1, since the metric can come back as -1 when the system has none.
	const int iEdgeX = std::max(1, wxSystemSettings::GetMetric(wxSYS_EDGE_X, m_pWindow));
	const int iEdgeY = std::max(1, wxSystemSettings::GetMetric(wxSYS_EDGE_Y, m_pWindow));
	const wxSize rCancel = dc.GetTextExtent(wxString::FromUTF8(m_sCancelText + "  "));
	const wxSize rButtonSize(rCancel.x + 4 * iEdgeX, rCancel.y + 3 * iEdgeY);
	const wxRect rButton(rText.GetRight() + 1 - rButtonSize.x, rText.GetBottom() + 1 + 10, rButtonSize.x,
		rButtonSize.y);
	const wxRect rBar(rText.x, rButton.y + iEdgeY, rButton.x - 10 - rText.x, rButton.height - 2 * iEdgeY);

	m_pWindow->SetClientSize(rText.width + 20, rText.height + rButton.height + 30);
	m_pBar->SetSize(rBar);
	m_pButton->SetSize(rButton);
	m_pText->SetSize(rText);
}

void CProgressPopupWnd::restore_position()
{
	wxConfigBase* pConfig = wxConfigBase::Get();
	// Missing keys read as -1 and centre the window, as does a saved corner outside the display,
	// such as an x of 2000 on a screen 1920 wide.
	const long lX = pConfig ? pConfig->ReadLong(kszX, -1) : -1;
	const long lY = pConfig ? pConfig->ReadLong(kszY, -1) : -1;
	const wxSize rScreen = wxGetDisplaySize();
	if (lX < 0 || lX >= rScreen.x || lY < 0 || lY >= rScreen.y)
		m_pWindow->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
	else
		m_pWindow->Move((int)lX, (int)lY);
}

void CProgressPopupWnd::save_position()
{
	wxConfigBase* pConfig = wxConfigBase::Get();
	if (!m_pWindow || !pConfig)
		return;
	const wxPoint rAt = m_pWindow->GetPosition();
	pConfig->Write(kszX, (long)rAt.x);
	pConfig->Write(kszY, (long)rAt.y);
}

void CProgressPopupWnd::destroy()
{
	// The place is saved while the window still exists, and the disabler goes before the window so
	// the other windows take input again.
	if (m_bRememberPosition)
		save_position();
	if (m_bModal) {
		m_bModal = false;
		m_pDisabler.reset();
	}
	drop_window();
}

void CProgressPopupWnd::drop_window()
{
	if (!m_pWindow)
		return;
	// Deleting waits for the next idle time: nothing may reach this object
	// from there.
	m_pButton->Unbind(wxEVT_BUTTON, &CProgressPopupWnd::on_cancel, this);
	m_pWindow->Unbind(wxEVT_CHAR_HOOK, &CProgressPopupWnd::on_char_hook, this);
	m_pWindow->Unbind(wxEVT_CLOSE_WINDOW, &CProgressPopupWnd::on_close, this);
	m_pWindow->Hide();
	m_pWindow->Destroy();
	// Nulled so that every other method sees there is no window.
	m_pWindow = nullptr;
	m_pText = nullptr;
	m_pBar = nullptr;
	m_pButton = nullptr;
}

bool CProgressPopupWnd::GoModal(const char* szTitle, bool bSmooth)
{
	if (!m_pWindow) {
		if (szTitle)
			m_sTitle = szTitle;
		if (!create(nullptr, bSmooth))
			return false;
	}
	// Every other window waits, the main window among them.
	if (!m_pDisabler)
		m_pDisabler = std::make_unique<wxWindowDisabler>(m_pWindow);
	// The disabler leaves this window out, and it is enabled here so it takes input.
	m_pWindow->Enable();
	m_bModal = true;
	return true;
}

void CProgressPopupWnd::Show()
{
	// Shown without activation, so the focus stays where the user had it.
	if (m_pWindow && !m_pWindow->IsShown())
		m_pWindow->ShowWithoutActivating();
}

void CProgressPopupWnd::Hide()
{
	if (m_pWindow && m_pWindow->IsShown())
		m_pWindow->Hide();
}

void CProgressPopupWnd::SetRange(int32_t i32Lower, int32_t i32Upper, int32_t i32Step)
{
	m_rRange.SetRange(i32Lower, i32Upper, i32Step);
	// Equal bounds give a gauge range of 1 rather than 0, as with 5 to 5.
	if (m_pBar)
		m_pBar->SetRange(std::max(1, i32Upper - i32Lower));
}

void CProgressPopupWnd::SetText(const char* szText)
{
	// The message line holds 511 bytes, as its buffer did.
	std::string sText = szText ? szText : "";
	if (sText.size() > 511)
		sText.resize(511);
	if (m_pText)
		m_pText->SetLabel(wxString::FromUTF8(sText));
}

// Returns the position from before the call; without a window, the new position is not stored.
int32_t CProgressPopupWnd::SetPos(int32_t i32Pos)
{
	const int32_t i32Previous = m_rRange.GetPos();
	if (!m_pWindow)
		return i32Previous;
	Show();
	if (m_rRange.SetPos(i32Pos)) {
		char szCaption[600];
		// Gives, for example, "Progress [42%]"; a title beyond the buffer is cut.
		std::snprintf(szCaption, sizeof(szCaption), "%s [%d%%]", m_sTitle.c_str(), m_rRange.GetPercentage());
		m_pWindow->SetTitle(wxString::FromUTF8(szCaption));
	}
	// Offset from the lower bound and clamped to the gauge: with bounds 100 to 200, position 250
	// gives 150 and shows 100.
	const int32_t i32Bar = i32Pos - m_rRange.GetLower();
	m_pBar->SetValue(std::max(0, std::min(i32Bar, m_pBar->GetRange())));
	return i32Previous;
}

int32_t CProgressPopupWnd::StepIt()
{
	if (!m_pWindow)
		return m_rRange.GetPos();
	Show();
	return SetPos(m_rRange.GetPos() + m_rRange.GetStep());
}

void CProgressPopupWnd::Cancel()
{
	// The flag comes first so PeekAndPump stops yielding. A modal window is dropped at once; any
	// other window stays hidden until destroy.
	m_bCancelled = true;
	Hide();
	if (m_bModal)
		drop_window();
	if (wxWindow* pMain = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
		pMain->Raise();
}

void CProgressPopupWnd::PeekAndPump(bool bAllowEscape)
{
	// In modal mode the button keeps the focus, so the keys go to it.
	if (m_bModal && m_pButton && wxWindow::FindFocus() != m_pButton)
		m_pButton->SetFocus();
	// Escape counts only during this yield.
	m_bAllowEscape = bAllowEscape;
	if (!m_bCancelled && wxTheApp)
		wxTheApp->Yield(true);
	m_bAllowEscape = false;
}

void CProgressPopupWnd::on_char_hook(wxKeyEvent& rEvent)
{
	if (rEvent.GetKeyCode() == WXK_ESCAPE && m_bAllowEscape)
		Cancel();
	else
		rEvent.Skip();
}

void CProgressPopupWnd::on_cancel(wxCommandEvent&)
{
	Cancel();
}

void CProgressPopupWnd::on_close(wxCloseEvent&)
{
	// The close event is neither skipped nor vetoed, so the frame is not closed by it; the window
	// is removed by Cancel or by destroy.
	Cancel();
}
