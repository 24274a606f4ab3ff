// The folder and file dialogs: the colour blend and the folder colours,
// the chooser's status text, the common directories list and its dialog on
// a scratch configuration, Folder properties, Choose Importer, Merge
// Options and the merge command that opens them.
#include <deque>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "DialogTestSupport.h"
#include "UiTestSupport.h"
#include "app/CommonDirs.h"
#include "ui/MainFrameFileCommands.h"
#include "ui/controls/CColorComboBox.h"
#include "ui/dialogs/CChooseImporterDlg.h"
#include "ui/dialogs/CCommonDirsDlg.h"
#include "ui/dialogs/CFolderChooser.h"
#include "ui/dialogs/CFolderPropertiesDlg.h"
#include "ui/dialogs/CMergeOptionsDlg.h"
#include "ui/dialogs/FolderDialogLogic.h"

namespace {

// Answers with the next queued folder (cancels when none is left) and
// records the initial folder it was opened with.
class QueuedChooserC : public FolderChooserI
{
public:
	QueuedChooserC(std::deque<std::string>& rAnswers, std::string sInitial)
		: m_rAnswers(rAnswers), m_sFolder(std::move(sInitial))
	{
	}
	// Each call takes one answer off the shared queue. On cancel, m_sFolder keeps what it held,
	// the initial folder or the last answer.
	int DoModal() override
	{
		if (m_rAnswers.empty())
			return wxID_CANCEL;
		m_sFolder = m_rAnswers.front();
		m_rAnswers.pop_front();
		return wxID_OK;
	}
	std::string GetFolder() const override { return m_sFolder; }

private:
	// The queue belongs to the test and must outlive every chooser made from it; the test refills
	// it between presses.
	std::deque<std::string>& m_rAnswers;
	std::string m_sFolder;
};

// A scratch configuration for one test.
class ScratchConfig
{
public:
	// wxConfigBase::Set returns the previous global config, which is deleted here so that only the
	// scratch config, writing config.ini in this test's temporary folder, stays global.
	ScratchConfig()
	{
		delete wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("config.ini"),
			wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
	}
	// The destructor body runs before m_rDir is destroyed, so the config is deleted while its
	// folder still exists.
	~ScratchConfig() { delete wxConfigBase::Set(nullptr); }
	wxConfigBase& config() { return *wxConfigBase::Get(); }
	// "(none)" marks a key that is absent, as the tests check after Cancel and beyond the saved
	// count.
	std::string read(const char* szKey) { return std::string(config().Read(szKey, "(none)").utf8_str()); }

	TempDir m_rDir;
};

// Item texts in display order.
std::vector<std::string> list_lines(wxListCtrl* pList)
{
	std::vector<std::string> rLines;
	for (long i = 0; i < pList->GetItemCount(); i++)
		rLines.emplace_back(pList->GetItemText(i).utf8_str());
	return rLines;
}

// This only sets the selected state; the dialog reads the selection when a button is pressed.
void select_line(wxListCtrl* pList, long i)
{
	pList->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// SetValue alone sends no event, so the event is sent by hand for the dialog's handler to enable
// or disable controls.
void click_radio(wxDialog* pDialog, int iId)
{
	wxRadioButton* pButton = static_cast<wxRadioButton*>(pDialog->FindWindow(iId));
	pButton->SetValue(true);
	wxCommandEvent rEvent(wxEVT_RADIOBUTTON, iId);
	rEvent.SetEventObject(pButton);
	rEvent.SetInt(1);
	pButton->HandleWindowEvent(rEvent);
}

}

TEST(FolderColors, BlendAndSwatches)
{
	// w is a's weight out of 255, per channel and truncated. For the first case, (0xFF * 64 + 0xC0
	// * 191) / 255 = 52992 / 255 = 207 = 0xCF, and 0xC0 * 191 / 255 = 143 = 0x8F for the other two
	// channels.
	struct Case { ColorRef a, b; int w; ColorRef cResult; };
	const Case rCases[] = {
		{ 0x0000FF, 0xC0C0C0, 64, 0x8F8FCF },
		{ 0x123456, 0xABCDEF, 255, 0x123456 },
		{ 0x123456, 0xABCDEF, 0, 0xABCDEF },
		{ 0xFFFFFF, 0x000000, 128, 0x808080 },
	};
	for (const Case& c : rCases)
		EXPECT_EQ(BlendColor(c.a, c.b, c.w), c.cResult) << std::hex << c.a << " " << c.b << " " << std::dec << c.w;

	const char* const aszNames[] = { "White", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "Black" };
	for (int i = 0; i < 8; i++)
		EXPECT_STREQ(kaFolderColors[i].m_szName, aszNames[i]);
	// A swatch blends the colour into the face colour at weight 64, so index 1 equals the first
	// blend case. Black (index 7) leaves only the face's share, 0x8F in each channel.
	EXPECT_EQ(FolderSwatchColor(1, 0xC0C0C0), 0x8F8FCFu);
	EXPECT_EQ(FolderSwatchColor(7, 0xC0C0C0), 0x8F8F8Fu);
}

TEST(FolderChooser, StatusTextKeepsThirtyFiveCharacters)
{
	// Text longer than 35 characters is cut to its first 35 and gets "..."; 35 or fewer, including
	// none, stay unchanged.
	const std::string s35(35, 'a');
	const std::string s50 = "/home/someone/projects/demo/textures/and/more/xyz";
	EXPECT_EQ(ShortenFolderText(s35), s35);
	EXPECT_EQ(ShortenFolderText(s35 + "b"), s35 + "...");
	EXPECT_EQ(ShortenFolderText(s50), s50.substr(0, 35) + "...");
	EXPECT_EQ(ShortenFolderText(""), "");
}

TEST(FolderChooser, OpensTheSystemDialogAndKeepsTheInitialFolderOnCancel)
{
	// GTK's folder dialog keeps its title to itself: its message is the
	// title it shows.
	struct DirHookC : public wxModalDialogHook
	{
		// Enter runs before the modal dialog shows, and returning wxID_CANCEL means no real dialog
		// appears. It records a wxDirDialog's message, or "other" for any other dialog.
		int Enter(wxDialog* pDialog) override
		{
			wxDirDialog* pDirs = dynamic_cast<wxDirDialog*>(pDialog);
			m_sShown = pDirs ? std::string(pDirs->GetMessage().utf8_str()) : "other";
			return wxID_CANCEL;
		}
		void Exit(wxDialog*) override {}
		std::string m_sShown;
	} rHook;
	rHook.Register();
	CFolderChooser rChooser("/tmp", 0, nullptr);
	EXPECT_EQ(rChooser.DoModal(), wxID_CANCEL);
	rHook.Unregister();
	EXPECT_EQ(rHook.m_sShown, "Choose folder");
	// Cancel leaves the folder the chooser was built with.
	EXPECT_EQ(rChooser.GetFolder(), "/tmp");
}

TEST(CommonDirsList, KeepsOrderAndGuardsLinesThatAreNotThere)
{
	ScratchConfig rScratch;
	wxConfigBase& rConfig = rScratch.config();
	rConfig.Write("/CommonDirs/DirCount", 4L);
	rConfig.Write("/CommonDirs/Dir000", "/c");
	rConfig.Write("/CommonDirs/Dir001", "/a");
	rConfig.Write("/CommonDirs/Dir003", "/b");  // Dir002 missing
	CommonDirs rDirs;
	rDirs.Load(rConfig);
	// Dir002 loads as an empty string, so the later lines keep their positions.
	EXPECT_EQ(rDirs.GetDirs(), (std::vector<std::string>{ "/c", "/a", "", "/b" }));

	// Moves return the line's new index. The first line moving up and the last moving down stay
	// put, and an index out of range gives -1; Change and Delete out of range do nothing.
	EXPECT_EQ(rDirs.MoveUp(0), 0);
	EXPECT_EQ(rDirs.MoveDown(3), 3);
	EXPECT_EQ(rDirs.MoveUp(-1), -1);
	EXPECT_EQ(rDirs.MoveDown(4), -1);
	rDirs.Change(-1, "/x");
	rDirs.Delete(4);
	EXPECT_EQ(rDirs.GetDirs(), (std::vector<std::string>{ "/c", "/a", "", "/b" }));

	// Deleting the empty line gives /c, /a, /b; moving index 2 up gives /c, /b, /a. Add then
	// inserts at the front.
	rDirs.Delete(2);
	EXPECT_EQ(rDirs.MoveUp(2), 1);
	rDirs.Add("/new");
	EXPECT_EQ(rDirs.GetDirs(), (std::vector<std::string>{ "/new", "/c", "/b", "/a" }));
	rDirs.Delete(0);
	rDirs.Delete(0);
	// Save writes DirCount and Dir000 onward for the lines present, and leaves keys past the count
	// as they were.
	rDirs.Save(rConfig);
	EXPECT_EQ(rScratch.read("/CommonDirs/DirCount"), "2");
	EXPECT_EQ(rScratch.read("/CommonDirs/Dir000"), "/b");
	EXPECT_EQ(rScratch.read("/CommonDirs/Dir001"), "/a");
	// Beyond the count: left as it was, never read.
	EXPECT_EQ(rScratch.read("/CommonDirs/Dir003"), "/b");
	CommonDirs rAgain;
	rAgain.Load(rConfig);
	EXPECT_EQ(rAgain.GetDirs(), (std::vector<std::string>{ "/b", "/a" }));
}

TEST(CommonDirsDialog, AddsMovesAndWritesOnOkOnly)
{
	ScratchConfig rScratch;
	// Dir002 is left behind with DirCount 0, to show that Load skips it and Save leaves it.
	rScratch.config().Write("/CommonDirs/DirCount", 3L);
	rScratch.config().Write("/CommonDirs/Dir002", "/stale");
	rScratch.config().Write("/CommonDirs/DirCount", 0L);
	std::deque<std::string> rAnswers;
	std::vector<std::string> rInitials;
	// Records each chooser's initial folder, "(none)" when the dialog passes null as Add does, and
	// answers from rAnswers.
	auto fFactory = [&](const char* szInitial, wxWindow*) -> std::unique_ptr<FolderChooserI> {
		rInitials.push_back(szInitial ? szInitial : "(none)");
		return std::make_unique<QueuedChooserC>(rAnswers, szInitial ? szInitial : "");
	};

	// Cancel runs first and writes nothing, so the OK pass starts again from an empty list.
	for (int iEnd : { wxID_CANCEL, wxID_OK }) {
		SCOPED_TRACE(iEnd == wxID_OK ? "OK" : "Cancel");
		CCommonDirsDlg* pDialog = new CCommonDirsDlg(nullptr);
		pDialog->SetChooserFactory(fFactory);
		pDialog->InitDialog();
		ASSERT_TRUE(pDialog->IsInitialised());
		wxListCtrl* pList = pDialog->GetList();
		EXPECT_EQ(pList->GetItemCount(), 0);

		rAnswers = { "a", "b" };
		rInitials.clear();
		// Each Add puts its folder first, so "a" then "b" read b, a. The third Add is cancelled
		// because the queue is empty.
		press(pDialog, CCommonDirsDlg::IDC_ADD);
		press(pDialog, CCommonDirsDlg::IDC_ADD);
		press(pDialog, CCommonDirsDlg::IDC_ADD);  // cancelled: nothing added
		EXPECT_EQ(rInitials, (std::vector<std::string>{ "(none)", "(none)", "(none)" }));
		EXPECT_EQ(list_lines(pList), (std::vector<std::string>{ "b", "a" }));
		press(pDialog, CCommonDirsDlg::IDC_DOWN);  // nothing selected
		press(pDialog, CCommonDirsDlg::IDC_DELETE);
		EXPECT_EQ(list_lines(pList), (std::vector<std::string>{ "b", "a" }));
		select_line(pList, 0);
		press(pDialog, CCommonDirsDlg::IDC_DOWN);
		EXPECT_EQ(list_lines(pList), (std::vector<std::string>{ "a", "b" }));
		EXPECT_EQ(pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
		press(pDialog, CCommonDirsDlg::IDC_DOWN);  // the last line stays last
		EXPECT_EQ(list_lines(pList), (std::vector<std::string>{ "a", "b" }));

		EXPECT_EQ(press(pDialog, iEnd), iEnd);
		pDialog->Destroy();
		// After Cancel, the stored count is still 0 and Dir000 was never written.
		if (iEnd == wxID_CANCEL) {
			EXPECT_EQ(rScratch.read("/CommonDirs/DirCount"), "0");
			EXPECT_EQ(rScratch.read("/CommonDirs/Dir000"), "(none)");
		}
	}
	// OK saved the two lines; Dir002 is past the count and untouched.
	EXPECT_EQ(rScratch.read("/CommonDirs/DirCount"), "2");
	EXPECT_EQ(rScratch.read("/CommonDirs/Dir000"), "a");
	EXPECT_EQ(rScratch.read("/CommonDirs/Dir001"), "b");
	EXPECT_EQ(rScratch.read("/CommonDirs/Dir002"), "/stale");

	// Opened again: the stored order, and Change starts in the line's folder.
	CCommonDirsDlg* pDialog = new CCommonDirsDlg(nullptr);
	pDialog->SetChooserFactory(fFactory);
	pDialog->InitDialog();
	EXPECT_EQ(list_lines(pDialog->GetList()), (std::vector<std::string>{ "a", "b" }));
	select_line(pDialog->GetList(), 1);
	rAnswers = { "c" };
	rInitials.clear();
	// Change opens the chooser at the selected line's folder, "b", and replaces that line with "c"
	// in place.
	press(pDialog, CCommonDirsDlg::IDC_CHANGE);
	EXPECT_EQ(rInitials, std::vector<std::string>{ "b" });
	// The selection moves up with the line, so Delete then removes "c"; GetDirs holds the edits
	// before any OK.
	press(pDialog, CCommonDirsDlg::IDC_UP);
	EXPECT_EQ(list_lines(pDialog->GetList()), (std::vector<std::string>{ "c", "a" }));
	press(pDialog, CCommonDirsDlg::IDC_DELETE);
	EXPECT_EQ(list_lines(pDialog->GetList()), std::vector<std::string>{ "a" });
	EXPECT_EQ(pDialog->GetDirs().GetDirs(), std::vector<std::string>{ "a" });
	pDialog->Destroy();
}

TEST(FolderPropertiesDialog, ListsTheEightColoursAndReadsNameAndIndex)
{
	for (int32_t i32Index : { -1, 3 }) {
		CFolderPropertiesDlg* pDialog = new CFolderPropertiesDlg(nullptr);
		pDialog->m_sName = "Textures";
		pDialog->m_i32ColorIndex = i32Index;
		pDialog->InitDialog();
		CColorComboBox* pColors = pDialog->GetColorList();
		ASSERT_EQ(pColors->GetCount(), 8u);
		const ColorRef cFace = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
		for (int i = 0; i < 8; i++) {
			EXPECT_EQ(std::string(pColors->GetString(i).utf8_str()), kaFolderColors[i].m_szName);
			// Each swatch is the folder colour blended into the button face at weight 64.
			EXPECT_EQ(pColors->GetColor(i), BlendColor(kaFolderColors[i].m_cColor, cFace, 64));
		}
		EXPECT_EQ(pColors->GetSelection(), i32Index < 0 ? wxNOT_FOUND : i32Index);
		EXPECT_EQ(text(pDialog, CFolderPropertiesDlg::IDC_NAME), "Textures");

		type_into(edit(pDialog, CFolderPropertiesDlg::IDC_NAME), "Sounds");
		pColors->SetSelection(6);
		// OK copies the edited name and the selected colour index back into the members.
		EXPECT_EQ(press(pDialog, wxID_OK), wxID_OK);
		EXPECT_EQ(pDialog->m_sName, "Sounds");
		EXPECT_EQ(pDialog->m_i32ColorIndex, 6);
		pDialog->Destroy();
	}
}

TEST(ChooseImporterDialog, GivesTheSelectedRowsDataOrNone)
{
	for (long lSelect : { -1L, 1L }) {
		CChooseImporterDlg* pDialog = new CChooseImporterDlg(nullptr);
		pDialog->m_sMessage = "/x/y.txt";
		pDialog->AddItem("Test File (*.txt)", 4);
		pDialog->AddItem("Other Text (*.TXT, *.text)", 9);
		// Before InitDialog, or with nothing selected, the chosen data is -1; GetItemData also
		// gives -1 for any index outside the rows added.
		EXPECT_EQ(pDialog->GetChosenData(), -1);
		EXPECT_EQ(pDialog->GetItemData(1), 9);
		EXPECT_EQ(pDialog->GetItemData(2), -1);
		EXPECT_EQ(pDialog->GetItemData(-1), -1);
		pDialog->InitDialog();
		EXPECT_EQ(label(pDialog, CChooseImporterDlg::IDC_MESSAGE), "/x/y.txt");
		EXPECT_EQ(list_lines(pDialog->GetList()),
			(std::vector<std::string>{ "Test File (*.txt)", "Other Text (*.TXT, *.text)" }));
		if (lSelect >= 0)
			select_line(pDialog->GetList(), lSelect);
		EXPECT_EQ(press(pDialog, wxID_OK), wxID_OK);
		// OK keeps the selected row's data, 9 for row 1, or -1 when no row is selected.
		EXPECT_EQ(pDialog->GetChosenData(), lSelect < 0 ? -1 : 9);
		pDialog->Destroy();
	}
}

TEST(MergeOptionsDialog, NameIsEditableOnlyForANewFolder)
{
	// Placement 0 starts with the name disabled, and m_i32UseExistingFiles 1 shows as a ticked
	// box.
	CMergeOptionsDlg* pDialog = new CMergeOptionsDlg(nullptr);
	pDialog->m_rValues.m_i32Placement = 0;
	pDialog->m_rValues.m_i32UseExistingFiles = 1;
	pDialog->InitDialog();
	wxTextCtrl* pName = edit(pDialog, CMergeOptionsDlg::IDC_FOLDER_NAME);
	EXPECT_FALSE(pName->IsEnabled());
	EXPECT_TRUE(static_cast<wxCheckBox*>(pDialog->FindWindow(CMergeOptionsDlg::IDC_USE_EXISTING))->GetValue());
	// The name is enabled only while the new-folder radio is chosen; OK stores that choice as
	// placement 1 and ticked boxes as 1.
	click_radio(pDialog, CMergeOptionsDlg::IDC_NEW);
	EXPECT_TRUE(pName->IsEnabled());
	click_radio(pDialog, CMergeOptionsDlg::IDC_SELECTED);
	EXPECT_FALSE(pName->IsEnabled());
	click_radio(pDialog, CMergeOptionsDlg::IDC_NEW);
	type_into(pName, "Merged");
	static_cast<wxCheckBox*>(pDialog->FindWindow(CMergeOptionsDlg::IDC_AS_NEW_SCENE))->SetValue(true);
	EXPECT_EQ(press(pDialog, wxID_OK), wxID_OK);
	EXPECT_EQ(pDialog->m_rValues.m_i32Placement, 1);
	EXPECT_EQ(pDialog->m_rValues.m_sNewFolderName, "Merged");
	EXPECT_EQ(pDialog->m_rValues.m_i32MergeAsNewScene, 1);
	EXPECT_EQ(pDialog->m_rValues.m_i32UseExistingFiles, 1);
	pDialog->Destroy();
}

class MergeCommandTest : public ViewDocTest
{
protected:
	// A saved document with one file, to merge.
	std::string saved_demo()
	{
		// A second document, saved in the test's temporary folder, holds one folder, "Theirs", for
		// the merge to bring in.
		CVilkoretDoc rOther(&m_rHost, &m_rHost);
		rOther.OnNewDocument();
		rOther.GetFileList()->add_folder("Theirs", nullptr);
		const std::string sPath = m_rDir.file("other.vkt");
		EXPECT_TRUE(rOther.OnSaveDocument(sPath));
		return sPath;
	}
	// Linear search over every entry by name: the first match wins, and nullptr means none.
	FileHandleC* folder_named(const char* szName)
	{
		FileListC* pList = m_pDoc->GetFileList();
		for (int32_t i = 0; i < pList->get_file_count(); i++) {
			if (std::string(pList->get_file(i)->get_name()) == szName)
				return pList->get_file(i);
		}
		return nullptr;
	}
};

TEST_F(MergeCommandTest, MergesIntoANewFolderAfterTheWarningAndTheOptions)
{
	const std::string sPath = saved_demo();
	// The open-files prompt always answers with the saved document's path.
	m_rHost.m_fOpenFiles = [&](OpenFilesS& rPrompt) {
		rPrompt.m_rPaths = { sPath };
		return true;
	};
	m_rHost.m_rBoxes.clear();

	// "No" to the warning: nothing more.
	RunMergeCommand(nullptr, m_pDoc.get(), nullptr);
	// Even when declined, the open prompt ran once with the Merge title and the document filter,
	// and one box titled Merge was shown.
	ASSERT_EQ(m_rHost.m_rOpenPrompts.size(), 1u);
	EXPECT_EQ(m_rHost.m_rOpenPrompts[0].m_sTitle, "Merge");
	EXPECT_EQ(m_rHost.m_rOpenPrompts[0].m_sFilter, "Vilkoret (*.vkt)|*.vkt;*.VKT|All Files (*.*)|*");
	EXPECT_EQ(m_rHost.count_boxes("Merge"), 1);
	EXPECT_EQ(folder_named("Theirs"), nullptr);

	ScriptedDialogsC rDialogs;
	rDialogs.Expect("Merge Options", [](wxDialog* pDialog) {
		const MergeOptionsS& rShown = static_cast<CMergeOptionsDlg*>(pDialog)->m_rValues;
		EXPECT_EQ(rShown.m_i32Placement, 0);
		EXPECT_EQ(rShown.m_i32UseExistingFiles, 1);
		EXPECT_EQ(rShown.m_i32MergeAsNewScene, 0);
		click_radio(pDialog, CMergeOptionsDlg::IDC_NEW);
		type_into(edit(pDialog, CMergeOptionsDlg::IDC_FOLDER_NAME), "Merged");
		return press(pDialog, wxID_OK);
	});
	// Yes to the warning; the scripted options then choose a new folder named "Merged".
	m_rHost.m_rAnswers = { wxYES };
	RunMergeCommand(nullptr, m_pDoc.get(), nullptr);
	FileHandleC* pNew = folder_named("Merged");
	ASSERT_NE(pNew, nullptr);
	// The new folder carries FILEHANDLE_FOLDER plus 0x10, colour index 0, and the merged
	// document's folder is placed under it.
	EXPECT_EQ(pNew->get_flags(), FILEHANDLE_FOLDER | 0x10);
	FileHandleC* pTheirs = folder_named("Theirs");
	ASSERT_NE(pTheirs, nullptr);
	EXPECT_EQ(pTheirs->get_parent(), pNew);
}
