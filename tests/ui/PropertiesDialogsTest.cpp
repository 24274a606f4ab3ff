// The Demo Properties sheet and the properties, Recursion Error, about and
// Grid Settings dialogs, driven through their events with the modal hook
// answering the prompts.
#include <memory>

#include <wx/checkbox.h>
#include <wx/generic/statbmpg.h>
#include <wx/treectrl.h>

#include "DialogTestSupport.h"
#include "app/DocumentTestSupport.h"
#include "common/SceneFiles.h"
#include "ui/dialogs/CAboutDlg.h"
#include "ui/dialogs/CGridSettingsDlg.h"
#include "ui/dialogs/CPrefPages.h"
#include "ui/dialogs/CRecursionErrorDlg.h"
#include "ui/dialogs/CScenePropertiesDlg.h"
#include "ui/dialogs/CSceneToImagePropertiesDlg.h"
#include "ui/dialogs/DemoPropertiesSheet.h"

namespace {

// The range prompts the sheet and dialogs show; checks compare the message shown with these texts.
const char* const kRangeBpm = "Please enter an integer between 1 and 999.";
const char* const kRangeSize = "Please enter an integer between 0 and 10000.";

// A fresh document whose main scene has a tempo of 120, plus the scripted hook that answers each
// modal prompt.
class DemoSheetTest : public DocTest
{
protected:
	DemoSheetTest()
	{
		m_pDoc.reset(new CVilkoretDoc(&m_rHost, &m_rHost));
		m_pDoc->OnNewDocument();
		m_pDoc->GetMainScene()->set_bpm(120);
	}

	SceneC* main_scene() { return m_pDoc->GetMainScene(); }
	// The sheet run on the document with the script in place of its loop.
	int run(ScriptedDialogsC::ScriptF fScript)
	{
		// Expects the sheet by its title; the script runs in place of its modal loop, and what it
		// returns becomes the sheet's return code.
		m_rDialogs.Expect("Demo Properties", [fScript](wxDialog* pDialog) {
			// The first page becomes current once its change is handled.
			run_pending();
			return fScript(pDialog);
		});
		return RunDemoProperties(nullptr, m_pDoc.get());
	}
	static CPrefDlg* sheet(wxDialog* pDialog) { return static_cast<CPrefDlg*>(pDialog); }
	// Sends a char-hook key event straight to a window, the event in which the sheet sees Escape
	// and Enter.
	static void key(wxWindow* pWindow, int iKeyCode)
	{
		wxKeyEvent rEvent(wxEVT_CHAR_HOOK);
		rEvent.m_keyCode = iKeyCode;
		rEvent.SetEventObject(pWindow);
		pWindow->HandleWindowEvent(rEvent);
	}
	// The i-th message shown, or empty when fewer were shown, so a check fails instead of indexing
	// past the end.
	std::string prompt(size_t i) const { return i < m_rDialogs.m_rShown.size() ? m_rDialogs.m_rShown[i].m_sMessage : ""; }

	ScriptedDialogsC m_rDialogs;
	BoxHostC m_rBoxes;
	std::unique_ptr<CVilkoretDoc> m_pDoc;
};

}

TEST_F(DemoSheetTest, ABadTempoKeepsTheSheetOnItsPageAndUnseenPagesAreNotChecked)
{
	// Out of range, but on a page that is never shown.
	main_scene()->set_width(20000);
	// A width of 20000 is above 10000, but page 1 is never opened, so OK does not check it and the
	// width stays.
	const int iCode = run([this](wxDialog* pDialog) {
		CPrefDlg* pSheet = sheet(pDialog);
		EXPECT_EQ(pSheet->GetCurrentPage(), 0);
		CPrefSubDlg* pTime = pSheet->GetPage(0);
		// The readout follows typing without the range check.
		type_into(pTime->GetEdit(CPrefTimeDlg::IDC_BPM), "0");
		EXPECT_EQ(label(pTime, CPrefTimeDlg::IDC_FPS), "0.00 FPS");
		pSheet->OnPageChange(4);
		EXPECT_EQ(pSheet->GetCurrentPage(), 4);
		EXPECT_FALSE(pTime->IsShown());

		// The sheet itself is m_rShown[0], so this range prompt is read back afterwards as
		// prompt(1).
		m_rDialogs.Expect("Vilkoret", wxID_OK);
		// A failed check returns wxID_NONE: the sheet stays open and goes back to page 0, the page
		// with the bad field, showing it again.
		EXPECT_EQ(press(pSheet, wxID_OK), wxID_NONE);
		EXPECT_EQ(pSheet->GetCurrentPage(), 0);
		EXPECT_TRUE(pTime->IsShown());
		// Page 1 was never opened and has no window handle.
		EXPECT_FALSE(pSheet->GetPage(1)->GetHandle());
		type_into(pTime->GetEdit(CPrefTimeDlg::IDC_BPM), "125");
		return press(pSheet, wxID_OK);
	});
	EXPECT_EQ(iCode, wxID_OK);
	EXPECT_EQ(prompt(1), kRangeBpm);
	EXPECT_EQ(main_scene()->get_bpm(), 125);
	EXPECT_EQ(main_scene()->get_width(), 20000);
}

TEST_F(DemoSheetTest, OkUntouchedWritesBackTheTimingTheListsHaveNoItemsFor)
{
	// These values have no item in the Time page's lists, yet the lists show them and OK writes
	// them back unchanged.
	main_scene()->set_quarter_notes_per_beat(20);
	main_scene()->set_beats_per_measure(24);
	main_scene()->set_edit_accuracy(64);
	main_scene()->set_duration(123456);
	const int iCode = run([](wxDialog* pDialog) {
		CPrefDlg* pSheet = sheet(pDialog);
		CPrefSubDlg* pTime = pSheet->GetPage(0);
		const std::pair<int, const char*> aShown[] = { { CPrefTimeDlg::IDC_QUARTER_NOTES, "20" },
			{ CPrefTimeDlg::IDC_BEATS_PER_MEASURE, "24" }, { CPrefTimeDlg::IDC_ACCURACY, "64" } };
		for (auto [iId, szShown] : aShown)
			EXPECT_EQ(pTime->GetChoice(iId)->GetStringSelection(), szShown) << iId;
		return press(pSheet, wxID_OK);
	});
	EXPECT_EQ(iCode, wxID_OK);
	EXPECT_EQ(main_scene()->get_quarter_notes_per_beat(), 20);
	EXPECT_EQ(main_scene()->get_beats_per_measure(), 24);
	EXPECT_EQ(main_scene()->get_edit_accuracy(), 64);
	EXPECT_EQ(main_scene()->get_duration(), 123456);
}

TEST_F(DemoSheetTest, EscapeIsIgnoredAndEnterPressesOk)
{
	const int iCode = run([](wxDialog* pDialog) {
		CPrefDlg* pSheet = sheet(pDialog);
		wxTextCtrl* pBpm = pSheet->GetPage(0)->GetEdit(CPrefTimeDlg::IDC_BPM);
		type_into(pBpm, "90");
		// Resets the code so any change seen afterwards comes from the keys.
		pSheet->SetReturnCode(wxID_NONE);
		key(pBpm, WXK_ESCAPE);
		// Escape on the edit and on the sheet both leave the code at wxID_NONE.
		key(pSheet, WXK_ESCAPE);
		EXPECT_EQ(pSheet->GetReturnCode(), wxID_NONE);
		// Enter in the edit acts as OK, which checks the field and stores 90.
		key(pBpm, WXK_RETURN);
		return pSheet->GetReturnCode();
	});
	EXPECT_EQ(iCode, wxID_OK);
	EXPECT_EQ(main_scene()->get_bpm(), 90);
}

TEST_F(DemoSheetTest, LayoutSizeIsCheckedAtOk)
{
	const int iCode = run([this](wxDialog* pDialog) {
		CPrefDlg* pSheet = sheet(pDialog);
		pSheet->OnPageChange(1);
		CPrefSubDlg* pLayout = pSheet->GetPage(1);
		// 10001 is one above the size limit of 10000, so OK prompts and stays open; 0, the lower
		// limit, is accepted.
		type_into(pLayout->GetEdit(CPrefLayoutDlg::IDC_HEIGHT), "10001");
		m_rDialogs.Expect("Vilkoret", wxID_OK);
		EXPECT_EQ(press(pSheet, wxID_OK), wxID_NONE);
		type_into(pLayout->GetEdit(CPrefLayoutDlg::IDC_HEIGHT), "0");
		return press(pSheet, wxID_OK);
	});
	EXPECT_EQ(iCode, wxID_OK);
	EXPECT_EQ(prompt(1), kRangeSize);
	EXPECT_EQ(main_scene()->get_height(), 0);
}

TEST_F(DemoSheetTest, MusicPageOpensOnTheStoredDeviceAndListsAnOutputsDevices)
{
	m_rHost.m_rSoundDrivers = { "One", "Two", "Three" };
	// Output 1, device 2 and rate 32000 are stored; the page opens on output 1 and device 2, the
	// rate list selects nothing, and OK still writes rate 32000 back.
	m_rHost.m_rSoundSettings = SoundSettingsS{ 1, 2, 4, 32000 };
	int iCode = run([](wxDialog* pDialog) {
		CPrefDlg* pSheet = sheet(pDialog);
		pSheet->OnPageChange(3);
		CPrefSubDlg* pMusic = pSheet->GetPage(3);
		EXPECT_EQ(items_of(pMusic->GetChoice(CPrefMusicDlg::IDC_SOUND_DEVICE)),
			(std::vector<std::string>{ "One", "Two", "Three" }));
		EXPECT_EQ(pMusic->GetChoice(CPrefMusicDlg::IDC_SOUND_DEVICE)->GetSelection(), 2);
		EXPECT_EQ(pMusic->GetChoice(CPrefMusicDlg::IDC_OUTPUT)->GetSelection(), 1);
		EXPECT_EQ(pMusic->GetChoice(CPrefMusicDlg::IDC_RATE)->GetSelection(), wxNOT_FOUND);
		return press(pSheet, wxID_OK);
	});
	EXPECT_EQ(iCode, wxID_OK);
	ASSERT_EQ(m_rHost.m_rSoundSets.size(), 1u);
	EXPECT_EQ(m_rHost.m_rSoundSets[0].m_i32Driver, 2);
	EXPECT_EQ(m_rHost.m_rSoundSets[0].m_i32Rate, 32000);

	// Another output lists its own devices from the first; Cancel restores.
	iCode = run([this](wxDialog* pDialog) {
		CPrefDlg* pSheet = sheet(pDialog);
		pSheet->OnPageChange(3);
		CPrefSubDlg* pMusic = pSheet->GetPage(3);
		// The host's drivers change before the pick, so the device list shown after it must come
		// from a new query for the picked output.
		m_rHost.m_rSoundDrivers = { "Other" };
		pick(pMusic->GetChoice(CPrefMusicDlg::IDC_OUTPUT), 0);
		// Item 0 stores output 2, and the host records each output it is asked for.
		EXPECT_EQ(m_rHost.m_rSoundOutputs, std::vector<int32_t>{ 2 });
		EXPECT_EQ(items_of(pMusic->GetChoice(CPrefMusicDlg::IDC_SOUND_DEVICE)), std::vector<std::string>{ "Other" });
		EXPECT_EQ(pMusic->GetChoice(CPrefMusicDlg::IDC_SOUND_DEVICE)->GetSelection(), 0);
		return press(pSheet, wxID_CANCEL);
	});
	EXPECT_EQ(iCode, wxID_CANCEL);
	// Cancel also records a sound set, the stored output 1 and device 2 put back.
	ASSERT_EQ(m_rHost.m_rSoundSets.size(), 2u);
	EXPECT_EQ(m_rHost.m_rSoundSets[1].m_i32Output, 1);
	EXPECT_EQ(m_rHost.m_rSoundSets[1].m_i32Driver, 2);
}

TEST_F(DemoSheetTest, DevicesPageShowsTheDocumentsDriver)
{
	run([](wxDialog* pDialog) {
		CPrefDlg* pSheet = sheet(pDialog);
		pSheet->OnPageChange(2);
		wxChoice* pDrivers = pSheet->GetPage(2)->GetChoice(CPrefDevicesDlg::IDC_DRIVERS);
		// The document's driver is the only item and is selected.
		EXPECT_EQ(items_of(pDrivers), std::vector<std::string>{ "OpenGL Device Driver" });
		EXPECT_EQ(pDrivers->GetSelection(), 0);
		return press(pSheet, wxID_CANCEL);
	});
}

TEST(ScenePropertiesDialogs, SceneSizeIsCheckedAtOk)
{
	ScriptedDialogsC rDialogs;
	BoxHostC rBoxes;
	// Run without a modal loop: fields are set, InitDialog fills the controls and press drives the
	// buttons.
	CScenePropertiesDlg rDialog(nullptr);
	rDialog.m_rValues.m_i32Width = 640;
	rDialog.m_rValues.m_i32Height = 480;
	rDialog.InitDialog();
	ASSERT_TRUE(rDialog.IsInitialised());
	EXPECT_EQ(text(&rDialog, CScenePropertiesDlg::IDC_WIDTH), "640");
	EXPECT_NE(rDialog.FindWindow(CScenePropertiesDlg::IDC_HEIGHT_SPINNER), nullptr);
	// Width 10001 is above 10000: OK shows the size prompt, answered by the hook, and returns
	// wxID_NONE with the dialog still open.
	type_into(edit(&rDialog, CScenePropertiesDlg::IDC_WIDTH), "10001");
	rDialogs.Expect("Vilkoret", wxID_OK);
	EXPECT_EQ(press(&rDialog, wxID_OK), wxID_NONE);
	EXPECT_EQ(rDialogs.m_rShown.at(0).m_sMessage, kRangeSize);
	type_into(edit(&rDialog, CScenePropertiesDlg::IDC_WIDTH), "0");
	EXPECT_EQ(press(&rDialog, wxID_OK), wxID_OK);
	// OK copies the typed width back into m_rValues.
	EXPECT_EQ(rDialog.m_rValues.m_i32Width, 0);
}

TEST(ScenePropertiesDialogs, SceneToImageOffersTheSceneFilesSorted)
{
	FileListC rList;
	rList.add_folder("folder", nullptr);
	// Scenes go in out of name order, with a folder and an image among them; the list shows only
	// scenes, sorted, after "<Empty>".
	FileHandleC* pB = add_scene_file(rList, 1000, 1, "scenes/b");
	rList.add_file(stored_file_named("pic.img", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
	FileHandleC* pA = add_scene_file(rList, 800, 600, "a");

	CSceneToImagePropertiesDlg rDialog(nullptr);
	rDialog.m_rValues.m_pFileList = &rList;
	rDialog.m_rValues.m_pScene = pB;
	rDialog.InitDialog();
	wxChoice* pScenes = rDialog.GetSceneList();
	ASSERT_EQ(items_of(pScenes), (std::vector<std::string>{ "<Empty>", "a", "b" }));
	// Client data is each scene's position in the file list: folder 0, "b" 1, image 2, "a" 3.
	EXPECT_EQ((wxIntPtr)pScenes->GetClientData(1), 3);
	EXPECT_EQ((wxIntPtr)pScenes->GetClientData(2), 1);
	EXPECT_EQ(pScenes->GetSelection(), 2);
	// Texture size takes a power of two for each side: 1000 becomes 1024, 800 becomes 1024 and 600
	// becomes 512.
	EXPECT_EQ(label(&rDialog, CSceneToImagePropertiesDlg::IDC_INFO), "Scene Size: 1000 x 1\nTexture Size: 1024 x 1");

	pick(pScenes, 1);
	EXPECT_EQ(rDialog.m_rValues.m_pScene, pA);
	EXPECT_EQ(label(&rDialog, CSceneToImagePropertiesDlg::IDC_INFO), "Scene Size: 800 x 600\nTexture Size: 1024 x 512");
	// "<Empty>" clears the scene and the info text.
	pick(pScenes, 0);
	EXPECT_EQ(rDialog.m_rValues.m_pScene, nullptr);
	EXPECT_EQ(label(&rDialog, CSceneToImagePropertiesDlg::IDC_INFO), "");
	EXPECT_EQ(press(&rDialog, wxID_OK), wxID_OK);
	// OK stores the selected item's position, 0 for "<Empty>".
	EXPECT_EQ(rDialog.m_i32ListIndex, 0);
}

TEST(RecursionErrorDialog, TheChainReadsAsAStaircase)
{
	CRecursionErrorDlg rDialog(nullptr);
	rDialog.m_sMessage = "A scene would contain itself.";
	// Each line is added as a child of the line before, so the tree is one chain six deep.
	const std::pair<const char*, int32_t> aLines[] = { { "Main", 0 }, { "Glow", 1 }, { "Image", 2 }, { "b", 3 },
		{ "pic", 4 }, { "Main", 5 } };
	for (auto [szText, i32Kind] : aLines)
		rDialog.AddStackItem(szText, i32Kind);
	rDialog.InitDialog();
	EXPECT_EQ(label(&rDialog, CRecursionErrorDlg::IDC_MESSAGE), "A scene would contain itself.");
	wxTreeCtrl* pTree = rDialog.GetTree();
	wxTreeItemId rItem = pTree->GetRootItem();
	// Kinds 0 to 5 show as images 1 to 5 and then 0.
	const int aImages[] = { 1, 2, 3, 4, 5, 0 };
	for (size_t i = 0; i < 6; i++) {
		SCOPED_TRACE(i);
		// Every level has exactly one child, the next line.
		ASSERT_EQ(pTree->GetChildrenCount(rItem, false), 1u);
		wxTreeItemIdValue rCookie;
		rItem = pTree->GetFirstChild(rItem, rCookie);
		EXPECT_EQ(pTree->GetItemText(rItem), aLines[i].first);
		EXPECT_EQ(pTree->GetItemImage(rItem), aImages[i]);
	}
	// The last line has no children.
	EXPECT_EQ(pTree->GetChildrenCount(rItem, false), 0u);
}

TEST(AboutDialog, ClickOnThePictureClosesWithOk)
{
	// rfind at position 0 checks that the text starts with the version line.
	EXPECT_EQ(AboutText().rfind("Version 0.7   ", 0), 0u);
	CAboutDlg rDialog(nullptr);
	// Releasing the left button on the picture closes with OK; Escape afterwards gives Cancel.
	wxMouseEvent rClick(wxEVT_LEFT_UP);
	rClick.SetEventObject(rDialog.GetPicture());
	rDialog.SetReturnCode(wxID_NONE);
	rDialog.GetPicture()->HandleWindowEvent(rClick);
	EXPECT_EQ(rDialog.GetReturnCode(), wxID_OK);

	wxKeyEvent rEscape(wxEVT_CHAR_HOOK);
	rEscape.m_keyCode = WXK_ESCAPE;
	rDialog.HandleWindowEvent(rEscape);
	EXPECT_EQ(rDialog.GetReturnCode(), wxID_CANCEL);
}

TEST_F(DocTest, GridSettingsMarkTheDocumentModifiedOnlyWhenChanged)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	rDoc.SetGridSize(10);
	rDoc.SetSnapToGrid(false);
	rDoc.Modify(false);
	// The same size and snap count as no change, so the call returns false and the document stays
	// unmodified.
	EXPECT_FALSE(ApplyGridSettings(rDoc, 10, false));
	EXPECT_FALSE(rDoc.IsModified());
	// Changing only the size, then only the snap, each counts as a change and marks the document
	// modified.
	for (auto [i32Size, bSnap] : { std::pair<int32_t, bool>(20, false), std::pair<int32_t, bool>(20, true) }) {
		rDoc.Modify(false);
		EXPECT_TRUE(ApplyGridSettings(rDoc, i32Size, bSnap));
		EXPECT_TRUE(rDoc.IsModified());
		EXPECT_EQ(rDoc.GetGridSize(), i32Size);
		EXPECT_EQ(rDoc.GetSnapToGrid(), bSnap);
	}

	// The dialog takes the size as typed.
	CGridSettingsDlg rDialog(nullptr);
	rDialog.m_i32GridSize = 10;
	// m_i32Snap of 1 opens the dialog with the snap box checked.
	rDialog.m_i32Snap = 1;
	rDialog.InitDialog();
	EXPECT_TRUE(static_cast<wxCheckBox*>(rDialog.FindWindow(CGridSettingsDlg::IDC_SNAP))->GetValue());
	type_into(edit(&rDialog, CGridSettingsDlg::IDC_SIZE), "-5");
	EXPECT_EQ(press(&rDialog, wxID_OK), wxID_OK);
	EXPECT_EQ(rDialog.m_i32GridSize, -5);
}
