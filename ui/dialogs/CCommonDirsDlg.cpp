/*
 * Edits the common folder list through a row of five icon buttons above an editable one-column
 * list. OnInitDialog loads m_rDirs from the wx configuration and fills the list. Each handler
 * changes m_rDirs first and then mirrors that change in the list, so list rows and folder indices
 * stay equal. Folders come from the chooser factory, and the configuration is written only when OK
 * reads the fields back.
 */
#include "ui/dialogs/CCommonDirsDlg.h"

#include <wx/config.h>
#include <wx/listctrl.h>

#include "app/CommandIds.h"
#include "ui/controls/CFlatButton.h"
#include "ui/controls/MappedBitmap.h"

namespace {

// One icon button of the top row: its command id, its left edge in dialog units, and the bitmap id
// that OnInitDialog loads for it.
struct DirButtonS
{
	int m_iId;
	int m_iX;
	int32_t m_i32Bitmap;
};
// The buttons are 14 dialog units wide and 15 apart, at y 5 above the list.
const DirButtonS kaButtons[] = {
	{ CCommonDirsDlg::IDC_ADD, 5, IDB_DIR_ADD },
	{ CCommonDirsDlg::IDC_CHANGE, 20, IDB_DIR_CHANGE },
	{ CCommonDirsDlg::IDC_DELETE, 35, IDB_DIR_DELETE },
	{ CCommonDirsDlg::IDC_UP, 50, IDB_DIR_UP },
	{ CCommonDirsDlg::IDC_DOWN, 65, IDB_DIR_DOWN },
};

}

CCommonDirsDlg::CCommonDirsDlg(wxWindow* pParent)
	: CFormDialog(pParent, "Common Directories", 272, 115), m_fChooser(CFolderChooser::SystemFactory())
{
	for (const DirButtonS& rButton : kaButtons) {
		CFlatButton* pButton = new CFlatButton;
		pButton->Create(this, rButton.m_iId, wxString(), ConvertDialogToPixels(wxPoint(rButton.m_iX, 5)),
			ConvertDialogToPixels(wxSize(14, 10)));
	}
	m_pList = new wxListCtrl(this, IDC_LIST, ConvertDialogToPixels(wxPoint(5, 18)), ConvertDialogToPixels(wxSize(262, 70)),
		wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxBORDER_SIMPLE);
	AddLine(5, 92, 262);
	AddButton(wxID_OK, "OK", 162, 97, 50, 14, true);
	AddButton(wxID_CANCEL, "Cancel", 217, 97, 50, 14, false);

	Bind(wxEVT_BUTTON, &CCommonDirsDlg::on_add, this, IDC_ADD);
	Bind(wxEVT_BUTTON, &CCommonDirsDlg::on_change, this, IDC_CHANGE);
	Bind(wxEVT_BUTTON, &CCommonDirsDlg::on_delete, this, IDC_DELETE);
	Bind(wxEVT_BUTTON, &CCommonDirsDlg::on_move, this, IDC_UP);
	Bind(wxEVT_BUTTON, &CCommonDirsDlg::on_move, this, IDC_DOWN);
	Bind(wxEVT_LIST_ITEM_ACTIVATED, &CCommonDirsDlg::on_activated, this, IDC_LIST);
	Bind(wxEVT_LIST_END_LABEL_EDIT, &CCommonDirsDlg::on_end_edit, this, IDC_LIST);
}

bool CCommonDirsDlg::OnInitDialog()
{
	for (const DirButtonS& rButton : kaButtons) {
		const wxBitmap rBitmap = LoadMappedBitmap(rButton.m_i32Bitmap);
		// A missing bitmap ends OnInitDialog with false, which CFormDialog keeps as
		// m_bInitialised, and leaves the list without its column and rows.
		if (!rBitmap.IsOk())
			return false;
		static_cast<CFlatButton*>(FindWindow(rButton.m_iId))->SetBitmaps(rBitmap);
	}
	m_pList->InsertColumn(0, "Directory", wxLIST_FORMAT_LEFT, 380);
	// Without a configuration object the list shows m_rDirs as it was constructed.
	if (wxConfigBase* pConfig = wxConfigBase::Get())
		m_rDirs.Load(*pConfig);
	for (size_t i = 0; i < m_rDirs.GetDirs().size(); i++)
		m_pList->InsertItem((long)i, wxString::FromUTF8(m_rDirs.GetDirs()[i]));
	return true;
}

void CCommonDirsDlg::DoDataExchange(DataExchange& rDx)
{
	if (!rDx.IsReading())
		return;
	// Runs only when OK reads the fields; Cancel ends the dialog without reading, so nothing is
	// saved.
	if (wxConfigBase* pConfig = wxConfigBase::Get())
		m_rDirs.Save(*pConfig);
}

int32_t CCommonDirsDlg::mark() const
{
	return (int32_t)m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CCommonDirsDlg::select(int32_t i)
{
	m_pList->SetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
		wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CCommonDirsDlg::show_line(int32_t i)
{
	m_pList->SetItemText(i, wxString::FromUTF8(m_rDirs.GetDirs()[(size_t)i]));
}

void CCommonDirsDlg::on_add(wxCommandEvent&)
{
	std::unique_ptr<FolderChooserI> pChooser = m_fChooser(nullptr, this);
	if (pChooser->DoModal() != wxID_OK)
		return;
	m_rDirs.Add(pChooser->GetFolder());
	// The list shows the new folder in row 0, taken from GetDirs()[0], so this relies on Add
	// placing it first.
	m_pList->InsertItem(0, wxString::FromUTF8(m_rDirs.GetDirs()[0]));
}

void CCommonDirsDlg::on_change(wxCommandEvent&)
{
	const int32_t i = mark();
	if (i < 0)
		return;
	// The chooser opens in the folder of the selected row.
	std::unique_ptr<FolderChooserI> pChooser = m_fChooser(m_rDirs.GetDirs()[(size_t)i].c_str(), this);
	if (pChooser->DoModal() != wxID_OK)
		return;
	m_rDirs.Change(i, pChooser->GetFolder());
	show_line(i);
}

void CCommonDirsDlg::on_delete(wxCommandEvent&)
{
	const int32_t i = mark();
	if (i < 0)
		return;
	m_rDirs.Delete(i);
	m_pList->DeleteItem(i);
}

void CCommonDirsDlg::on_move(wxCommandEvent& rEvent)
{
	const int32_t i = mark();
	// The selection is passed on even when it is -1; a negative result or the same index counts as
	// no move.
	const int32_t i32To = rEvent.GetId() == IDC_UP ? m_rDirs.MoveUp(i) : m_rDirs.MoveDown(i);
	if (i32To < 0 || i32To == i)
		return;
	// Only the two rows involved are redrawn, and the selection follows the moved folder.
	show_line(i);
	show_line(i32To);
	select(i32To);
}

void CCommonDirsDlg::on_activated(wxListEvent&)
{
	const int32_t i = mark();
	// Activating a row, by double-click or Enter, starts editing its text in place.
	if (i >= 0)
		m_pList->EditLabel(i);
}

void CCommonDirsDlg::on_end_edit(wxListEvent& rEvent)
{
	if (rEvent.IsEditCancelled())
		return;
	// The edited text replaces the folder at the row's index; the list keeps the label itself
	// because the event is not vetoed.
	m_rDirs.Change((int32_t)rEvent.GetIndex(), std::string(rEvent.GetLabel().utf8_str()));
}
