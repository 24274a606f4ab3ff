/*
 * Tests FileParamC, a parameter that keeps a file handle with a time offset and scale, either in
 * its own stored members or, when PARAM_ANIMATED is set, in file keys on its controller. The
 * fixture fills a FileListC with three TestImportableC entries and a folder and numbers them by
 * list position. The keyed helper builds animated parameters key by key. The round_trip helper
 * saves a parameter into one chunk, loads it into another and writes each resolved handle into the
 * locations LoadC reports. The tests cover filters, local time, duration, undo, reference counts,
 * save/load fix-ups and duplication.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "common/TestImportableC.h"
#include "sdk/ControllerC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/UndoC.h"

namespace {

// The same bytes are passed to SaveC::open and LoadC::open, and round_trip expects both opens to
// return 0.
const uint8_t SIGNATURE[] = {'F', 'P', 'T'};

// A file list of four test files: plain (0x7e57, 1) in the importable
// family, an image (0x7e57, 2), another image (0x7e57, 3), and a folder.
class FileParam : public ::testing::Test
{
public:
	// Runs before every test, so each test starts with a fresh list of four entries whose ids
	// equal their positions.
	void SetUp() override
	{
		m_pPlain = add("plain.dat", ClassIdC(0x7e57, 1), SUPERCLASS_IMPORT);
		m_pImage = add("image.jpg", ClassIdC(0x7e57, 2), SUPERCLASS_IMAGE_IMPORT);
		m_pOther = add("other.png", ClassIdC(0x7e57, 3), SUPERCLASS_IMAGE_IMPORT);
		// The folder is added without an importable; the filter table below expects a parameter to
		// refuse it.
		m_pFolder = m_rList.add_folder("F", nullptr);
		// Every entry, the folder included, gets its list position as id. round_trip depends on
		// this when it turns a saved patch index back into get_file(index).
		for (int32_t i = 0; i < m_rList.get_file_count(); i++)
			m_rList.get_file(i)->set_id(i);
	}

	// Builds a TestImportableC with the given class and family, names it, and adds it at the top
	// level of the list. Callers get back only the handle; importable_of reaches the importable
	// again.
	FileHandleC* add(const char* szName, ClassIdC rClass, SuperClassIdC rSuper)
	{
		TestImportableC* pImportable = new TestImportableC(rClass, rSuper);
		pImportable->set_filename(szName);
		return m_rList.add_file(pImportable, nullptr);
	}

	// Valid only for handles made by add, because the cast assumes the importable is a
	// TestImportableC.
	static TestImportableC* importable_of(FileHandleC* pHandle)
	{
		return static_cast<TestImportableC*>(pHandle->get_importable());
	}

	// An animated parameter with one file key per (time, file, offset, scale).
	struct KeyS { int32_t i32Time; FileHandleC* pFile; int32_t i32Offset; float fScale; };
	// Creates an unfiltered parameter with id 0 and style 8 and turns animation on before adding
	// keys. Each key's file, offset and scale is written directly on the FileKeyC, so no parameter
	// filter is applied to the keyed files.
	static std::unique_ptr<FileParamC> keyed(std::initializer_list<KeyS> rKeys)
	{
		std::unique_ptr<FileParamC> pParam(FileParamC::create(nullptr, "File", NULL_SUPERCLASS, NULL_CLASSID, 0, 8, true));
		pParam->add_flags(PARAM_ANIMATED);
		for (const KeyS& k : rKeys) {
			// The cast relies on the controller being of TYPE_FILE, which the first test checks.
			FileKeyC* pKey = static_cast<FileKeyC*>(pParam->get_controller()->add_key(k.i32Time));
			pKey->set_file(k.pFile);
			pKey->set_time_offset(k.i32Offset);
			pKey->set_time_scale(k.fScale);
		}
		return pParam;
	}

	// Saves into one chunk and loads into pInto; the fix-ups are resolved
	// against the list as the document does.
	uint32_t round_trip(FileParamC* pFrom, FileParamC* pInto, FileListC* pList)
	{
		// Each call writes to the same path in the fixture's temporary directory.
		const std::string sPath = m_rDir.file("param.bin");
		SaveC rSave;
		EXPECT_EQ(rSave.open(sPath.c_str(), SIGNATURE, sizeof(SIGNATURE)), 0u);
		// The parameter is written inside one chunk so that the load side can enter it with
		// open_chunk before calling load.
		rSave.begin_chunk(0x2000, 1);
		pFrom->save(&rSave);
		rSave.end_chunk();
		// EXPECT rather than ASSERT, so a write error is reported but the load is still attempted.
		EXPECT_EQ(rSave.get_error(), 0u);
		rSave.close();

		LoadC rLoad(nullptr);
		EXPECT_EQ(rLoad.open(sPath.c_str(), SIGNATURE, sizeof(SIGNATURE)), 0u);
		EXPECT_EQ(rLoad.open_chunk(), 0u);
		// The load result goes back to the caller, and every caller that checks it expects 0.
		const uint32_t ui32Result = pInto->load(&rLoad);
		rLoad.close_chunk();
		// Each fix-up gives a location that must receive a handle and the saved file index. The
		// loop stores get_file(index) there, so correct results need ids to match list positions
		// or the mapping the test intends.
		for (uint32_t i = 0; i < rLoad.get_file_handle_patch_count(); i++)
			*rLoad.get_file_handle_patch_location(i) = pList->get_file(rLoad.get_file_handle_patch_index(i));
		// Stored for the callers. Expected values are 1 for one stored file, 0 with no file, and 3
		// for three keys.
		m_ui32Patches = rLoad.get_file_handle_patch_count();
		return ui32Result;
	}

	TempDir m_rDir;
	FileListC m_rList;
	FileHandleC* m_pPlain = nullptr;
	FileHandleC* m_pImage = nullptr;
	FileHandleC* m_pOther = nullptr;
	FileHandleC* m_pFolder = nullptr;
	// Set only by round_trip; it holds the patch count of the most recent call.
	uint32_t m_ui32Patches = 0;
};

}

TEST_F(FileParam, IsATypeSevenParameterWithoutRange)
{
	// The arguments are the name, the family filter, the class filter, id 3 and style 8. The
	// checks below confirm that each one is reported back unchanged.
	std::unique_ptr<FileParamC> pParam(FileParamC::create(nullptr, "Image", SUPERCLASS_IMAGE_IMPORT,
		ClassIdC(1, 2), 3, 8, true));
	EXPECT_EQ(pParam->get_type(), PARAM_TYPE_FILE);
	EXPECT_EQ(pParam->get_flags(), ITEM_PARAM | PARAM_ANIMATABLE | PARAM_FILEPARAM);
	EXPECT_EQ(pParam->get_controller()->get_type(), ControllerC::TYPE_FILE);
	EXPECT_EQ(pParam->get_id(), 3);
	EXPECT_EQ(pParam->get_style(), 8);
	EXPECT_STREQ(pParam->get_name(), "Image");
	EXPECT_EQ(pParam->get_super_class_filter(), SUPERCLASS_IMAGE_IMPORT);
	EXPECT_EQ(pParam->get_class_filter(), ClassIdC(1, 2));
	// The parameter ignores the requested increment and reports 1.0.
	pParam->set_increment(5.0f);
	EXPECT_EQ(pParam->get_increment(), 1.0f);
	float fMin = -7.0f, fMax = -7.0f;
	// It has no range. Only the false result is checked, not whether fMin and fMax were written.
	EXPECT_FALSE(pParam->get_min_max(&fMin, &fMax));
	// These are the defaults with no file: a null handle, scale 1.0 and offset 0.
	EXPECT_EQ(pParam->get_file(0), nullptr);
	EXPECT_EQ(pParam->get_time_scale(0), 1.0f);
	EXPECT_EQ(pParam->get_time_offset(0), 0);

	std::unique_ptr<FileParamC> pDefault(new FileParamC);
	// A default-constructed parameter lacks PARAM_ANIMATABLE, unlike one made by create.
	EXPECT_EQ(pDefault->get_flags(), ITEM_PARAM | PARAM_FILEPARAM);
	EXPECT_EQ(pDefault->get_controller()->get_type(), ControllerC::TYPE_FILE);
}

TEST_F(FileParam, FiltersApplyToTheStoredFileOnly)
{
	struct Case
	{
		const char* szWhat;
		SuperClassIdC rSuper;
		ClassIdC rClass;
		// A pointer to a fixture member, so the table names a handle that is read through this->*
		// only after SetUp has filled it.
		FileHandleC* FileParam::*pFile;
		bool bAccepted;
	};
	const Case rCases[] = {
		{"any family, any class", NULL_SUPERCLASS, NULL_CLASSID, &FileParam::m_pPlain, true},
		{"image family", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, &FileParam::m_pImage, true},
		{"image family, plain file", SUPERCLASS_IMAGE_IMPORT, NULL_CLASSID, &FileParam::m_pPlain, false},
		{"class match", NULL_SUPERCLASS, ClassIdC(0x7e57, 3), &FileParam::m_pOther, true},
		{"class mismatch", NULL_SUPERCLASS, ClassIdC(0x7e57, 3), &FileParam::m_pImage, false},
		{"both match", SUPERCLASS_IMAGE_IMPORT, ClassIdC(0x7e57, 2), &FileParam::m_pImage, true},
		{"family mismatch", SUPERCLASS_IMPORT, ClassIdC(0x7e57, 2), &FileParam::m_pImage, false},
		{"folder", NULL_SUPERCLASS, NULL_CLASSID, &FileParam::m_pFolder, false},
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szWhat);
		FileHandleC* pFile = this->*c.pFile;
		std::unique_ptr<FileParamC> pParam(FileParamC::create(nullptr, "F", c.rSuper, c.rClass, 0, 0, true));
		// A refused file drops the previous one.
		pParam->set_file(0, m_pOther);
		pParam->set_file(0, pFile);
		EXPECT_EQ(pParam->get_file(0), c.bAccepted ? pFile : nullptr);

		// Animated, the key takes the file as given; the stored one is filtered.
		pParam->add_flags(PARAM_ANIMATED);
		pParam->get_controller()->add_key(1000);  // the key set_file does not create
		// At time 0 while animated, this adds a key at 0 next to the one at 1000, so the count
		// becomes 2.
		pParam->set_file(0, pFile);
		ASSERT_EQ(pParam->get_controller()->get_key_count(), 2);
		// Even a refused file or the folder is returned here, because the key at 0 decides while
		// animated.
		EXPECT_EQ(pParam->get_file(0), pFile);
		pParam->clear_flags(PARAM_ANIMATED);
		// With the flag off, the stored member is read again and gives the same filtered result as
		// before animation.
		EXPECT_EQ(pParam->get_file(0), c.bAccepted ? pFile : nullptr);
	}
	std::unique_ptr<FileParamC> pParam(FileParamC::create(nullptr, "F", NULL_SUPERCLASS, NULL_CLASSID, 0, 0, true));
	pParam->set_file(0, m_pImage);
	// Setting null clears a stored file that the filter had accepted.
	pParam->set_file(0, nullptr);
	EXPECT_EQ(pParam->get_file(0), nullptr);
}

TEST_F(FileParam, LocalTimeRules)
{
	const float fNaN = std::numeric_limits<float>::quiet_NaN();
	const float fInf = std::numeric_limits<float>::infinity();
	// Not animated: trunc((t + offset) * scale).
	struct Plain { int32_t t, i32Offset; float fScale; int32_t i32Local; };
	// Worked rows: (300 + 100) * 0.5 = 200; (-50 + 20) * 1 = -30; -7 * 0.5 = -3.5, which truncates
	// to -3. NaN yields 0, and ±infinity clamp to INT32_MAX and INT32_MIN. INT32_MAX + INT32_MAX
	// exceeds int32 and still comes back as INT32_MAX.
	const Plain rPlain[] = {
		{300, 100, 0.5f, 200},
		{0, 0, 1.0f, 0},
		{-50, 20, 1.0f, -30},
		{-7, 0, 0.5f, -3},       // toward zero
		{7, 0, 0.5f, 3},
		{1000, 0, 0.0f, 0},      // a stopped file stays at its start
		{1000, 0, fNaN, 0},      // no undefined conversion
		{1000, 0, fInf, INT32_MAX},
		{1000, 0, -fInf, INT32_MIN},
		{INT32_MAX, INT32_MAX, 1.0f, INT32_MAX},
	};
	for (const Plain& c : rPlain) {
		SCOPED_TRACE(testing::Message() << "t=" << c.t << " offset=" << c.i32Offset << " scale=" << c.fScale);
		std::unique_ptr<FileParamC> pParam(FileParamC::create(nullptr, "F", NULL_SUPERCLASS, NULL_CLASSID, 0, 0, true));
		pParam->set_file(0, m_pImage);
		pParam->set_time_offset(0, c.i32Offset);
		pParam->set_time_scale(0, c.fScale);
		FileHandleC* pFile = nullptr;
		// Seeded with a value that no row expects, so a call that failed to write the output would
		// fail the check.
		int32_t i32Local = 12345;
		pParam->get_file(c.t, &pFile, &i32Local);
		EXPECT_EQ(pFile, m_pImage);
		EXPECT_EQ(i32Local, c.i32Local);
		// Animated without keys behaves the same.
		pParam->add_flags(PARAM_ANIMATED);
		pParam->get_file(c.t, &pFile, &i32Local);
		EXPECT_EQ(pFile, m_pImage);
		EXPECT_EQ(i32Local, c.i32Local);
	}

	// Keyed: trunc(scale * (t - key time + offset)) of the key in effect.
	auto pParam = keyed({{0, m_pImage, 0, 1.0f}, {100, m_pOther, 10, 2.0f}, {200, nullptr, 0, 0.5f}});
	// While animated, this writes the stored file as well as the key, which is why get_file(120)
	// returns m_pPlain after the flag is cleared.
	pParam->set_file(0, m_pPlain);  // also sets the key at 0
	struct Keyed { int32_t t; FileHandleC* FileParam::*pFile; int32_t i32Local, i32Offset; float fScale; };
	// Worked rows: t=120 uses the key at 100, 2 * (120 - 100 + 10) = 60. t=199 gives 2 * (99 + 10)
	// = 218. t=300 uses the key at 200, 0.5 * (100 + 0) = 50, with no file.
	const Keyed rKeyed[] = {
		{-40, &FileParam::m_pPlain, -40, 0, 1.0f},  // before the first key: Constant, not clamped in time
		{50, &FileParam::m_pPlain, 50, 0, 1.0f},
		{120, &FileParam::m_pOther, 60, 10, 2.0f},
		{199, &FileParam::m_pOther, 218, 10, 2.0f},
		{300, nullptr, 50, 0, 0.5f},
	};
	for (const Keyed& c : rKeyed) {
		SCOPED_TRACE(testing::Message() << "keyed t=" << c.t);
		// Seeded with the folder so that the null result at t=300 shows the call actually wrote
		// the output.
		FileHandleC* pFile = m_pFolder;
		int32_t i32Local = 12345;
		pParam->get_file(c.t, &pFile, &i32Local);
		EXPECT_EQ(pFile, c.pFile ? this->*c.pFile : nullptr);
		// The one-argument get_file must agree with the three-argument form at every time.
		EXPECT_EQ(pParam->get_file(c.t), pFile);
		EXPECT_EQ(i32Local, c.i32Local);
		EXPECT_EQ(pParam->get_time_offset(c.t), c.i32Offset);
		EXPECT_EQ(pParam->get_time_scale(c.t), c.fScale);
	}
	// The stored members are left alone while keys decide.
	pParam->clear_flags(PARAM_ANIMATED);
	EXPECT_EQ(pParam->get_file(120), m_pPlain);
	// The stored scale is still the default 1.0; the key scale of 2.0 at 100 never reached the
	// stored member.
	EXPECT_EQ(pParam->get_time_scale(120), 1.0f);
}

TEST_F(FileParam, DurationAndLabelsOfTheFileInEffect)
{
	importable_of(m_pImage)->m_i32Duration = 1000;
	importable_of(m_pImage)->m_fStartLabel = 1.0f;
	importable_of(m_pImage)->m_fEndLabel = 25.0f;
	// A duration of -1 marks a file that has none.
	importable_of(m_pOther)->m_i32Duration = -1;

	std::unique_ptr<FileParamC> pParam(FileParamC::create(nullptr, "F", NULL_SUPERCLASS, NULL_CLASSID, 0, 0, true));
	// With no file, the duration is -1 and both labels are 0.
	EXPECT_EQ(pParam->get_duration(0, nullptr), -1);
	EXPECT_EQ(pParam->get_start_label(0, nullptr), 0.0f);
	EXPECT_EQ(pParam->get_end_label(0, nullptr), 0.0f);

	pParam->set_file(0, m_pImage);
	struct Case { float fScale; int32_t i32Duration; };
	// Duration is the file's duration divided by the scale, truncated: 1000 / 0.5 = 2000 and 1000
	// / 3 = 333. A zero, infinite or NaN scale gives -1, even though 1000 / infinity would be 0.
	const Case rCases[] = {
		{1.0f, 1000},
		{0.5f, 2000},
		{3.0f, 333},
		{0.0f, -1},  // no division by zero
		{std::numeric_limits<float>::infinity(), -1},
		{std::numeric_limits<float>::quiet_NaN(), -1},
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.fScale);
		pParam->set_time_scale(0, c.fScale);
		EXPECT_EQ(pParam->get_duration(0, nullptr), c.i32Duration);
	}
	// Labels come from the file unchanged; the NaN scale left by the loop does not affect them.
	EXPECT_EQ(pParam->get_start_label(0, nullptr), 1.0f);
	EXPECT_EQ(pParam->get_end_label(0, nullptr), 25.0f);

	// A file without a duration keeps none, whatever the scale.
	auto pKeyed = keyed({{0, m_pImage, 0, 0.5f}, {100, m_pOther, 0, -2.0f}});
	// At t=50 the key at 0 holds m_pImage with scale 0.5, giving 1000 / 0.5 = 2000.
	EXPECT_EQ(pKeyed->get_duration(50, nullptr), 2000);
	EXPECT_EQ(pKeyed->get_end_label(50, nullptr), 25.0f);
	EXPECT_EQ(pKeyed->get_duration(150, nullptr), -1);
	// m_pOther's labels were never set and read as 0 here.
	EXPECT_EQ(pKeyed->get_end_label(150, nullptr), 0.0f);
}

TEST_F(FileParam, AnimatedSetsRecordTheKeysUnderTheParametersRecord)
{
	auto pParam = keyed({{0, m_pImage, 0, 1.0f}});
	UndoC rRecord("Change");
	// begin_edit returns the record that was active before. set_undo(pPrevious) restores it once
	// the edits are done.
	UndoC* pPrevious = pParam->begin_edit(&rRecord);
	pParam->set_time_offset(100, 30);  // a new key at 100, taking the file and scale in effect
	pParam->set_time_scale(100, 4.0f);
	pParam->set_file(0, m_pOther);      // the existing key at 0
	pParam->set_undo(pPrevious);

	ControllerC* pController = pParam->get_controller();
	ASSERT_EQ(pController->get_key_count(), 2);
	FileKeyC* pNew = static_cast<FileKeyC*>(pController->get_key(1));
	EXPECT_EQ(pNew->get_time(), 100);
	EXPECT_EQ(pNew->get_file(), m_pImage);
	EXPECT_EQ(pNew->get_time_offset(), 30);
	EXPECT_EQ(pNew->get_time_scale(), 4.0f);
	EXPECT_EQ(pParam->get_file(0), m_pOther);
	// After the record is detached, neither the controller nor the new key still refers to it.
	EXPECT_EQ(pController->get_undo(), nullptr);
	EXPECT_EQ(pNew->get_undo(), nullptr);

	// Undo removes the key at 100 and puts m_pImage back on the key at 0. The offset at 100 then
	// falls back to the key at 0, which is 0.
	rRecord.undo();
	ASSERT_EQ(pController->get_key_count(), 1);
	EXPECT_EQ(pParam->get_file(0), m_pImage);
	EXPECT_EQ(pParam->get_time_offset(100), 0);
	rRecord.redo();
	ASSERT_EQ(pController->get_key_count(), 2);
	EXPECT_EQ(pParam->get_file(0), m_pOther);
	EXPECT_EQ(pParam->get_time_offset(100), 30);
	EXPECT_EQ(pParam->get_time_scale(100), 4.0f);
}

TEST_F(FileParam, ReferencesCountEveryFileInUse)
{
	// Keys at 0 and 50 both use m_pImage, the key at 90 has no file, and the key at 100 uses
	// m_pOther.
	auto pKeyed = keyed({{0, m_pImage, 0, 1.0f}, {50, m_pImage, 0, 1.0f}, {90, nullptr, 0, 1.0f}, {100, m_pOther, 0, 1.0f}});
	pKeyed->set_file(200, nullptr);  // a key without file; the stored file stays null
	std::unique_ptr<FileParamC> pPlain(FileParamC::create(nullptr, "F", NULL_SUPERCLASS, NULL_CLASSID, 0, 0, true));
	pPlain->set_file(0, m_pPlain);
	std::unique_ptr<FileParamC> pEmpty(new FileParamC);
	for (FileParamC* pParam : {pKeyed.get(), pPlain.get(), pEmpty.get()})
		pParam->add_references();
	// One count per key that uses a file: two for m_pImage and one for m_pOther. m_pPlain's 1
	// comes from pPlain's stored file. Null keys and pEmpty add nothing.
	EXPECT_EQ(m_pImage->get_ref_count(), 2);
	EXPECT_EQ(m_pOther->get_ref_count(), 1);
	EXPECT_EQ(m_pPlain->get_ref_count(), 1);
	// Keys decide while there are any: the stored file is not counted.
	pKeyed->clear_flags(PARAM_ANIMATED);
	pKeyed->set_file(0, m_pPlain);
	pKeyed->add_flags(PARAM_ANIMATED);
	// Cleared first because m_pPlain already holds 1 from pPlain. The count afterwards then
	// reflects only pKeyed.
	m_pPlain->reset_refs();
	pKeyed->add_references();
	EXPECT_EQ(m_pPlain->get_ref_count(), 0);
}

TEST_F(FileParam, SaveAndLoadWithFixUps)
{
	// Not animated, with a file: filters, offset and scale travel with it.
	std::unique_ptr<FileParamC> pFrom(FileParamC::create(nullptr, "F", SUPERCLASS_IMAGE_IMPORT, ClassIdC(0x7e57, 3), 0, 0, true));
	pFrom->set_file(0, m_pOther);
	pFrom->set_time_offset(0, -25);
	pFrom->set_time_scale(0, 0.25f);
	pFrom->set_expanded_height(33);
	std::unique_ptr<FileParamC> pInto(new FileParamC);
	EXPECT_EQ(round_trip(pFrom.get(), pInto.get(), &m_rList), 0u);
	// One patch for the single stored file.
	EXPECT_EQ(m_ui32Patches, 1u);
	EXPECT_EQ(pInto->get_file(0), m_pOther);
	EXPECT_EQ(pInto->get_super_class_filter(), SUPERCLASS_IMAGE_IMPORT);
	EXPECT_EQ(pInto->get_class_filter(), ClassIdC(0x7e57, 3));
	EXPECT_EQ(pInto->get_time_offset(0), -25);
	EXPECT_EQ(pInto->get_time_scale(0), 0.25f);
	// The flags, expanded height, filters and timing all travel with the stored file.
	EXPECT_EQ(pInto->get_flags(), pFrom->get_flags());
	EXPECT_EQ(pInto->get_expanded_height(), 33);

	// Without a file neither filters nor timing are written: the loading
	// parameter keeps what its effect built it with.
	std::unique_ptr<FileParamC> pEmpty(FileParamC::create(nullptr, "F", SUPERCLASS_IMPORT, ClassIdC(5, 5), 0, 0, true));
	pEmpty->set_time_scale(0, 3.0f);
	std::unique_ptr<FileParamC> pBuilt(FileParamC::create(nullptr, "F", SUPERCLASS_IMAGE_IMPORT, ClassIdC(7, 7), 0, 0, true));
	EXPECT_EQ(round_trip(pEmpty.get(), pBuilt.get(), &m_rList), 0u);
	EXPECT_EQ(m_ui32Patches, 0u);
	EXPECT_EQ(pBuilt->get_super_class_filter(), SUPERCLASS_IMAGE_IMPORT);
	EXPECT_EQ(pBuilt->get_class_filter(), ClassIdC(7, 7));
	// The scale of 3.0 set on pEmpty was not written, so pBuilt keeps its default of 1.0.
	EXPECT_EQ(pBuilt->get_time_scale(0), 1.0f);

	// Animated with two file keys (one without a file): both keys and their files come back.
	auto pKeyed = keyed({{0, m_pImage, 5, 1.5f}, {100, m_pPlain, 0, 1.0f}, {150, nullptr, 0, 1.0f}});
	std::unique_ptr<FileParamC> pKeyedInto(new FileParamC);
	EXPECT_EQ(round_trip(pKeyed.get(), pKeyedInto.get(), &m_rList), 0u);
	EXPECT_EQ(m_ui32Patches, 3u);  // a key without a file stores -1 and stays empty
	ControllerC* pController = pKeyedInto->get_controller();
	ASSERT_EQ(pController->get_key_count(), 3);
	EXPECT_TRUE(pKeyedInto->get_flags() & PARAM_ANIMATED);
	EXPECT_EQ(pKeyedInto->get_file(0), m_pImage);
	// t=120 falls under the key at 100, which holds m_pPlain.
	EXPECT_EQ(pKeyedInto->get_file(120), m_pPlain);
	EXPECT_EQ(pKeyedInto->get_file(150), nullptr);
	EXPECT_EQ(pKeyedInto->get_time_offset(0), 5);
	EXPECT_EQ(pKeyedInto->get_time_scale(0), 1.5f);

	// Ids decide, not positions: a list written in another order patches by id.
	m_pImage->set_id(2);
	m_pOther->set_id(1);
	std::unique_ptr<FileParamC> pById(new FileParamC);
	// The result is not checked here; only the patched file matters.
	round_trip(pFrom.get(), pById.get(), &m_rList);
	EXPECT_EQ(pById->get_file(0), m_pImage);
}

TEST_F(FileParam, CopyKeepsTheFileKeysAndRestoreSharesTheController)
{
	auto pSource = keyed({{0, m_pImage, 5, 1.5f}, {100, m_pOther, 0, 2.0f}});
	pSource->set_super_class_filter(SUPERCLASS_IMAGE_IMPORT);
	pSource->clear_flags(PARAM_ANIMATED);
	// The family filter is now image import, so m_pPlain's plain family is refused while m_pImage
	// is accepted next.
	pSource->set_file(0, m_pPlain);  // refused by the filter
	pSource->set_file(0, m_pImage);
	pSource->set_time_offset(0, 7);
	pSource->add_flags(PARAM_ANIMATED);

	// duplicate must give the copy its own controller holding its own copies of both keys.
	std::unique_ptr<FileParamC> pCopy(static_cast<FileParamC*>(pSource->duplicate()));
	ASSERT_NE(pCopy->get_controller(), nullptr);
	EXPECT_NE(pCopy->get_controller(), pSource->get_controller());
	ASSERT_EQ(pCopy->get_controller()->get_key_count(), 2);
	// t=150 falls under the key at 100, with m_pOther and scale 2.0.
	EXPECT_EQ(pCopy->get_file(150), m_pOther);
	EXPECT_EQ(pCopy->get_time_scale(150), 2.0f);
	EXPECT_EQ(pCopy->get_super_class_filter(), SUPERCLASS_IMAGE_IMPORT);
	EXPECT_EQ(pCopy->get_flags(), pSource->get_flags());
	// Independent keys: removing the source's leaves the copy's.
	KeyC* pRemoved = pSource->get_controller()->get_key(1);
	pSource->get_controller()->remove_key(1);
	release_block(pRemoved);
	EXPECT_EQ(pCopy->get_controller()->get_key_count(), 2);
	pCopy->clear_flags(PARAM_ANIMATED);
	EXPECT_EQ(pCopy->get_file(0), m_pImage);
	// The stored file and offset of 7, set while not animated, were copied as well.
	EXPECT_EQ(pCopy->get_time_offset(0), 7);

	// Snapshots share; restoring leaves the live parameter's controller in place.
	ControllerC* pController = pCopy->get_controller();
	EditableC* pSnapshot = pCopy->clone();
	// The copy is no longer animated (its flag was cleared above), so this changes only the stored
	// file that restore brings back.
	pCopy->set_file(0, m_pOther);
	pCopy->restore(pSnapshot);
	EXPECT_EQ(pCopy->get_controller(), pController);
	EXPECT_EQ(pCopy->get_file(0), m_pImage);
	pSnapshot->release();
	// Releasing the snapshot leaves both keys in the shared controller.
	EXPECT_EQ(pController->get_key_count(), 2);
}
