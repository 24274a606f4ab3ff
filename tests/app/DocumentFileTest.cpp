// The native document file: writing, reading, merging, and what damaged or
// hostile files do.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "DocumentTestSupport.h"
#include "app/DocumentClasses.h"
#include "common/KeyOrder.h"
#include "sdk/KeyC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/Vector2C.h"
#include "sdk/Vector2ParamC.h"

namespace {

// Bytes builds file contents: u32, i32, u16, u8, f32 and str append fields, chunk(id, version,
// body) adds a chunk with its 12-byte header of id, version and total size, and raw appends bytes
// as they are.
typedef ByteBuilder Bytes;

// The version word of most hand-made top-level chunks. File entries written with 0x10000 instead,
// as at 924, carry no flags or parent words.
const uint32_t V = 0x10001;
// Every file the reader accepts starts with this. The local write_file puts it in front of the
// chunks.
const std::string kSignature = "QURNO|VILKORET";

// A version-V file-list entry: flags, parent entry index (-1 for the root), the class id as two
// words, class name, file name, then a setting that StoredImportableC keeps as m_i32Setting.
Bytes file_entry(uint32_t ui32Flags, int32_t i32Parent, ClassIdC rClass, const char* szClassName, const char* szFile,
	int32_t i32Setting)
{
	return Bytes()
		.u32(ui32Flags)
		.i32(i32Parent)
		.u32(rClass.get_class_a())
		.u32(rClass.get_class_b())
		.str(szClassName)
		.str(szFile)
		.i32(i32Setting);
}

Bytes folder_entry(uint32_t ui32Flags, int32_t i32Parent, const char* szName)
{
	// FILEHANDLE_FOLDER is always set, and a folder entry ends after its name, with no class and
	// no file.
	return Bytes().u32(ui32Flags | FILEHANDLE_FOLDER).i32(i32Parent).str(szName);
}

// A layer holding one file effect whose "Image" names file index i32Image
// and "Source" index i32Source, nothing else stored.
Bytes file_effect_layer(int32_t i32Image, int32_t i32Source, uint32_t ui32ImageFamily = 0)
{
	// A file parameter: its type word, then chunk 0x8000 holding the file-list index, a family
	// filter and two zero words. Family 0 puts no limit on the file's kind.
	auto param = [](int32_t i32Index, uint32_t ui32Family) {
		return Bytes().u32(PARAM_TYPE_FILE).chunk(0x8000, 1, Bytes().i32(i32Index).u32(ui32Family).u32(0).u32(0));
	};
	Bytes rGizmo;
	// The chunk id, 0x2000 plus a parameter's index, says which of the effect's parameters a value
	// belongs to.
	rGizmo.chunk(0x2000 + FileEffectC::PARAM_IMAGE, 1, param(i32Image, ui32ImageFamily))
		.chunk(0x2000 + FileEffectC::PARAM_SOURCE, 1, param(i32Source, 0));
	Bytes rEffect;
	rEffect.u32(FileEffectC::class_id().get_class_a()).u32(FileEffectC::class_id().get_class_b()).str("File Effect");
	rEffect.chunk(0x3000, 1, rGizmo);  // "Attributes"
	// A layer chunk holding one effect chunk; callers raw-append it into a scene's bytes.
	return Bytes().chunk(0x2000, 1, Bytes().chunk(0x2000, 1, rEffect));
}

// Every file parameter and file key of the main scene and the scene files
// points into the file list, at a file.
void expect_references_valid(CVilkoretDoc& rDoc)
{
	// Checks the main scene and the scene of each entry whose importable has class
	// CLASS_SCENE_IMPORT. In each, every FileEffectC's image and source are followed through their
	// fixed file and every key.
	FileListC* pList = rDoc.GetFileList();
	auto check = [&](FileHandleC* pFile) {
		// Null is allowed: it is a reference the loader dropped.
		if (!pFile)
			return;
		bool bFound = false;
		for (int32_t i = 0; i < pList->get_file_count(); i++)
			bFound = bFound || pList->get_file(i) == pFile;
		EXPECT_TRUE(bFound);
		// Only a handle found in the list is read further.
		if (bFound) {
			EXPECT_NE(pFile->get_importable(), nullptr);
		}
	};
	std::vector<SceneC*> rScenes{ rDoc.GetMainScene() };
	for (int32_t i = 0; i < pList->get_file_count(); i++) {
		ImportableC* pImportable = pList->get_file(i)->get_importable();
		if (pImportable && pImportable->get_class_id() == CLASS_SCENE_IMPORT)
			rScenes.push_back(static_cast<SceneImportC*>(pImportable)->get_scene());
	}
	for (SceneC* pScene : rScenes) {
		for (int32_t l = 0; l < pScene->get_layer_count(); l++) {
			LayerC* pLayer = pScene->get_layer(l);
			for (int32_t e = 0; e < pLayer->get_effect_count(); e++) {
				EffectC* pEffect = pLayer->get_effect(e);
				if (pEffect->get_class_id() != FileEffectC::class_id())
					continue;
				FileEffectC* pFiles = static_cast<FileEffectC*>(pEffect);
				for (FileParamC* pParam : { pFiles->image(), pFiles->source() }) {
					check(pParam->get_file(0));
					if (ControllerC* pController = pParam->get_controller()) {
						for (int32_t k = 0; k < pController->get_key_count(); k++)
							check(static_cast<FileKeyC*>(pController->get_key(k))->get_file());
					}
				}
			}
		}
	}
}

class DocFileTest : public DocTest
{
protected:
	// The full demo in a new document.
	void build_full(CVilkoretDoc& rDoc)
	{
		// Stops the test if the new document cannot be made, before anything is built into it.
		ASSERT_TRUE(rDoc.OnNewDocument());
		build_full_demo(rDoc);
	}

	std::string save(CVilkoretDoc& rDoc, const char* szName)
	{
		const std::string sPath = m_rDir.file(szName);
		// The path is passed as UTF-8. It is returned even when the save fails.
		EXPECT_TRUE(rDoc.OnSaveDocument(wxString::FromUTF8(sPath)));
		return sPath;
	}

	// The document's file bytes, without touching its modified flag.
	std::string demo_bytes(CVilkoretDoc& rDoc)
	{
		// Writes through SaveC directly with the document's signature, so neither its file name
		// nor its modified flag changes. Used to compare a document before and after a merge that
		// fails.
		const std::string sPath = m_rDir.file("snapshot.vkt");
		SaveC rSave;
		EXPECT_EQ(rSave.open(sPath.c_str(), CVilkoretDoc::kaui8Signature, CVilkoretDoc::SIGNATURE_LENGTH), IO_OK);
		EXPECT_EQ(rDoc.SaveDemo(&rSave), 0);
		EXPECT_EQ(rSave.close(), IO_OK);
		return read_file_text(sPath);
	}

	// Shadows the global write_file: this one puts kSignature first, while the ::write_file calls
	// write bytes exactly as given.
	std::string write_file(const char* szName, const Bytes& rChunks)
	{
		const std::string sPath = m_rDir.file(szName);
		::write_file(sPath, kSignature + rChunks.bytes());
		return sPath;
	}

	bool open(CVilkoretDoc& rDoc, const std::string& sPath)
	{
		return rDoc.OnOpenDocument(wxString::FromUTF8(sPath));
	}

	// An empty string when no box was shown.
	std::string last_box_text() const { return m_rHost.m_rBoxes.empty() ? "" : m_rHost.m_rBoxes.back().m_sText; }
};

TEST_F(DocFileTest, SaveOpenSaveGivesTheSameBytesAndTheSameDemo)
{
	std::string sFirst;
	{
		// The first document lives only in this scope, so every importable it made must be gone
		// before the second opens its file.
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		build_full(rDoc);
		rDoc.SetModifiedFlag(true);
		sFirst = save(rDoc, "first.vkt");
		EXPECT_FALSE(rDoc.IsModified());
	}
	ASSERT_EQ(TestImportableC::live(), 0);

	// A separate host over the same registry, so the music loads and hints checked below come from
	// this open alone.
	FakeHostC rHost;
	rHost.m_pRegistry = &m_rRegistry;
	CVilkoretDoc rDoc(&rHost, &rHost);
	ASSERT_TRUE(rDoc.OnNewDocument());
	// Set before opening, to show that a successful open clears it.
	rDoc.SetModifiedFlag(true);
	ASSERT_TRUE(open(rDoc, sFirst));
	EXPECT_TRUE(rDoc.GetLoadMessages().empty());
	EXPECT_FALSE(rDoc.IsModified());
	EXPECT_EQ(rHost.m_rHints.back(), 64);
	const std::string sSecond = save(rDoc, "second.vkt");
	// Byte-for-byte equal: everything that was read is written back unchanged.
	EXPECT_EQ(read_file_text(sFirst), read_file_text(sSecond));

	// The demo itself came back.
	EXPECT_EQ(rDoc.GetComments(), "Notes\nsecond line \xc3\x84\xc3\x96");
	EXPECT_EQ(rDoc.GetMusicPath(), "music/song.ogg");
	EXPECT_EQ(rHost.m_rMusicLoads, std::vector<std::string>{ "music/song.ogg" });
	EXPECT_TRUE(rDoc.GetShowRulers());
	EXPECT_TRUE(rDoc.GetShowWaveform());
	EXPECT_TRUE(rDoc.GetShowGrid());
	EXPECT_TRUE(rDoc.GetSnapToGrid());
	EXPECT_EQ(rDoc.GetGridSize(), 25);
	ASSERT_EQ(rDoc.GetDeviceContext()->get_interface_count(), 1);
	EXPECT_EQ(fake_device(rDoc)->m_ui32Setting, 0xABCDu);
	EXPECT_EQ(fake_device(rDoc)->m_iInits, 1);
	EXPECT_EQ(rHost.m_sDefaultDeviceName, "OpenGL Device Driver");
	EXPECT_TRUE(rHost.m_rDefaultDevice == CLASS_OPENGL_DEVICE);

	FileHandleC* pImages = find_entry(rDoc, "Images");
	FileHandleC* pNested = find_entry(rDoc, "Nested");
	FileHandleC* pA = find_entry(rDoc, "dir/a.txt");
	FileHandleC* pB = find_entry(rDoc, "b.img");
	FileHandleC* pC = find_entry(rDoc, "c.txt");
	FileHandleC* pSub = find_entry(rDoc, "Sub");
	ASSERT_TRUE(pImages && pNested && pA && pB && pC && pSub);
	EXPECT_EQ(pImages->get_flags(), FILEHANDLE_FOLDER | FILEHANDLE_FOLDER_OPEN | (0x10 << 2));
	EXPECT_EQ(pImages->get_parent(), nullptr);
	EXPECT_EQ(pNested->get_parent(), pImages);
	EXPECT_EQ(pA->get_parent(), pNested);
	EXPECT_EQ(pB->get_parent(), nullptr);
	EXPECT_EQ(pC->get_parent(), pImages);
	EXPECT_EQ(static_cast<StoredImportableC*>(pA->get_importable())->m_i32Setting, 7);
	EXPECT_EQ(pB->get_importable()->get_super_class_id(), SUPERCLASS_IMAGE_IMPORT);
	// Parent indices serve only while reading. Once loaded, every entry links to its parent by
	// pointer and keeps index -1.
	for (int32_t i = 0; i < rDoc.GetFileList()->get_file_count(); i++)
		EXPECT_EQ(rDoc.GetFileList()->get_file(i)->get_parent_index(), -1);

	SceneC* pScene = rDoc.GetMainScene();
	EXPECT_EQ(pScene->get_bpm(), 130);
	EXPECT_EQ(pScene->get_time_ruler_start(), 128);
	EXPECT_EQ(pScene->get_marker_count(), 2);
	ASSERT_EQ(pScene->get_layer_count(), 2);
	LayerC* pBack = pScene->get_layer(0);
	EXPECT_STREQ(pBack->get_name(), "Back");
	ASSERT_EQ(pBack->get_effect_count(), 2);
	FileEffectC* pFiles = static_cast<FileEffectC*>(pBack->get_effect(0));
	ASSERT_EQ(pFiles->get_class_id(), FileEffectC::class_id());
	EXPECT_EQ(pFiles->image()->get_file(0), pA);
	ASSERT_EQ(pFiles->source()->get_controller()->get_key_count(), 3);
	// Source keys 0 and 1 name c.txt and dir/a.txt; key 2 names no file.
	EXPECT_EQ(pFiles->source_key_file(0), pC);
	EXPECT_EQ(pFiles->source_key_file(1), pA);
	EXPECT_EQ(pFiles->source_key_file(2), nullptr);
	EXPECT_EQ(pFiles->m_rInitReasons, std::vector<uint32_t>{ 1 });
	SceneC* pSubScene = static_cast<SceneImportC*>(pSub->get_importable())->get_scene();
	EXPECT_EQ(static_cast<FileEffectC*>(pSubScene->get_layer(0)->get_effect(0))->image()->get_file(0), pB);
	// References were counted after the load.
	EXPECT_EQ(pA->get_ref_count(), 2);
	// a.txt's two references are the Back layer's image and its second source key. b.img's one is
	// the sub-scene's image, and c.txt's is the first key.
	EXPECT_EQ(pB->get_ref_count(), 1);
	EXPECT_EQ(pC->get_ref_count(), 1);
	EXPECT_EQ(rDoc.GetViewStateCount(), 2);
}

TEST_F(DocFileTest, OpensAFileWrittenByHandFromTheFormat)
{
	Bytes rFile;
	// Chunks in the order written: comments, layout settings, music path, four file entries, a
	// chunk of an unknown kind, then the main scene.
	rFile.chunk(0x3000, V, Bytes().str("Hand made"));
	// The fields 1, 0 and 7 of 0x6002 come back as grid shown, snap off and grid size 7.
	rFile.chunk(0x6000, V,
		Bytes()
			.chunk(0x6003, V, Bytes())
			.chunk(0x6002, V, Bytes().u8(1).u8(0).i32(7))
			.chunk(0x6009, V, Bytes().u32(99)));
	// An empty music path, so no music is loaded.
	rFile.chunk(0x4000, V, Bytes().str(""));
	rFile.chunk(0x1000, V, folder_entry(FILEHANDLE_FOLDER_OPEN, -1, "Imgs"));                              // 0
	rFile.chunk(0x1000, V, file_entry(0, 0, ClassIdC(0x7e57, 1), "Test File", "pic.txt", 5));            // 1
	// Version 0x10000 has no flags or parent words, so this entry sits at the root. Its class
	// 0x7e57/2 is StoredImportableC's image class.
	rFile.chunk(0x1000, 0x10000,
		Bytes().u32(0x7e57).u32(2).str("Test Image").str("old.img").i32(6));                               // 2
	rFile.chunk(0x1000, V, file_entry(0, 1, ClassIdC(0x7e57, 1), "Test File", "lost.txt", 0));           // 3
	// A top-level chunk of an unknown kind; it is passed over by its size.
	rFile.chunk(0x7777, 1, Bytes().u32(1).u32(2).u32(3));
	Bytes rScene;
	// Scene header fields: name, width, height, duration, bpm, quarter-notes a beat, beats a
	// measure, edit accuracy.
	rScene.chunk(0x1000, 1, Bytes().str("Hand Scene").i32(320).i32(240).i32(5000).i32(100).i32(2).i32(3).i32(4));
	rScene.chunk(0x1002, 1, Bytes().f32(0.5f).f32(0.25f).f32(1.0f).f32(1.0f));
	// Its image names entry 1 (pic.txt) and its source names entry 0 (the "Imgs" folder).
	rScene.raw(file_effect_layer(1, 0).bytes());
	rScene.chunk(0x3000, 1, Bytes().str("m").i32(256));
	rFile.chunk(0x2000, V, rScene);

	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(open(rDoc, write_file("hand.vkt", rFile)));
	EXPECT_EQ(rDoc.GetComments(), "Hand made");
	EXPECT_TRUE(rDoc.GetShowRulers());
	EXPECT_FALSE(rDoc.GetShowWaveform());
	EXPECT_TRUE(rDoc.GetShowGrid());
	EXPECT_FALSE(rDoc.GetSnapToGrid());
	EXPECT_EQ(rDoc.GetGridSize(), 7);
	EXPECT_EQ(rDoc.GetMusicPath(), "");
	EXPECT_TRUE(m_rHost.m_rMusicLoads.empty());

	FileListC* pList = rDoc.GetFileList();
	ASSERT_EQ(pList->get_file_count(), 4);
	FileHandleC* pImgs = pList->get_file(0);
	EXPECT_STREQ(pImgs->get_name(), "Imgs");
	EXPECT_EQ(pImgs->get_flags(), FILEHANDLE_FOLDER | FILEHANDLE_FOLDER_OPEN);
	FileHandleC* pPic = pList->get_file(1);
	EXPECT_STREQ(pPic->get_importable()->get_filename(), "pic.txt");
	EXPECT_EQ(static_cast<StoredImportableC*>(pPic->get_importable())->m_i32Setting, 5);
	EXPECT_EQ(pPic->get_parent(), pImgs);
	FileHandleC* pOld = pList->get_file(2);
	EXPECT_STREQ(pOld->get_importable()->get_filename(), "old.img");
	EXPECT_EQ(pOld->get_importable()->get_class_id(), StoredImportableC::image_class());
	EXPECT_EQ(pOld->get_parent(), nullptr);
	// Parent 1 is a file, not a folder.
	EXPECT_EQ(pList->get_file(3)->get_parent(), nullptr);

	SceneC* pScene = rDoc.GetMainScene();
	EXPECT_STREQ(pScene->get_name(), "Hand Scene");
	EXPECT_EQ(pScene->get_width(), 320);
	EXPECT_EQ(pScene->get_height(), 240);
	EXPECT_EQ(pScene->get_duration(), 5000);
	EXPECT_EQ(pScene->get_bpm(), 100);
	EXPECT_EQ(pScene->get_quarter_notes_per_beat(), 2);
	EXPECT_EQ(pScene->get_beats_per_measure(), 3);
	EXPECT_EQ(pScene->get_edit_accuracy(), 4);
	EXPECT_EQ(pScene->get_layout_color()->m_fG, 0.25f);
	EXPECT_STREQ(pScene->get_marker_name(0), "m");
	ASSERT_EQ(pScene->get_layer_count(), 1);
	ASSERT_EQ(pScene->get_layer(0)->get_effect_count(), 1);
	FileEffectC* pEffect = static_cast<FileEffectC*>(pScene->get_layer(0)->get_effect(0));
	EXPECT_EQ(pEffect->image()->get_file(0), pPic);
	// Index 0 is a folder: no file for the source.
	EXPECT_EQ(pEffect->source()->get_file(0), nullptr);

	// No device chunk: a new OpenGL device, set up in the view.
	ASSERT_NE(fake_device(rDoc), nullptr);
	EXPECT_EQ(fake_device(rDoc)->m_iInits, 1);
	// The settings chunk and the top-level chunk no reader knows are said.
	EXPECT_EQ(rDoc.GetLoadMessages(),
		(std::vector<std::string>{
			"Load Doc: A part of the file of a kind or version this program does not know was left out.",
			"Load Doc: File entry 3 has an invalid parent folder.", "Load Doc: FileHandle patching failed." }));
	// Only the image counts; the source's reference to a folder was not kept.
	EXPECT_EQ(pPic->get_ref_count(), 1);
}

// A picture parameter that names a file of another family (as the writer
// stores it, with the picture filter) loses that file with a message, and
// the document opens as a damaged one; a picture stays.
TEST_F(DocFileTest, PictureParameterNamingAnotherFamilyIsDropped)
{
	struct CaseS
	{
		const char* szName;
		ClassIdC rClass;
		const char* szClassName;
		bool bKept;
	};
	const CaseS rCases[] = {
		{ "a picture", StoredImportableC::image_class(), "Test Image", true },
		{ "not a picture", ClassIdC(0x7e57, 1), "Test File", false },
	};
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		m_rHost.m_rBoxes.clear();
		Bytes rFile;
		rFile.chunk(0x1000, V, file_entry(0, -1, c.rClass, c.szClassName, "a.file", 1));
		// The image parameter carries the picture family's id as its filter, as the writer stores
		// it; the source carries 0.
		rFile.chunk(0x2000, V, Bytes().raw(file_effect_layer(0, 0, SUPERCLASS_IMAGE_IMPORT.get_id()).bytes()));
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		ASSERT_TRUE(open(rDoc, write_file("family.vkt", rFile)));
		ASSERT_EQ(rDoc.GetFileList()->get_file_count(), 1);
		FileHandleC* pEntry = rDoc.GetFileList()->get_file(0);
		FileEffectC* pEffect = static_cast<FileEffectC*>(rDoc.GetMainScene()->get_layer(0)->get_effect(0));
		EXPECT_EQ(pEffect->image()->get_file(0), c.bKept ? pEntry : nullptr);
		// "Source" takes any file.
		EXPECT_EQ(pEffect->source()->get_file(0), pEntry);
		// Dropping a reference opens the document untitled and modified, with a message and one
		// Load Error box. Keeping it does none of that.
		EXPECT_EQ(rDoc.IsModified(), !c.bKept);
		EXPECT_EQ(rDoc.GetFilename().empty(), !c.bKept);
		EXPECT_EQ(rDoc.GetLoadMessages(), c.bKept ? std::vector<std::string>{}
													 : std::vector<std::string>{
														   "Load Doc: A file that the parameter cannot use was dropped." });
		EXPECT_EQ(m_rHost.count_boxes("Load Error"), c.bKept ? 0 : 1);
	}
}

TEST_F(DocFileTest, LongTextsAreCutOnSaveAndOnLoad)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	rDoc.SetComments(std::string(3000, 'c').c_str());
	rDoc.SetMusicPath(std::string(2100, 'm').c_str());
	// A two-byte character across the limit is left out whole.
	rDoc.GetFileList()->add_folder((std::string(255, 'f') + "\xc3\xa9" + "tail").c_str(), nullptr);
	// Saved and reopened at the same path: 3000 and 2100 characters come back as 2048, and the
	// folder name as its first 255 bytes.
	const std::string sPath = save(rDoc, "long.vkt");
	ASSERT_TRUE(open(rDoc, sPath));
	EXPECT_EQ(rDoc.GetComments(), std::string(2048, 'c'));
	EXPECT_EQ(rDoc.GetMusicPath(), std::string(2048, 'm'));
	EXPECT_EQ(std::string(rDoc.GetFileList()->get_file(0)->get_name()), std::string(255, 'f'));

	// Stored longer than the reader takes: cut, and the rest is passed over.
	Bytes rFile;
	rFile.chunk(0x3000, V, Bytes().str(std::string(3000, 'x')));
	rFile.chunk(0x1000, V, folder_entry(0, -1, std::string(2500, 'y').c_str()));
	rFile.chunk(0x2000, V, Bytes());
	// Chunks follow the too-long strings and still read in place after each skipped rest.
	ASSERT_TRUE(open(rDoc, write_file("stored-long.vkt", rFile)));
	EXPECT_EQ(rDoc.GetComments(), std::string(2048, 'x'));
	EXPECT_EQ(std::string(rDoc.GetFileList()->get_file(0)->get_name()), std::string(2048, 'y'));
}

TEST_F(DocFileTest, OpenFailuresSayWhyAndLeaveTheDocumentEmpty)
{
	struct CaseS
	{
		const char* m_szName;
		std::string m_sBytes;  // null: no file at all
		bool m_bExists;
		const char* m_szText;
	};
	// Cases: a missing file; a wrong or short signature; a signature with nothing after it; a
	// chunk header shorter than its 12 bytes of id, version and size; a size word below 12; and a
	// chunk that claims 40 bytes but holds 16.
	const CaseS rCases[] = {
		{ "missing", "", false, "Cannot open file for input." },
		{ "wrong signature", "QURNO|VILKORXT" + Bytes().chunk(0x3000, V, Bytes().str("x")).bytes(), true,
			"File is in wrong format." },
		{ "shorter than the signature", "QURNO|VIL", true, "File is in wrong format." },
		{ "signature only", kSignature, true, "Loading file failed.\n\n" },
		{ "a header cut short", kSignature + std::string("\x00\x30\x00\x00\x01\x00", 6), true,
			"Loading file failed.\n\n" },
		{ "a chunk size below 12", kSignature + Bytes().u32(0x3000).u32(V).u32(11).bytes(), true,
			"Loading file failed.\n\n" },
		{ "a field cut short",
			kSignature + Bytes().chunk(0x3000, V, Bytes().str("ok")).u32(0x6000).u32(V).u32(40).u32(0x6002).bytes(),
			true,
			"Loading file failed.\n\nFollowing error occured:\nLoad Doc: The file ends before its last chunk does; the "
			"rest of it is missing.\n" },
	};
	for (const CaseS& rCase : rCases) {
		SCOPED_TRACE(rCase.m_szName);
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		// The document is changed first, so the checks below show what a failed open puts back and
		// what it keeps.
		rDoc.SetComments("before");
		rDoc.GetMainScene()->add_layer();
		rDoc.SetShowWaveform(true);
		rDoc.SetGridSize(33);
		const std::string sPath = m_rDir.file("failing.vkt");
		// Removed so that a case writing no file finds none, whatever an earlier case left.
		std::filesystem::remove(sPath);
		if (rCase.m_bExists)
			::write_file(sPath, rCase.m_sBytes);
		m_rHost.m_rBoxes.clear();
		EXPECT_FALSE(open(rDoc, sPath));
		ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, rCase.m_szText);
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Load Error");
		EXPECT_TRUE(m_rHost.m_rBoxes[0].m_lStyle & wxICON_ERROR);
		// A failed open leaves a new document: its own comments, no layers or files, one device.
		EXPECT_EQ(rDoc.GetComments(), "Made in Qurno Vilkoret");
		EXPECT_EQ(rDoc.GetMainScene()->get_layer_count(), 0);
		EXPECT_EQ(rDoc.GetFileList()->get_file_count(), 0);
		// A new document's own device, as New makes it.
		EXPECT_NE(rDoc.GetGraphicsDevice(), nullptr);
		EXPECT_EQ(rDoc.GetDeviceContext()->get_interface_count(), 1);
		// The layout settings are the document's own, not what was read of
		// the file (its settings chunk clears "show waveform" first).
		EXPECT_TRUE(rDoc.GetShowWaveform());
		EXPECT_EQ(rDoc.GetGridSize(), 33);
	}
}

// A failed save never loses the previous file.
TEST_F(DocFileTest, AFailedSaveKeepsThePreviousFileAndTheModifiedFlag)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	build_full(rDoc);
	const std::string sPath = save(rDoc, "kept.vkt");
	const std::string sBefore = read_file_text(sPath);
	// The saved file is over 1000 bytes, so writing it again cannot fit in the 200 allowed below.
	ASSERT_GT(sBefore.size(), 1000u);
	// 200 more layers make the next file larger still.
	for (int i = 0; i < 200; i++)
		rDoc.GetMainScene()->add_layer()->set_name("more");
	rDoc.SetModifiedFlag(true);

	// The disk takes no more than 200 bytes of any file.
	struct rlimit rOld;
	getrlimit(RLIMIT_FSIZE, &rOld);
	// With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
	// process.
	void (*pOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
	struct rlimit rSmall = rOld;
	rSmall.rlim_cur = 200;
	setrlimit(RLIMIT_FSIZE, &rSmall);
	m_rHost.m_rBoxes.clear();
	const bool bSaved = rDoc.OnSaveDocument(wxString::FromUTF8(sPath));
	// The limit and the handler are restored right after the save, so later writes in the test are
	// not cut.
	setrlimit(RLIMIT_FSIZE, &rOld);
	signal(SIGXFSZ, pOldHandler);

	EXPECT_FALSE(bSaved);
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, "Saving file failed.");
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Save Error");
	EXPECT_TRUE(m_rHost.m_rBoxes[0].m_lStyle & wxICON_ERROR);
	EXPECT_TRUE(rDoc.IsModified());
	EXPECT_EQ(read_file_text(sPath), sBefore);
	// Nothing half-written is left beside it.
	int iFiles = 0;
	for (const auto& rEntry : std::filesystem::directory_iterator(m_rDir.path()))
		iFiles += rEntry.path().filename().string().rfind("kept.vkt", 0) == 0;
	EXPECT_EQ(iFiles, 1);

	// A file that cannot be made at all.
	m_rHost.m_rBoxes.clear();
	// The folder does not exist, so the file cannot be created.
	EXPECT_FALSE(rDoc.OnSaveDocument(wxString::FromUTF8(m_rDir.file("no-folder/x.vkt"))));
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, "Cannot open file for output.");
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Save Error");
	EXPECT_TRUE(rDoc.IsModified());
}

// Parent folder indices that name no folder, or go round in a loop.
TEST_F(DocFileTest, BadParentIndicesPutTheEntryInTheRootAndSaySo)
{
	// Ten entries whose parents are valid, a file, themselves, negative, or in a loop, followed by
	// the scene chunk.
	const ClassIdC rFile(0x7e57, 1);
	Bytes rFileBytes;
	rFileBytes.chunk(0x1000, V, folder_entry(0, -1, "F0"));                               // 0
	rFileBytes.chunk(0x1000, V, folder_entry(0, 0, "F1"));                                // 1 in F0
	rFileBytes.chunk(0x1000, V, file_entry(0, 1, rFile, "Test File", "deep.txt", 0));     // 2 in F1
	rFileBytes.chunk(0x1000, V, file_entry(0, 9, rFile, "Test File", "far.txt", 0));      // 3 out of range
	rFileBytes.chunk(0x1000, V, folder_entry(0, 4, "Self"));                              // 4 its own parent
	rFileBytes.chunk(0x1000, V, file_entry(0, 2, rFile, "Test File", "onfile.txt", 0));   // 5 parent is a file
	rFileBytes.chunk(0x1000, V, folder_entry(0, 7, "LoopA"));                             // 6
	rFileBytes.chunk(0x1000, V, folder_entry(0, 6, "LoopB"));                             // 7 loop with 6
	rFileBytes.chunk(0x1000, V, file_entry(0, -5, rFile, "Test File", "neg.txt", 0));     // 8 negative
	rFileBytes.chunk(0x1000, V, file_entry(0, 6, rFile, "Test File", "inloop.txt", 0));   // 9 in LoopA
	rFileBytes.chunk(0x2000, V, Bytes());
	const std::string sPath = write_file("parents.vkt", rFileBytes);

	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(open(rDoc, sPath));
	FileListC* pList = rDoc.GetFileList();
	ASSERT_EQ(pList->get_file_count(), 10);
	// Expected parent of each entry, with -1 for the root. Entry 3 (parent 9, a file), 4, 5 and 8
	// go to the root. In the loop, 6 keeps 7 and 7 goes to the root. Entry 9 stays in 6.
	const int32_t rExpected[] = { -1, 0, 1, -1, -1, -1, 7, -1, -1, 6 };
	for (int32_t i = 0; i < 10; i++) {
		FileHandleC* pParent = pList->get_file(i)->get_parent();
		EXPECT_EQ(pParent, rExpected[i] < 0 ? nullptr : pList->get_file(rExpected[i])) << "entry " << i;
	}
	// Entry 7's message comes last, because the loop is found after the other checks. A parent of
	// -1 means the root and gives no message; -5 does give one.
	EXPECT_EQ(rDoc.GetLoadMessages(),
		(std::vector<std::string>{ "Load Doc: File entry 3 has an invalid parent folder.",
			"Load Doc: File entry 4 has an invalid parent folder.",
			"Load Doc: File entry 5 has an invalid parent folder.",
			"Load Doc: File entry 8 has an invalid parent folder.",
			"Load Doc: File entry 7 has an invalid parent folder." }));
	// No writer makes such a file: it opens untitled, and the box says why.
	EXPECT_TRUE(rDoc.GetFilename().empty());
	EXPECT_EQ(m_rHost.m_rBoxes.back().m_sText,
		"Not all of the file could be read. What could be read was opened as a new, untitled document.\n\n"
		"Following error occured:\nLoad Doc: File entry 3 has an invalid parent folder.\n"
		"Load Doc: File entry 4 has an invalid parent folder.\nLoad Doc: File entry 5 has an invalid parent folder.\n"
		"Load Doc: File entry 8 has an invalid parent folder.\nLoad Doc: File entry 7 has an invalid parent folder.\n");

	// However many there are, the box stays a readable size.
	Bytes rMany;
	// 45 entries under a parent that does not exist, each giving one message.
	for (int i = 0; i < 45; i++)
		rMany.chunk(0x1000, V, folder_entry(0, 1000, "lost"));
	rMany.chunk(0x2000, V, Bytes());
	ASSERT_TRUE(open(rDoc, write_file("many.vkt", rMany)));
	EXPECT_EQ(rDoc.GetLoadMessages().size(), 45u);
	const std::string sBox = m_rHost.m_rBoxes.back().m_sText;
	// Newlines: 2 after the first sentence, 1 after "Following error occured:", one for each of
	// the 40 messages shown, and 1 for the line counting the 5 left out.
	EXPECT_EQ(std::count(sBox.begin(), sBox.end(), '\n'), 2 + 1 + 40 + 1);
	EXPECT_EQ(sBox.substr(sBox.size() - 16), "... and 5 more.\n");

	// Merged, such entries go to the target folder instead.
	CVilkoretDoc rTarget(&m_rHost, &m_rHost);
	FileHandleC* pInto = rTarget.GetFileList()->add_folder("Into", nullptr);
	// Merged into "Into", which is entry 0, so every merged entry moves up one index, and entries
	// that went to the root go into "Into".
	ASSERT_TRUE(rTarget.MergeFile(sPath.c_str(), pInto, false, false));
	FileListC* pMerged = rTarget.GetFileList();
	ASSERT_EQ(pMerged->get_file_count(), 11);
	for (int32_t i = 0; i < 10; i++) {
		FileHandleC* pParent = pMerged->get_file(i + 1)->get_parent();
		EXPECT_EQ(pParent, rExpected[i] < 0 ? pInto : pMerged->get_file(rExpected[i] + 1)) << "entry " << i;
	}
	// The same five parent messages as the plain open.
	EXPECT_EQ(rTarget.GetLoadMessages().size(), 5u);
}

// A class id from the file is created only in the family it is used as.
TEST_F(DocFileTest, ClassesOfTheWrongFamilyAreNotCreated)
{
	// Each file holds a folder entry, a chunk naming a class of the wrong family or no class at
	// all, and a scene. The open must fail and leave nothing it made alive.
	struct CaseS
	{
		const char* m_szName;
		Bytes m_rChunks;
		const char* m_szMessage;
	};
	const CaseS rCases[] = {
		{ "an effect as a device",
			Bytes().chunk(0x5000, V, Bytes().u32(0x7e57).u32(0x100).str("Test Effect").u32(1)),
			"- Device driver: Device driver Test Effect (0x00007e57, 0x00000100) cannot be created. Propably "
			"missing DLL." },
		{ "an importable as a device",
			Bytes().chunk(0x5000, V, Bytes().u32(0x7e57).u32(1).str("Test File")),
			"- Device driver: Device driver Test File (0x00007e57, 0x00000001) cannot be created. Propably missing "
			"DLL." },
		{ "a missing device class", Bytes().chunk(0x5000, V, Bytes().u32(0).u32(10005).str("Gone Driver")),
			"- Device driver: Device driver Gone Driver (0x00000000, 0x00002715) cannot be created. Propably "
			"missing DLL." },
		{ "a device as a file", Bytes().chunk(0x1000, V, file_entry(0, -1, CLASS_OPENGL_DEVICE, "OpenGL Device Driver", "x", 0)),
			"- Load File: Importable OpenGL Device Driver (0x00000000, 0x00002710) cannot be created. Propably "
			"missing DLL." },
		{ "an effect as a file",
			Bytes().chunk(0x1000, 0x10000, Bytes().u32(0x7e57).u32(0x200).str("File Effect").str("x").i32(0)),
			"- Load File: Importable File Effect (0x00007e57, 0x00000200) cannot be created. Propably missing "
			"DLL." },
		{ "a missing file class",
			Bytes().chunk(0x1000, V, file_entry(0, -1, ClassIdC(0xdead, 1), "Gone", "x", 0)),
			"- Load File: Importable Gone (0x0000dead, 0x00000001) cannot be created. Propably missing DLL." },
	};
	for (const CaseS& rCase : rCases) {
		SCOPED_TRACE(rCase.m_szName);
		// Live counts are taken before each round, so each round is compared with its own start.
		const int iEffects = TestEffectC::live();
		const int iDevices = FakeDeviceC::live();
		const int iFiles = TestImportableC::live();
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		Bytes rFile;
		rFile.chunk(0x1000, V, folder_entry(0, -1, "kept until the abort"));
		rFile.raw(rCase.m_rChunks.bytes());
		rFile.chunk(0x2000, V, Bytes());
		m_rHost.m_rBoxes.clear();
		EXPECT_FALSE(open(rDoc, write_file("family.vkt", rFile)));
		ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText,
			std::string("Loading file failed.\n\nFollowing error occured:\n") + rCase.m_szMessage + "\n");
		EXPECT_EQ(rDoc.GetFileList()->get_file_count(), 0);
		// Nothing of the file is left: the one device is the new document's.
		ASSERT_EQ(rDoc.GetDeviceContext()->get_interface_count(), 1);
		EXPECT_NE(rDoc.GetGraphicsDevice(), nullptr);
		EXPECT_EQ(TestEffectC::live(), iEffects);
		// One device more than before: the new document's own.
		EXPECT_EQ(FakeDeviceC::live(), iDevices + 1);
		EXPECT_EQ(TestImportableC::live(), iFiles);
	}
}

TEST_F(DocFileTest, DevicesFromTheFile)
{
	auto device = [](uint32_t ui32Setting) {
		// A device chunk body: class id 0/10000, which prints as OpenGL's, then its name and a
		// setting the device keeps as m_ui32Setting.
		return Bytes().u32(0).u32(10000).str("OpenGL Device Driver").u32(ui32Setting);
	};
	// Two graphics devices: the first is kept.
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	Bytes rTwo;
	// Two device chunks. Only the first becomes the document's device, and the second is not left
	// alive.
	rTwo.chunk(0x5000, V, device(1)).chunk(0x5000, V, device(2)).chunk(0x2000, V, Bytes());
	ASSERT_TRUE(open(rDoc, write_file("two.vkt", rTwo)));
	ASSERT_EQ(rDoc.GetDeviceContext()->get_interface_count(), 1);
	EXPECT_EQ(fake_device(rDoc)->m_ui32Setting, 1u);
	EXPECT_EQ(FakeDeviceC::live(), 1);
	EXPECT_TRUE(rDoc.GetLoadMessages().empty());

	// No view: loaded, but not set up, and said so.
	m_rHost.m_bHasView = false;
	// Without a view, the device is loaded but never initialised, and a message says so.
	ASSERT_TRUE(open(rDoc, write_file("one.vkt", Bytes().chunk(0x5000, V, device(3)).chunk(0x2000, V, Bytes()))));
	EXPECT_EQ(fake_device(rDoc)->m_iInits, 0);
	EXPECT_EQ(rDoc.GetLoadMessages(), std::vector<std::string>{ "Load Doc: Could not initialise graphics device (view)." });

	// A failing initialisation is said, and the rest of the set-up still runs.
	m_rHost.m_bHasView = true;
	// Client width 0 and a failing init. The message is given, but the font and viewport are still
	// set up and the size is set once.
	m_rHost.m_i32ClientWidth = 0;
	FakeDeviceC::init_result() = false;
	ASSERT_TRUE(open(rDoc, write_file("one.vkt", Bytes().chunk(0x5000, V, device(3)).chunk(0x2000, V, Bytes()))));
	EXPECT_EQ(rDoc.GetLoadMessages(), std::vector<std::string>{ "Load Doc: Could not initialise graphics device (init)." });
	EXPECT_NE(fake_device(rDoc)->m_rGui.m_pFont, nullptr);
	EXPECT_EQ(fake_device(rDoc)->m_rViewport.m_iLayoutSets, 1);
	// After a load the size is set even when it is zero.
	EXPECT_EQ(fake_device(rDoc)->m_iSizeSets, 1);

	// No device chunk and no OpenGL class.
	FakeHostC rHost;
	// An empty registry: no device chunk, and no OpenGL class to make one from.
	PluginClassRegistryC rBare;
	rHost.m_pRegistry = &rBare;
	CVilkoretDoc rBareDoc(&rHost, &rHost);
	ASSERT_TRUE(open(rBareDoc, write_file("none.vkt", Bytes().chunk(0x2000, V, Bytes()))));
	EXPECT_EQ(rBareDoc.GetLoadMessages(), std::vector<std::string>{ "Load Doc: Could not initialise graphics device." });
}

TEST_F(DocFileTest, MusicThatDoesNotLoadIsRecordedAndTheDefaultDeviceIsSetByEveryLoad)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	m_rHost.m_bMusicLoads = false;
	// A default other than OpenGL, so each load can be seen setting it back.
	m_rHost.m_rDefaultDevice = ClassIdC(5, 5);
	ASSERT_TRUE(open(rDoc, write_file("music.vkt", Bytes().chunk(0x4000, V, Bytes().str("gone.mp3")).chunk(0x2000, V, Bytes()))));
	EXPECT_EQ(rDoc.GetMusicPath(), "gone.mp3");
	EXPECT_EQ(rDoc.GetLoadMessages(), std::vector<std::string>{ "Load Doc: Could not load music file." });
	EXPECT_TRUE(m_rHost.m_rDefaultDevice == CLASS_OPENGL_DEVICE);

	// Also a load that fails, and a merge.
	m_rHost.m_rDefaultDevice = ClassIdC(5, 5);
	// Only four bytes after the signature, fewer than a chunk header, so the open fails.
	EXPECT_FALSE(open(rDoc, write_file("bad.vkt", Bytes().u32(1))));
	EXPECT_TRUE(m_rHost.m_rDefaultDevice == CLASS_OPENGL_DEVICE);
	EXPECT_EQ(m_rHost.m_sDefaultDeviceName, "OpenGL Device Driver");
	m_rHost.m_rDefaultDevice = ClassIdC(5, 5);
	// A merge with no target folder also resets the default device.
	EXPECT_TRUE(rDoc.MergeFile(write_file("empty.vkt", Bytes().chunk(0x2000, V, Bytes())).c_str(), nullptr, true, false));
	EXPECT_TRUE(m_rHost.m_rDefaultDevice == CLASS_OPENGL_DEVICE);
}

// Cutting a file anywhere, or spoiling any byte, never crashes the reader
// and never leaves a reference to something that is not a file of the list,
// or a key list out of order. A cut file never opens as if it were whole:
// it fails with a message, or opens what it can untitled and modified,
// with the damage said in one box.
TEST_F(DocFileTest, DamagedFilesFailOrLoadWhatTheyCan)
{
	// The full demo, saved whole, is the source of every damaged file below.
	std::string sBytes;
	{
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		build_full(rDoc);
		sBytes = read_file_text(save(rDoc, "whole.vkt"));
	}
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	const std::string sPath = m_rDir.file("damaged.vkt");
	// A cut file that opens must be untitled and modified, with messages and one Load Error box
	// whose text starts with the damage line.
	auto expect_damage_opened = [&](const std::string& sWhere) {
		ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u) << sWhere;
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Load Error") << sWhere;
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText.rfind(
					  "Not all of the file could be read. What could be read was opened as a new, untitled document.\n\n"
					  "Following error occured:\n",
					  0),
			0u)
			<< sWhere;
		EXPECT_FALSE(rDoc.GetLoadMessages().empty()) << sWhere;
		EXPECT_TRUE(rDoc.GetFilename().empty()) << sWhere;
		EXPECT_TRUE(rDoc.IsModified()) << sWhere;
	};
	auto expect_keys_in_order = [&](const std::string& sWhere) {
		EXPECT_TRUE(key_lists_in_order(rDoc.GetMainScene())) << sWhere;
		FileListC* pList = rDoc.GetFileList();
		for (int32_t i = 0; i < pList->get_file_count(); i++)
			EXPECT_TRUE(key_lists_in_order(scene_of(pList->get_file(i)->get_importable()))) << sWhere;
	};
	int iLoaded = 0, iFailed = 0;
	// Every proper prefix from the empty file up, so each chunk is cut at each of its bytes.
	for (size_t uCut = 0; uCut < sBytes.size(); uCut++) {
		const std::string sWhere = "cut at " + std::to_string(uCut);
		::write_file(sPath, sBytes.substr(0, uCut));
		m_rHost.m_rBoxes.clear();
		const bool bLoaded = open(rDoc, sPath);
		(bLoaded ? iLoaded : iFailed)++;
		if (bLoaded) {
			expect_damage_opened(sWhere);
		} else {
			ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u) << sWhere;
			EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Load Error");
			EXPECT_EQ(rDoc.GetFileList()->get_file_count(), 0);
			EXPECT_EQ(rDoc.GetMainScene()->get_layer_count(), 0);
		}
		// Checked whether or not the open failed.
		expect_references_valid(rDoc);
		expect_keys_in_order(sWhere);
		// Stops at the first failing cut and names it, rather than repeating a fault for every
		// later byte.
		if (::testing::Test::HasFailure())
			FAIL() << sWhere;
	}
	// Both outcomes must occur across all the cuts.
	EXPECT_GT(iFailed, 0);
	EXPECT_GT(iLoaded, 0);

	// The whole file still opens in silence.
	::write_file(sPath, sBytes);
	m_rHost.m_rBoxes.clear();
	ASSERT_TRUE(open(rDoc, sPath));
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
	EXPECT_TRUE(rDoc.GetLoadMessages().empty());
	EXPECT_FALSE(rDoc.IsModified());

	// A first chunk that claims to reach past everything: the comments are
	// read, the rest is said to be missing, and Save asks for a name rather
	// than write what is left over the file.
	std::string sHuge = sBytes;
	// After the signature come the first chunk's id and version, 4 bytes each, so +8 is its size
	// word.
	sHuge.replace(kSignature.size() + 8, 4, "\xff\xff\xff\xff");
	::write_file(sPath, sHuge);
	m_rHost.m_rBoxes.clear();
	ASSERT_TRUE(open(rDoc, sPath));
	expect_damage_opened("size 0xFFFFFFFF");
	EXPECT_EQ(rDoc.GetComments(), "Notes\nsecond line \xc3\x84\xc3\x96");
	EXPECT_EQ(rDoc.GetMainScene()->get_layer_count(), 0);
	m_rHost.m_rDocumentPrompts.clear();
	// The document is untitled, so Save prompts for a name. With none given it returns false, and
	// the damaged file is not written over.
	EXPECT_FALSE(rDoc.Save());
	EXPECT_EQ(m_rHost.m_rDocumentPrompts, std::vector<std::string>{ "save|" });
	EXPECT_EQ(read_file_text(sPath), sHuge);

	// Every byte after the signature is set to 0x00, 0xff and 0x7f in turn. Whether the open
	// succeeds is not checked, only the invariants.
	for (size_t uPos = kSignature.size(); uPos < sBytes.size(); uPos++) {
		for (uint8_t ui8Value : { (uint8_t)0x00, (uint8_t)0xff, (uint8_t)0x7f }) {
			std::string sSpoiled = sBytes;
			sSpoiled[uPos] = (char)ui8Value;
			::write_file(sPath, sSpoiled);
			open(rDoc, sPath);
			const std::string sWhere = "byte " + std::to_string(uPos) + " set to " + std::to_string(ui8Value);
			expect_references_valid(rDoc);
			expect_keys_in_order(sWhere);
			if (::testing::Test::HasFailure())
				FAIL() << sWhere;
		}
	}
}

// ---------------------------------------------------------------------------
// Merging

class DocMergeTest : public DocFileTest
{
protected:
	// The file merged in: a folder with a file, a file at its root, an
	// equal of the document's "a.txt", and a layer using the three.
	std::string merge_source()
	{
		// The source: a folder holding inner.txt, root.txt at the root, and an image-class a.txt
		// equal to the target's. All its scene settings differ from the target's.
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		FileListC* pList = rDoc.GetFileList();
		FileHandleC* pFolder = pList->add_folder("Merged Folder", nullptr);
		FileHandleC* pInFolder = pList->add_file(file_named("inner.txt"), pFolder);
		FileHandleC* pRoot = pList->add_file(file_named("root.txt"), nullptr);
		FileHandleC* pSame =
			pList->add_file(file_named("a.txt", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
		SceneC* pScene = rDoc.GetMainScene();
		pScene->set_name("Merged Scene");
		pScene->set_bpm(77);
		pScene->set_width(100);
		pScene->set_time_ruler_start(640);
		pScene->set_layout_color(ColorC(1, 0, 0, 1));
		pScene->add_marker(256, "Merged Marker");
		LayerC* pLayer = pScene->add_layer();
		pLayer->set_name("Merged Layer");
		FileEffectC* pEffect = new FileEffectC;
		pEffect->image()->set_file(0, pSame);
		// Source keys: inner.txt from time 0, root.txt from 50.
		pEffect->key_source({ { 0, pInFolder }, { 50, pRoot } });
		pLayer->add_effect(pEffect);
		rDoc.SetComments("merged comments");
		rDoc.SetMusicPath("merged.ogg");
		// Grid 99 and these texts must not reach a target; it keeps its own.
		rDoc.SetGridSize(99);
		return save(rDoc, "source.vkt");
	}

	// The document merged into: a folder, "a.txt" and a layer.
	void build_target(CVilkoretDoc& rDoc)
	{
		ASSERT_TRUE(rDoc.OnNewDocument());
		FileListC* pList = rDoc.GetFileList();
		// m_pTarget is the folder merges are sent into; m_pExisting is the target's own a.txt.
		m_pTarget = pList->add_folder("Target", nullptr);
		m_pExisting =
			pList->add_file(file_named("a.txt", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
		SceneC* pScene = rDoc.GetMainScene();
		pScene->add_marker(256, "Keep");
		pScene->add_layer()->set_name("Own Layer");
		rDoc.SetComments("own comments");
		rDoc.SetMusicPath("own.ogg");
		// One undo step, so a test can see whether a merge empties the undo stack.
		rDoc.GetUndoStack()->Push(new UndoC("Edit"));
		// Cleared so that only the merge's hints are seen.
		m_rHost.m_rHints.clear();
	}

	FileHandleC* m_pTarget = nullptr;
	FileHandleC* m_pExisting = nullptr;
};

TEST_F(DocMergeTest, MergeIntoAFolderAddsFilesAndLayersAndKeepsTheDocumentsOwnSettings)
{
	const std::string sSource = merge_source();
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	build_target(rDoc);
	ASSERT_TRUE(rDoc.MergeFile(sSource.c_str(), m_pTarget, false, false));

	// After the merge: modified, nothing to undo, one hint of 64, the document's own texts, and
	// grid size 10.
	EXPECT_TRUE(rDoc.IsModified());
	EXPECT_FALSE(rDoc.GetUndoStack()->CanUndo());
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ 64 });
	EXPECT_EQ(rDoc.GetComments(), "own comments");
	EXPECT_EQ(rDoc.GetMusicPath(), "own.ogg");
	EXPECT_EQ(rDoc.GetGridSize(), 10);
	// The document's device is the one it had, not initialised again.
	EXPECT_EQ(fake_device(rDoc)->m_iInits, 1);
	EXPECT_EQ(FakeDeviceC::live(), 1);

	FileListC* pList = rDoc.GetFileList();
	// The target's two entries, then four merged ones: the folder, inner.txt, root.txt, and a new
	// a.txt, since equal files are not looked for here.
	ASSERT_EQ(pList->get_file_count(), 6);
	FileHandleC* pFolder = pList->get_file(2);
	FileHandleC* pInner = pList->get_file(3);
	FileHandleC* pRoot = pList->get_file(4);
	FileHandleC* pCopy = pList->get_file(5);
	EXPECT_STREQ(pFolder->get_name(), "Merged Folder");
	// The source's root entries go into Target, and inner.txt stays in its merged folder. The
	// target's own a.txt stays at the root.
	EXPECT_EQ(pFolder->get_parent(), m_pTarget);
	EXPECT_EQ(pInner->get_parent(), pFolder);
	EXPECT_EQ(pRoot->get_parent(), m_pTarget);
	EXPECT_EQ(pCopy->get_parent(), m_pTarget);
	EXPECT_EQ(m_pExisting->get_parent(), nullptr);

	SceneC* pScene = rDoc.GetMainScene();
	// Name, bpm and width are the target's. The time ruler start, layout colour and markers come
	// from the source.
	EXPECT_STREQ(pScene->get_name(), "Main Scene");
	EXPECT_EQ(pScene->get_bpm(), 120);
	EXPECT_EQ(pScene->get_width(), 640);
	EXPECT_EQ(pScene->get_time_ruler_start(), 640);
	EXPECT_EQ(pScene->get_layout_color()->m_fR, 1.0f);
	EXPECT_STREQ(pScene->get_marker_name(0), "Merged Marker");
	ASSERT_EQ(pScene->get_layer_count(), 2);
	EXPECT_STREQ(pScene->get_layer(0)->get_name(), "Own Layer");
	EXPECT_STREQ(pScene->get_layer(1)->get_name(), "Merged Layer");
	FileEffectC* pEffect = static_cast<FileEffectC*>(pScene->get_layer(1)->get_effect(0));
	EXPECT_EQ(pEffect->image()->get_file(0), pCopy);
	EXPECT_EQ(pEffect->source_key_file(0), pInner);
	EXPECT_EQ(pEffect->source_key_file(1), pRoot);
	EXPECT_TRUE(rDoc.GetLoadMessages().empty());
	EXPECT_EQ(pCopy->get_ref_count(), 1);
	// The merged layer uses the copy, so the target's own a.txt has no reference.
	EXPECT_EQ(m_pExisting->get_ref_count(), 0);
}

// "Use Existing Files" makes the merged scene use the file the
// document already has, rather than leave its references empty.
TEST_F(DocMergeTest, MergeWithExistingFilesUsesTheDocumentsEqualFile)
{
	const std::string sSource = merge_source();
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	build_target(rDoc);
	// Merged with no target folder, and the equal a.txt is looked for.
	ASSERT_TRUE(rDoc.MergeFile(sSource.c_str(), nullptr, true, false));

	FileListC* pList = rDoc.GetFileList();
	// Five entries, because a.txt is not added again.
	ASSERT_EQ(pList->get_file_count(), 5);
	EXPECT_EQ(find_entry(rDoc, "a.txt"), m_pExisting);
	EXPECT_EQ(m_pExisting->get_parent(), nullptr);
	FileEffectC* pEffect = static_cast<FileEffectC*>(rDoc.GetMainScene()->get_layer(1)->get_effect(0));
	EXPECT_EQ(pEffect->image()->get_file(0), m_pExisting);
	EXPECT_EQ(pEffect->source_key_file(0), find_entry(rDoc, "inner.txt"));
	EXPECT_EQ(find_entry(rDoc, "root.txt")->get_parent(), nullptr);
	EXPECT_TRUE(rDoc.GetLoadMessages().empty());
	EXPECT_EQ(m_pExisting->get_ref_count(), 1);
	// Three importables live: the target's a.txt, inner.txt and root.txt. The merged a.txt was not
	// kept.
	EXPECT_EQ(TestImportableC::live(), 3);
}

TEST_F(DocMergeTest, MergeAsNewSceneMakesASceneFileOfTheMergedLayers)
{
	const std::string sSource = merge_source();
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	build_target(rDoc);
	// Merged as a new scene, with Target as the folder.
	ASSERT_TRUE(rDoc.MergeFile(sSource.c_str(), m_pTarget, false, true));

	SceneC* pMain = rDoc.GetMainScene();
	ASSERT_EQ(pMain->get_layer_count(), 1);
	EXPECT_STREQ(pMain->get_marker_name(0), "Keep");
	// The main scene is untouched: one layer, its own marker, the ruler at 0.
	EXPECT_EQ(pMain->get_time_ruler_start(), 0);

	FileHandleC* pSceneFile = find_entry(rDoc, "Merged Scene");
	ASSERT_NE(pSceneFile, nullptr);
	// The scene file goes to the root even though a target folder was given, while its files go
	// into Target.
	EXPECT_EQ(pSceneFile->get_parent(), nullptr);
	SceneC* pScene = static_cast<SceneImportC*>(pSceneFile->get_importable())->get_scene();
	EXPECT_EQ(pScene->get_bpm(), 77);
	EXPECT_EQ(pScene->get_width(), 100);
	ASSERT_EQ(pScene->get_layer_count(), 1);
	FileEffectC* pEffect = static_cast<FileEffectC*>(pScene->get_layer(0)->get_effect(0));
	EXPECT_EQ(pEffect->image()->get_file(0)->get_parent(), m_pTarget);
	EXPECT_EQ(pEffect->source_key_file(1), find_entry(rDoc, "root.txt"));
	// A second view state is added for the new scene.
	ASSERT_EQ(rDoc.GetViewStateCount(), 2);
	EXPECT_EQ(rDoc.GetViewStateScene(1), pScene);
	EXPECT_EQ(pEffect->image()->get_file(0)->get_ref_count(), 1);
}

// A merged file cut inside its scene: what could be read is merged, and the
// box says what is missing. The document keeps its own file name.
TEST_F(DocMergeTest, ADamagedMergeSaysWhatIsMissing)
{
	const std::string sSource = read_file_text(merge_source());
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	build_target(rDoc);
	// Saved first, so the document has a file name the merge must not change.
	const std::string sOwn = save(rDoc, "own.vkt");
	const std::string sPath = m_rDir.file("cut-merge.vkt");
	// The last chunk is the scene's marker (12 + 2 + 13 + 4 bytes): cut it off.
	::write_file(sPath, sSource.substr(0, sSource.size() - 31));
	m_rHost.m_rBoxes.clear();
	// "Merged Marker" is 13 bytes, so the cut takes that whole chunk, and the scene chunk then
	// claims bytes the file does not hold.
	ASSERT_TRUE(rDoc.MergeFile(sPath.c_str(), nullptr, false, false));
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Load Error");
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText,
		"Not all of the file could be read. What could be read was merged.\n\nFollowing error occured:\n"
		"Load Doc: The file ends before its last chunk does; the rest of it is missing.\n");
	EXPECT_TRUE(m_rHost.m_rBoxes[0].m_lStyle & wxICON_WARNING);
	EXPECT_TRUE(rDoc.IsModified());
	EXPECT_EQ(rDoc.GetFilename().utf8_string(), sOwn);
	ASSERT_EQ(rDoc.GetMainScene()->get_layer_count(), 2);
	EXPECT_STREQ(rDoc.GetMainScene()->get_layer(1)->get_name(), "Merged Layer");
	// The cut marker never arrives, so the target's "Keep" stays.
	EXPECT_STREQ(rDoc.GetMainScene()->get_marker_name(0), "Keep");
}

// A merge that fails leaves the document exactly as it was.
TEST_F(DocMergeTest, AFailedMergeChangesNothing)
{
	struct CaseS
	{
		const char* m_szName;
		std::string m_sBytes;
		const char* m_szMessage;
		bool m_bAsScene;
	};
	Bytes rCut;
	rCut.chunk(0x1000, V, folder_entry(0, -1, "Added"));
	rCut.chunk(0x1000, V, file_entry(0, 0, ClassIdC(0x7e57, 1), "Test File", "added.txt", 1));
	// A scene whose last marker ends before its bytes do: a layer, the ruler
	// start, the colour and a marker are read before it fails.
	Bytes rScene;
	// Chunks read before the failure: 0x1001 with 999, the colour, an empty layer and a marker
	// "Replaced".
	rScene.chunk(0x1001, 1, Bytes().i32(999));
	rScene.chunk(0x1002, 1, Bytes().f32(0).f32(1).f32(0).f32(1));
	rScene.chunk(0x2000, 1, Bytes());
	rScene.chunk(0x3000, 1, Bytes().str("Replaced").i32(256));
	// A marker chunk that claims 38 bytes (12 + 2 + 20 + 4) and a 20-byte name, but holds only
	// "short".
	const Bytes rBroken = Bytes().u32(0x3000).u32(1).u32(12 + 2 + 20 + 4).u16(20).raw("short");
	// The scene chunk's size counts that marker as if it were whole: 12 for its own header, the
	// bytes above, and 38.
	rCut.u32(0x2000).u32(V).u32((uint32_t)(12 + rScene.bytes().size() + 12 + 2 + 20 + 4));
	rCut.raw(rScene.bytes()).raw(rBroken.bytes());
	Bytes rMissing;
	rMissing.chunk(0x1000, V, file_entry(0, -1, ClassIdC(0x7e57, 1), "Test File", "first.txt", 1));
	// A good file entry, then one of a class no registry knows; the first must not stay.
	rMissing.chunk(0x1000, V, file_entry(0, -1, ClassIdC(0xdead, 1), "Gone", "x", 0));
	const CaseS rCases[] = {
		{ "a scene cut short", kSignature + rCut.bytes(), nullptr, false },
		{ "a scene file cut short", kSignature + rCut.bytes(), nullptr, true },
		{ "a missing importable", kSignature + rMissing.bytes(),
			"- Load File: Importable Gone (0x0000dead, 0x00000001) cannot be created. Propably missing DLL.", false },
	};
	for (const CaseS& rCase : rCases) {
		SCOPED_TRACE(rCase.m_szName);
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		build_target(rDoc);
		// Cleared, so the checks below can show that the failed merge did not set it.
		rDoc.SetModifiedFlag(false);
		// The document's bytes before the merge, written without touching its file name or flag.
		const std::string sBefore = demo_bytes(rDoc);
		const int iFiles = TestImportableC::live();
		const std::string sPath = m_rDir.file("bad-merge.vkt");
		::write_file(sPath, rCase.m_sBytes);
		m_rHost.m_rBoxes.clear();

		// A merge that fails must leave everything as it was: the same bytes and marker, no new
		// importables, undo still there, not modified, and the device not set up again.
		EXPECT_FALSE(rDoc.MergeFile(sPath.c_str(), m_pTarget, false, rCase.m_bAsScene));
		ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
		std::string sText = "Loading file failed.\n\n";
		if (rCase.m_szMessage)
			sText += std::string("Following error occured:\n") + rCase.m_szMessage + "\n";
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, sText);
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Load Error");
		EXPECT_EQ(demo_bytes(rDoc), sBefore);
		EXPECT_STREQ(rDoc.GetMainScene()->get_marker_name(0), "Keep");
		EXPECT_EQ(TestImportableC::live(), iFiles);
		EXPECT_TRUE(rDoc.GetUndoStack()->CanUndo());
		EXPECT_FALSE(rDoc.IsModified());
		EXPECT_EQ(fake_device(rDoc)->m_iInits, 1);
		expect_references_valid(rDoc);
	}
}

// Merging leaves the document's device alone; a document without one
// gets one, set up once.
TEST_F(DocMergeTest, MergeSetsUpOnlyADeviceItHadToMake)
{
	const std::string sSource = merge_source();
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	build_target(rDoc);
	FakeDeviceC* pDevice = fake_device(rDoc);
	// Two merges, the second as a new scene.
	for (int i = 0; i < 2; i++)
		ASSERT_TRUE(rDoc.MergeFile(sSource.c_str(), nullptr, false, i == 1));
	EXPECT_EQ(fake_device(rDoc), pDevice);
	EXPECT_EQ(pDevice->m_iInits, 1);
	// The count of initialisations stays at 1.
	EXPECT_EQ(FakeDeviceC::inits(), 1);

	// This document was never given OnNewDocument, so it has no device until the merge makes one.
	CVilkoretDoc rBare(&m_rHost, &m_rHost);
	ASSERT_TRUE(rBare.MergeFile(sSource.c_str(), nullptr, false, false));
	ASSERT_NE(fake_device(rBare), nullptr);
	EXPECT_EQ(fake_device(rBare)->m_iInits, 1);
}

TEST_F(DocMergeTest, TheModifiedFlagAcrossOperations)
{
	const std::string sSource = merge_source();
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(rDoc.OnNewDocument());
	EXPECT_FALSE(rDoc.IsModified());
	rDoc.SetModifiedFlag(true);
	EXPECT_TRUE(rDoc.IsModified());
	ASSERT_TRUE(rDoc.OnNewDocument());
	EXPECT_FALSE(rDoc.IsModified());
	ASSERT_TRUE(rDoc.MergeFile(sSource.c_str(), nullptr, false, false));
	EXPECT_TRUE(rDoc.IsModified());
	const std::string sPath = save(rDoc, "flag.vkt");
	EXPECT_FALSE(rDoc.IsModified());
	EXPECT_EQ(rDoc.GetFilename().utf8_string(), sPath);

	// Save writes even when nothing changed.
	std::filesystem::remove(sPath);
	// Save writes even when the flag is clear and the file was removed.
	EXPECT_TRUE(rDoc.Save());
	EXPECT_TRUE(std::filesystem::exists(sPath));
	EXPECT_FALSE(rDoc.IsModified());

	// A merge that cannot open its file changes nothing.
	EXPECT_FALSE(rDoc.MergeFile(m_rDir.file("missing.vkt").c_str(), nullptr, false, false));
	EXPECT_FALSE(rDoc.IsModified());
	EXPECT_EQ(m_rHost.m_rBoxes.back().m_sText, "Cannot open file for input.");

	rDoc.SetModifiedFlag(true);
	ASSERT_TRUE(open(rDoc, sPath));
	EXPECT_FALSE(rDoc.IsModified());

	// Save of a modified document that has a file writes it without asking.
	rDoc.GetMainScene()->set_name("Edited");
	rDoc.SetModifiedFlag(true);
	EXPECT_TRUE(rDoc.Save());
	EXPECT_TRUE(m_rHost.m_rDocumentPrompts.empty());
	EXPECT_FALSE(rDoc.IsModified());
	CVilkoretDoc rCheck(&m_rHost, &m_rHost);
	ASSERT_TRUE(open(rCheck, sPath));
	EXPECT_STREQ(rCheck.GetMainScene()->get_name(), "Edited");

	// After a failed Open the document is untitled: Save asks for a name and
	// the previous file stays as it was.
	const std::string sBefore = read_file_text(sPath);
	// A comments chunk whose string claims 500 bytes it does not hold.
	const std::string sBroken = write_file("broken.vkt", Bytes().chunk(0x3000, 0x10001, Bytes().u16(500)));
	EXPECT_FALSE(open(rDoc, sBroken));
	EXPECT_FALSE(rDoc.IsModified());
	EXPECT_TRUE(rDoc.GetFilename().empty());
	// Untitled after the failed open: Save prompts, gets no answer and returns false.
	EXPECT_FALSE(rDoc.Save());
	ASSERT_EQ(m_rHost.m_rDocumentPrompts.size(), 1u);
	EXPECT_EQ(m_rHost.m_rDocumentPrompts[0], "save|");
	EXPECT_EQ(read_file_text(sPath), sBefore);

	// Naming it in the prompt writes there.
	m_rHost.m_sDocumentAnswer = m_rDir.file("named.vkt");
	// With an answer given, Save writes to that path and takes it as the document's file name.
	EXPECT_TRUE(rDoc.Save());
	EXPECT_EQ(rDoc.GetFilename().utf8_string(), m_rHost.m_sDocumentAnswer);
	EXPECT_TRUE(std::filesystem::exists(m_rHost.m_sDocumentAnswer));
	EXPECT_EQ(read_file_text(sPath), sBefore);
}

}
