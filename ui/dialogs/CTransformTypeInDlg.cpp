/*
 * Builds the modeless Transform tool window, a notebook with Move, Rotate and Scale pages. Each
 * page is a CTransformPage whose number fields pass through DataExchange. Apply, by button or
 * Enter, first reads every field; only when none is refused does it hand the amounts to the page's
 * Apply, which acts on the active document. The notebook owns the pages, and closing the window
 * hides it, so the pages' values and the chosen tab persist.
 */
#include "ui/dialogs/CTransformTypeInDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CVilkoretDoc.h"
#include "ui/controls/CSpinnerCtrl.h"
#include "ui/dialogs/DataExchange.h"
#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/ToolWindowArt.h"
#include "ui/dialogs/TransformCommands.h"

namespace {

// A float member through the dialogs' real exchange: kept when refused.
void ddx_float(DataExchange& rDx, wxTextCtrl* pEdit, float& rValue)
{
	// Routed through a double so the shared real parser and %.6g format apply; a refused text
	// leaves the float as it was.
	double dValue = rValue;
	DDX_Real(rDx, pEdit, dValue);
	if (!rDx.Failed())
		rValue = (float)dValue;
}

}

// ---------------------------------------------------------------------------
// The pages

CTransformPage::CTransformPage(wxWindow* pParent) : wxPanel(pParent, wxID_ANY)
{
	SetMinSize(ConvertDialogToPixels(wxSize(166, 46)));
	new wxButton(this, IDC_APPLY, "Apply", ConvertDialogToPixels(wxPoint(110, 25)), ConvertDialogToPixels(wxSize(50, 14)));
	Bind(wxEVT_BUTTON, &CTransformPage::OnApplyButton, this, IDC_APPLY);
	// The char hook sees keys before the focused edit does, so Enter and Esc are handled for the
	// whole page.
	Bind(wxEVT_CHAR_HOOK, &CTransformPage::OnCharHook, this);
}

wxTextCtrl* CTransformPage::AddEdit(int iId, int x, int iSpinnerId)
{
	wxTextCtrl* pEdit = new wxTextCtrl(this, iId, wxEmptyString, ConvertDialogToPixels(wxPoint(x, 5)),
		ConvertDialogToPixels(wxSize(40, 12)), wxHSCROLL);
	CSpinnerCtrl* pSpinner = new CSpinnerCtrl;
	// If the spinner cannot be created it is deleted and the edit works alone.
	if (pSpinner->Create(SPINNER_REAL, wxRect(0, 0, 12, pEdit->GetSize().y), this, iSpinnerId)) {
		pSpinner->SetStep(1.0);
		pSpinner->SetBuddy(pEdit, 2);
	} else {
		delete pSpinner;
	}
	return pEdit;
}

void CTransformPage::AddStatic(const char* szText, int x, int y, int iWidth, int iHeight)
{
	new wxStaticText(this, wxID_ANY, wxString::FromUTF8(szText), ConvertDialogToPixels(wxPoint(x, y)),
		ConvertDialogToPixels(wxSize(iWidth, iHeight)), wxST_NO_AUTORESIZE);
}

wxTextCtrl* CTransformPage::GetEdit(int iId) const
{
	// Null when the id is not a child of this page or names another kind of window.
	return dynamic_cast<wxTextCtrl*>(FindWindow(iId));
}

CSpinnerCtrl* CTransformPage::GetSpinner(int iId) const
{
	return dynamic_cast<CSpinnerCtrl*>(FindWindow(iId));
}

bool CTransformPage::UpdateData(bool bRead)
{
	DataExchange rDx(this, bRead);
	// Every field is exchanged; the result is false if any was refused.
	DoDataExchange(rDx);
	return !rDx.Failed();
}

bool CTransformPage::OnApply()
{
	// A refused field would apply an amount the user did not type.
	if (!UpdateData(true))
		return false;
	return Apply();
}

void CTransformPage::OnApplyButton(wxCommandEvent&)
{
	OnApply();
}

void CTransformPage::OnCharHook(wxKeyEvent& rEvent)
{
	switch (rEvent.GetKeyCode()) {
	case WXK_RETURN:
	case WXK_NUMPAD_ENTER:
		OnApply();
		break;
	case WXK_ESCAPE:
		// Swallowed, so Esc is not passed on to any other handler.
		break;
	default:
		// Other keys continue to the focused control.
		rEvent.Skip();
		break;
	}
}

CTransformMoveDlg::CTransformMoveDlg(wxWindow* pParent) : CTransformPage(pParent)
{
	AddStatic("X:", 10, 7, 8, 8);
	m_pX = AddEdit(IDC_X, 20, IDC_SPINNER_1);
	AddStatic("Y:", 90, 7, 8, 8);
	m_pY = AddEdit(IDC_Y, 101, IDC_SPINNER_2);
	// Writes the starting amounts into the new fields.
	UpdateData(false);
}

void CTransformMoveDlg::DoDataExchange(DataExchange& rDx)
{
	ddx_float(rDx, m_pX, m_fX);
	ddx_float(rDx, m_pY, m_fY);
}

bool CTransformMoveDlg::Apply()
{
	CVilkoretDoc* pDoc = GetActiveDoc();
	return pDoc && ApplyMove(*pDoc, m_fX, m_fY);
}

CTransformRotateDlg::CTransformRotateDlg(wxWindow* pParent) : CTransformPage(pParent)
{
	m_pAngle = AddEdit(IDC_ANGLE, 20, IDC_SPINNER_1);
	AddStatic("\xC2\xB0", 75, 4, 8, 9);
	UpdateData(false);
}

void CTransformRotateDlg::DoDataExchange(DataExchange& rDx)
{
	ddx_float(rDx, m_pAngle, m_fAngle);
}

bool CTransformRotateDlg::Apply()
{
	CVilkoretDoc* pDoc = GetActiveDoc();
	return pDoc && ApplyRotate(*pDoc, m_fAngle);
}

CTransformScaleDlg::CTransformScaleDlg(wxWindow* pParent) : CTransformPage(pParent)
{
	AddStatic("X:", 10, 7, 8, 8);
	m_pX = AddEdit(IDC_X, 20, IDC_SPINNER_1);
	AddStatic("%", 72, 7, 8, 8);
	AddStatic("Y:", 90, 7, 8, 8);
	m_pY = AddEdit(IDC_Y, 101, IDC_SPINNER_2);
	AddStatic("%", 154, 7, 8, 8);
	// GTK's check box takes the size its text needs.
	m_pUniform = new wxCheckBox(this, IDC_UNIFORM, "Uniform", ConvertDialogToPixels(wxPoint(20, 20)));
	m_pUniform->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUniform(); });
	UpdateData(false);
}

void CTransformScaleDlg::DoDataExchange(DataExchange& rDx)
{
	ddx_float(rDx, m_pX, m_fX);
	ddx_float(rDx, m_pY, m_fY);
}

void CTransformScaleDlg::OnUniform()
{
	CSpinnerCtrl* pSpinner = GetSpinner(IDC_SPINNER_2);
	// Checked: Y is zeroed and disabled, since Apply then scales both axes by X.
	if (m_pUniform->GetValue()) {
		m_pY->SetValue("0");
		m_pY->Enable(false);
		if (pSpinner)
			pSpinner->Enable(false);
		return;
	}
	m_pY->Enable(true);
	if (pSpinner)
		pSpinner->Enable(true);
	// Unchecked: Y starts from X's current value, which is read from the field first.
	UpdateData(true);
	m_fY = m_fX;
	UpdateData(false);
}

bool CTransformScaleDlg::Apply()
{
	CVilkoretDoc* pDoc = GetActiveDoc();
	// The fields are percentages: 150 becomes 1.5.
	const float fX = m_fX * 0.01f;
	const float fY = m_pUniform->GetValue() ? fX : m_fY * 0.01f;
	return pDoc && ApplyScale(*pDoc, fX, fY);
}

// ---------------------------------------------------------------------------
// The window

CTransformTypeInDlg::CTransformTypeInDlg()
{
}

bool CTransformTypeInDlg::Create(wxWindow* pParent)
{
	return Create(pParent, TransformTabStrip());
}

bool CTransformTypeInDlg::Create(wxWindow* pParent, const wxImage& rTabImages)
{
	if (!wxDialog::Create(pParent, wxID_ANY, "Transform", wxDefaultPosition, wxDefaultSize,
			wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW))
		return false;
	SetFont(wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	Bind(wxEVT_CLOSE_WINDOW, &CTransformTypeInDlg::OnClose, this);
	// The strip must hold three 12-pixel images side by side, so it must be at least 36 pixels
	// wide.
	if (!rTabImages.IsOk() || rTabImages.GetWidth() < 36)
		return false;
	wxImage rStrip = rTabImages;
	rStrip.SetMaskColour(0xFF, 0x00, 0xFF);
	wxImageList* pImages = new wxImageList(12, 12, true, 3);
	for (int i = 0; i < 3; i++)
		pImages->Add(wxBitmap(StripImage(rStrip, i, 12)));

	m_pTabs = new wxNotebook(this, IDC_TAB);
	// AssignImageList gives the notebook ownership of the list.
	m_pTabs->AssignImageList(pImages);
	m_apPages[PAGE_MOVE] = new CTransformMoveDlg(m_pTabs);
	m_apPages[PAGE_ROTATE] = new CTransformRotateDlg(m_pTabs);
	m_apPages[PAGE_SCALE] = new CTransformScaleDlg(m_pTabs);
	// Tab images: Move uses 2, Rotate 0 and Scale 1, by their place in the strip.
	m_pTabs->AddPage(m_apPages[PAGE_MOVE], "Move", true, 2);
	m_pTabs->AddPage(m_apPages[PAGE_ROTATE], "Rotate", false, 0);
	m_pTabs->AddPage(m_apPages[PAGE_SCALE], "Scale", false, 1);
	m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CTransformTypeInDlg::OnSelChangeTab, this);
	wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
	pSizer->Add(m_pTabs, 1, wxEXPAND);
	SetSizerAndFit(pSizer);
	// GTK's tabs, with their icons, are wider than the pages' dialog units.
	SetClientSize(FitChildren(this));
	return true;
}

CTransformPage* CTransformTypeInDlg::GetPage(int iPage) const
{
	// Out of range gives null.
	return iPage >= 0 && iPage < 3 ? m_apPages[iPage] : nullptr;
}

void CTransformTypeInDlg::SelectPage(int iPage)
{
	if (m_pTabs)
		m_pTabs->SetSelection(iPage >= 0 && iPage < 3 ? (size_t)iPage : 0);
}

void CTransformTypeInDlg::OnSelChangeTab(wxCommandEvent& rEvent)
{
	// Skipped so the notebook's own handling of the change still runs.
	rEvent.Skip();
	// The shown page takes the keys, so Enter applies it at once.
	if (CTransformPage* pPage = GetPage(m_pTabs->GetSelection()))
		pPage->SetFocus();
}

void CTransformTypeInDlg::OnClose(wxCloseEvent& rEvent)
{
	// A forced close destroys the window; any other close is vetoed and only hides it.
	if (!rEvent.CanVeto()) {
		Destroy();
		return;
	}
	rEvent.Veto();
	Hide();
}
