// A picture stored in a document that no longer decodes: it shows nothing,
// but its bytes survive the next save and the document is marked damaged.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "model/scene/SceneStreams.h"
#include "plugins/JpegMaker.h"
#include "plugins/jpeg/KestrinortC.h"

namespace {

struct ReleaseJpeg
{
	void operator()(DataBlockC* p) const { release_block(p); }
};

// The picture chunk as a document stores it, with the given bytes.
void write_picture(SaveC& rSave, const std::vector<uint8_t>& rBytes)
{
	rSave.begin_chunk(0x1000, 1);
	rSave.write_str("holiday.jpg");
	rSave.end_chunk();
	rSave.begin_chunk(0x2000, 1);
	rSave.write_u32(16);
	rSave.write_u32(16);
	rSave.write_u8(24);
	rSave.write_u32((uint32_t)rBytes.size());
	if (!rBytes.empty())
		rSave.write(rBytes.data(), (uint32_t)rBytes.size());
	rSave.end_chunk();
}

}

TEST(JpegUndecodable, KeepsItsBytesThroughSaveAndReportsDamage)
{
	const std::vector<uint8_t> rGood = make_jpeg(JPEG_RGB_444, 16, 16, { 200, 40, 60 }, { 30, 90, 220 });
	ASSERT_FALSE(rGood.empty());
	std::vector<uint8_t> rGarbage(1500);
	for (size_t i = 0; i < rGarbage.size(); i++)
		rGarbage[i] = (uint8_t)(i * 7 + 3);
	struct CaseS
	{
		const char* szName;
		std::vector<uint8_t> rBytes;
		bool bDamaged;
	};
	const CaseS rCases[] = {
		{ "whole picture", rGood, false },
		{ "cut in half", std::vector<uint8_t>(rGood.begin(), rGood.begin() + rGood.size() / 2), true },
		{ "not a picture", rGarbage, true },
	};
	TempDir rDir;
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		const std::string sIn = rDir.file("in.bin");
		ASSERT_EQ(write_stream(sIn, [&](SaveC& rSave) { write_picture(rSave, c.rBytes); }), (uint32_t)IO_OK);
		std::unique_ptr<KestrinortC, ReleaseJpeg> pJpeg(new KestrinortC);
		std::unique_ptr<LoadC> pLoad = open_stream(sIn, nullptr);
		ASSERT_TRUE(pLoad);
		EXPECT_EQ(pJpeg->load(pLoad.get()), (uint32_t)IO_OK);
		EXPECT_EQ(pLoad->is_damaged(), c.bDamaged);
		EXPECT_EQ(pLoad->get_message_count(), c.bDamaged ? 1u : 0u);
		EXPECT_EQ(pJpeg->get_data() != nullptr, !c.bDamaged);
		EXPECT_EQ(pJpeg->get_byte_count(), (uint32_t)c.rBytes.size());

		// Saved again, the stored bytes are the ones that were read.
		const std::string sOut = rDir.file("out.bin");
		ASSERT_EQ(save_object(sOut, *pJpeg), (uint32_t)IO_OK);
		const Bytes rStored = payload(sOut);
		ASSERT_GE(rStored.size(), c.rBytes.size());
		EXPECT_EQ(Bytes(rStored.end() - c.rBytes.size(), rStored.end()), Bytes(c.rBytes.begin(), c.rBytes.end()));
	}
}
