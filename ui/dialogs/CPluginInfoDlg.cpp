/*
 * Lists every class of the places' registry in a choice, sorted by name without case, with each
 * item carrying its registry index as client data. Choosing a class fills eight read-only edits
 * from GetPluginInfo. It enables Go only for a web address and resolves the help address that
 * Help... opens in a modal help browser. The form is laid out in dialog units, then grown to fit
 * its children once the list is filled.
 */
#include "ui/dialogs/CPluginInfoDlg.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "sdk/ClassDescC.h"
#include "sdk/PluginClassRegistryC.h"
#include "ui/dialogs/CHelpBrowserDlg.h"
#include "ui/dialogs/DialogFit.h"
#include "ui/dialogs/PluginInfo.h"

namespace {

struct FieldS
{
	const char* m_szLabel;
	int m_iEdit;
	int y;
	int m_iHeight;
};

// Each field gives its label, edit id, top in dialog units and height; a field taller than 12
// units gets a multi-line edit.
const FieldS kaFields[] = {
	{ "Name:", CPluginInfoDlg::IDC_NAME, 22, 12 },
	{ "Description:", CPluginInfoDlg::IDC_DESC, 37, 30 },
	{ "Author:", CPluginInfoDlg::IDC_AUTHOR, 70, 12 },
	{ "Copyright:", CPluginInfoDlg::IDC_RIGHTS, 85, 25 },
	{ "URL:", CPluginInfoDlg::IDC_URL, 113, 12 },
	{ "Class Type:", CPluginInfoDlg::IDC_TYPE, 128, 12 },
	{ "Class ID:", CPluginInfoDlg::IDC_ID, 143, 12 },
	{ "DLL:", CPluginInfoDlg::IDC_DLL, 158, 12 },
};

}

CPluginInfoDlg::CPluginInfoDlg(wxWindow* pParent, const HelpPlacesS& rPlaces)
	: wxDialog(pParent, wxID_ANY, "DLL Info"), m_rPlaces(rPlaces)
{
	SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	SetClientSize(ConvertDialogToPixels(wxSize(297, 193)));
	new wxStaticBox(this, wxID_ANY, " Plugin Class:                    ", ConvertDialogToPixels(wxPoint(7, 5)),
		ConvertDialogToPixels(wxSize(283, 168)));
	m_pList = new wxChoice(this, IDC_CLASS, ConvertDialogToPixels(wxPoint(70, 5)), ConvertDialogToPixels(wxSize(115, 12)));
	const wxFont rBold(wxSize(0, 14), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
	for (const FieldS& f : kaFields) {
		wxStaticText* pLabel = new wxStaticText(this, wxID_ANY, f.m_szLabel, ConvertDialogToPixels(wxPoint(15, f.y + 2)),
			ConvertDialogToPixels(wxSize(52, 10)), wxST_NO_AUTORESIZE);
		pLabel->SetFont(rBold);
		const long lStyle = wxTE_READONLY | (f.m_iHeight > 12 ? wxTE_MULTILINE : 0);
		new wxTextCtrl(this, f.m_iEdit, wxEmptyString, ConvertDialogToPixels(wxPoint(70, f.y)),
			ConvertDialogToPixels(wxSize(170, f.m_iHeight)), lStyle);
	}
	new wxButton(this, IDC_HELP, "Help...", ConvertDialogToPixels(wxPoint(245, 22)), ConvertDialogToPixels(wxSize(40, 14)));
	m_pGo = new wxButton(this, IDC_GO, "Go", ConvertDialogToPixels(wxPoint(245, 112)), ConvertDialogToPixels(wxSize(40, 14)));
	wxButton* pOk = new wxButton(this, wxID_OK, "OK", ConvertDialogToPixels(wxPoint(240, 176)), ConvertDialogToPixels(wxSize(50, 14)));
	pOk->SetDefault();
	Bind(wxEVT_INIT_DIALOG, &CPluginInfoDlg::OnInitDialog, this);
	Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeClass(); }, IDC_CLASS);
	Bind(wxEVT_BUTTON, &CPluginInfoDlg::OnHelp, this, IDC_HELP);
	Bind(wxEVT_BUTTON, &CPluginInfoDlg::OnGo, this, IDC_GO);
}

wxTextCtrl* CPluginInfoDlg::GetEdit(int iId) const
{
	return dynamic_cast<wxTextCtrl*>(FindWindow(iId));
}

void CPluginInfoDlg::OnInitDialog(wxInitDialogEvent&)
{
	struct RowS
	{
		std::string m_sName;
		int m_iIndex;
	};
	std::vector<RowS> rRows;
	PluginClassRegistryC* pRegistry = m_rPlaces.m_pRegistry;
	// A null registry leaves the list empty. A null descriptor or name becomes an empty row that
	// still keeps its index.
	for (int i = 0; pRegistry && i < pRegistry->get_classdesc_count(); i++) {
		PluginClass::ClassDescC* pDesc = pRegistry->get_classdesc(i);
		const char* szName = pDesc ? pDesc->get_name() : nullptr;
		// The index is kept beside the name because the sort reorders rows; equal names stay in
		// registry order since the sort is stable.
		rRows.push_back(RowS{ szName ? szName : "", i });
	}
	// The list is sorted by name as a sorted list box sorts, without case.
	std::stable_sort(rRows.begin(), rRows.end(),
		[](const RowS& a, const RowS& b) { return strcasecmp(a.m_sName.c_str(), b.m_sName.c_str()) < 0; });
	m_pList->Clear();
	for (const RowS& r : rRows)
		m_pList->Append(wxString::FromUTF8(r.m_sName), reinterpret_cast<void*>((intptr_t)r.m_iIndex));
	if (!rRows.empty())
		m_pList->SetSelection(0);
	// Called directly because SetSelection raises no choice event, and an empty list must still
	// disable Go.
	OnSelChangeClass();
	// GTK's controls, the class list with its names among them, may need
	// more room than their dialog units.
	SetClientSize(FitChildren(this));
}

void CPluginInfoDlg::OnSelChangeClass()
{
	// Cleared first, so a failed lookup leaves Help... with an empty address, which the browser
	// turns into its home page.
	m_sHelp.clear();
	const int iRow = m_pList->GetSelection();
	PluginInfoS rInfo;
	// No selection gives -1. A failed GetPluginInfo returns early too, leaving the edits as they
	// were and Go disabled.
	const int iIndex = iRow == wxNOT_FOUND ? -1 : (int)reinterpret_cast<intptr_t>(m_pList->GetClientData(iRow));
	if (iIndex < 0 || !GetPluginInfo(m_rPlaces.m_pRegistry, iIndex, rInfo)) {
		m_pGo->Enable(false);
		return;
	}
	const std::pair<int, const std::string*> aTexts[] = { { IDC_NAME, &rInfo.m_sName }, { IDC_DESC, &rInfo.m_sDesc },
		{ IDC_AUTHOR, &rInfo.m_sAuthor }, { IDC_RIGHTS, &rInfo.m_sRights }, { IDC_URL, &rInfo.m_sUrl },
		{ IDC_TYPE, &rInfo.m_sType }, { IDC_ID, &rInfo.m_sId }, { IDC_DLL, &rInfo.m_sDll } };
	for (const auto& r : aTexts)
		GetEdit(r.first)->ChangeValue(wxString::FromUTF8(*r.second));
	m_pGo->Enable(IsWebAddress(rInfo.m_sUrl));
	m_sHelp = ResolveHelpUrl(iIndex, m_rPlaces);
}

void CPluginInfoDlg::OnHelp(wxCommandEvent&)
{
	// A parentless modal browser on the same help places, starting at the resolved help address.
	CHelpBrowserDlg rBrowser(nullptr, m_rPlaces);
	rBrowser.SetStartAddress(m_sHelp);
	rBrowser.ShowModal();
}

void CPluginInfoDlg::OnGo(wxCommandEvent&)
{
	// Only a web address goes out, to the desktop's browser; no command
	// line is ever made from it.
	const std::string sUrl(GetEdit(IDC_URL)->GetValue().utf8_str());
	// The URL edit is read-only, yet its text is checked again before anything is launched.
	if (IsWebAddress(sUrl))
		wxLaunchDefaultBrowser(wxString::FromUTF8(sUrl));
}
