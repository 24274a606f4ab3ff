/*
 * Tests ImportInterfaceC, which turns a requested path into a file list entry. It can return an
 * entry already listed under the same name, search its search paths, choose a registered importer
 * by family, class and extension prefix, or fall back to a placeholder when the file is nowhere.
 * The fixture registers six TestImportDescC descriptions in a fixed order, which decides ties. It
 * resets TestImportableC's live counter, and on teardown it destroys the list and expects no
 * importable to remain alive. Other tests cover undo registration of new entries and ownership of
 * common dialogs.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "common/ByteIO.h"
#include "common/TempDir.h"
#include "common/TestImportableC.h"
#include "sdk/CommonDialogC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/TimeContextC.h"
#include "sdk/UndoC.h"

namespace {

const ClassIdC JPG_CLASS(0x7e57, 10);
const ClassIdC PNG_CLASS(0x7e57, 11);
const ClassIdC OTHER_JPG_CLASS(0x7e57, 12);
const ClassIdC PLAIN_CLASS(0x7e57, 13);

// Importers in registry order: a procedural class and an effect that claim
// "jpg" come first and must never be chosen.
class ImportInterface : public ::testing::Test
{
protected:
	// Registration order decides ties: m_rJpg comes before m_rOtherJpg, and both claim "jpg" in
	// some case. "b.JPG" still resolves to m_rJpg, so extension matching ignores case.
	ImportInterface()
		: m_rProcedural("Procedural", ClassIdC(0x7e57, 1), SUPERCLASS_IMAGE_IMPORT, {"jpg"}, CLASS_TYPE_PROCEDURAL)
		, m_rEffect("Effect", ClassIdC(0x7e57, 2), SUPERCLASS_IMAGE_IMPORT, {"jpg"}, CLASS_TYPE_EFFECT)
		, m_rJpg("JPEG", JPG_CLASS, SUPERCLASS_IMAGE_IMPORT, {"jpg", "jfif"})
		, m_rPng("PNG", PNG_CLASS, SUPERCLASS_IMAGE_IMPORT, {"png"})
		, m_rOtherJpg("Other JPEG", OTHER_JPG_CLASS, SUPERCLASS_IMAGE_IMPORT, {"JPG"})
		, m_rPlainJpg("Plain", PLAIN_CLASS, SUPERCLASS_IMPORT, {"jpg"})
		, m_rTime(120, 4, 2)
	{
		// The list order is the order in which the registry receives the classes.
		for (PluginClass::ClassDescC* pDesc : {(PluginClass::ClassDescC*)&m_rProcedural,
				(PluginClass::ClassDescC*)&m_rEffect, (PluginClass::ClassDescC*)&m_rJpg,
				(PluginClass::ClassDescC*)&m_rPng, (PluginClass::ClassDescC*)&m_rOtherJpg,
				(PluginClass::ClassDescC*)&m_rPlainJpg})
			m_rRegistry.add_internal_class(pDesc);
		// Reset so that live counts in each test start from zero.
		TestImportableC::live() = 0;
	}
	void TearDown() override
	{
		// The list is held by unique_ptr so it can be destroyed here, before the check that its
		// destruction left no importable alive.
		m_rList.reset();
		EXPECT_EQ(TestImportableC::live(), 0);
	}

	TestImportableC* importable_of(FileHandleC* pHandle)
	{
		return static_cast<TestImportableC*>(pHandle->get_importable());
	}

	TestImportDescC m_rProcedural, m_rEffect, m_rJpg, m_rPng, m_rOtherJpg, m_rPlainJpg;
	PluginClassRegistryC m_rRegistry;
	DeviceContextC m_rDevice;
	TimeContextC m_rTime;
	std::unique_ptr<FileListC> m_rList = std::make_unique<FileListC>();
	TempDir m_rDir;
};

// Counts its own destruction through a shared counter so a test can see when ImportInterfaceC
// deletes the dialogs it was given.
class CountedDialogC : public CommonDialogC
{
public:
	CountedDialogC(ClassIdC rClass, int* pDestroyed) : m_rClass(rClass), m_pDestroyed(pDestroyed) {}
	~CountedDialogC() override { ++*m_pDestroyed; }
	// Returns null; the tests only look dialogs up and never create anything through them.
	DataBlockC* create() override { return nullptr; }
	ClassIdC get_class_id() override { return m_rClass; }
	bool do_modal() override { return true; }

private:
	ClassIdC m_rClass;
	int* m_pDestroyed;
};

}

TEST_F(ImportInterface, ChoosesTheImporterByFamilyClassAndExtensionPrefix)
{
	struct Case
	{
		const char* szFile;
		SuperClassIdC rSuper;
		ClassIdC rClass;
		const ClassIdC* pExpected;  // null: no entry
	};
	// "e.jfi" matches as a prefix of "jfif". "g.jpg" with OTHER_JPG_CLASS reaches the "JPG"
	// importer despite the case difference. "h.png" with JPG_CLASS finds nothing because that
	// class lists no png. "k.png" is in a family no importer has.
	const Case rCases[] = {
		{"a.jpg", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, &JPG_CLASS},    // first importer, not the procedural
		{"b.JPG", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, &JPG_CLASS},
		{"c.jp", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, &JPG_CLASS},     // a prefix of "jpg"
		{"d.jpeg", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, nullptr},      // "jpg" is no prefix of it
		{"e.jfi", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, &JPG_CLASS},    // any of the class's extensions
		{"f.png", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, &PNG_CLASS},
		{"g.jpg", SUPERCLASS_IMAGE_IMPORT, OTHER_JPG_CLASS, &OTHER_JPG_CLASS},
		{"h.png", SUPERCLASS_IMAGE_IMPORT, JPG_CLASS, nullptr},
		{"i.jpg", SUPERCLASS_IMPORT, NULL_CLASSID, &PLAIN_CLASS},  // exact family
		{"j.png", SUPERCLASS_IMPORT, NULL_CLASSID, nullptr},
		{"k.png", SUPERCLASS_EFFECT, NULL_CLASSID, nullptr},
		{"noext", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, nullptr},
		{"dot.", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, &JPG_CLASS},     // an empty extension: a prefix of every one
	};
	ImportInterfaceC rInterface(&m_rDevice, &m_rTime, m_rList.get(), &m_rRegistry, nullptr);
	int32_t i32Count = 0;
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szFile);
		const std::string sPath = m_rDir.file(c.szFile);
		// The file is written so that it exists on disk and is found directly at the requested
		// path.
		write_file(sPath, "content");
		FileHandleC* pHandle = rInterface.request_import(sPath.c_str(), c.rSuper, c.rClass);
		if (!c.pExpected) {
			EXPECT_EQ(pHandle, nullptr);
			// A refused request adds no entry, so the count stays at the number of successful
			// requests.
			EXPECT_EQ(m_rList->get_file_count(), i32Count);
			continue;
		}
		ASSERT_NE(pHandle, nullptr);
		// Each new entry is appended at the end of the list.
		EXPECT_EQ(m_rList->get_file(i32Count++), pHandle);
		TestImportableC* pImportable = importable_of(pHandle);
		EXPECT_EQ(pImportable->get_class_id(), *c.pExpected);
		EXPECT_EQ(pImportable->m_sFileName, sPath);
		// The new importable is initialised exactly once, with reason 1, using the interface's
		// device and time contexts.
		EXPECT_EQ(pImportable->m_rReasons, std::vector<uint32_t>{1});
		EXPECT_EQ(pImportable->m_pLastDevice, &m_rDevice);
		EXPECT_EQ(pImportable->m_pLastTime, &m_rTime);
		// The interface was built without a requesting file, so the entry lands at the top level.
		EXPECT_EQ(pHandle->get_parent(), nullptr);
	}
	// Nothing left over from the requests that made no entry.
	EXPECT_EQ(TestImportableC::live(), i32Count);
}

TEST_F(ImportInterface, AFileAlreadyListedByNameIsReturnedWithoutTouchingTheDisk)
{
	// The class and family are irrelevant here; the requests below pass filters this entry would
	// not satisfy.
	TestImportableC* pListed = new TestImportableC(PNG_CLASS, SUPERCLASS_IMAGE_IMPORT);
	pListed->set_filename("/elsewhere/pic.jpg");
	FileHandleC* pHandle = m_rList->add_file(pListed, nullptr);
	ImportInterfaceC rInterface(&m_rDevice, &m_rTime, m_rList.get(), &m_rRegistry, nullptr);
	// Found by name before any filter is looked at.
	EXPECT_EQ(rInterface.request_import("/nowhere/PIC.JPG", SUPERCLASS_EFFECT, ClassIdC(9, 9)), pHandle);
	// A differing directory, case and separator style still find the entry by its bare name.
	EXPECT_EQ(rInterface.request_import("C:\\old\\Pic.jpg", SUPERCLASS_EFFECT, ClassIdC(9, 9)), pHandle);
	EXPECT_EQ(m_rList->get_file_count(), 1);
	// The listed importable was not initialised again.
	EXPECT_TRUE(pListed->m_rReasons.empty());
}

TEST_F(ImportInterface, LooksInTheSearchPathsInOrderAndKeepsAMissingFileAsAPlaceholder)
{
	std::filesystem::create_directories(m_rDir.file("A"));
	std::filesystem::create_directories(m_rDir.file("B"));
	// A directory named both.jpg sits in A, so the request for both.jpg must skip A and take B's
	// file.
	std::filesystem::create_directories(m_rDir.file("A/both.jpg"));  // a directory is no file
	write_file(m_rDir.file("B/onlyb.jpg"), "from B");
	write_file(m_rDir.file("A/twice.jpg"), "from A");
	write_file(m_rDir.file("B/twice.jpg"), "from B");
	write_file(m_rDir.file("B/both.jpg"), "from B");
	write_file(m_rDir.file("B/broken.jpg"), "BAD");

	FileHandleC* pFolder = m_rList->add_folder("Textures", nullptr);
	TestImportableC* pScene = new TestImportableC;
	// Passed to the interface below as the requesting file, whose folder receives the new entries.
	FileHandleC* pRequesting = m_rList->add_file(pScene, pFolder);
	ImportInterfaceC rInterface(&m_rDevice, &m_rTime, m_rList.get(), &m_rRegistry, pRequesting);
	// The null and empty search paths are accepted. Each loaded-from list below has exactly one
	// entry, so neither path led to an extra load.
	rInterface.add_search_path(nullptr);
	rInterface.add_search_path("");
	rInterface.add_search_path(m_rDir.file("A").c_str());
	// B is added with a trailing slash; the expected load paths show the name appended after
	// another "/", giving "//".
	rInterface.add_search_path((m_rDir.file("B") + "/").c_str());

	struct Case { const char* szRequest; const char* szContent; std::string sLoadedFrom; };
	// onlyb.jpg exists only in B. twice.jpg comes from A because A is searched first. both.jpg
	// comes from B because A holds only a directory of that name.
	const Case rCases[] = {
		{"C:\\demo\\maps\\onlyb.jpg", "from B", m_rDir.file("B") + "//onlyb.jpg"},
		{"/gone/twice.jpg", "from A", m_rDir.file("A") + "/twice.jpg"},
		{"/gone/both.jpg", "from B", m_rDir.file("B") + "//both.jpg"},
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szRequest);
		FileHandleC* pHandle = rInterface.request_import(c.szRequest, SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID);
		ASSERT_NE(pHandle, nullptr);
		TestImportableC* pImportable = importable_of(pHandle);
		EXPECT_EQ(pImportable->m_sContent, c.szContent);
		EXPECT_EQ(pImportable->m_rLoadedFrom, std::vector<std::string>{c.sLoadedFrom});
		// Imported files go into the requesting file's folder.
		EXPECT_EQ(pHandle->get_parent(), pFolder);
	}

	// Found but failing to load: no entry, nothing left alive.
	const int32_t i32Count = m_rList->get_file_count();
	const int iLive = TestImportableC::live();
	EXPECT_EQ(rInterface.request_import("/gone/broken.jpg", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID), nullptr);
	EXPECT_EQ(m_rList->get_file_count(), i32Count);
	EXPECT_EQ(TestImportableC::live(), iLive);

	// Nowhere at all: a placeholder entry whose importable loaded nothing.
	FileHandleC* pMissing = rInterface.request_import("/gone/missing.jpg", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID);
	ASSERT_NE(pMissing, nullptr);
	EXPECT_EQ(m_rList->get_file_count(), i32Count + 1);
	EXPECT_TRUE(importable_of(pMissing)->m_rLoadedFrom.empty());
	EXPECT_EQ(importable_of(pMissing)->m_rReasons, std::vector<uint32_t>{1});
}

TEST_F(ImportInterface, ANewEntryIsRegisteredWithTheListsRecord)
{
	write_file(m_rDir.file("a.jpg"), "x");
	ImportInterfaceC rInterface(&m_rDevice, &m_rTime, m_rList.get(), &m_rRegistry, nullptr);
	auto pRecord = std::make_unique<UndoC>("Add New File");
	// Makes the record active for the list while the import runs, then restores the previous one.
	UndoC* pPrevious = m_rList->begin_edit(pRecord.get());
	FileHandleC* pHandle = rInterface.request_import(m_rDir.file("a.jpg").c_str(), SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID);
	m_rList->set_undo(pPrevious);
	ASSERT_NE(pHandle, nullptr);
	// Undo removes the entry that request_import added.
	pRecord->undo();
	EXPECT_EQ(m_rList->get_file_count(), 0);
	// Destroying the record must also destroy the removed entry's importable, as the live count
	// shows.
	pRecord.reset();
	EXPECT_EQ(TestImportableC::live(), 0);
}

TEST_F(ImportInterface, OwnsItsCommonDialogs)
{
	int iDestroyed = 0;
	{
		ImportInterfaceC rInterface(&m_rDevice, &m_rTime, m_rList.get(), &m_rRegistry, nullptr);
		CountedDialogC* pColor = new CountedDialogC(CLASS_COLOR_COMMON_DIALOG, &iDestroyed);
		rInterface.add_common_dialog(new CountedDialogC(ClassIdC(0, 999), &iDestroyed));
		rInterface.add_common_dialog(pColor);
		// The lookup by ClassIdC(0, 1000) returns pColor, so that id compares equal to
		// CLASS_COLOR_COMMON_DIALOG. An id with no dialog returns null.
		EXPECT_EQ(rInterface.get_common_dialog(ClassIdC(0, 1000)), pColor);
		EXPECT_EQ(rInterface.get_common_dialog(ClassIdC(0, 1001)), nullptr);

		TestImportableC rImportable;
		rInterface.initialize_importable(&rImportable, 4);
		// A null importable is ignored, so the reason list holds only the one call with 4.
		rInterface.initialize_importable(nullptr, 4);
		EXPECT_EQ(rImportable.m_rReasons, std::vector<uint32_t>{4});
		EXPECT_EQ(rImportable.m_pLastDevice, &m_rDevice);
		// The interface is still alive, so neither dialog has been destroyed yet.
		EXPECT_EQ(iDestroyed, 0);
	}
	// Both dialogs were deleted when the interface went out of scope.
	EXPECT_EQ(iDestroyed, 2);
}
