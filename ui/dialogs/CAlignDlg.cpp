/*
 * Builds the Align tool window. Its buttons are placed in dialog units, with icons cut from a
 * 16-pixel icon strip. Each command button runs its id through RunAlignCommand on the active
 * document, and a toggle button supplies the align-to-page flag. Closing or Escape only hides the
 * window, unless the close cannot be vetoed.
 */
#include "ui/dialogs/CAlignDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "app/CVilkoretDoc.h"
#include "ui/dialogs/AlignCommands.h"
#include "ui/dialogs/ToolWindowArt.h"

namespace {

struct ButtonS
{
	int m_iId;
	const char* m_szCaption;
	int x, y;
	int m_iIcon;
};

const ButtonS kaButtons[] = {
	{ ALIGN_LEFT, "Align Left", 5, 10, 0 },
	{ ALIGN_CENTER_H, "Align Center", 25, 10, 1 },
	{ ALIGN_RIGHT, "Align Right", 45, 10, 2 },
	{ ALIGN_TOP, "Align Top", 65, 10, 3 },
	{ ALIGN_CENTER_V, "Align Center", 85, 10, 4 },
	{ ALIGN_BOTTOM, "Align Bottom", 105, 10, 5 },
	{ CAlignDlg::IDC_ALIGN_TO_PAGE, "Align to Page", 145, 10, 14 },
	{ DISTRIBUTE_WIDTHS, "Distribute Widths", 5, 45, 10 },
	{ DISTRIBUTE_LEFT, "Distribute Left", 25, 45, 11 },
	{ DISTRIBUTE_CENTER_H, "Distribute Center", 45, 45, 12 },
	{ DISTRIBUTE_RIGHT, "Distribute Right", 65, 45, 13 },
	{ DISTRIBUTE_HEIGHTS, "Distribute Heights", 85, 45, 6 },
	{ DISTRIBUTE_TOP, "Distribute Top", 105, 45, 7 },
	{ DISTRIBUTE_CENTER_V, "Distribute Center", 125, 45, 8 },
	{ DISTRIBUTE_BOTTOM, "Distribute Bottom", 145, 45, 9 },
};

}

CAlignDlg::CAlignDlg()
{
}

bool CAlignDlg::Create(wxWindow* pParent)
{
	// Uses the built-in icon strip. The second overload takes any strip, even an invalid one,
	// which leaves the buttons blank.
	return Create(pParent, AlignIconStrip());
}

bool CAlignDlg::Create(wxWindow* pParent, const wxImage& rIcons)
{
	if (!wxDialog::Create(pParent, wxID_ANY, "Align", wxDefaultPosition, wxDefaultSize,
			wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW))
		return false;
	SetFont(wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	SetClientSize(ConvertDialogToPixels(wxSize(172, 68)));
	new wxStaticText(this, wxID_ANY, "Align Effects:", ConvertDialogToPixels(wxPoint(5, 0)),
		ConvertDialogToPixels(wxSize(42, 8)), wxST_NO_AUTORESIZE);
	new wxStaticText(this, wxID_ANY, "Distribute Effects:", ConvertDialogToPixels(wxPoint(5, 35)),
		ConvertDialogToPixels(wxSize(56, 8)), wxST_NO_AUTORESIZE);
	new wxStaticLine(this, wxID_ANY, ConvertDialogToPixels(wxPoint(0, 33)), ConvertDialogToPixels(wxSize(170, 1)));

	wxImage rStrip = rIcons;
	if (rStrip.IsOk())
		rStrip.SetMaskColour(0xFF, 0x00, 0xFF);
	for (const ButtonS& b : kaButtons) {
		const wxPoint rPos = ConvertDialogToPixels(wxPoint(b.x, b.y));
		const wxSize rSize = ConvertDialogToPixels(wxSize(20, 20));
		// m_iIcon is the icon's index in the strip, which does not follow the buttons' order.
		const wxImage rIcon = StripImage(rStrip, b.m_iIcon, 16);
		const wxBitmap rBitmap = rIcon.IsOk() ? wxBitmap(rIcon) : wxBitmap();
		wxWindow* pButton;
		if (b.m_iId == IDC_ALIGN_TO_PAGE) {
			// The toggle gets no button handler. Its state is only read when another command runs.
			m_pToPage = new wxBitmapToggleButton(this, b.m_iId, rBitmap, rPos, rSize);
			pButton = m_pToPage;
		} else {
			pButton = new wxBitmapButton(this, b.m_iId, rBitmap, rPos, rSize);
			// Each handler is bound to one id, so the event's id is the command to run.
			Bind(wxEVT_BUTTON, &CAlignDlg::OnCommand, this, b.m_iId);
		}
		// Without their icons the buttons stay blank and say nothing.
		if (rIcon.IsOk())
			pButton->SetToolTip(b.m_szCaption);
	}
	Bind(wxEVT_CLOSE_WINDOW, &CAlignDlg::OnClose, this);
	// Esc hides the window as its close box does.
	Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& rEvent) {
		if (rEvent.GetKeyCode() == WXK_ESCAPE)
			Hide();
		else
			rEvent.Skip();
	});
	return true;
}

bool CAlignDlg::IsAlignToPage() const
{
	// False while the toggle does not exist.
	return m_pToPage && m_pToPage->GetValue();
}

void CAlignDlg::RunCommand(int iId)
{
	// Without an active document the press does nothing.
	if (CVilkoretDoc* pDoc = GetActiveDoc())
		RunAlignCommand(*pDoc, iId, IsAlignToPage());
}

void CAlignDlg::OnCommand(wxCommandEvent& rEvent)
{
	RunCommand(rEvent.GetId());
}

void CAlignDlg::OnClose(wxCloseEvent& rEvent)
{
	// A close that cannot be vetoed destroys the window. Every other close keeps it, so its toggle
	// state survives until it is shown again.
	if (!rEvent.CanVeto()) {
		Destroy();
		return;
	}
	rEvent.Veto();
	Hide();
}
