/*
 * Tests FileListC edits under undo records: add, remove, move, reload, replace and property edits,
 * plus name lookups, snapshots and split_file_path. The fixture resets a live count of
 * TestImportableC objects and checks that it is zero after each test, so every ownership path must
 * end in exactly one release. edit_list runs a change between begin_edit with a fresh record and
 * set_undo with the previous one. A dropped record releases whatever it holds outside the list:
 * additions it undid, or removals and replaced importables that still stand.
 */
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "common/ByteIO.h"
#include "common/TempDir.h"
#include "common/TestImportableC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/UndoC.h"

namespace {

// Returns a new importable with its file name set; the caller must either add it to a list or
// release it.
TestImportableC* make_file(const std::string& sName)
{
	TestImportableC* pImportable = new TestImportableC;
	pImportable->set_filename(sName.c_str());
	return pImportable;
}

TestImportableC* importable_of(FileHandleC* pHandle)
{
	// The cast holds only for handles that carry a TestImportableC or none.
	return static_cast<TestImportableC*>(pHandle->get_importable());
}

// Every test ends with each importable released exactly once.
class FileList : public ::testing::Test
{
protected:
	// live() is a shared static count, so each test starts it from zero.
	void SetUp() override { TestImportableC::live() = 0; }
	void TearDown() override { EXPECT_EQ(TestImportableC::live(), 0); }

	// An edit of the list under a new record, as the document runs it.
	template <class F> std::unique_ptr<UndoC> edit_list(FileListC& rList, const char* szName, F fChange)
	{
		std::unique_ptr<UndoC> pRecord(new UndoC(szName));
		// begin_edit hands back the record that was in use before; restoring it ends registration
		// into pRecord.
		UndoC* pPrevious = rList.begin_edit(pRecord.get());
		fChange();
		rList.set_undo(pPrevious);
		return pRecord;
	}

	TempDir m_rDir;
};

}

TEST_F(FileList, AddIsUndoneAndRedoneAndTheRecordOwnsWhatItTookBack)
{
	// Held by pointer so that the list can be destroyed at a chosen point below.
	auto pList = std::make_unique<FileListC>();
	FileHandleC* pFolder = nullptr;
	FileHandleC* pHandle = nullptr;
	TestImportableC* pImportable = make_file("/a/pic.jpg");
	auto pRecord = edit_list(*pList, "Add New File", [&] {
		pFolder = pList->add_folder("Images", nullptr);
		pHandle = pList->add_file(pImportable, pFolder);
	});
	ASSERT_EQ(pList->get_file_count(), 2);
	EXPECT_EQ(pList->get_file(0), pFolder);
	EXPECT_EQ(pList->get_file(1), pHandle);
	EXPECT_EQ(pList->get_file(2), nullptr);
	EXPECT_EQ(pList->get_file(-1), nullptr);
	EXPECT_EQ(pFolder->get_flags(), FILEHANDLE_FOLDER);
	EXPECT_STREQ(pFolder->get_name(), "Images");
	EXPECT_EQ(pFolder->get_importable(), nullptr);
	EXPECT_EQ(pHandle->get_parent(), pFolder);
	EXPECT_EQ(pHandle->get_importable(), pImportable);
	EXPECT_EQ(pHandle->get_parent_index(), -1);

	// Undo takes both entries out. They are marked not alive but stay in memory, held by the
	// record.
	pRecord->undo();
	EXPECT_EQ(pList->get_file_count(), 0);
	EXPECT_FALSE(pImportable->get_alive());
	EXPECT_FALSE(pHandle->get_alive());
	pRecord->redo();
	ASSERT_EQ(pList->get_file_count(), 2);
	EXPECT_EQ(pList->get_file(1), pHandle);
	EXPECT_TRUE(pImportable->get_alive());
	pRecord->undo();

	// Dropped while undone: the record releases the importable (and both handles).
	pRecord.reset();
	EXPECT_EQ(TestImportableC::live(), 0);

	// Dropped while done: the list keeps and releases its entries.
	pRecord = edit_list(*pList, "Add New File", [&] { pList->add_file(make_file("b.jpg"), nullptr); });
	// The addition stands, so the list owns b.jpg until the list itself is destroyed.
	pRecord.reset();
	EXPECT_EQ(TestImportableC::live(), 1);
	pList.reset();
}

TEST_F(FileList, RemoveUnderARecordAndWithout)
{
	FileListC rList;
	FileHandleC* pFirst = rList.add_file(make_file("a.jpg"), nullptr);
	FileHandleC* pSecond = rList.add_file(make_file("b.jpg"), nullptr);
	FileHandleC* pFolder = rList.add_folder("F", nullptr);
	TestImportableC* pImportable = importable_of(pSecond);

	auto pRecord = edit_list(rList, "Delete File", [&] {
		// Index 7 is past the three entries and removes nothing.
		rList.remove_file_at(7);
		rList.remove_file(pSecond);
	});
	ASSERT_EQ(rList.get_file_count(), 2);
	EXPECT_EQ(rList.get_file(1), pFolder);
	EXPECT_FALSE(pImportable->get_alive());
	// Undo puts the file back at its old index 1.
	pRecord->undo();
	ASSERT_EQ(rList.get_file_count(), 3);
	EXPECT_EQ(rList.get_file(1), pSecond);
	EXPECT_TRUE(pImportable->get_alive());
	pRecord->redo();
	EXPECT_EQ(rList.get_file_count(), 2);
	// The removal stands: dropping the record releases the removed file.
	pRecord.reset();
	// Only a.jpg is left alive.
	EXPECT_EQ(TestImportableC::live(), 1);

	// A folder goes the same way and is owned by the record.
	pRecord = edit_list(rList, "Delete File", [&] { rList.remove_file(pFolder); });
	EXPECT_EQ(rList.get_file_count(), 1);
	pRecord.reset();

	// Without a record the entry is only taken out; it belongs to the caller.
	rList.remove_file_at(0);
	EXPECT_EQ(rList.get_file_count(), 0);
	EXPECT_EQ(TestImportableC::live(), 1);
	EXPECT_TRUE(pFirst->get_importable()->get_alive());
	// An entry taken out without a record needs both its importable and its handle released by the
	// caller.
	release_block(pFirst->get_importable());
	pFirst->release();
}

TEST_F(FileList, MoveIsAnEditOfTheHandle)
{
	FileListC rList;
	FileHandleC* pFolder = rList.add_folder("F", nullptr);
	FileHandleC* pHandle = rList.add_file(make_file("a.jpg"), nullptr);
	pHandle->add_ref();
	pHandle->set_id(5);
	UndoC rRecord("Move File");
	// A handle runs its own edits the same way as the list does: begin_edit, then the change, then
	// restore the previous record.
	UndoC* pPrevious = pHandle->begin_edit(&rRecord);
	pHandle->set_parent(pFolder);
	pHandle->set_undo(pPrevious);

	rRecord.undo();
	EXPECT_EQ(pHandle->get_parent(), nullptr);
	// The reference and the id set before the edit survive undoing it.
	EXPECT_EQ(pHandle->get_ref_count(), 1);
	EXPECT_EQ(pHandle->get_id(), 5);
	rRecord.redo();
	EXPECT_EQ(pHandle->get_parent(), pFolder);
	EXPECT_EQ(importable_of(pHandle)->m_sFileName, "a.jpg");
}

TEST_F(FileList, ReloadPutsANewImportableInTheSameHandle)
{
	const std::string sPath = m_rDir.file("pic.jpg");
	write_file(sPath, "first");
	FileListC rList;
	TestImportableC* pOld = new TestImportableC;
	ASSERT_TRUE(pOld->load_file(sPath.c_str(), nullptr));
	pOld->m_i32Setting = 42;
	FileHandleC* pHandle = rList.add_file(pOld, nullptr);
	// Only the file list and the handle are given; the other three arguments are null.
	ImportInterfaceC rInterface(nullptr, nullptr, &rList, nullptr, pHandle);

	// Without a record nothing happens.
	EXPECT_FALSE(rList.reload_file(0, &rInterface));
	EXPECT_EQ(pHandle->get_importable(), pOld);

	write_file(sPath, "second");
	auto pRecord = edit_list(rList, "Reload File", [&] {
		// Index 3 lies outside the single entry and returns false.
		EXPECT_FALSE(rList.reload_file(3, &rInterface));
		EXPECT_TRUE(rList.reload_file(0, &rInterface));
	});
	TestImportableC* pNew = importable_of(pHandle);
	ASSERT_NE(pNew, pOld);
	EXPECT_EQ(pNew->m_sContent, "second");
	EXPECT_EQ(pNew->m_i32Setting, 42);  // settings carried over
	// The new importable has exactly one recorded reason.
	EXPECT_EQ(pNew->m_rReasons, std::vector<uint32_t>{1});
	EXPECT_FALSE(pOld->get_alive());
	EXPECT_EQ(rList.get_file_count(), 1);

	pRecord->undo();
	EXPECT_EQ(pHandle->get_importable(), pOld);
	EXPECT_TRUE(pOld->get_alive());
	EXPECT_FALSE(pNew->get_alive());
	pRecord->redo();
	EXPECT_EQ(pHandle->get_importable(), pNew);
	pRecord->undo();
	pRecord.reset();  // the undone reload's importable goes with its record
	// Only the original importable is left, back in the handle.
	EXPECT_EQ(TestImportableC::live(), 1);
	EXPECT_EQ(importable_of(pHandle)->m_sContent, "first");

	// A missing source still reloads: the new importable is an unloaded placeholder.
	std::remove(sPath.c_str());
	// The false return reports the failed load; the check below shows that the new importable
	// tried sPath once.
	pRecord = edit_list(rList, "Reload File", [&] { EXPECT_FALSE(rList.reload_file(0, &rInterface)); });
	EXPECT_NE(pHandle->get_importable(), pOld);
	EXPECT_EQ(importable_of(pHandle)->m_rLoadedFrom, std::vector<std::string>{sPath});
	pRecord.reset();  // the reload stands: the old importable goes with the record
	EXPECT_EQ(TestImportableC::live(), 1);
}

TEST_F(FileList, ReplaceReportsAFileThatDoesNotLoadAndChangesNothing)
{
	const std::string sOldPath = m_rDir.file("old.jpg");
	const std::string sNewPath = m_rDir.file("new.jpg");
	const std::string sBadPath = m_rDir.file("bad.jpg");
	write_file(sOldPath, "old");
	write_file(sNewPath, "new");
	write_file(sBadPath, "BAD data");
	FileListC rList;
	TestImportableC* pOld = new TestImportableC;
	ASSERT_TRUE(pOld->load_file(sOldPath.c_str(), nullptr));
	pOld->m_i32Setting = 9;
	FileHandleC* pHandle = rList.add_file(pOld, nullptr);
	rList.add_folder("F", nullptr);
	ImportInterfaceC rInterface(nullptr, nullptr, &rList, nullptr, pHandle);

	EXPECT_FALSE(rList.replace_file(0, sNewPath.c_str(), &rInterface));  // no record

	struct Case { const char* szWhat; int32_t i; std::string sPath; };
	// Bad content, a missing file, a folder at index 1 and index 2 (past the two entries) must
	// each leave the old importable in place.
	const Case rFailures[] = {
		{"fails to load", 0, sBadPath},
		{"missing", 0, m_rDir.file("none.jpg")},
		{"folder", 1, sNewPath},
		{"outside", 2, sNewPath},
	};
	for (const Case& c : rFailures) {
		SCOPED_TRACE(c.szWhat);
		bool bResult = true;
		auto pRecord = edit_list(rList, "Replace With", [&] {
			bResult = rList.replace_file(c.i, c.sPath.c_str(), &rInterface);
		});
		EXPECT_FALSE(bResult);
		EXPECT_EQ(pHandle->get_importable(), pOld);
		EXPECT_TRUE(pOld->get_alive());
		EXPECT_EQ(TestImportableC::live(), 1);
		// Nothing was registered: undoing the record changes nothing.
		pRecord->undo();
		EXPECT_EQ(pHandle->get_importable(), pOld);
		EXPECT_EQ(rList.get_file_count(), 2);
	}

	bool bResult = false;
	auto pRecord = edit_list(rList, "Replace With", [&] {
		bResult = rList.replace_file(0, sNewPath.c_str(), &rInterface);
	});
	EXPECT_TRUE(bResult);
	TestImportableC* pNew = importable_of(pHandle);
	EXPECT_EQ(pNew->m_sContent, "new");
	EXPECT_EQ(pNew->m_sFileName, sNewPath);
	EXPECT_EQ(pNew->m_i32Setting, 0);  // a replacement starts from defaults
	EXPECT_EQ(pNew->m_rReasons, std::vector<uint32_t>{1});
	pRecord->undo();
	EXPECT_EQ(pHandle->get_importable(), pOld);
	pRecord->redo();
	EXPECT_EQ(pHandle->get_importable(), pNew);
	// After redo, the old importable is out of the list but is still held by the record until the
	// record is dropped.
	EXPECT_FALSE(pOld->get_alive());
	pRecord.reset();
	EXPECT_EQ(TestImportableC::live(), 1);
}

TEST_F(FileList, FindByNameIgnoresDirectoriesAndCaseFindByImportableDoesNot)
{
	FileListC rList;
	// A folder with a file's name is never matched; pic.jpg below finds the file instead.
	rList.add_folder("pic.jpg", nullptr);
	FileHandleC* pPic = rList.add_file(make_file("/home/x/pic.jpg"), nullptr);
	FileHandleC* pWin = rList.add_file(make_file("C:\\demo\\Tex.Wall.png"), nullptr);
	FileHandleC* pBare = rList.add_file(make_file("readme"), nullptr);

	struct Case { const char* szPath; FileHandleC* pExpected; };
	const Case rCases[] = {
		{"/other/place/PIC.JPG", pPic},
		{"D:\\stuff\\pic.jpg", pPic},
		{"pic.jpg", pPic},
		{"/somewhere/tex.wall.PNG", pWin},
		{"tex.png", nullptr},
		{"pic.jpeg", nullptr},
		{"pic", nullptr},
		{"/a/README", pBare},
		{"/a/.jpg", nullptr},   // empty name
		{"", nullptr},
		{nullptr, nullptr},
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szPath ? c.szPath : "(null)");
		EXPECT_EQ(rList.find_file_by_name(c.szPath), c.pExpected);
	}

	TestImportableC rSame;
	rSame.set_filename("/home/x/pic.jpg");
	// This lookup compares the whole path case-sensitively and also compares the class id.
	EXPECT_EQ(rList.find_file_by_importable(&rSame), pPic);
	rSame.set_filename("/home/x/PIC.jpg");
	EXPECT_EQ(rList.find_file_by_importable(&rSame), nullptr);
	TestImportableC rOtherClass(ClassIdC(1, 2));
	rOtherClass.set_filename("/home/x/pic.jpg");
	EXPECT_EQ(rList.find_file_by_importable(&rOtherClass), nullptr);
	EXPECT_EQ(rList.find_file_by_importable(nullptr), nullptr);
}

TEST_F(FileList, EditPropertiesRunsTheDialogInsideTheListsRecord)
{
	FileListC rList;
	FileHandleC* pHandle = rList.add_file(make_file("a.jpg"), nullptr);
	rList.add_folder("F", nullptr);
	TestImportableC* pImportable = importable_of(pHandle);
	pImportable->m_i32PromptSetting = 3;

	// With no record, the call returns true but leaves the setting untouched.
	EXPECT_TRUE(rList.edit_file_properties(0, nullptr, nullptr, nullptr));  // no record
	EXPECT_EQ(pImportable->m_i32Setting, 0);

	bool bOutside = false, bFolder = true, bResult = false;
	auto pRecord = edit_list(rList, "Change Properties", [&] {
		// An index outside the list returns true, while a folder returns false.
		bOutside = rList.edit_file_properties(5, nullptr, nullptr, nullptr);
		bFolder = rList.edit_file_properties(1, nullptr, nullptr, nullptr);
		pImportable->m_bPromptResult = false;
		// The dialog reports false, yet its value 3 is applied and registered in the list's
		// record, as undo and redo show.
		bResult = rList.edit_file_properties(0, nullptr, nullptr, nullptr);
	});
	EXPECT_TRUE(bOutside);
	EXPECT_FALSE(bFolder);
	EXPECT_FALSE(bResult);
	EXPECT_EQ(pImportable->m_i32Setting, 3);
	// The importable's own record is detached once the edit ends.
	EXPECT_EQ(pImportable->get_undo(), nullptr);
	pRecord->undo();
	EXPECT_EQ(pImportable->m_i32Setting, 0);
	pRecord->redo();
	EXPECT_EQ(pImportable->m_i32Setting, 3);
}

TEST_F(FileList, SnapshotsShareTheEntriesAndTheListIsNeverDuplicated)
{
	auto pList = std::make_unique<FileListC>();
	pList->add_file(make_file("a.jpg"), nullptr);
	// duplicate refuses with null; clone instead gives a snapshot that shares the same handles.
	EXPECT_EQ(pList->duplicate(), nullptr);

	EditableC* pSnapshot = pList->clone();
	ASSERT_NE(pSnapshot, nullptr);
	EXPECT_EQ(static_cast<FileListC*>(pSnapshot)->get_file(0), pList->get_file(0));
	// Releasing the snapshot leaves the shared entries alive in the list.
	pSnapshot->release();
	EXPECT_EQ(TestImportableC::live(), 1);
	EXPECT_STREQ(importable_of(pList->get_file(0))->get_filename(), "a.jpg");
	pList.reset();
}

TEST(SplitFilePath, SplitsOnBothSeparators)
{
	struct Case { const char* szPath, *szDir, *szName, *szExt; };
	// The directory keeps its trailing separator. The extension starts at the last dot after the
	// directory and includes that dot, so a dot inside a directory never starts an extension.
	const Case rCases[] = {
		{"/a/b/pic.jpg", "/a/b/", "pic", ".jpg"},
		{"C:\\x\\y\\pic.tar.gz", "C:\\x\\y\\", "pic.tar", ".gz"},
		{"/a.d/pic", "/a.d/", "pic", ""},
		{"pic.", "", "pic", "."},
		{".jpg", "", "", ".jpg"},
		{"mixed\\dir/file.png", "mixed\\dir/", "file", ".png"},
	};
	for (const Case& c : rCases) {
		std::string sDir, sName, sExt;
		split_file_path(c.szPath, &sDir, &sName, &sExt);
		EXPECT_EQ(sDir, c.szDir) << c.szPath;
		EXPECT_EQ(sName, c.szName) << c.szPath;
		EXPECT_EQ(sExt, c.szExt) << c.szPath;
	}
}
