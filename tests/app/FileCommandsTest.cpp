// The document's commands on the file list: import with its filters and
// the choice among importers, creation of files, scenes and folders,
// rename, move, delete, reload, replace and properties, each with its
// undo step, and the failures that must leave nothing behind.
#include <fstream>

#include "SceneEditTestSupport.h"
#include "app/ImportFilter.h"

namespace {

// The box text the tests expect when no importer takes a file, or when the user declines to choose
// among several.
const char* const kszUnknownType = "Cannot recognise the file type.\nPlease specify the type when importing.";

// An importer whose files never load and whose content cannot be made.
class FailingImportableC : public TestImportableC
{
public:
	using TestImportableC::TestImportableC;
	// A load that always fails drives the import and reload failure paths.
	bool load_file(const char*, ImportInterfaceC*) override { return false; }
	// A creation that always fails drives the "create fails" case.
	bool create_file(ImportInterfaceC*) override { return false; }
};

// Hands out failing importables carrying this descriptor's own ids, so they report the registered
// class.
class FailingDescC : public TestImportDescC
{
public:
	using TestImportDescC::TestImportDescC;
	DataBlockC* create() override { return new FailingImportableC(get_class_id(), get_super_class_id()); }
};

// Fixture for the file-list commands, with helpers to write files on disk, answer the open-file
// dialog and read back boxes and undo names.
class FileCommandsTest : public SceneEditTest
{
protected:
	// Only the commands' boxes count (the document may have warned of
	// missing colour profiles).
	FileCommandsTest() { m_rHost.m_rBoxes.clear(); }

	// The document's file list, on which every command below acts.
	FileListC* files() { return m_rDoc.GetFileList(); }
	// Linear scan of the list; returns -1 when the entry is absent, which the tests use to see
	// that an entry has left the list.
	int32_t index_of(FileHandleC* pEntry)
	{
		for (int32_t i = 0; i < files()->get_file_count(); i++) {
			if (files()->get_file(i) == pEntry)
				return i;
		}
		return -1;
	}
	// Writes the text in binary mode under the test directory; the temporary stream closes at the
	// end of the statement, so the file is complete when the path is returned.
	std::string write(const char* szName, const char* szText)
	{
		const std::string sPath = m_rDir.file(szName);
		std::ofstream(sPath, std::ios::binary) << szText;
		return sPath;
	}
	// The open-file dialog answers with these files and filter.
	void answer_files(std::vector<std::string> rPaths, int32_t i32Filter)
	{
		// The paths and filter are captured by value so the answer outlives this call; returning
		// true makes the dialog count as confirmed.
		m_rHost.m_fOpenFiles = [rPaths, i32Filter](OpenFilesS& rPrompt) {
			rPrompt.m_rPaths = rPaths;
			rPrompt.m_i32FilterIndex = i32Filter;
			return true;
		};
	}
	// Reads the remembered filter setting, or -100 when nothing has been stored.
	long last_import_ext() { return wxConfigBase::Get()->ReadLong("/Settings/LastImportExt", -100); }
	// Gives an empty string when there is nothing to undo, so it can be compared in every state of
	// the undo list.
	std::string undo_name() { return undo()->CanUndo() ? undo()->GetUndoName() : ""; }
	// Each box becomes "caption: text", matching the expected strings in the tests.
	std::vector<std::string> box_texts()
	{
		std::vector<std::string> rTexts;
		for (const FakeHostC::BoxS& rBox : m_rHost.m_rBoxes)
			rTexts.push_back(rBox.m_sCaption + ": " + rBox.m_sText);
		return rTexts;
	}
	static StoredImportableC* image_named(const char* szName)
	{
		return file_named(szName, StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT);
	}
	// Assumes the entry's importable is a TestImportableC, as every entry made by these tests is.
	TestImportableC* content(FileHandleC* pEntry) { return static_cast<TestImportableC*>(pEntry->get_importable()); }
	// An image entry loaded from a file with this text.
	FileHandleC* loaded_entry(const char* szName, const char* szText)
	{
		// Starts with an empty name; loading the written file is expected to succeed and fill in
		// its content.
		StoredImportableC* pImportable = image_named("");
		EXPECT_TRUE(pImportable->load_file(write(szName, szText).c_str(), nullptr));
		return files()->add_file(pImportable, nullptr);
	}
	// An effect of the main scene whose image is the entry.
	FileEffectC* use_in_main_scene(FileHandleC* pEntry)
	{
		// Every call pushes a new layer "L" holding one effect "E", so two calls give two separate
		// users of the entry.
		FileEffectC* pEffect = push_effect<FileEffectC>(push_layer("L"), "E");
		pEffect->image()->set_file(0, pEntry);
		EXPECT_EQ(pEffect->image()->get_file(0), pEntry);
		pEffect->m_i32NotifyResult = 1;
		// Recounts references so the entry shows as used before the test deletes or reloads it.
		m_rDoc.UpdateFileReferences();
		return pEffect;
	}
};

TEST(ImportFilter, ListsEachImporterThenAllFormatsAndAllFiles)
{
	PluginClassRegistryC rRegistry;
	// Two importers with the effect class between them, so the filter has a non-importer to skip.
	TestImportDescC rImages("Pictures", ClassIdC(1, 1), SUPERCLASS_IMAGE_IMPORT, { "jpg", "JPEG" });
	TestClassDescC rEffect("Glow", ClassIdC(1, 2), SUPERCLASS_EFFECT, CLASS_TYPE_EFFECT, nullptr);
	TestImportDescC rSounds("Sounds", ClassIdC(1, 3), SUPERCLASS_IMPORT, { "wav" });
	rRegistry.add_internal_class(&rImages);
	rRegistry.add_internal_class(&rEffect);
	rRegistry.add_internal_class(&rSounds);

	// Only import classes appear; the class indices 0 and 2 are the importers' positions in the
	// registry, the effect at 1 left out.
	const ImportFilterS rFilter = BuildImportFilter(&rRegistry);
	EXPECT_EQ(rFilter.m_sText, "Pictures(*.jpg;*.JPEG)|*.jpg;*.JPEG|Sounds(*.wav)|*.wav|"
							   "All Formats|*.jpg;*.JPEG;*.wav|All Files (*.*)|*.*||");
	EXPECT_EQ(rFilter.m_rClassIndices, (std::vector<int>{ 0, 2 }));
	// The conversion adds an uppercase twin to each lowercase extension, drops the trailing empty
	// field, and turns "*.*" into "*".
	EXPECT_EQ(ToWxFilter(rFilter.m_sText), "Pictures(*.jpg;*.JPEG)|*.jpg;*.JPG;*.JPEG|Sounds(*.wav)|*.wav;*.WAV|"
										   "All Formats|*.jpg;*.JPG;*.JPEG;*.wav;*.WAV|All Files (*.*)|*");
	// The replace filter lists only the given class.
	EXPECT_EQ(BuildReplaceFilter(&rRegistry, ClassIdC(1, 3)), "Sounds(*.wav)|*.wav|");
	EXPECT_EQ(ImporterRowText(&rImages), "Pictures (*.jpg, *.JPEG)");

	// The remembered index counts from 1; stale ones are clamped.
	const std::pair<long, int> rIndices[] = { { 1, 0 }, { 3, 2 }, { 4, 3 }, { 5, 3 }, { 0, 0 }, { -7, 0 } };
	for (const auto& r : rIndices)
		EXPECT_EQ(ImportFilterIndex(r.first, rFilter), r.second) << r.first;

	struct Case { const char* szPath; std::vector<int> rFound; };
	const Case rCases[] = {
		{ "/a/b.JPG", { 0 } }, { "x.jpeg", { 0 } }, { "dir.wav/x", {} }, { "noext", {} }, { "a.glow", {} },
	};
	for (const Case& c : rCases)
		EXPECT_EQ(FindImporters(&rRegistry, c.szPath), c.rFound) << c.szPath;
}

TEST_F(FileCommandsTest, ImportTakesTheFirstFileThatLoadsAndPassesOverTheRest)
{
	FileHandleC* pFolder = files()->add_folder("F", nullptr);
	files()->add_file(file_named("/old/listed.txt"), nullptr);
	const int32_t i32Before = files()->get_file_count();
	// All Files is the last of four filters.
	answer_files({ m_rDir.file("listed.TXT"), write("x.zzz", "?"), write("b.txt", "bee"), write("c.txt", "sea") }, 3);
	// A stored index past the filters, so the prompt must fall back to the last one.
	wxConfigBase::Get()->Write("/Settings/LastImportExt", 9);

	FileHandleC* pEntry = m_rDoc.ImportFiles(pFolder);

	ASSERT_EQ(m_rHost.m_rOpenPrompts.size(), 1u);
	const OpenFilesS& rPrompt = m_rHost.m_rOpenPrompts[0];
	EXPECT_EQ(rPrompt.m_sTitle, "Import");
	EXPECT_TRUE(rPrompt.m_bMultiple);
	// The stored 9 is clamped to 3, the last of the four filters.
	EXPECT_EQ(rPrompt.m_i32FilterIndex, 3);  // 9 was stale
	EXPECT_EQ(rPrompt.m_sFilter,
		"Test File(*.txt)|*.txt;*.TXT|Test Image(*.img)|*.img;*.IMG|All Formats|*.txt;*.TXT;*.img;*.IMG|All Files "
		"(*.*)|*");
	ASSERT_NE(pEntry, nullptr);
	EXPECT_EQ(files()->get_file_count(), i32Before + 1);
	EXPECT_EQ(content(pEntry)->m_sContent, "bee");
	// The imported content was initialised once, as loaded.
	EXPECT_EQ(content(pEntry)->m_rReasons, std::vector<uint32_t>{ INIT_LOADED });
	EXPECT_EQ(pEntry->get_parent(), pFolder);
	EXPECT_EQ(find_entry(m_rDoc, m_rDir.file("c.txt").c_str()), nullptr);
	// Only the unclaimed x.zzz produced a box.
	EXPECT_EQ(box_texts(), std::vector<std::string>{ std::string("Import Error: ") + kszUnknownType });
	// The filter used (index 3) is stored counting from 1.
	EXPECT_EQ(last_import_ext(), 4);
	// The folder remembered for the next import is the first path the dialog returned.
	EXPECT_EQ(m_rHost.m_sImportDir, m_rDir.file("listed.TXT"));
	EXPECT_TRUE(m_rDoc.IsModified());

	EXPECT_EQ(undo_name(), "Add New File");
	undo()->Undo();
	EXPECT_EQ(files()->get_file_count(), i32Before);
	undo()->Redo();
	// Redo puts the entry back at the same place in the list.
	EXPECT_EQ(files()->get_file(i32Before), pEntry);

	// Cancelled: nothing, not even the folder remembered.
	m_rHost.m_fOpenFiles = nullptr;
	m_rHost.m_sImportDir.clear();
	// Without an answer the dialog counts as cancelled; neither the list nor the remembered folder
	// changes.
	EXPECT_EQ(m_rDoc.ImportFiles(nullptr), nullptr);
	EXPECT_EQ(m_rHost.m_sImportDir, "");
	EXPECT_EQ(files()->get_file_count(), i32Before + 1);
}

TEST_F(FileCommandsTest, ImportChoosesByFilterOrAsksWhenSeveralImportersClaimTheExtension)
{
	TestImportDescC rOther("Other Text", ClassIdC(0x7e57, 9), SUPERCLASS_IMPORT, { "TEXT", "TXT" });
	m_rRegistry.add_internal_class(&rOther);
	// The registry index of the added importer, which the chooser row must carry as its data.
	const int iOther = m_rRegistry.get_classdesc_count() - 1;
	const std::string sPath = write("d.txt", "dee");

	// A class filter decides whatever the extension.
	answer_files({ write("e.img", "img as file") }, 0);
	FileHandleC* pByFilter = m_rDoc.ImportFiles(nullptr);
	ASSERT_NE(pByFilter, nullptr);
	EXPECT_EQ(content(pByFilter)->get_class_id(), ClassIdC(0x7e57, 1));
	// Filter index 0 is stored as 1.
	EXPECT_EQ(last_import_ext(), 1);
	EXPECT_TRUE(m_rHost.m_rImporterChoices.empty());

	// "All Formats" (index 3 of five filters) with two importers of .txt.
	answer_files({ sPath }, 3);
	struct Case { const char* szWhat; bool bOk; int32_t i32Answer; bool bImported; };
	// Cancelling or confirming without a row both end in the unknown-type box; only a chosen row
	// imports.
	const Case rCases[] = {
		{ "cancelled", false, iOther, false },
		{ "no selection", true, -1, false },
		{ "chosen", true, iOther, true },
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szWhat);
		m_rHost.m_rBoxes.clear();
		m_rHost.m_rImporterChoices.clear();
		m_rHost.m_bImporterOk = c.bOk;
		m_rHost.m_i32ImporterAnswer = c.i32Answer;
		FileHandleC* pEntry = m_rDoc.ImportFiles(nullptr);
		ASSERT_EQ(m_rHost.m_rImporterChoices.size(), 1u);
		const FakeHostC::ImporterChoiceS& rChoice = m_rHost.m_rImporterChoices[0];
		// The chooser shows the file's path as its message and one row per claiming importer, in
		// registry order.
		EXPECT_EQ(rChoice.m_sMessage, sPath);
		ASSERT_EQ(rChoice.m_rRows.size(), 2u);
		EXPECT_EQ(rChoice.m_rRows[0].m_sText, "Test File (*.txt)");
		EXPECT_EQ(rChoice.m_rRows[1].m_sText, "Other Text (*.TEXT, *.TXT)");
		EXPECT_EQ(rChoice.m_rRows[1].m_i32Data, iOther);
		EXPECT_EQ(pEntry != nullptr, c.bImported);
		if (pEntry) {
			EXPECT_EQ(content(pEntry)->get_class_id(), ClassIdC(0x7e57, 9));
			// Choosing an importer does not replace the remembered "All Formats" filter.
			EXPECT_EQ(last_import_ext(), 4);  // "All Formats" stays remembered
			EXPECT_TRUE(m_rHost.m_rBoxes.empty());
		} else {
			EXPECT_EQ(box_texts(), std::vector<std::string>{ std::string("Import Error: ") + kszUnknownType });
		}
	}
}

TEST_F(FileCommandsTest, FailedImportsAndCreationsLeaveNoEntryAndNoStep)
{
	FailingDescC rFailing("Failing", ClassIdC(0x7e57, 7), SUPERCLASS_IMPORT, { "fail" });
	m_rRegistry.add_internal_class(&rFailing);
	// Gives a known last step, so each case can show that its failure added none.
	m_rDoc.CreateFolder("F", nullptr, 0);
	const int32_t i32Before = files()->get_file_count();
	// The number of live test importables; if it is unchanged after a case, every object made
	// along the way was deleted.
	const int iLive = TestImportableC::live();

	struct Case
	{
		const char* szWhat;
		std::function<FileHandleC*()> fCommand;
		const char* szBox;  // null: no box
	};
	const Case rCases[] = {
		{ "load fails", [&] { answer_files({ write("bad.txt", "BAD") }, 3); return m_rDoc.ImportFiles(nullptr); },
			"Import Error: An error occured while importing the file." },
		{ "create fails", [&] { return m_rDoc.CreateFile(ClassIdC(0x7e57, 7), nullptr); },
			"Import Error: An error occured while creating the file." },
		{ "properties cancelled", [&] { return m_rDoc.CreateScene(nullptr); }, nullptr },
		{ "unknown class", [&] { return m_rDoc.CreateFile(ClassIdC(0x7e57, 99), nullptr); }, nullptr },
		{ "an effect class", [&] { return m_rDoc.CreateFile(FileEffectC::class_id(), nullptr); }, nullptr },
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szWhat);
		m_rHost.m_rBoxes.clear();
		m_rHost.m_rHints.clear();
		EXPECT_EQ(c.fCommand(), nullptr);
		EXPECT_EQ(files()->get_file_count(), i32Before);
		EXPECT_EQ(TestImportableC::live(), iLive);
		EXPECT_EQ(undo_name(), "Create Folder");
		EXPECT_FALSE(undo()->CanRedo());
		// Cases without an expected text must show no box at all.
		EXPECT_EQ(box_texts(), c.szBox ? std::vector<std::string>{ c.szBox } : std::vector<std::string>{});
		// No failure sends any refresh hint to the windows.
		EXPECT_TRUE(m_rHost.m_rHints.empty());
	}
}

TEST_F(FileCommandsTest, CreateFileAndSceneAddAnEntryWithItsStep)
{
	FileHandleC* pFolder = m_rDoc.CreateFolder("F", nullptr, 0);
	// Created inside the folder, with content initialised once, as loaded.
	FileHandleC* pFile = m_rDoc.CreateFile(ClassIdC(0x7e57, 1), pFolder);
	ASSERT_NE(pFile, nullptr);
	EXPECT_EQ(content(pFile)->m_sFileName, "created");
	EXPECT_EQ(content(pFile)->m_rReasons, std::vector<uint32_t>{ INIT_LOADED });
	EXPECT_EQ(pFile->get_parent(), pFolder);
	EXPECT_EQ(undo_name(), "Create File");

	// The host accepts the scene properties, so the scene gets made.
	m_rHost.m_bScenePropertiesOk = true;
	const int32_t i32States = m_rDoc.GetViewStateCount();
	FileHandleC* pScene = m_rDoc.CreateScene(nullptr);
	ASSERT_NE(pScene, nullptr);
	EXPECT_EQ(undo_name(), "Create Scene");
	// Each new scene adds a view state, and the windows get one reset hint.
	EXPECT_EQ(m_rDoc.GetViewStateCount(), i32States + 1);
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_RESET });
	undo()->Undo();
	EXPECT_EQ(index_of(pScene), -1);
	undo()->Redo();
	EXPECT_NE(index_of(pScene), -1);

	// Without the scene class nothing is made, but the windows are reset all
	// the same.
	PluginClassRegistryC rEmpty;
	// With an empty registry there is no scene class to make.
	m_rHost.m_pRegistry = &rEmpty;
	m_rHost.m_rHints.clear();
	EXPECT_EQ(m_rDoc.CreateScene(nullptr), nullptr);
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_RESET });
	// The last step is still the earlier "Create Scene", so nothing was recorded.
	EXPECT_EQ(undo_name(), "Create Scene");
}

TEST_F(FileCommandsTest, FoldersTakeOnlyTheColourBits)
{
	// Only some bits of the value passed are kept in the folder's flags.
	FileHandleC* pFolder = m_rDoc.CreateFolder("F", nullptr, 0x1234);
	EXPECT_EQ(pFolder->get_flags(), 0x231);
	EXPECT_STREQ(pFolder->get_name(), "F");
	EXPECT_EQ(undo_name(), "Create Folder");
	const int32_t i = index_of(pFolder);

	pFolder->add_flags(FILEHANDLE_FOLDER_OPEN);
	// The folder's open state survives the rename; only the other bits come from the new value.
	m_rDoc.RenameFolder(i, "G", 0x7041);
	EXPECT_EQ(pFolder->get_flags(), 0x43);
	EXPECT_STREQ(pFolder->get_name(), "G");
	EXPECT_EQ(undo_name(), "Change Folder Name");
	undo()->Undo();
	// Undo restores the old name and the flags exactly as they stood before the rename, open state
	// included.
	EXPECT_EQ(pFolder->get_flags(), 0x233);
	EXPECT_STREQ(pFolder->get_name(), "F");
	undo()->Redo();
	EXPECT_STREQ(pFolder->get_name(), "G");

	// There is no entry at this index; the two undos after it remove the rename and then the
	// folder itself, which shows no step was added.
	m_rDoc.RenameFolder(i + 1, "H", 0);  // no entry: no step
	EXPECT_FALSE(undo()->CanRedo());
	undo()->Undo();
	undo()->Undo();
	EXPECT_EQ(index_of(pFolder), -1);
}

TEST_F(FileCommandsTest, MoveRefusesAFolderIntoItselfOrBelowIt)
{
	FileHandleC* pA = files()->add_folder("A", nullptr);
	FileHandleC* pB = files()->add_folder("B", pA);
	FileHandleC* pC = files()->add_folder("C", pB);
	FileHandleC* pFile = files()->add_file(file_named("f.txt"), pC);

	struct Case { FileHandleC* pEntry; FileHandleC* pTarget; bool bMoves; };
	// A may not go into itself, B or C, nor B into C. After C moves up to A and B to the root, A
	// into C is still refused because C now sits under A, while A into B is allowed.
	const Case rCases[] = {
		{ pA, pA, false }, { pA, pB, false }, { pA, pC, false }, { pB, pC, false },
		{ pC, pA, true }, { pFile, nullptr, true }, { pB, nullptr, true }, { pA, pC, false }, { pA, pB, true },
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(std::string(c.pEntry->get_name()) + " into " + (c.pTarget ? c.pTarget->get_name() : "root"));
		FileHandleC* pParent = c.pEntry->get_parent();
		const std::string sStep = undo_name();
		// CanMoveFile gives the same verdict that MoveFile acts on.
		EXPECT_EQ(m_rDoc.CanMoveFile(index_of(c.pEntry), c.pTarget), c.bMoves);
		m_rDoc.MoveFile(index_of(c.pEntry), c.pTarget);
		EXPECT_EQ(c.pEntry->get_parent(), c.bMoves ? c.pTarget : pParent);
		// A refused move keeps the previous step on top.
		EXPECT_EQ(undo_name(), c.bMoves ? "Move File" : sStep);
		if (c.bMoves) {
			undo()->Undo();
			EXPECT_EQ(c.pEntry->get_parent(), pParent);
			undo()->Redo();
			EXPECT_EQ(c.pEntry->get_parent(), c.pTarget);
		}
	}
	// An index past the list cannot be moved.
	EXPECT_FALSE(m_rDoc.CanMoveFile(99, nullptr));
}

TEST_F(FileCommandsTest, DeleteRefusesFoldersWithFilesAndFilesInUse)
{
	FileHandleC* pFolder = files()->add_folder("F", nullptr);
	FileHandleC* pInside = files()->add_file(file_named("in.txt"), pFolder);
	FileHandleC* pUsed = files()->add_file(image_named("used.img"), nullptr);
	use_in_main_scene(pUsed);
	LayerC* pLayer = scene()->get_layer(0);
	pLayer->add_flags(ITEM_SELECTED);
	// A layer is copied so the tests can see when deleting a file clears the clipboard.
	m_rDoc.SetEditFocus(EditFocusLayerList);
	m_rDoc.Copy();
	ASSERT_EQ(m_rDoc.GetClipboard().get_kind(), InternalClipboard::KIND_LAYER);

	m_rDoc.DeleteFile(index_of(pFolder));
	m_rDoc.DeleteFile(index_of(pUsed));
	// An index past the list is ignored without a box.
	m_rDoc.DeleteFile(99);
	EXPECT_EQ(box_texts(), (std::vector<std::string>{
							   "Folder Not Empty: The folder is not empty.\nRemove all files from the folder and retry.",
							   "File Still in Use: This file is still in use.\nRemove all references to this file and "
							   "retry." }));
	EXPECT_EQ(files()->get_file_count(), 3);
	EXPECT_FALSE(undo()->CanUndo());
	// Refused deletes leave the clipboard as it was.
	EXPECT_EQ(m_rDoc.GetClipboard().get_kind(), InternalClipboard::KIND_LAYER);

	m_rHost.m_rHints.clear();
	m_rDoc.DeleteFile(index_of(pInside));
	EXPECT_EQ(undo_name(), "Delete File");
	// A delete that goes through empties the clipboard.
	EXPECT_EQ(m_rDoc.GetClipboard().get_kind(), InternalClipboard::KIND_EMPTY);
	EXPECT_TRUE(m_rHost.m_rHints.empty());  // no scene file involved
	// The folder is now empty, so it can go.
	m_rDoc.DeleteFile(index_of(pFolder));
	EXPECT_EQ(files()->get_file_count(), 1);
	undo()->Undo();
	undo()->Undo();
	EXPECT_EQ(files()->get_file_count(), 3);
	// The two undos bring back the folder and then the file inside it.
	EXPECT_EQ(pInside->get_parent(), pFolder);
}

TEST_F(FileCommandsTest, DeletingTheEditedSceneFileLeavesItForTheMainSceneEvenWhenRefused)
{
	FileHandleC* pScene = add_scene_file("Sub");
	for (bool bInUse : { true, false }) {
		SCOPED_TRACE(bInUse ? "in use" : "free");
		m_rDoc.SelectViewState(1);
		ASSERT_EQ(m_rDoc.GetCurrentScene(), scene_in(pScene));
		// The extra reference makes the scene file count as in use, so its delete is refused.
		if (bInUse)
			pScene->add_ref();
		m_rHost.m_rHints.clear();
		m_rDoc.DeleteFile(index_of(pScene));
		// Either way, editing returns to the main scene and the windows get a reset hint.
		EXPECT_EQ(m_rDoc.GetCurrentScene(), m_rDoc.GetMainScene());
		EXPECT_EQ(m_rDoc.GetCurrentViewState(), 0);
		EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_RESET });
		EXPECT_EQ(index_of(pScene) >= 0, bInUse);
		// A refused delete keeps the scene's view state; a free scene file loses it.
		EXPECT_EQ(m_rDoc.GetViewStateCount(), bInUse ? 2 : 1);
		// The extra reference is gone because the delete counts references anew.
		EXPECT_EQ(pScene->get_ref_count(), 0);  // references counted again
	}
}

TEST_F(FileCommandsTest, ReloadReadsTheFileAgainOrKeepsTheOldContent)
{
	FileHandleC* pEntry = loaded_entry("pic.txt", "first");
	const int32_t i32Folder = index_of(files()->add_folder("F", nullptr));
	FileEffectC* pFirst = use_in_main_scene(pEntry);
	FileEffectC* pSecond = use_in_main_scene(pEntry);
	pFirst->m_rNotified.clear();
	pSecond->m_rNotified.clear();
	// The path the entry was loaded from, which the "file gone" case deletes.
	const std::string sPath = content(pEntry)->m_sFileName;
	TestImportableC* pOld = content(pEntry);

	write("pic.txt", "second");
	m_rHost.m_rHints.clear();
	// The file on disk now holds different text, so a reload shows whether it is read again.
	m_rDoc.ReloadFile(index_of(pEntry));
	EXPECT_EQ(content(pEntry)->m_sContent, "second");
	EXPECT_EQ(undo_name(), "Reload File");
	// Both effects re-read the file, with one refresh for both.
	EXPECT_EQ(pFirst->m_rNotified.size(), 1u);
	EXPECT_EQ(pSecond->m_rNotified.size(), 1u);
	// Both effects are notified, with a single reload hint for the windows.
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ HINT_RELOAD });
	undo()->Undo();
	// Undo brings back the very same content object, not a reload of it.
	EXPECT_EQ(content(pEntry), pOld);
	undo()->Redo();
	EXPECT_EQ(content(pEntry)->m_sContent, "second");
	TestImportableC* pCurrent = content(pEntry);

	const int iLive = TestImportableC::live();
	struct Case { const char* szWhat; std::function<void()> fPrepare; int32_t i; std::string sBox; };
	// Load content the test importer rejects, a file deleted from disk, and a folder index; each
	// must keep the current content, leave no new object and record no step.
	const Case rCases[] = {
		{ "load fails", [&] { write("pic.txt", "BAD now"); }, index_of(pEntry),
			"File Reload Error: Error reloading file." },
		{ "file gone", [&] { std::remove(sPath.c_str()); }, index_of(pEntry),
			"File Reload Error: The original file cannot be found.\n Try command \"Replace with\" instead." },
		{ "a folder", [&] {}, i32Folder,
			"File Reload Error: Error reloading file." },
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szWhat);
		c.fPrepare();
		m_rHost.m_rBoxes.clear();
		m_rDoc.ReloadFile(c.i);
		EXPECT_EQ(box_texts(), std::vector<std::string>{ c.sBox });
		EXPECT_EQ(content(pEntry), pCurrent);
		EXPECT_EQ(TestImportableC::live(), iLive);
		EXPECT_EQ(undo_name(), "Reload File");
		EXPECT_FALSE(undo()->CanRedo());
		undo()->Undo();  // the step before is still the good reload
		EXPECT_EQ(content(pEntry), pOld);
		undo()->Redo();
	}
}

TEST_F(FileCommandsTest, ReplaceOffersTheEntrysClassAndKeepsTheOldContentWhenTheNewFileFails)
{
	FileHandleC* pEntry = loaded_entry("old.txt", "old");
	TestImportableC* pOld = content(pEntry);
	const std::string sBad = write("bad.txt", "BAD");
	const std::string sNew = write("new.txt", "new");

	// No answer has been set, so the dialog counts as cancelled. Its filter lists only the entry's
	// image class, and the prompt takes one file.
	m_rDoc.ReplaceFile(index_of(pEntry));  // cancelled
	ASSERT_EQ(m_rHost.m_rOpenPrompts.size(), 1u);
	EXPECT_EQ(m_rHost.m_rOpenPrompts[0].m_sTitle, "Replace With");
	EXPECT_FALSE(m_rHost.m_rOpenPrompts[0].m_bMultiple);
	EXPECT_EQ(m_rHost.m_rOpenPrompts[0].m_sFilter, "Test Image(*.img)|*.img;*.IMG");
	EXPECT_FALSE(undo()->CanUndo());

	answer_files({ sBad }, 0);
	m_rDoc.ReplaceFile(index_of(pEntry));
	// The replacement fails with the reload box; the old content stays and no step is recorded.
	EXPECT_EQ(box_texts(), std::vector<std::string>{ "File Reload Error: Error reloading file." });
	EXPECT_EQ(content(pEntry), pOld);
	EXPECT_FALSE(undo()->CanUndo());

	answer_files({ sNew }, 0);
	m_rDoc.ReplaceFile(index_of(pEntry));
	EXPECT_EQ(content(pEntry)->m_sContent, "new");
	// A successful replace remembers the new file's path for the next import.
	EXPECT_EQ(m_rHost.m_sImportDir, sNew);
	EXPECT_EQ(undo_name(), "Replace With");
	undo()->Undo();
	EXPECT_EQ(content(pEntry), pOld);
	undo()->Redo();
	EXPECT_EQ(content(pEntry)->m_sContent, "new");
}

TEST_F(FileCommandsTest, CancelledPropertiesLeaveNoStepToRedo)
{
	FileHandleC* pEntry = files()->add_file(file_named("a.txt"), nullptr);
	TestImportableC* pFile = content(pEntry);
	// The value the properties prompt applies when confirmed.
	pFile->m_i32PromptSetting = 5;

	pFile->m_bPromptResult = false;
	// A declined prompt changes nothing, records no step and leaves the document unmodified.
	m_rDoc.ChangeFileProperties(index_of(pEntry));
	EXPECT_EQ(pFile->m_i32Setting, 0);
	EXPECT_FALSE(undo()->CanUndo());
	EXPECT_FALSE(undo()->CanRedo());
	EXPECT_FALSE(m_rDoc.IsModified());

	pFile->m_bPromptResult = true;
	m_rDoc.ChangeFileProperties(index_of(pEntry));
	EXPECT_EQ(pFile->m_i32Setting, 5);
	EXPECT_EQ(undo_name(), "Change Properties");
	EXPECT_TRUE(m_rDoc.IsModified());
	undo()->Undo();
	EXPECT_EQ(pFile->m_i32Setting, 0);
	undo()->Redo();
	EXPECT_EQ(pFile->m_i32Setting, 5);

	// An index past the list records no step: the earlier step stays on top with nothing to redo.
	m_rDoc.ChangeFileProperties(99);
	EXPECT_EQ(undo_name(), "Change Properties");
	EXPECT_FALSE(undo()->CanRedo());
}

}
