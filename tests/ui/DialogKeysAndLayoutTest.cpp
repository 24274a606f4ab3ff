// Every dialog of the program shown as the user sees it, under the window
// manager: Enter confirms it, GTK has nothing to complain about while it
// opens, and no control covers another or reaches past the dialog.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "common/FileEffectC.h"
#include "common/GtkComplaints.h"
#include "sdk/FileListC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/color/CColorPickerDlg.h"
#include "ui/dialogs/CAboutDlg.h"
#include "ui/dialogs/CChooseImporterDlg.h"
#include "ui/dialogs/CCommonDirsDlg.h"
#include "ui/dialogs/CExportAviDlg.h"
#include "ui/dialogs/CFolderPropertiesDlg.h"
#include "ui/dialogs/CGridSettingsDlg.h"
#include "ui/dialogs/CMergeOptionsDlg.h"
#include "ui/dialogs/CPluginInfoDlg.h"
#include "ui/dialogs/CPrefDlg.h"
#include "ui/dialogs/CRecursionErrorDlg.h"
#include "ui/dialogs/CScenePropertiesDlg.h"
#include "ui/dialogs/CSceneToImagePropertiesDlg.h"
#include "ui/dialogs/CTimesegmentTypeInDlg.h"
#include "ui/dialogs/DemoPropertiesSheet.h"
#include "ui/dialogs/MarkerDialogs.h"
#include "ui/dialogs/ParamTypeIn.h"
#include "ui/dialogs/ParamTypeInDlgs.h"

namespace {

std::string window_name(wxWindow* p)
{
	return std::string(wxString(p->GetClassInfo()->GetClassName()).utf8_str()) + " " + std::to_string(p->GetId()) +
		" \"" + std::string(p->GetLabel().utf8_str()) + "\"";
}

// Whether GTK has the room to show the control's text whole: labels of one
// line, buttons, check boxes and lists.
bool shows_its_text(wxWindow* pWindow)
{
	const bool bLabel = dynamic_cast<wxStaticText*>(pWindow) && pWindow->GetSize().y < 2 * pWindow->GetCharHeight();
	if (!bLabel && !dynamic_cast<wxButton*>(pWindow) && !dynamic_cast<wxCheckBox*>(pWindow) &&
		!dynamic_cast<wxChoice*>(pWindow))
		return true;
	GtkRequisition rMin, rNatural;
	gtk_widget_get_preferred_size(static_cast<GtkWidget*>(pWindow->GetHandle()), &rMin, &rNatural);
	return pWindow->GetSize().x >= rNatural.width && pWindow->GetSize().y >= rNatural.height;
}

// A tree's items whose text is cut by its right edge.
void find_cut_items(wxTreeCtrl* pTree, const wxTreeItemId& rParent, std::vector<std::string>& rFaults)
{
	wxTreeItemIdValue rCookie;
	for (wxTreeItemId r = pTree->GetFirstChild(rParent, rCookie); r.IsOk(); r = pTree->GetNextChild(rParent, rCookie)) {
		wxRect rText;
		if (pTree->GetBoundingRect(r, rText, true) && rText.GetRight() >= pTree->GetClientSize().x)
			rFaults.push_back("tree item \"" + std::string(pTree->GetItemText(r).utf8_str()) + "\" is cut");
		if (pTree->IsExpanded(r))
			find_cut_items(pTree, r, rFaults);
	}
}

// Where the children of one window cover each other or leave it, or are
// too small for their texts; group boxes frame their controls, which lie
// wholly inside them.
void find_layout_faults(wxWindow* pParent, std::vector<std::string>& rFaults)
{
	const wxRect rClient(wxPoint(0, 0), pParent->GetClientSize());
	std::vector<wxWindow*> rChildren;
	for (wxWindow* pChild : pParent->GetChildren())
		if (pChild->IsShown() && !pChild->IsTopLevel())
			rChildren.push_back(pChild);
	for (size_t i = 0; i < rChildren.size(); i++) {
		const wxRect rRect = rChildren[i]->GetRect();
		if (!rClient.Contains(rRect))
			rFaults.push_back(window_name(rChildren[i]) + " reaches past its parent");
		if (!shows_its_text(rChildren[i]))
			rFaults.push_back(window_name(rChildren[i]) + " is too small for its text");
		if (wxTreeCtrl* pTree = dynamic_cast<wxTreeCtrl*>(rChildren[i]))
			find_cut_items(pTree, pTree->GetRootItem(), rFaults);
		for (size_t j = i + 1; j < rChildren.size(); j++) {
			const bool bBoxI = dynamic_cast<wxStaticBox*>(rChildren[i]) != nullptr;
			const bool bBoxJ = dynamic_cast<wxStaticBox*>(rChildren[j]) != nullptr;
			const wxRect rOther = rChildren[j]->GetRect();
			if (bBoxI || bBoxJ) {
				// What a group box touches it holds whole.
				if (bBoxI != bBoxJ && rRect.Intersects(rOther) &&
					!(bBoxI ? rRect.Contains(rOther) : rOther.Contains(rRect)))
					rFaults.push_back(window_name(rChildren[i]) + " crosses the edge of " + window_name(rChildren[j]));
				continue;
			}
			if (rRect.Intersects(rOther))
				rFaults.push_back(window_name(rChildren[i]) + " overlaps " + window_name(rChildren[j]));
		}
		find_layout_faults(rChildren[i], rFaults);
	}
}

// Lets the program's modal loop run; once the dialog is on screen and has
// the keyboard, checks its layout and presses Enter. A properties sheet has
// each of its pages shown in turn, as a click in its tree shows it, and
// checked; then its first page again, whose edit takes the Enter. A dialog that does not
// end within the limit is ended with wxID_ABORT.
class PressEnterHookC : public wxModalDialogHook
{
public:
	PressEnterHookC() { Register(); }
	~PressEnterHookC() override { Unregister(); }

	int Enter(wxDialog* pDialog) override
	{
		if (m_pDialog)
			return wxID_NONE;
		m_pDialog = pDialog;
		m_rStart = wxGetLocalTimeMillis();
		m_rTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { on_timer(); });
		m_rTimer.Start(20);
		return wxID_NONE;
	}
	void Exit(wxDialog* pDialog) override
	{
		if (pDialog == m_pDialog)
			m_rTimer.Stop();
	}

	bool m_bPressed = false;
	std::vector<std::string> m_rFaults;

private:
	void on_timer()
	{
		if (!m_pDialog->IsModal())
			return;
		if (wxGetLocalTimeMillis() - m_rStart > 20000) {
			m_rTimer.Stop();
			m_pDialog->EndModal(wxID_ABORT);
			return;
		}
		wxWindow* pFocus = wxWindow::FindFocus();
		if (m_bPressed || !m_pDialog->IsShownOnScreen() || !m_pDialog->IsActive() || !pFocus ||
			wxGetTopLevelParent(pFocus) != m_pDialog)
			return;
		if (CPrefDlg* pSheet = dynamic_cast<CPrefDlg*>(m_pDialog)) {
			// The page change is handled after the tree's selection.
			if (pSheet->GetCurrentPage() != m_iPage)
				return;
			if (!m_bWalked) {
				std::vector<std::string> rFaults;
				if (!layout_checked(rFaults))
					return;
				for (const std::string& s : rFaults)
					m_rFaults.push_back("page " + std::to_string(m_iPage) + ": " + s);
				m_iPage = m_iPage + 1 < pSheet->GetPageCount() ? m_iPage + 1 : 0;
				m_bWalked = m_iPage == 0;
				select_page(pSheet, m_iPage);
				return;
			}
		} else if (!layout_checked(m_rFaults))
			return;
		m_bPressed = true;
		wxUIActionSimulator().Char(WXK_RETURN);
	}

	// The layout's faults, once there are none or they have lasted: the
	// window manager may still be answering a resize the dialog made as it
	// came up or changed its page, and reads the old size meanwhile.
	bool layout_checked(std::vector<std::string>& rFaults)
	{
		std::vector<std::string> rNow;
		find_layout_faults(m_pDialog, rNow);
		const wxLongLong rTime = wxGetLocalTimeMillis();
		if (m_rCheckStart == 0)
			m_rCheckStart = rTime;
		if (!rNow.empty() && rTime - m_rCheckStart < 2000)
			return false;
		m_rCheckStart = 0;
		rFaults.insert(rFaults.end(), rNow.begin(), rNow.end());
		return true;
	}

	static void select_page(CPrefDlg* pSheet, int iPage)
	{
		wxTreeCtrl* pTree = pSheet->GetTree();
		wxTreeItemIdValue rCookie;
		wxTreeItemId r = pTree->GetFirstChild(pTree->GetRootItem(), rCookie);
		for (int i = 0; i < iPage && r.IsOk(); i++)
			r = pTree->GetNextChild(pTree->GetRootItem(), rCookie);
		pTree->SelectItem(r);
	}

	wxDialog* m_pDialog = nullptr;
	int m_iPage = 0;
	bool m_bWalked = false;
	wxLongLong m_rStart;
	wxLongLong m_rCheckStart = 0;
	wxTimer m_rTimer;
};

class DialogKeysAndLayout : public ViewDocTest
{
protected:
	DialogKeysAndLayout()
	{
		m_pEffect = new FileEffectC;
		m_pSegment = new TimeSegmentC;
	}
	~DialogKeysAndLayout() override
	{
		m_pSegment->release();
		m_pEffect->release();
	}

	// The dialog shown modally as the program does; its end code.
	template <class T> static int show(T* pDialog)
	{
		const int iCode = pDialog->ShowModal();
		pDialog->Destroy();
		return iCode;
	}

	FileEffectC* m_pEffect;
	TimeSegmentC* m_pSegment;
};

}

TEST_F(DialogKeysAndLayout, EnterConfirmsEveryDialogLaidOutWithoutComplaints)
{
	struct CaseS
	{
		const char* m_szName;
		std::function<int()> m_fRun;
	} aCases[] = {
		{ "Int type-in",
			[&] { return show(CreateParamTypeIn(nullptr, m_pEffect->count(), 0, m_pDoc->GetFileList())); } },
		{ "Enum type-in",
			[&] { return show(CreateParamTypeIn(nullptr, m_pEffect->mode(), 0, m_pDoc->GetFileList())); } },
		{ "File type-in",
			[&] { return show(CreateParamTypeIn(nullptr, m_pEffect->image(), 0, m_pDoc->GetFileList())); } },
		{ "Timesegment",
			[&] {
				CTimesegmentTypeInDlg* p = new CTimesegmentTypeInDlg(nullptr);
				p->m_pSegment = m_pSegment;
				p->m_i32BeatsPerMinute = 120;
				p->m_i32QuarterNotesPerBeat = 4;
				p->m_i32EditAccuracy = 4;
				return show(p);
			} },
		{ "Marker",
			[] {
				CMarkerTypeInDlg* p = new CMarkerTypeInDlg(nullptr);
				p->m_sName = "Marker";
				return show(p);
			} },
		{ "Music start", [] { return show(new CMusicStartTimeDlg(nullptr)); } },
		{ "Color Picker", [] { return show(new CColorPickerDlg(nullptr)); } },
		{ "Scene Properties",
			[] {
				CScenePropertiesDlg* p = new CScenePropertiesDlg(nullptr);
				p->m_rValues.m_i32Width = 640;
				p->m_rValues.m_i32Height = 480;
				return show(p);
			} },
		{ "Scene to Image",
			[&] {
				CSceneToImagePropertiesDlg* p = new CSceneToImagePropertiesDlg(nullptr);
				p->m_rValues.m_pFileList = m_pDoc->GetFileList();
				return show(p);
			} },
		{ "Folder", [] { return show(new CFolderPropertiesDlg(nullptr)); } },
		{ "Common Directories", [] { return show(new CCommonDirsDlg(nullptr)); } },
		{ "Grid Settings", [] { return show(new CGridSettingsDlg(nullptr)); } },
		{ "Choose Importer",
			[] {
				CChooseImporterDlg* p = new CChooseImporterDlg(nullptr);
				p->AddItem("JPEG Image (*.jpg, *.jpeg)", 3);
				return show(p);
			} },
		{ "Merge Options", [] { return show(new CMergeOptionsDlg(nullptr)); } },
		{ "Recursion Error",
			[] {
				CRecursionErrorDlg* p = new CRecursionErrorDlg(nullptr);
				p->m_sMessage = "A scene would contain itself.";
				p->AddStackItem("Main", 0);
				return show(p);
			} },
		{ "Export AVI",
			[] {
				ExportAviS r;
				r.m_i32Width = 640;
				r.m_i32Height = 480;
				r.m_i32BeatsPerMinute = 120;
				r.m_i32QuarterNotesPerBeat = 4;
				r.m_i32EditAccuracy = 4;
				return show(new CExportAviDlg(nullptr, r));
			} },
		{ "About", [] { return show(new CAboutDlg(nullptr)); } },
		{ "Plug-in information", [] { return show(new CPluginInfoDlg(nullptr)); } },
		{ "Demo Properties", [&] { return RunDemoProperties(nullptr, m_pDoc.get()); } },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		GtkComplaintsC rComplaints;
		PressEnterHookC rHook;
		EXPECT_EQ(c.m_fRun(), wxID_OK);
		EXPECT_TRUE(rHook.m_bPressed);
		EXPECT_EQ(rComplaints.Messages(), std::vector<std::string>{});
		EXPECT_EQ(rHook.m_rFaults, std::vector<std::string>{});
	}
}
