/*
 * Base of the fixed-layout dialogs: the constructor sets an 8-point Arial font and the size in
 * dialog units, and the Add helpers place controls at dialog-unit positions. On wxEVT_INIT_DIALOG
 * it copies members into the controls through DoDataExchange, runs the subclass's OnInitDialog,
 * then fits and centres the dialog and selects the focused edit's text. OK validates and reads the
 * fields back before ending, while Cancel ends at once. A char hook maps Esc and Enter to those
 * buttons.
 */
#include "ui/dialogs/CFormDialog.h"

#include <gtk/gtk.h>
#include <wx/artprov.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CVilkoretDoc.h"
#include "ui/KeyboardHome.h"
#include "ui/controls/CFlatButton.h"
#include "ui/controls/CSpinnerCtrl.h"
#include "ui/dialogs/DialogFit.h"

CFormDialog::CFormDialog(wxWindow* pParent, const char* szTitle, int iWidth, int iHeight)
	: wxDialog(pParent, wxID_ANY, wxString::FromUTF8(szTitle), wxDefaultPosition, wxDefaultSize,
		  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW)
{
	SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	SetClientSize(ConvertDialogToPixels(wxSize(iWidth, iHeight)));
	Bind(wxEVT_INIT_DIALOG, &CFormDialog::on_init_dialog, this);
	Bind(wxEVT_BUTTON, &CFormDialog::on_button, this, wxID_OK);
	Bind(wxEVT_BUTTON, &CFormDialog::on_button, this, wxID_CANCEL);
	Bind(wxEVT_CHAR_HOOK, &CFormDialog::on_char_hook, this);
}

void CFormDialog::on_char_hook(wxKeyEvent& rEvent)
{
	// wx finds no default or cancel button among the flat ones: Esc is sent to
	// Cancel and Enter to the default button here, as a standard dialog does.
	const int iButton = DialogKeyButton(this, rEvent);
	if (iButton == wxID_NONE) {
		rEvent.Skip();
		return;
	}
	// The click goes through the dialog's own handlers, such as on_button. Its event object is the
	// button when one has that id, else the dialog.
	wxCommandEvent rPress(wxEVT_BUTTON, iButton);
	rPress.SetEventObject(FindWindow(iButton) ? FindWindow(iButton) : this);
	ProcessWindowEvent(rPress);
}

// Esc always means Cancel. Enter or keypad Enter without modifiers means the default item, or OK
// when there is none. Enter in a multi-line edit and any other key give wxID_NONE.
int DialogKeyButton(wxDialog* pDialog, const wxKeyEvent& rEvent)
{
	const int iKey = rEvent.GetKeyCode();
	if (iKey == WXK_ESCAPE)
		return wxID_CANCEL;
	if ((iKey != WXK_RETURN && iKey != WXK_NUMPAD_ENTER) || rEvent.HasAnyModifiers() || IsEditNewLine(rEvent))
		return wxID_NONE;
	const wxWindow* pDefault = pDialog->GetDefaultItem();
	return pDefault ? pDefault->GetId() : wxID_OK;
}

bool IsEditNewLine(const wxKeyEvent& rEvent)
{
	if (rEvent.GetKeyCode() != WXK_RETURN && rEvent.GetKeyCode() != WXK_NUMPAD_ENTER)
		return false;
	// Looks at the window holding the focus, not at the window the event came from.
	const wxTextCtrl* pEdit = dynamic_cast<const wxTextCtrl*>(wxWindow::FindFocus());
	return pEdit && pEdit->IsMultiLine();
}

void CFormDialog::on_button(wxCommandEvent& rEvent)
{
	// OK reads the fields once more and stays open when a check fails.
	if (rEvent.GetId() == wxID_OK && !(Validate() && TransferDataFromWindow()))
		return;
	EndDialogWith(this, rEvent.GetId());
}

void EndDialogWith(wxDialog* pDialog, int iCode)
{
	// The return code is set first, so a modeless dialog that is only hidden still reports it
	// through GetReturnCode.
	pDialog->SetReturnCode(iCode);
	if (pDialog->IsModal())
		pDialog->EndModal(iCode);
	else
		pDialog->Hide();
}

bool CFormDialog::TransferDataToWindow()
{
	return UpdateData(false);
}

bool CFormDialog::TransferDataFromWindow()
{
	return UpdateData(true);
}

bool CFormDialog::UpdateData(bool bRead)
{
	DataExchange rDx(this, bRead);
	DoDataExchange(rDx);
	// DataExchange records any failing exchange, so true means every DDX step succeeded.
	return !rDx.Failed();
}

void CFormDialog::on_init_dialog(wxInitDialogEvent&)
{
	// Members go into the controls before OnInitDialog, so the subclass finds them already filled.
	TransferDataToWindow();
	m_bInitialised = OnInitDialog();
	// After the lists were filled, whose items set their widths.
	SetClientSize(FitChildren(this));
	CentreOnParent();
	SelectFocusedEditText(this);
}

namespace {

// A depth-first search of the child windows, skipping top-level ones, for the text control whose
// GTK widget holds the focus widget.
wxTextCtrl* edit_holding(wxWindow* pParent, GtkWidget* pFocus)
{
	for (wxWindow* pChild : pParent->GetChildren()) {
		if (pChild->IsTopLevel())
			continue;
		wxTextCtrl* pEdit = dynamic_cast<wxTextCtrl*>(pChild);
		if (pEdit && IsWidgetInWindow(pFocus, pEdit))
			return pEdit;
		if (wxTextCtrl* pInner = edit_holding(pChild, pFocus))
			return pInner;
	}
	return nullptr;
}

}

void SelectFocusedEditText(wxWindow* pDialog)
{
	// GTK's own focus of the window: wx learns of it only once the window
	// is active.
	GtkWidget* pFocus = TopLevelFocusWidget(pDialog);
	wxTextCtrl* pEdit = pFocus ? edit_holding(pDialog, pFocus) : nullptr;
	// A multi-line edit keeps its cursor rather than having all its text selected.
	if (pEdit && !pEdit->IsMultiLine())
		pEdit->SelectAll();
}

wxTextCtrl* CFormDialog::AddEdit(int iId, int x, int y, int iWidth, long lStyle)
{
	return new wxTextCtrl(this, iId, wxEmptyString, ConvertDialogToPixels(wxPoint(x, y)),
		ConvertDialogToPixels(wxSize(iWidth, 12)), lStyle);
}

wxStaticText* CFormDialog::AddStatic(int iId, const char* szText, int x, int y, int iWidth, int iHeight, long lAlign)
{
	return new wxStaticText(this, iId, wxString::FromUTF8(szText), ConvertDialogToPixels(wxPoint(x, y)),
		ConvertDialogToPixels(wxSize(iWidth, iHeight)), lAlign | wxST_NO_AUTORESIZE);
}

void CFormDialog::AddLine(int x, int y, int iWidth)
{
	new wxStaticLine(this, wxID_ANY, ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(iWidth, 1)));
}

void CFormDialog::AddIcon(const char* szArtId, int x, int y)
{
	new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(szArtId, wxART_MESSAGE_BOX, wxSize(32, 32)),
		ConvertDialogToPixels(wxPoint(x, y)), wxSize(32, 32));
}

void CFormDialog::KeepBelow(wxWindow* pLower, const wxWindow* pUpper)
{
	// The lower window moves down to 2 dialog units below the upper one's bottom, and only if it
	// sits higher than that; it is never moved up.
	const int iTop = pUpper->GetRect().GetBottom() + ConvertDialogToPixels(wxSize(0, 2)).y;
	if (pLower->GetPosition().y < iTop)
		pLower->Move(pLower->GetPosition().x, iTop);
}

CFlatButton* CFormDialog::AddButton(int iId, const char* szText, int x, int y, int iWidth, int iHeight, bool bDefault)
{
	CFlatButton* pButton = new CFlatButton;
	pButton->Create(this, iId, szText, ConvertDialogToPixels(wxPoint(x, y)),
		ConvertDialogToPixels(wxSize(iWidth, iHeight)), bDefault ? FLAT_BUTTON_DEFAULT : 0);
	pButton->SetFlat(false);
	// The default button also becomes the dialog's default item, which DialogKeyButton reads when
	// Enter is pressed.
	if (bDefault)
		SetDefaultItem(pButton);
	return pButton;
}

CSpinnerCtrl* CFormDialog::AddSpinner(int iId, long lStyle, wxTextCtrl* pBuddy, double dStep)
{
	CSpinnerCtrl* pSpinner = new CSpinnerCtrl;
	// When Create fails, the spinner is deleted and null is returned, so callers must check the
	// result.
	if (!pSpinner->Create(lStyle, wxRect(0, 0, 12, pBuddy->GetSize().y), this, iId)) {
		delete pSpinner;
		return nullptr;
	}
	pSpinner->SetStep(dStep);
	pSpinner->SetBuddy(pBuddy, 2);
	return pSpinner;
}

wxTextCtrl* CFormDialog::GetEdit(int iId) const
{
	return dynamic_cast<wxTextCtrl*>(FindWindow(iId));
}

wxStaticText* CFormDialog::GetStatic(int iId) const
{
	return dynamic_cast<wxStaticText*>(FindWindow(iId));
}

CFlatButton* CFormDialog::GetFlatButton(int iId) const
{
	return dynamic_cast<CFlatButton*>(FindWindow(iId));
}

CVilkoretDoc* CFormDialog::Doc()
{
	// The program's active document, which is not tied to this dialog.
	return GetActiveDoc();
}
