/*
 * Tests CFolderDocManager, the manager of the program's single document, with every file dialog
 * and message box answered by the test. FolderHostC stands in for both the application host and
 * the services. It remembers one folder per kind and routes the document's own path prompts back
 * to the manager's DoPromptFileName. AnsweredDocManagerC records each DocumentDialogS it is asked
 * to show and returns a scripted path, so tests can check titles, start folders, filters and
 * offered names. The fixture installs the host globally before building the manager and clears it
 * only after the manager is destroyed.
 */
#include <deque>
#include <map>
#include <memory>

#include <gtest/gtest.h>
#include <wx/filehistory.h>

#include "app/DocumentTestSupport.h"
#include "program/CFolderDocManager.h"
#include "ui/RecentFileHistory.h"

namespace {

// This is declared ahead because FolderHostC holds a pointer to it and defines PromptDocumentPath
// after this class is complete.
class AnsweredDocManagerC;

// The tests' host with remembered folders; the document's Save As goes to
// the document manager, as in the program.
class FolderHostC : public FakeHostC
{
public:
	bool PromptDocumentPath(bool bSave, const char* szInitialPath, std::string& rPath) override;
	std::string GetCurrentDir(int iKind) override { return m_rDirs[iKind]; }
	void SetCurrentDir(int iKind, const char* szPath) override
	{
		const std::string sPath = szPath;
		// The swatch kind keeps the whole path. Every other kind keeps the text up to and
		// including the last slash, so "/opened/x.VKT" becomes "/opened/". A path with no slash
		// becomes "", because npos + 1 wraps to 0.
		m_rDirs[iKind] = iKind == DIR_SWATCH ? sPath : sPath.substr(0, sPath.find_last_of('/') + 1);
	}
	// The map is read with operator[], so a kind never set reads as "" and is added to the map.
	std::map<int, std::string> m_rDirs;
	// The fixture sets this right after making the manager, and PromptDocumentPath needs it.
	AnsweredDocManagerC* m_pManager = nullptr;
};

// A document manager whose dialogs are answered by the test.
class AnsweredDocManagerC : public CFolderDocManager
{
public:
	using CFolderDocManager::CFolderDocManager;

	std::vector<DocumentDialogS> m_rShown;
	// Empty: the dialog is cancelled.
	std::string m_sAnswer;
	// Answers taken before m_sAnswer, one for each dialog.
	std::deque<std::string> m_rNextAnswers;

protected:
	bool ShowFileDialog(const DocumentDialogS& rDialog, std::string& rPath) override
	{
		// The dialog is recorded even when it is then cancelled, so m_rShown counts every dialog
		// shown.
		m_rShown.push_back(rDialog);
		// Queued answers take precedence, one per call; once the queue is empty every call gets
		// m_sAnswer. For example, with the queue {"a", ""} and m_sAnswer "b", the calls answer
		// "a", then cancel, then "b" from then on.
		std::string sAnswer = m_sAnswer;
		if (!m_rNextAnswers.empty()) {
			sAnswer = m_rNextAnswers.front();
			m_rNextAnswers.pop_front();
		}
		if (sAnswer.empty())
			return false;
		rPath = sAnswer;
		return true;
	}
};

bool FolderHostC::PromptDocumentPath(bool bSave, const char* szInitialPath, std::string& rPath)
{
	// The manager's flag means open, so bSave is inverted: a save prompt shows the Save As dialog.
	return m_pManager->DoPromptFileName(rPath, !bSave, szInitialPath);
}

class PlainViewC : public wxView
{
public:
	void OnDraw(wxDC*) override {}
	wxDECLARE_DYNAMIC_CLASS(PlainViewC);
};

wxIMPLEMENT_DYNAMIC_CLASS(PlainViewC, wxView);

class DocManagerTest : public DocTest
{
protected:
	// The host is installed as both document host and application services before the manager that
	// takes it is constructed.
	DocManagerTest()
	{
		m_rFolders.m_pRegistry = &m_rRegistry;
		CDocumentHost::SetApplicationHost(&m_rFolders);
		CAppServices::SetApplicationServices(&m_rFolders);
		m_pManager.reset(new AnsweredDocManagerC(&m_rFolders));
		m_rFolders.m_pManager = m_pManager.get();
		// The template is created with new and not kept. A wxDocTemplate registers itself with the
		// given manager, which deletes it when the manager is destroyed.
		new wxDocTemplate(m_pManager.get(), "Vilkoret Files (*.vkt)", "*.vkt", wxEmptyString, "vkt",
			"Vilkoret.Document", "Vilkoret Document", wxCLASSINFO(CVilkoretDoc), wxCLASSINFO(PlainViewC));
	}
	~DocManagerTest() override
	{
		// The manager is destroyed first, while the host it was given is still installed.
		m_pManager.reset();
		CDocumentHost::SetApplicationHost(nullptr);
		CAppServices::SetApplicationServices(nullptr);
	}

	CVilkoretDoc* create(const wxString& sPath, long lFlags)
	{
		return static_cast<CVilkoretDoc*>(m_pManager->CreateDocument(sPath, lFlags));
	}
	std::string saved_demo(const char* szName)
	{
		// Saves the active document directly through OnSaveDocument, with no dialog, and returns
		// its full path for later opens.
		const std::string sPath = m_rDir.file(szName);
		CVilkoretDoc* pDoc = GetActiveDoc();
		EXPECT_TRUE(pDoc->OnSaveDocument(wxString::FromUTF8(sPath)));
		return sPath;
	}

	FolderHostC m_rFolders;
	std::unique_ptr<AnsweredDocManagerC> m_pManager;
};

}

TEST_F(DocManagerTest, DialogsStartInTheirOwnRememberedFolders)
{
	m_rFolders.m_rDirs[CAppServices::DIR_OPEN] = "/open/here/";
	m_rFolders.m_rDirs[CAppServices::DIR_SAVE] = "/save/here/";
	std::string sPath;
	m_pManager->m_sAnswer = "/elsewhere/b/demo";
	// false asks for a save path. The answer names a different folder than the remembered one.
	ASSERT_TRUE(m_pManager->DoPromptFileName(sPath, false));
	// A name typed without extension gets the document's.
	EXPECT_EQ(sPath, "/elsewhere/b/demo.vkt");
	ASSERT_EQ(m_pManager->m_rShown.size(), 1u);
	EXPECT_EQ(m_pManager->m_rShown[0].m_sTitle, "Save As");
	EXPECT_EQ(m_pManager->m_rShown[0].m_sFolder, "/save/here/");
	EXPECT_EQ(m_pManager->m_rShown[0].m_sFilter, "Vilkoret Files (*.vkt)|*.vkt;*.VKT|All Files (*.*)|*");

	m_pManager->m_sAnswer = "/elsewhere/c/other.vkt";
	ASSERT_TRUE(m_pManager->DoPromptFileName(sPath, false));
	// The accepted save moved the Save folder to the chosen file's folder, so this dialog starts
	// in "/elsewhere/b/".
	EXPECT_EQ(m_pManager->m_rShown[1].m_sFolder, "/elsewhere/b/");
	m_pManager->m_sAnswer = "/opened/x.VKT";
	ASSERT_TRUE(m_pManager->DoPromptFileName(sPath, true));
	EXPECT_EQ(sPath, "/opened/x.VKT");
	EXPECT_EQ(m_pManager->m_rShown[2].m_sTitle, "Open");
	EXPECT_EQ(m_pManager->m_rShown[2].m_sFolder, "/open/here/");

	// A cancelled dialog remembers nothing.
	m_pManager->m_sAnswer.clear();
	EXPECT_FALSE(m_pManager->DoPromptFileName(sPath, true));
	EXPECT_FALSE(m_pManager->DoPromptFileName(sPath, false));
	// The two cancelled prompts leave the folders from the last accepted Open and Save.
	EXPECT_EQ(m_rFolders.m_rDirs[CAppServices::DIR_OPEN], "/opened/");
	EXPECT_EQ(m_rFolders.m_rDirs[CAppServices::DIR_SAVE], "/elsewhere/c/");
}

TEST_F(DocManagerTest, NewAndOpenReuseTheOneDocument)
{
	CVilkoretDoc* pDoc = create(wxString(), wxDOC_NEW);
	ASSERT_NE(pDoc, nullptr);
	EXPECT_EQ(GetActiveDoc(), pDoc);
	EXPECT_EQ(pDoc->GetUserReadableName(), "Vilkor");
	pDoc->SetShowRulers(true);
	pDoc->SetTool(LayoutToolHand);
	const std::string sPath = saved_demo("a.vkt");

	// New returns the same document object. The manager still holds one document, and only one
	// fake device is alive.
	EXPECT_EQ(create(wxString(), wxDOC_NEW), pDoc);
	EXPECT_EQ(m_pManager->GetDocuments().size(), 1u);
	EXPECT_EQ(FakeDeviceC::live(), 1);
	// What outlives New stays.
	EXPECT_TRUE(pDoc->GetShowRulers());
	EXPECT_EQ(pDoc->GetTool(), LayoutToolHand);
	EXPECT_FALSE(pDoc->GetDocumentSaved());
	EXPECT_EQ(m_rFolders.m_rHints.back(), HINT_RESET);

	// Open through the dialog, then by name.
	m_pManager->m_sAnswer = sPath;
	// With an empty path and no flags, the manager prompts for a file, and the dialog answers with
	// sPath.
	EXPECT_EQ(create(wxString(), 0), pDoc);
	EXPECT_EQ(pDoc->GetFilename(), wxString::FromUTF8(sPath));
	EXPECT_EQ(m_pManager->GetFileHistory()->GetHistoryFile(0), wxString::FromUTF8(sPath));
	// The file shown is not read again.
	pDoc->GetMainScene()->add_layer();
	EXPECT_EQ(create(wxString::FromUTF8(sPath), wxDOC_SILENT), pDoc);
	EXPECT_EQ(pDoc->GetMainScene()->get_layer_count(), 1);
	EXPECT_EQ(m_pManager->GetDocuments().size(), 1u);
}

// The recent-file list tells each change as it comes, Open's and Save As's
// through their dialogs: the main window's File menu follows it.
TEST_F(DocManagerTest, TheRecentFileListTellsOpenAndSaveAs)
{
	CRecentFileHistory* pHistory = dynamic_cast<CRecentFileHistory*>(m_pManager->GetFileHistory());
	ASSERT_NE(pHistory, nullptr);
	std::vector<std::string> rTold;
	// At each change, the handler records the newest history entry, so rTold lists files in the
	// order they entered the list.
	pHistory->SetChangeHandler([&] { rTold.push_back(std::string(pHistory->GetHistoryFile(0).utf8_str())); });
	CVilkoretDoc* pDoc = create(wxString(), wxDOC_NEW);
	ASSERT_NE(pDoc, nullptr);
	const std::string sOpened = saved_demo("opened.vkt"), sSaved = m_rDir.file("saved.vkt");
	create(wxString(), wxDOC_NEW);
	m_pManager->m_sAnswer = sOpened;
	EXPECT_EQ(create(wxString(), 0), pDoc);
	m_pManager->m_sAnswer = sSaved;
	EXPECT_TRUE(pDoc->SaveAs());
	EXPECT_EQ(rTold, (std::vector<std::string>{ sOpened, sSaved }));
	// The handler captures locals by reference, so it is cleared before they go out of scope.
	pHistory->SetChangeHandler(nullptr);
}

TEST_F(DocManagerTest, AFailedOpenKeepsTheDocumentAndACancelledPromptChangesNothing)
{
	CVilkoretDoc* pDoc = create(wxString(), wxDOC_NEW);
	ASSERT_NE(pDoc, nullptr);
	// Opening a missing file in silent mode still shows one "Load Error" box. The current document
	// stays active and the history gains no entry.
	EXPECT_EQ(create(wxString::FromUTF8(m_rDir.file("missing.vkt")), wxDOC_SILENT), nullptr);
	EXPECT_EQ(GetActiveDoc(), pDoc);
	EXPECT_EQ(m_rFolders.count_boxes("Load Error"), 1);
	EXPECT_EQ(m_pManager->GetFileHistory()->GetCount(), 0u);

	// Modified: New asks first; Cancel keeps everything.
	pDoc->GetMainScene()->add_layer();
	pDoc->Modify(true);
	// Message boxes take queued answers in order. This wxCANCEL answers the save-changes question.
	m_rFolders.m_rAnswers.push_back(wxCANCEL);
	EXPECT_EQ(create(wxString(), wxDOC_NEW), nullptr);
	ASSERT_FALSE(m_rFolders.m_rBoxes.empty());
	// An unnamed document is called by its default name here. A document with a file is called by
	// its full path, as checked further down.
	EXPECT_EQ(m_rFolders.m_rBoxes.back().m_sText, "Save changes to Vilkor?");
	EXPECT_EQ(m_rFolders.m_rBoxes.back().m_sCaption, "vilkoret");
	EXPECT_EQ(pDoc->GetMainScene()->get_layer_count(), 1);
	EXPECT_TRUE(pDoc->IsModified());

	// No: the changes go.
	m_rFolders.m_rAnswers.push_back(wxNO);
	EXPECT_EQ(create(wxString(), wxDOC_NEW), pDoc);
	EXPECT_EQ(pDoc->GetMainScene()->get_layer_count(), 0);
	EXPECT_FALSE(pDoc->IsModified());

	// Yes on a document with a file saves it first.
	const std::string sPath = saved_demo("kept.vkt");
	pDoc->GetMainScene()->add_layer();
	pDoc->Modify(true);
	m_rFolders.m_rAnswers.push_back(wxYES);
	// Yes saves to kept.vkt before New clears the document, so reopening the file by name gives
	// back the added layer.
	EXPECT_EQ(create(wxString(), wxDOC_NEW), pDoc);
	EXPECT_EQ(m_rFolders.m_rBoxes.back().m_sText, "Save changes to " + sPath + "?");
	EXPECT_EQ(create(wxString::FromUTF8(sPath), wxDOC_SILENT), pDoc);
	EXPECT_EQ(pDoc->GetMainScene()->get_layer_count(), 1);
}

TEST_F(DocManagerTest, SaveAsStartsWithTheNameAndAsksBeforeReplacingAFileNamedWithoutExtension)
{
	CVilkoretDoc* pDoc = create(wxString(), wxDOC_NEW);
	ASSERT_NE(pDoc, nullptr);
	pDoc->GetMainScene()->add_layer();
	const std::string sKept = saved_demo("kept.vkt");
	create(wxString(), wxDOC_NEW);
	// This is the saved path without ".vkt", as a user would type it.
	const std::string sTyped = sKept.substr(0, sKept.size() - 4);

	// No returns to the dialog; cancelled there, nothing is written and the
	// document keeps no name.
	m_pManager->m_sAnswer = sTyped;
	// The first dialog answers sTyped, and the replace question gets No. The dialog is then shown
	// again and cancelled by "".
	m_pManager->m_rNextAnswers = { sTyped, "" };
	m_rFolders.m_rAnswers.push_back(wxNO);
	EXPECT_FALSE(pDoc->SaveAs());
	ASSERT_EQ(m_rFolders.count_boxes("Save As"), 1);
	EXPECT_EQ(m_rFolders.m_rBoxes.back().m_sText, "kept.vkt already exists.\nDo you want to replace it?");
	ASSERT_EQ(m_pManager->m_rShown.size(), 2u);
	// The reshown dialog starts with the typed name and in that file's folder.
	EXPECT_EQ(m_pManager->m_rShown[1].m_sName, "kept");
	EXPECT_EQ(m_pManager->m_rShown[1].m_sFolder, m_rDir.path().string() + "/");
	EXPECT_FALSE(pDoc->GetDocumentSaved());
	// The file still holds the one layer it was saved with, while the cleared document had none,
	// so nothing was written.
	EXPECT_EQ(create(wxString::FromUTF8(sKept), wxDOC_SILENT), pDoc);
	EXPECT_EQ(pDoc->GetMainScene()->get_layer_count(), 1);

	// Yes: the file is replaced.
	create(wxString(), wxDOC_NEW);
	// m_sAnswer is still sTyped and the queue is empty, so the one dialog answers sTyped and Yes
	// lets the empty document replace kept.vkt.
	m_rFolders.m_rAnswers.push_back(wxYES);
	EXPECT_TRUE(pDoc->SaveAs());
	EXPECT_EQ(m_rFolders.count_boxes("Save As"), 2);
	EXPECT_EQ(pDoc->GetFilename(), wxString::FromUTF8(sKept));
	create(wxString(), wxDOC_NEW);
	pDoc->GetMainScene()->add_layer();
	EXPECT_EQ(create(wxString::FromUTF8(sKept), wxDOC_SILENT), pDoc);
	// Reopening gives zero layers, which shows the empty document was written over the one-layer
	// file and the in-memory layer was discarded.
	EXPECT_EQ(pDoc->GetMainScene()->get_layer_count(), 0);

	// A new name is not asked about; each dialog started with the document's name.
	m_pManager->m_sAnswer = m_rDir.file("fresh");
	EXPECT_TRUE(pDoc->SaveAs());
	EXPECT_EQ(m_rFolders.count_boxes("Save As"), 2);
	std::vector<std::string> rNames;
	for (const DocumentDialogS& rShown : m_pManager->m_rShown)
		rNames.push_back(rShown.m_sName);
	// An unnamed document offers "Vilkor.vkt". After a No, the reshown dialog offers the typed
	// "kept". Once the document is named kept.vkt, the next Save As offers that name.
	EXPECT_EQ(rNames, (std::vector<std::string>{ "Vilkor.vkt", "kept", "Vilkor.vkt", "kept.vkt" }));
	EXPECT_EQ(pDoc->GetFilename(), wxString::FromUTF8(m_rDir.file("fresh.vkt")));
}
