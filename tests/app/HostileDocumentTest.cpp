// Documents written by the program and then spoiled in one place, as a
// flipped bit or a hostile hand spoils them: an entry of a newer version, a
// chunk id the reader does not know, a byte count far beyond the file. Each
// either fails with one box or opens by the damage rule; no later file
// reference shifts, and no claimed size costs memory the file does not hold.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "DocumentTestSupport.h"
#include "app/BuiltinClasses.h"
#include "app/SceneToImageImportC.h"
#include "plugins/JpegMaker.h"
#include "plugins/jpeg/KestrinortC.h"
#include "sdk/SaveC.h"

// The largest single allocation since the last reset: the claimed sizes of
// a hostile file must not turn into memory. Every allocation of this
// program goes through here, so new and delete are replaced as a pair.
namespace {

std::atomic<size_t> g_uLargest{ 0 };

void note_allocation(size_t uSize)
{
	size_t uSeen = g_uLargest.load(std::memory_order_relaxed);
	while (uSize > uSeen && !g_uLargest.compare_exchange_weak(uSeen, uSize, std::memory_order_relaxed)) {
	}
}

void* allocate(size_t uSize)
{
	note_allocation(uSize);
	return std::malloc(uSize ? uSize : 1);
}

}

void* operator new(size_t uSize)
{
	if (void* p = allocate(uSize))
		return p;
	throw std::bad_alloc();
}
void* operator new[](size_t uSize)
{
	return operator new(uSize);
}
void* operator new(size_t uSize, const std::nothrow_t&) noexcept
{
	return allocate(uSize);
}
void* operator new[](size_t uSize, const std::nothrow_t&) noexcept
{
	return allocate(uSize);
}
void operator delete(void* p) noexcept
{
	std::free(p);
}
void operator delete[](void* p) noexcept
{
	std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
	std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
	std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
	std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
	std::free(p);
}

namespace {

const char* const kEntriesInDoubt = "Load Doc: An entry of the file list is of a kind or version this program does "
									"not know; the files after it cannot be told apart.";
const char* const kUnknownPart =
	"Load Doc: A part of the file of a kind or version this program does not know was left out.";
const char* const kDamaged =
	"Not all of the file could be read. What could be read was opened as a new, untitled document.";
// Far above what reading a document of a few hundred bytes needs (the
// reader's own buffer is 64 KiB), far below any claimed size.
const size_t kAllocationBudget = (size_t)1 << 20;
// A key time whose bytes stand out in the file.
const int32_t kKeyTime = 0x00345678;

void put_u32_at(std::string& s, size_t uPos, uint32_t v)
{
	for (int i = 0; i < 4; i++)
		s[uPos + (size_t)i] = (char)(uint8_t)(v >> (8 * i));
}

uint32_t u32_at(const std::string& s, size_t uPos)
{
	uint32_t v = 0;
	for (int i = 3; i >= 0; i--)
		v = (v << 8) | (uint8_t)s[uPos + (size_t)i];
	return v;
}

// Where a chunk header starts: uBefore bytes before the only place of the
// marker in the file.
size_t header_before(const std::string& sFile, const std::string& sMarker, size_t uBefore)
{
	const size_t uAt = sFile.find(sMarker);
	EXPECT_NE(uAt, std::string::npos) << sMarker;
	EXPECT_EQ(sFile.find(sMarker, uAt + 1), std::string::npos) << sMarker;
	return uAt - uBefore;
}

std::string stored_str(const char* szText)
{
	std::string s(2, '\0');
	s[0] = (char)(strlen(szText) & 0xff);
	s[1] = (char)(strlen(szText) >> 8);
	return s + szText;
}

class HostileDocumentTest : public DocTest
{
protected:
	HostileDocumentTest() { m_rRegistry.add_internal_class(get_jpeg_image_desc()); }

	// A document as the program writes it: a file of no image family, a
	// picture, another file; one layer whose effect shows the picture and
	// keys its "Source" to the files after it.
	std::string written_document()
	{
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		EXPECT_TRUE(rDoc.OnNewDocument());
		FileListC* pList = rDoc.GetFileList();
		pList->add_file(file_named("first.txt"), nullptr);
		KestrinortC* pPicture = new KestrinortC;
		const std::vector<uint8_t> rJpeg = make_jpeg(JPEG_GREY, 8, 8, { 20, 20, 20 }, { 220, 220, 220 });
		EXPECT_TRUE(pPicture->set_bytes(rJpeg.data(), rJpeg.size()));
		FileHandleC* pPictureFile = pList->add_file(pPicture, nullptr);
		FileHandleC* pLast = pList->add_file(file_named("last.txt"), nullptr);
		LayerC* pLayer = rDoc.GetMainScene()->add_layer();
		pLayer->set_name("Hostile Layer");
		FileEffectC* pEffect = new FileEffectC;
		pEffect->image()->set_file(0, pPictureFile);
		pEffect->key_source({ { 0, pPictureFile }, { kKeyTime, pLast } });
		pLayer->add_effect(pEffect);
		const std::string sPath = m_rDir.file("written.vkt");
		EXPECT_TRUE(rDoc.OnSaveDocument(wxString::FromUTF8(sPath)));
		return read_file_text(sPath);
	}

	// The smallest picture entry a document can hold, written with the
	// program's stream, whose picture claims 4 GB less a little of bytes.
	std::string huge_count_document()
	{
		const std::string sPath = m_rDir.file("huge.vkt");
		SaveC rSave;
		EXPECT_EQ(rSave.open(sPath.c_str(), CVilkoretDoc::kaui8Signature, CVilkoretDoc::SIGNATURE_LENGTH), IO_OK);
		rSave.begin_chunk(0x1000, 0x10001);
		rSave.write_u32(0);
		rSave.write_i32(-1);
		rSave.write_u32(CLASS_JPEG_IMPORT.get_class_a());
		rSave.write_u32(CLASS_JPEG_IMPORT.get_class_b());
		rSave.write_str("JPEG Image");
		rSave.begin_chunk(0x1000, 1);
		rSave.write_str("a.jpg");
		rSave.end_chunk();
		rSave.begin_chunk(0x2000, 1);
		rSave.write_u32(64);
		rSave.write_u32(64);
		rSave.write_u8(24);
		rSave.write_u32(0xf0000000u);
		rSave.end_chunk();
		rSave.end_chunk();
		EXPECT_EQ(rSave.close(), IO_OK);
		std::string sFile = read_file_text(sPath);
		// Both chunks claim to reach as far as a size can.
		const size_t uEntry = CVilkoretDoc::SIGNATURE_LENGTH;
		const size_t uPicture = header_before(sFile, "JPEG Image", 12 + 8 + 8 + 2) + 12 + 8 + 8 + 2 + 10 + 12 + 7;
		EXPECT_EQ(u32_at(sFile, uPicture), 0x2000u);
		put_u32_at(sFile, uEntry + 8, 0xffffffffu);
		put_u32_at(sFile, uPicture + 8, 0xffffffffu);
		return sFile;
	}

	bool open(CVilkoretDoc& rDoc, const std::string& sBytes)
	{
		const std::string sPath = m_rDir.file("hostile.vkt");
		::write_file(sPath, sBytes);
		m_rHost.m_rBoxes.clear();
		g_uLargest = 0;
		const bool bOpened = rDoc.OnOpenDocument(wxString::FromUTF8(sPath));
		EXPECT_LT(g_uLargest.load(), kAllocationBudget);
		return bOpened;
	}
};

FileEffectC* only_file_effect(CVilkoretDoc& rDoc)
{
	SceneC* pScene = rDoc.GetMainScene();
	if (pScene->get_layer_count() != 1 || pScene->get_layer(0)->get_effect_count() != 1)
		return nullptr;
	return static_cast<FileEffectC*>(pScene->get_layer(0)->get_effect(0));
}

}

TEST_F(HostileDocumentTest, SpoiledDocumentsFailOrOpenDamagedWithoutShiftingReferences)
{
	const std::string sWritten = written_document();
	// The chunk headers to spoil: each found from a text or value that
	// stands once in the file, by the layout before it.
	const size_t uFirstEntry = header_before(sWritten, stored_str("first.txt"), 12 + 16 + 2 + 9);
	const size_t uLayer = header_before(sWritten, stored_str("Hostile Layer"), 12 + 12);
	const size_t uEffect = header_before(sWritten, stored_str("File Effect"), 8 + 12);
	std::string sKeyTime(4, '\0');
	put_u32_at(sKeyTime, 0, (uint32_t)kKeyTime);
	const size_t uKey = header_before(sWritten, sKeyTime, 1 + 12);
	ASSERT_EQ(u32_at(sWritten, uFirstEntry), 0x1000u);
	ASSERT_EQ(u32_at(sWritten, uFirstEntry + 4), 0x10001u);
	ASSERT_EQ(u32_at(sWritten, uLayer), 0x2000u);
	ASSERT_EQ(u32_at(sWritten, uEffect), 0x2000u);

	auto spoiled = [&](size_t uPos, uint32_t ui32Value) {
		std::string s = sWritten;
		put_u32_at(s, uPos, ui32Value);
		return s;
	};
	enum OutcomeE
	{
		WHOLE,
		FAILS,
		DAMAGED
	};
	struct CaseS
	{
		const char* m_szName;
		std::string m_sBytes;
		OutcomeE m_eOutcome;
		std::vector<std::string> m_rMessages;
		std::function<void(CVilkoretDoc&)> m_fCheck;
	};
	const CaseS rCases[] = {
		{ "as written", sWritten, WHOLE, {},
			[](CVilkoretDoc& rDoc) {
				FileEffectC* pEffect = only_file_effect(rDoc);
				ASSERT_NE(pEffect, nullptr);
				EXPECT_EQ(pEffect->image()->get_file(0), rDoc.GetFileList()->get_file(1));
				ASSERT_EQ(pEffect->source()->get_controller()->get_key_count(), 2);
				EXPECT_EQ(pEffect->source_key_file(1), rDoc.GetFileList()->get_file(2));
			} },
		// Passed over, the entry would move the picture's reference onto
		// the file after it.
		{ "an entry of a newer version before the picture", spoiled(uFirstEntry + 4, 0x10002), FAILS,
			{ kEntriesInDoubt }, nullptr },
		{ "an entry whose id has a flipped bit", spoiled(uFirstEntry, 0x1000 ^ 0x100), FAILS,
			{ kUnknownPart, kEntriesInDoubt }, nullptr },
		{ "a layer chunk of an unknown id", spoiled(uLayer, 0x2000 ^ 0x4), DAMAGED, { kUnknownPart },
			[](CVilkoretDoc& rDoc) {
				EXPECT_EQ(rDoc.GetMainScene()->get_layer_count(), 0);
				EXPECT_EQ(rDoc.GetFileList()->get_file_count(), 3);
			} },
		{ "an effect chunk of an unknown version", spoiled(uEffect + 4, 2), DAMAGED, { kUnknownPart },
			[](CVilkoretDoc& rDoc) {
				ASSERT_EQ(rDoc.GetMainScene()->get_layer_count(), 1);
				EXPECT_EQ(rDoc.GetMainScene()->get_layer(0)->get_effect_count(), 0);
			} },
		{ "a key chunk of an unknown id", spoiled(uKey, u32_at(sWritten, uKey) ^ 0x10000), DAMAGED, { kUnknownPart },
			[](CVilkoretDoc& rDoc) {
				FileEffectC* pEffect = only_file_effect(rDoc);
				ASSERT_NE(pEffect, nullptr);
				EXPECT_EQ(pEffect->image()->get_file(0), rDoc.GetFileList()->get_file(1));
				ASSERT_EQ(pEffect->source()->get_controller()->get_key_count(), 1);
				EXPECT_EQ(pEffect->source_key_file(0), rDoc.GetFileList()->get_file(1));
			} },
		{ "a picture claiming 4 GB in a file of a hundred bytes", huge_count_document(), FAILS, {}, nullptr },
	};
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.m_szName);
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		const bool bOpened = open(rDoc, c.m_sBytes);
		EXPECT_EQ(bOpened, c.m_eOutcome != FAILS);
		EXPECT_EQ(m_rHost.count_boxes("Load Error"), c.m_eOutcome == WHOLE ? 0 : 1);
		for (const std::string& sMessage : c.m_rMessages) {
			EXPECT_NE(std::find(rDoc.GetLoadMessages().begin(), rDoc.GetLoadMessages().end(), sMessage),
				rDoc.GetLoadMessages().end())
				<< sMessage;
		}
		if (c.m_eOutcome == FAILS) {
			EXPECT_EQ(rDoc.GetFileList()->get_file_count(), 0);
			EXPECT_EQ(rDoc.GetMainScene()->get_layer_count(), 0);
			continue;
		}
		const bool bDamaged = c.m_eOutcome == DAMAGED;
		if (bDamaged) {
			ASSERT_FALSE(m_rHost.m_rBoxes.empty());
			EXPECT_EQ(m_rHost.m_rBoxes.back().m_sText.rfind(kDamaged, 0), 0u);
		}
		EXPECT_EQ(rDoc.IsModified(), bDamaged);
		EXPECT_EQ(rDoc.GetFilename().empty(), bDamaged);
		c.m_fCheck(rDoc);
	}
}

// A scene picture shows a scene file: one stored naming another kind of
// file loses it, as a parameter does, and the document opens damaged.
TEST_F(HostileDocumentTest, ScenePictureNamingAFileThatIsNoSceneLosesIt)
{
	register_builtin_classes(&m_rRegistry);
	const std::string sPath = m_rDir.file("picture.vkt");
	{
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		ASSERT_TRUE(rDoc.OnNewDocument());
		FileListC* pList = rDoc.GetFileList();
		FileHandleC* pText = pList->add_file(file_named("notes.txt"), nullptr);
		SceneToImageImportC* pPicture = new SceneToImageImportC;
		pPicture->create_file(nullptr);
		pPicture->set_scene_file(pText);
		pList->add_file(pPicture, nullptr);
		ASSERT_TRUE(rDoc.OnSaveDocument(wxString::FromUTF8(sPath)));
	}
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	m_rHost.m_rBoxes.clear();
	ASSERT_TRUE(rDoc.OnOpenDocument(wxString::FromUTF8(sPath)));
	FileListC* pList = rDoc.GetFileList();
	ASSERT_EQ(pList->get_file_count(), 2);
	ASSERT_EQ(pList->get_file(1)->get_importable()->get_class_id(), CLASS_SCENE_TO_IMAGE);
	EXPECT_EQ(static_cast<SceneToImageImportC*>(pList->get_file(1)->get_importable())->get_scene_file(), nullptr);
	EXPECT_EQ(rDoc.GetLoadMessages(),
		std::vector<std::string>{ "Load Doc: A file that the parameter cannot use was dropped." });
	EXPECT_EQ(m_rHost.count_boxes("Load Error"), 1);
	EXPECT_TRUE(rDoc.IsModified());
	EXPECT_TRUE(rDoc.GetFilename().empty());
}
