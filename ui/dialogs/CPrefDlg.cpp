/*
 * A preferences sheet: a category tree on the left, a bold title and a page area on the right, OK
 * and Cancel below. Pages are registered with AppendPage before the first init event, which builds
 * the tree and shows page 0. Each page is created on its first display, with its fields written
 * and its needed size measured, and the sheet grows to hold the largest page shown so far. On OK
 * every created page is read; the first one that fails becomes current, and only when all pass do
 * they get OnOK. Cancel and closing give each created page OnCancel, while Esc is swallowed.
 */
#include "ui/dialogs/CPrefDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/dialogs/CFormDialog.h"
#include "ui/dialogs/DialogFit.h"

namespace {

bool is_enter(const wxKeyEvent& rEvent)
{
	return rEvent.GetKeyCode() == WXK_RETURN || rEvent.GetKeyCode() == WXK_NUMPAD_ENTER;
}

}

// ---------------------------------------------------------------------------
// Pages

CPrefSubDlg::CPrefSubDlg(int iTemplateId) : m_iTemplateId(iTemplateId)
{
}

// The page is created over the given area with the parent's font. Its controls are built, its
// fields written and OnInitDialog run, in that order, so OnInitDialog sees the controls filled.
bool CPrefSubDlg::CreatePage(wxWindow* pParent, const wxRect& rArea)
{
	if (!Create(pParent, m_iTemplateId, rArea.GetPosition(), rArea.GetSize(), wxTAB_TRAVERSAL | wxCLIP_CHILDREN))
		return false;
	SetFont(pParent->GetFont());
	Bind(wxEVT_CHAR_HOOK, &CPrefSubDlg::on_char_hook, this);
	BuildControls();
	UpdateData(false);
	const bool bInitialised = OnInitDialog();
	// After the lists were filled, whose items set their widths.
	m_rNeeded = FitChildren(this);
	// The window stays created whatever OnInitDialog answered; display goes by GetHandle, not by
	// this result.
	return bInitialised;
}

bool CPrefSubDlg::UpdateData(bool bRead)
{
	DataExchange rDx(this, bRead);
	DoDataExchange(rDx);
	// False when any exchange failed its check; CommitPages stops on such a page.
	return !rDx.Failed();
}

void CPrefSubDlg::on_char_hook(wxKeyEvent& rEvent)
{
	// Escape ends here without Skip, so it reaches neither the sheet nor a control.
	if (rEvent.GetKeyCode() == WXK_ESCAPE)
		return;
	// Enter goes on to the sheet, which leaves a multi-line edit's to the
	// edit: on GTK a handled char hook ends the key, DoAllowNextEvent or not.
	rEvent.Skip();
}

wxTextCtrl* CPrefSubDlg::GetEdit(int iId) const
{
	return dynamic_cast<wxTextCtrl*>(FindWindow(iId));
}

wxChoice* CPrefSubDlg::GetChoice(int iId) const
{
	return dynamic_cast<wxChoice*>(FindWindow(iId));
}

void CPrefSubDlg::AddGroup(const char* szText, int x, int y, int w, int h)
{
	new wxStaticBox(this, wxID_ANY, wxString::FromUTF8(szText), Dlu(x, y), DluSize(w, h));
}

wxStaticText* CPrefSubDlg::AddStatic(int iId, const char* szText, int x, int y, int w, int h)
{
	// wxST_NO_AUTORESIZE keeps the static at its dialog-unit size when its label changes.
	return new wxStaticText(this, iId, wxString::FromUTF8(szText), Dlu(x, y), DluSize(w, h), wxST_NO_AUTORESIZE);
}

wxTextCtrl* CPrefSubDlg::AddEdit(int iId, int x, int y, int w, int h, long lStyle)
{
	return new wxTextCtrl(this, iId, wxEmptyString, Dlu(x, y), DluSize(w, h), lStyle);
}

wxChoice* CPrefSubDlg::AddChoice(int iId, int x, int y, int w, const std::vector<std::string>& rItems)
{
	// In its dialog units: the page grows round what GTK needs once it is
	// filled.
	wxChoice* pChoice = new wxChoice(this, iId, Dlu(x, y), DluSize(w, 12));
	for (const std::string& s : rItems)
		pChoice->Append(wxString::FromUTF8(s));
	return pChoice;
}

// ---------------------------------------------------------------------------
// The sheet

CPrefDlg::CPrefDlg(wxWindow* pParent, const char* szTitle)
	: wxDialog(pParent, wxID_ANY, wxString::FromUTF8(szTitle), wxDefaultPosition, wxDefaultSize,
		  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW)
{
	SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
	// The dialog-unit layout here is only a start: place_controls moves and sizes everything
	// again, from the page area's size, on the first init.
	SetClientSize(ConvertDialogToPixels(wxSize(272, 190)));
	auto dlu = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
	auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };

	m_pCategory = new wxStaticText(this, wxID_ANY, "Category:", dlu(5, 5), size(32, 8));
	m_pTree = new wxTreeCtrl(this, IDC_TREE, dlu(5, 15), size(100, 150),
		wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE
			| wxBORDER_SUNKEN);
	m_pTitle = new wxStaticText(this, IDC_TITLE, "Title", dlu(110, 5), size(155, 10), wxST_NO_AUTORESIZE);
	m_pPageArea = new wxStaticText(this, IDC_PAGE_AREA, wxEmptyString, dlu(110, 20), size(155, 145),
		wxST_NO_AUTORESIZE);
	// Only its place counts: the pages lie over it.
	m_pPageArea->Hide();
	m_pLine = new wxStaticLine(this, wxID_ANY, dlu(5, 170), size(260, 1));
	wxButton* pOk = new wxButton(this, wxID_OK, "OK", dlu(180, 175), size(40, 12));
	pOk->SetDefault();
	m_pOk = pOk;
	m_pCancel = new wxButton(this, wxID_CANCEL, "Cancel", dlu(225, 175), size(40, 12));

	Bind(wxEVT_INIT_DIALOG, &CPrefDlg::on_init_dialog, this);
	Bind(wxEVT_TREE_SEL_CHANGED, &CPrefDlg::on_selection_changed, this, IDC_TREE);
	Bind(wxEVT_BUTTON, &CPrefDlg::on_ok, this, wxID_OK);
	Bind(wxEVT_BUTTON, &CPrefDlg::on_cancel, this, wxID_CANCEL);
	Bind(wxEVT_CLOSE_WINDOW, &CPrefDlg::on_close, this);
	Bind(wxEVT_CHAR_HOOK, &CPrefDlg::on_char_hook, this);
}

CPrefDlg::~CPrefDlg()
{
}

bool CPrefDlg::AppendPage(CPrefSubDlg* pPage, const char* szCaption, CPrefSubDlg* pParent)
{
	// Pages can only be added before the first init, since the tree is built then; later calls
	// return false and add nothing.
	if (m_bInitialised)
		return false;
	// A null page is kept with template id 0, and display refuses to show it; a null caption
	// becomes empty.
	m_rPages.push_back(PageS{ pPage, pPage ? pPage->GetTemplateId() : 0, pParent, szCaption ? szCaption : "" });
	return true;
}

CPrefSubDlg* CPrefDlg::GetPage(int i) const
{
	return i >= 0 && i < (int)m_rPages.size() ? m_rPages[i].m_pPage : nullptr;
}

void CPrefDlg::on_init_dialog(wxInitDialogEvent&)
{
	if (m_bInitialised)
		return;
	m_bInitialised = true;
	m_rTitleFont = wxFont(wxFontInfo(wxSize(0, 14)).FaceName("arial").Bold());
	m_pTitle->SetFont(m_rTitleFont);

	const wxTreeItemId rRoot = m_pTree->AddRoot(wxEmptyString);
	for (size_t i = 0; i < m_rPages.size(); i++) {
		const PageS& rPage = m_rPages[i];
		wxTreeItemId rParent = rRoot;
		// The parent must have been appended earlier to be in m_rItems already; otherwise the item
		// goes under the hidden root.
		if (rPage.m_pParent) {
			auto it = m_rItems.find(rPage.m_pParent);
			if (it != m_rItems.end())
				rParent = it->second;
		}
		const wxTreeItemId rItem = m_pTree->AppendItem(rParent, wxString::FromUTF8(rPage.m_sCaption));
		// A page appended twice maps to its last item.
		m_rItems[rPage.m_pPage] = rItem;
	}
	// First laid out at the page area's dialog-unit size; display enlarges it when a created page
	// needs more.
	place_controls(m_pPageArea->GetSize());
	DisplayPage(0);
}

namespace {

// The size GTK needs for the control's text, at least its own.
wxSize text_size(wxWindow* pWindow)
{
	const wxSize rNow = pWindow->GetSize(), rBest = pWindow->GetBestSize();
	return wxSize(std::max(rNow.x, rBest.x), std::max(rNow.y, rBest.y));
}

// The width that shows every item's text whole.
int tree_width(wxTreeCtrl* pTree)
{
	// The best size places the items, which the tree otherwise does when
	// idle.
	pTree->InvalidateBestSize();
	pTree->GetBestSize();
	int iRight = 0;
	wxTreeItemIdValue rCookie;
	// Only the root's direct children are measured.
	for (wxTreeItemId r = pTree->GetFirstChild(pTree->GetRootItem(), rCookie); r.IsOk();
		 r = pTree->GetNextChild(pTree->GetRootItem(), rCookie)) {
		wxRect rText;
		if (pTree->GetBoundingRect(r, rText, true))
			iRight = std::max(iRight, rText.GetRight() + 1);
	}
	// The width adds the tree's border (outer minus client width) and one character width of slack
	// to the rightmost text edge.
	const int iFrame = pTree->GetSize().x - pTree->GetClientSize().x;
	return iRight + iFrame + pTree->GetCharWidth();
}

}

void CPrefDlg::place_controls(const wxSize& rPageArea)
{
	auto dlu = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
	// rGap is 5 dialog units each way, the margin around and between controls.
	const wxSize rGap = dlu(5, 5);
	m_pCategory->SetSize(wxRect(wxPoint(rGap.x, rGap.y), text_size(m_pCategory)));
	// The tree starts at 15 units, or 2 units below the category label when that label ends lower.
	const int iTreeTop = std::max(dlu(0, 15).y, m_pCategory->GetRect().GetBottom() + 1 + dlu(0, 2).y);
	// At least 100 units wide, more when an item's text needs it.
	const int iTreeWidth = std::max(dlu(100, 0).x, tree_width(m_pTree));
	const int iPageLeft = rGap.x + iTreeWidth + rGap.x;
	const int iTitleHeight = std::max(dlu(0, 10).y, m_pTitle->GetBestSize().y);
	m_pTitle->SetSize(iPageLeft, rGap.y, rPageArea.x, iTitleHeight);
	// The page area starts at 20 units, or one gap below the title when GTK made the title taller.
	const int iPageTop = std::max(dlu(0, 20).y, rGap.y + iTitleHeight + rGap.y);
	m_pPageArea->SetSize(iPageLeft, iPageTop, rPageArea.x, rPageArea.y);
	const int iPageBottom = iPageTop + rPageArea.y;
	// The tree runs down to the bottom of the page area.
	m_pTree->SetSize(rGap.x, iTreeTop, iTreeWidth, iPageBottom - iTreeTop);
	const int iRight = iPageLeft + rPageArea.x;
	m_pLine->SetSize(rGap.x, iPageBottom + rGap.y, iRight - rGap.x, m_pLine->GetSize().y);
	const int iButtonTop = iPageBottom + rGap.y + rGap.y;
	const wxSize rOk = text_size(m_pOk), rCancel = text_size(m_pCancel);
	// Both buttons take the larger of the two text sizes so they match. Cancel sits flush right
	// and OK one gap to its left.
	const wxSize rButton(std::max(rOk.x, rCancel.x), std::max(rOk.y, rCancel.y));
	m_pCancel->SetSize(iRight - rButton.x, iButtonTop, rButton.x, rButton.y);
	m_pOk->SetSize(iRight - rButton.x - rGap.x - rButton.x, iButtonTop, rButton.x, rButton.y);
	// The client size leaves 7 units right of the page area and 3 units below the buttons.
	SetClientSize(iRight + dlu(7, 0).x, iButtonTop + rButton.y + dlu(0, 3).y);
	// Pages lie 2 pixels inside the hidden area on every side, 4 in all each way; display adds
	// those 4 to a page's needed size.
	m_rPageRect = m_pPageArea->GetRect();
	m_rPageRect.Deflate(2);
}

bool CPrefDlg::DisplayPage(int i)
{
	return display(i, true);
}

bool CPrefDlg::display(int i, bool bPostChange)
{
	// The current page is hidden first; a null current page stops the switch with false.
	if (m_iCurrent >= 0 && m_iCurrent < (int)m_rPages.size()) {
		CPrefSubDlg* pCurrent = m_rPages[m_iCurrent].m_pPage;
		if (!pCurrent)
			return false;
		if (pCurrent->GetHandle())
			pCurrent->Hide();
	}
	if (i < 0 || i >= (int)m_rPages.size() || !m_rPages[i].m_pPage)
		return false;
	const PageS& rPage = m_rPages[i];
	m_pTitle->SetLabel(wxString::FromUTF8(rPage.m_sCaption));
	// The first display creates the page in m_rPageRect. If creation fails, no handle exists and
	// the page is neither sized nor shown.
	if (!rPage.m_pPage->GetHandle()) {
		rPage.m_pPage->CreatePage(this, m_rPageRect);
		// GTK's controls may need more room than the page's dialog units:
		// the sheet grows to hold the largest page shown so far.
		const wxSize rArea = m_pPageArea->GetSize();
		// Example: the area is 300x250 and the page needs 310x240. Adding 4 gives 314x244, so
		// place_controls gets 314x250 and m_rPageRect becomes 310x246.
		const wxSize rNeeded = rPage.m_pPage->GetNeededSize() + wxSize(4, 4);
		if (rPage.m_pPage->GetHandle() && (rNeeded.x > rArea.x || rNeeded.y > rArea.y))
			place_controls(wxSize(std::max(rArea.x, rNeeded.x), std::max(rArea.y, rNeeded.y)));
	}
	if (rPage.m_pPage->GetHandle()) {
		// Sized again because place_controls may have moved and grown the rectangle after the page
		// was created.
		rPage.m_pPage->SetSize(m_rPageRect);
		rPage.m_pPage->Show();
		rPage.m_pPage->Raise();
		rPage.m_pPage->SetFocus();
	}
	auto it = m_rItems.find(rPage.m_pPage);
	if (it != m_rItems.end() && m_pTree->GetSelection() != it->second) {
		// m_bSelecting keeps on_selection_changed from posting a second change for a selection
		// made here.
		m_bSelecting = true;
		m_pTree->SelectItem(it->second);
		m_bSelecting = false;
	}
	// As the tree's own selection change would, also for a selection made
	// here: the page becomes current once the change is handled.
	if (bPostChange && i != m_iCurrent)
		CallAfter([this, i]() { OnPageChange(i); });
	return true;
}

void CPrefDlg::OnPageChange(int i)
{
	// m_iCurrent moves only when the page could be displayed.
	if (display(i, false))
		m_iCurrent = i;
}

void CPrefDlg::on_selection_changed(wxTreeEvent& rEvent)
{
	if (m_bSelecting)
		return;
	// Finds the page whose tree item was selected. The change is posted, so display runs only
	// after the tree has finished its own selection.
	for (size_t i = 0; i < m_rPages.size(); i++) {
		auto it = m_rItems.find(m_rPages[i].m_pPage);
		if (it != m_rItems.end() && it->second == rEvent.GetItem()) {
			if ((int)i != m_iCurrent) {
				const int iPage = (int)i;
				CallAfter([this, iPage]() { OnPageChange(iPage); });
			}
			return;
		}
	}
}

bool CPrefDlg::CommitPages()
{
	for (size_t i = 0; i < m_rPages.size(); i++) {
		CPrefSubDlg* pPage = m_rPages[i].m_pPage;
		if (!pPage || !pPage->GetHandle())
			continue;
		// Pages never created are skipped. The first page whose read fails is displayed and made
		// current, and no page gets OnOK.
		if (!pPage->UpdateData(true)) {
			if (display((int)i, false))
				m_iCurrent = (int)i;
			return false;
		}
	}
	// Reached only once every created page read without a failed check.
	for (PageS& rPage : m_rPages)
		if (rPage.m_pPage && rPage.m_pPage->GetHandle())
			rPage.m_pPage->OnOK();
	return true;
}

void CPrefDlg::on_ok(wxCommandEvent&)
{
	if (CommitPages())
		EndDialogWith(this, wxID_OK);
}

void CPrefDlg::on_cancel(wxCommandEvent&)
{
	// Only pages that were created get OnCancel.
	for (PageS& rPage : m_rPages)
		if (rPage.m_pPage && rPage.m_pPage->GetHandle())
			rPage.m_pPage->OnCancel();
	EndDialogWith(this, wxID_CANCEL);
}

void CPrefDlg::on_close(wxCloseEvent&)
{
	// Closing the window counts as Cancel; the close event is never skipped, so the dialog always
	// ends through EndDialogWith.
	wxCommandEvent rCancel(wxEVT_BUTTON, wxID_CANCEL);
	on_cancel(rCancel);
}

void CPrefDlg::on_char_hook(wxKeyEvent& rEvent)
{
	// Escape is swallowed here: it neither cancels the sheet nor reaches a control.
	if (rEvent.GetKeyCode() == WXK_ESCAPE)
		return;
	// Enter acts as OK, commit checks included, unless a multi-line edit takes it as a new line.
	if (is_enter(rEvent) && !IsEditNewLine(rEvent)) {
		wxCommandEvent rOk(wxEVT_BUTTON, wxID_OK);
		rOk.SetEventObject(this);
		on_ok(rOk);
		return;
	}
	rEvent.Skip();
}
