#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ByteIO.h"
#include "common/TempDir.h"
#include "sdk/ChunkLoop.h"
#include "sdk/LoadC.h"

namespace {

const uint8_t kSig[4] = { 'V', 'K', 'C', '1' };
typedef ByteVec Bytes;

// A chunk whose size is given, for lists a writer would never produce.
Bytes sized_chunk(uint32_t ui32Id, uint32_t ui32Version, uint32_t ui32Size, const Bytes& rPayload)
{
	Bytes r;
	put_u32(r, ui32Id);
	put_u32(r, ui32Version);
	put_u32(r, ui32Size);
	r.insert(r.end(), rPayload.begin(), rPayload.end());
	return r;
}

Bytes chunk(uint32_t ui32Id, uint32_t ui32Version, const Bytes& rPayload = Bytes())
{
	return sized_chunk(ui32Id, ui32Version, 12 + (uint32_t)rPayload.size(), rPayload);
}

Bytes value(int32_t i32Value)
{
	Bytes r;
	put_u32(r, (uint32_t)i32Value);
	return r;
}

Bytes cat(std::initializer_list<Bytes> rParts)
{
	Bytes r;
	for (const Bytes& rPart : rParts)
		r.insert(r.end(), rPart.begin(), rPart.end());
	return r;
}

enum { AT_TOP, IN_OUTER, NOT_OPEN };

struct RowS
{
	const char* m_szName;
	int m_iWhere;
	Bytes m_rBody;                      // after the signature; inside the outer chunk for IN_OUTER
	uint32_t m_ui32StopCode;            // what the reader returns for chunk 0x2000
	uint32_t m_ui32Expected;
	std::vector<uint32_t> m_rVisited;   // ids the reader was called for
	std::vector<int32_t> m_rValues;     // values read from 0x1000 v1
};

}

// The reader knows 0x1000 v1 (an i32) and 0x2000 (answers the row's code);
// it leaves every other chunk unread.
TEST(ChunkLoop, ResultCodesAndSkippedChunks)
{
	const RowS rRows[] = {
		{ "empty list", IN_OUTER, Bytes(), IO_OK, IO_OK, {}, {} },
		{ "unknown ids and versions are skipped unread", IN_OUTER,
			cat({ chunk(0x1000, 1, value(7)), chunk(0x5000, 1, value(99)), chunk(0x1000, 2, value(98)),
				chunk(0x1000, 1, value(8)) }),
			IO_OK, IO_OK, { 0x1000, 0x5000, 0x1000, 0x1000 }, { 7, 8 } },
		{ "the end of a nested list counts as success", IN_OUTER,
			cat({ chunk(0x2000, 1), chunk(0x1000, 1, value(5)) }), IO_END, IO_OK, { 0x2000, 0x1000 }, { 5 } },
		{ "the reader's error stops the loop", IN_OUTER,
			cat({ chunk(0x1000, 1, value(1)), chunk(0x2000, 1), chunk(0x1000, 1, value(2)) }), IO_READERROR,
			IO_READERROR, { 0x1000, 0x2000 }, { 1 } },
		{ "any other code of the reader stops it too", IN_OUTER,
			cat({ chunk(0x2000, 1), chunk(0x1000, 1, value(2)) }), IO_NOTOPEN, IO_NOTOPEN, { 0x2000 }, {} },
		{ "a damaged header stops the loop", IN_OUTER,
			cat({ chunk(0x1000, 1, value(3)), sized_chunk(0x1000, 1, 11, value(4)) }), IO_OK, IO_READERROR,
			{ 0x1000 }, { 3 } },
		{ "a header cut short by the end of the file", IN_OUTER,
			cat({ chunk(0x1000, 1, value(3)), Bytes{ 0x00, 0x10, 0, 0 } }), IO_OK, IO_READERROR, { 0x1000 },
			{ 3 } },
		{ "the last chunk of the file ends the list", AT_TOP,
			cat({ chunk(0x1000, 1, value(6)), chunk(0x1000, 1, value(7)) }), IO_OK, IO_OK, { 0x1000, 0x1000 },
			{ 6, 7 } },
		{ "no chunk at all at the top", AT_TOP, Bytes(), IO_OK, IO_READERROR, {}, {} },
		{ "a stream that is not open", NOT_OPEN, Bytes(), IO_OK, IO_NOTOPEN, {}, {} },
	};

	TempDir rDir;
	const std::string sPath = rDir.file("list.bin");
	for (const RowS& rRow : rRows) {
		SCOPED_TRACE(rRow.m_szName);
		Bytes rFile(kSig, kSig + 4);
		const Bytes rBody = rRow.m_iWhere == IN_OUTER ? chunk(0x100, 1, rRow.m_rBody) : rRow.m_rBody;
		rFile.insert(rFile.end(), rBody.begin(), rBody.end());
		std::ofstream(sPath, std::ios::binary | std::ios::trunc)
			.write(reinterpret_cast<const char*>(rFile.data()), (std::streamsize)rFile.size());

		LoadC rLoad(nullptr);
		if (rRow.m_iWhere != NOT_OPEN) {
			ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), IO_OK);
		}
		if (rRow.m_iWhere == IN_OUTER) {
			ASSERT_EQ(rLoad.open_chunk(), IO_OK);
		}
		const uint32_t ui32Depth = rLoad.get_depth();

		std::vector<uint32_t> rVisited;
		std::vector<int32_t> rValues;
		const uint32_t ui32Result = read_chunks(&rLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
			rVisited.push_back(ui32Id);
			// Every call sees its own chunk open, one level down.
			EXPECT_EQ(rLoad.get_depth(), ui32Depth + 1);
			if (ui32Id == 0x2000)
				return rRow.m_ui32StopCode;
			if (ui32Id != 0x1000 || ui32Version != 1)
				return IO_OK;
			int32_t v = 0;
			const uint32_t r = rLoad.read_i32(v);
			if (r == IO_OK)
				rValues.push_back(v);
			return r;
		});
		EXPECT_EQ(ui32Result, rRow.m_ui32Expected);
		EXPECT_EQ(rVisited, rRow.m_rVisited);
		EXPECT_EQ(rValues, rRow.m_rValues);
		// Every chunk opened for the reader is closed again, also when it stopped.
		EXPECT_EQ(rLoad.get_depth(), ui32Depth);
	}
}
