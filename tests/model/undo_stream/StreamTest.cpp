/*
 * Tests SaveC and LoadC on the chunked file format. A file is a signature followed by chunks, each
 * with a 12-byte header of id, version and size as little-endian u32 values, where the size
 * includes the header and chunks may nest. The tests check the exact bytes written, and that a
 * save replaces its target only at close. They also check how a load walks the chunks by depth,
 * passes over chunks it does not know and reports each damaged or cut file with its code, some
 * codes sticking for every later call. read_values is the reading loop that several tests share.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ByteIO.h"
#include "common/TempDir.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

namespace {

// open writes these bytes first and LoadC::open checks them; a file whose first bytes differ is
// rejected with IO_BADSIGNATURE.
const uint8_t kSig[4] = { 'V', 'K', 'S', '1' };
typedef ByteVec Bytes;

// Signature and raw headers, for files a writer would never produce.
Bytes with_sig() { return Bytes(kSig, kSig + 4); }
// The model's reading pattern: knows 0x1000 v1 (an i32 value) and
// 0x2000 v1 (a parent holding more of the same); passes over the rest.
uint32_t read_values(LoadC& rLoad, std::vector<int32_t>& rValues)
{
	// Enters the next chunk of the current list; when the list has no more chunks it answers
	// IO_END, which ends the loop as success.
	uint32_t ui32Code = rLoad.open_chunk();
	while (ui32Code == IO_OK) {
		uint32_t r = IO_OK;
		// Only version 1 of the two known ids is read; any other id or version is passed over
		// unread, because close_chunk skips whatever is left of the chunk.
		if (rLoad.get_chunk_id() == 0x1000 && rLoad.get_chunk_version() == 1) {
			int32_t v = 0;
			r = rLoad.read_i32(v);
			if (r == IO_OK)
				rValues.push_back(v);
		} else if (rLoad.get_chunk_id() == 0x2000 && rLoad.get_chunk_version() == 1) {
			// Recursion reads the child list; its own IO_END has already been turned into IO_OK.
			r = read_values(rLoad, rValues);
		}
		// Called also after a failed read, so the depth goes back to the list's level before
		// returning.
		rLoad.close_chunk();
		// IO_END from a reader counts as success; any other code stops the loop and goes to the
		// caller.
		if (r != IO_OK && r != IO_END)
			return r;
		ui32Code = rLoad.open_chunk();
	}
	// A code other than IO_END, such as IO_READERROR for a damaged or absent header, is passed on.
	return ui32Code == IO_END ? (uint32_t)IO_OK : ui32Code;
}

// Lists the name of every entry in the folder, so that a test can see the saved file is the only
// one there.
std::vector<std::string> folder_entries(const std::filesystem::path& rDir)
{
	std::vector<std::string> r;
	for (const auto& e : std::filesystem::directory_iterator(rDir))
		r.push_back(e.path().filename().string());
	return r;
}

}

TEST(Stream, NestedChunksHaveExactBytesAndReadBack)
{
	TempDir rDir;
	const std::string sPath = rDir.file("nested.bin");
	SaveC rSave;
	ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
	EXPECT_EQ(rSave.begin_chunk(0x1000, 1), 0u);
	EXPECT_EQ(rSave.write_u32(0xAABBCCDD), 0u);
	EXPECT_EQ(rSave.begin_chunk(0x2000, 2), 0u);
	EXPECT_EQ(rSave.write_str("ab"), 0u);
	EXPECT_EQ(rSave.end_chunk(), 0u);
	EXPECT_EQ(rSave.begin_chunk(0x3000, 0), 0u);
	EXPECT_EQ(rSave.end_chunk(), 0u);
	rSave.write_f32(1.0f);
	rSave.write_i32(-2);
	rSave.write_u8(0x7F);
	rSave.write_u16(0x1234);
	rSave.write_f64(1.0);
	rSave.write_str("");
	EXPECT_EQ(rSave.end_chunk(), 0u);
	rSave.begin_chunk(0x4000, 3);
	rSave.end_chunk();
	EXPECT_EQ(rSave.close(), 0u);
	EXPECT_EQ(rSave.get_error(), 0u);

	// Outer size 0x41 = 65 = 12 header + 4 u32 + 16 inner chunk + 12 empty chunk + 4 f32 + 4 i32 +
	// 1 u8 + 2 u16 + 8 f64 + 2 for the empty text. Texts are a u16 length followed by their
	// characters, with no terminator.
	const Bytes rExpected = {
		'V', 'K', 'S', '1',
		0x00, 0x10, 0, 0, 0x01, 0, 0, 0, 0x41, 0, 0, 0,  // outer: 65 bytes with its header
		0xDD, 0xCC, 0xBB, 0xAA,
		0x00, 0x20, 0, 0, 0x02, 0, 0, 0, 0x10, 0, 0, 0,  // inner: header + "ab"
		0x02, 0x00, 'a', 'b',
		0x00, 0x30, 0, 0, 0x00, 0, 0, 0, 0x0C, 0, 0, 0,  // empty chunk: size 12
		0x00, 0x00, 0x80, 0x3F,
		0xFE, 0xFF, 0xFF, 0xFF,
		0x7F,
		0x34, 0x12,
		0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
		0x00, 0x00,
		0x00, 0x40, 0, 0, 0x03, 0, 0, 0, 0x0C, 0, 0, 0,
	};
	EXPECT_EQ(read_file(sPath), rExpected);

	LoadC rLoad(nullptr);
	ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
	ASSERT_EQ(rLoad.open_chunk(), 0u);
	EXPECT_EQ(rLoad.get_chunk_id(), 0x1000u);
	EXPECT_EQ(rLoad.get_chunk_version(), 1u);
	// The size is only the payload, without the header: 65 - 12 = 53.
	EXPECT_EQ(rLoad.get_chunk_size(), 0x41u - 12);
	uint32_t u = 0;
	EXPECT_EQ(rLoad.read_u32(u), 0u);
	EXPECT_EQ(u, 0xAABBCCDDu);
	ASSERT_EQ(rLoad.open_chunk(), 0u);
	EXPECT_EQ(rLoad.get_depth(), 2u);
	EXPECT_EQ(rLoad.get_chunk_version(), 2u);
	char szText[16];
	EXPECT_EQ(rLoad.read_str(szText, sizeof(szText)), 0u);
	EXPECT_STREQ(szText, "ab");
	// Once all of a chunk's bytes are read, open_chunk answers IO_END instead of reading past the
	// chunk's end.
	EXPECT_EQ(rLoad.open_chunk(), IO_END);  // the inner chunk is read to its end
	EXPECT_EQ(rLoad.close_chunk(), 0u);
	ASSERT_EQ(rLoad.open_chunk(), 0u);
	// The empty chunk's size is 12 in the file and 0 here, since the header is excluded.
	EXPECT_EQ(rLoad.get_chunk_size(), 0u);
	EXPECT_EQ(rLoad.close_chunk(), 0u);
	float f = 0;
	int32_t i = 0;
	uint8_t b = 0;
	uint16_t w = 0;
	double d = 0;
	// The five codes are ORed together, so the check passes only when every read returned 0.
	EXPECT_EQ(rLoad.read_f32(f) | rLoad.read_i32(i) | rLoad.read_u8(b) | rLoad.read_u16(w) | rLoad.read_f64(d), 0u);
	EXPECT_EQ(f, 1.0f);
	EXPECT_EQ(i, -2);
	EXPECT_EQ(b, 0x7F);
	EXPECT_EQ(w, 0x1234);
	EXPECT_EQ(d, 1.0);
	EXPECT_EQ(rLoad.read_str(szText, sizeof(szText)), 0u);
	EXPECT_STREQ(szText, "");
	EXPECT_EQ(rLoad.open_chunk(), IO_END);
	EXPECT_EQ(rLoad.close_chunk(), 0u);
	// Back at the top level, the next open_chunk reads the 0x4000 chunk that follows the outer
	// one.
	EXPECT_EQ(rLoad.get_depth(), 0u);
	ASSERT_EQ(rLoad.open_chunk(), 0u);
	EXPECT_EQ(rLoad.get_chunk_id(), 0x4000u);
	EXPECT_EQ(rLoad.close_chunk(), 0u);
	// The whole file is read: everything from now on answers 1.
	EXPECT_EQ(rLoad.get_error(), IO_END);
	b = 0x55;
	// A read at the end of the file leaves its target byte untouched.
	EXPECT_EQ(rLoad.read(&b, 1), IO_END);
	EXPECT_EQ(b, 0x55);
	EXPECT_EQ(rLoad.open_chunk(), IO_END);
	EXPECT_EQ(rLoad.close(), 0u);
	// close succeeds, but the end-of-file state stays in get_error.
	EXPECT_EQ(rLoad.get_error(), IO_END);
}

TEST(Stream, LargeChunksSpanningManyWritesKeepTheirSizes)
{
	// Outer sizes are patched long after their headers were written out.
	TempDir rDir;
	const std::string sPath = rDir.file("large.bin");
	const Bytes rBlock(1000, 0xA5);
	SaveC rSave;
	ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
	rSave.begin_chunk(0x2000, 1);
	for (int i = 0; i < 300; i++) {
		rSave.begin_chunk(0x2000, 1);
		rSave.begin_chunk(0x5000, 1);
		rSave.write(rBlock.data(), (uint32_t)rBlock.size());
		rSave.end_chunk();
		rSave.begin_chunk(0x1000, 1);
		rSave.write_i32(i);
		rSave.end_chunk();
		rSave.end_chunk();
	}
	rSave.end_chunk();
	ASSERT_EQ(rSave.close(), 0u);

	const Bytes rFile = read_file(sPath);
	// 4 signature + 12 outer header + 300 × (12 child header + 12 block header + 1000 block + 16
	// value chunk) = 312016 bytes.
	ASSERT_EQ(rFile.size(), 4u + 12 + 300 * (12 + 12 + 1000 + 16));
	// Bytes 12 to 15 are the outer chunk's size field, following the 4-byte signature, id and
	// version; it must cover everything after the signature.
	const uint32_t ui32Outer = rFile[12] | rFile[13] << 8 | rFile[14] << 16 | (uint32_t)rFile[15] << 24;
	EXPECT_EQ(ui32Outer, rFile.size() - 4);

	LoadC rLoad(nullptr);
	ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
	std::vector<int32_t> rValues;
	// read_values descends into each 0x2000 chunk and skips each 0x5000 block, collecting the 300
	// values in order.
	EXPECT_EQ(read_values(rLoad, rValues), 0u);
	ASSERT_EQ(rValues.size(), 300u);
	for (int i = 0; i < 300; i++)
		EXPECT_EQ(rValues[i], i);
}

TEST(Stream, EveryKindOfWriteGivesThePlainEncodingAcrossTheWriteBuffer)
{
	// Thousands of fields, texts and blocks (some larger than any buffer) in
	// nested chunks, written through the stream and encoded here one byte
	// after the other: the file must be those bytes.
	TempDir rDir;
	const std::string sPath = rDir.file("mixed.bin");
	SaveC rSave;
	ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
	Bytes rExpected = with_sig();
	// Offsets in rExpected of the headers of the chunks still open, with the innermost last.
	std::vector<size_t> rOpen;
	uint32_t ui32Seed = 2024;
	// A linear congruential generator with a fixed seed, so every run writes the same sequence;
	// the low 8 bits are dropped before the modulo.
	auto next = [&ui32Seed](uint32_t ui32Range) {
		ui32Seed = ui32Seed * 1664525u + 1013904223u;
		return (ui32Seed >> 8) % ui32Range;
	};
	// Ends the innermost chunk in the file and in the expected bytes.
	auto end_both = [&]() {
		rSave.end_chunk();
		// The size runs from the header's start to the current end, so it includes the 12-byte
		// header; it goes into bytes 8 to 11 of that header, lowest byte first.
		const uint32_t ui32Size = (uint32_t)(rExpected.size() - rOpen.back());
		for (int b = 0; b < 4; b++)
			rExpected[rOpen.back() + 8 + b] = (uint8_t)(ui32Size >> (8 * b));
		rOpen.pop_back();
	};
	for (int i = 0; i < 40000; i++) {
		// The product exceeds 32 bits for large draws and wraps, which spreads the values over the
		// whole u32 range.
		const uint32_t v = next(1u << 24) * 613u;
		switch (next(10)) {
		case 0: rSave.write_u8((uint8_t)v); put_u8(rExpected, (uint8_t)v); break;
		case 1: rSave.write_u16((uint16_t)v); put_u16(rExpected, (uint16_t)v); break;
		case 2: rSave.write_u32(v); put_u32(rExpected, v); break;
		case 3: rSave.write_i32(-(int32_t)v); put_i32(rExpected, -(int32_t)v); break;
		case 4: rSave.write_f32((float)v * 0.37f); put_f32(rExpected, (float)v * 0.37f); break;
		case 5: rSave.write_f64((double)v / 7.0); put_f64(rExpected, (double)v / 7.0); break;
		case 6: {
			const std::string sText(next(40), (char)('a' + v % 26));
			rSave.write_str(sText.c_str());
			put_str(rExpected, sText);
			break;
		}
		case 7: {
			// Now and then a block larger than the buffer.
			const Bytes rBlock(next(50) == 0 ? 300000 + next(100000) : next(200), (uint8_t)v);
			rSave.write(rBlock.data(), (uint32_t)rBlock.size());
			rExpected.insert(rExpected.end(), rBlock.begin(), rBlock.end());
			break;
		}
		case 8:
			// The id is 0x1000 to 0x100F and the version 1 to 3; the expected header gets size 0
			// until end_both fills it in.
			rSave.begin_chunk(0x1000 + v % 16, 1 + v % 3);
			rOpen.push_back(rExpected.size());
			put_header(rExpected, 0x1000 + v % 16, 1 + v % 3, 0);
			break;
		default:
			// end_chunk with no chunk open would fail the save, so that draw does nothing.
			if (rOpen.empty())
				break;
			end_both();
			break;
		}
	}
	// Chunks still open after the loop are closed innermost first, as they must be in the file.
	while (!rOpen.empty())
		end_both();
	ASSERT_EQ(rSave.close(), 0u);
	const Bytes rFile = read_file(sPath);
	ASSERT_EQ(rFile.size(), rExpected.size());
	// EXPECT_TRUE rather than EXPECT_EQ, so that a mismatch does not print megabytes of bytes.
	EXPECT_TRUE(rFile == rExpected);
}

TEST(Stream, SavesInTurnAndOneInsideAnotherHoldOnlyTheirOwnBytes)
{
	// Saves on one thread hand their buffer on to the next: no save may
	// see another's bytes, whether it follows a larger one or is opened
	// while another is still writing.
	TempDir rDir;
	const Bytes rBlock(300000, 0xA5);
	Bytes rLargeFile = with_sig();
	// The expected large file is the signature, one 0x5000 header with size 12 + 300000, and the
	// block.
	put_header(rLargeFile, 0x5000, 1, (uint32_t)(12 + rBlock.size()));
	rLargeFile.insert(rLargeFile.end(), rBlock.begin(), rBlock.end());
	Bytes rSmallFile = with_sig();
	// Size 16 = 12 header + the 4-byte value.
	put_header(rSmallFile, 0x1000, 1, 16);
	put_u32(rSmallFile, 0x01020304);

	auto begin_large = [&](SaveC& rSave, const std::string& sPath) {
		ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
		rSave.begin_chunk(0x5000, 1);
		// Half now, so the rest still sits in the buffer.
		rSave.write(rBlock.data(), (uint32_t)(rBlock.size() / 2));
	};
	auto end_large = [&](SaveC& rSave) {
		// Writes the second half, then closes the chunk and the save.
		rSave.write(rBlock.data() + rBlock.size() / 2, (uint32_t)(rBlock.size() - rBlock.size() / 2));
		rSave.end_chunk();
		EXPECT_EQ(rSave.close(), 0u);
	};
	auto save_small = [&](const std::string& sPath) {
		SaveC rSave;
		ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
		rSave.begin_chunk(0x1000, 1);
		rSave.write_u32(0x01020304);
		rSave.end_chunk();
		EXPECT_EQ(rSave.close(), 0u);
	};

	{
		SaveC rLarge;
		begin_large(rLarge, rDir.file("first.bin"));
		end_large(rLarge);
	}
	// A small save right after a finished large one must not pick up any of its bytes.
	save_small(rDir.file("after.bin"));
	{
		SaveC rLarge;
		begin_large(rLarge, rDir.file("outer.bin"));
		// Opened and closed while the large save still holds unwritten bytes; the large save must
		// then finish with its own bytes.
		save_small(rDir.file("inner.bin"));
		end_large(rLarge);
	}
	save_small(rDir.file("last.bin"));

	EXPECT_TRUE(read_file(rDir.file("first.bin")) == rLargeFile);
	EXPECT_TRUE(read_file(rDir.file("outer.bin")) == rLargeFile);
	for (const char* szName : { "after.bin", "inner.bin", "last.bin" })
		EXPECT_EQ(read_file(rDir.file(szName)), rSmallFile) << szName;
}

TEST(Stream, ReaderPassesOverUnknownChunksVersionsAndTails)
{
	TempDir rDir;
	const std::string sPath = rDir.file("pattern.bin");
	SaveC rSave;
	ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
	// Writes one value chunk, with an optional text after the value that read_values never reads,
	// so close_chunk must skip it.
	auto value = [&](uint32_t id, uint32_t ver, int32_t v, bool bTail) {
		rSave.begin_chunk(id, ver);
		rSave.write_i32(v);
		if (bTail)
			rSave.write_str("a tail this reader does not know");
		rSave.end_chunk();
	};
	// Of the chunks that follow, only 5, 8 and 11 are read: 6 has version 2, 7 and 9 have unknown
	// ids, and 10 lies inside a 0x2000 of version 2.
	value(0x1000, 1, 5, true);
	value(0x1000, 2, 6, false);
	value(0x5000, 1, 7, false);
	rSave.begin_chunk(0x2000, 1);
	value(0x1000, 1, 8, false);
	value(0x9999, 1, 9, true);
	rSave.begin_chunk(0x2000, 2);  // a parent of a newer version: passed over whole
	value(0x1000, 1, 10, false);
	rSave.end_chunk();
	rSave.end_chunk();
	value(0x1000, 1, 11, false);
	ASSERT_EQ(rSave.close(), 0u);

	LoadC rLoad(nullptr);
	ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
	std::vector<int32_t> rValues;
	EXPECT_EQ(read_values(rLoad, rValues), 0u);
	EXPECT_EQ(rValues, (std::vector<int32_t> { 5, 8, 11 }));
	// After the last top-level chunk, the stream reports the end of the file and is back at depth
	// 0.
	EXPECT_EQ(rLoad.get_error(), IO_END);
	EXPECT_EQ(rLoad.get_depth(), 0u);
}

TEST(Stream, MalformedFilesFailWithTheirCodes)
{
	TempDir rDir;
	const std::string sPath = rDir.file("bad.bin");
	LoadC rLoad(nullptr);
	std::vector<int32_t> rValues;

	// Signature only: no header to read (5, not sticky), then the end-of-file indicator (2).
	write_file(sPath, with_sig());
	ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
	// With only the signature there is no first header, so read_values returns IO_READERROR while
	// the stream's error stays 0.
	EXPECT_EQ(read_values(rLoad, rValues), IO_READERROR);
	EXPECT_EQ(rLoad.get_error(), 0u);
	EXPECT_EQ(rLoad.open_chunk(), IO_EOF);
	EXPECT_EQ(rLoad.get_error(), 0u);
	rLoad.close();

	// A size below 12 is rejected; exactly 12 is an empty chunk.
	for (uint32_t ui32Size : { 0u, 11u, 12u }) {
		Bytes r = with_sig();
		put_header(r, 0x1000, 1, ui32Size);
		write_file(sPath, r);
		LoadC rSized(nullptr);
		ASSERT_EQ(rSized.open(sPath.c_str(), kSig, 4), 0u);
		// A size of 0 or 11 is smaller than the header itself and is refused without entering the
		// chunk; 12 opens an empty one.
		EXPECT_EQ(rSized.open_chunk(), ui32Size < 12 ? IO_READERROR : IO_OK) << ui32Size;
		EXPECT_EQ(rSized.get_depth(), ui32Size < 12 ? 0u : 1u);
		// Refusing a header leaves no sticky error behind.
		EXPECT_EQ(rSized.get_error(), 0u);
	}
}

TEST(Stream, TruncatedFiles)
{
	TempDir rDir;
	const std::string sPath = rDir.file("cut.bin");

	// A short read makes every later operation fail with 5.
	{
		Bytes r = with_sig();
		// The header claims 20 bytes, but only the 4 of the first value follow, so the second read
		// runs off the end of the file.
		put_header(r, 0x1000, 1, 12 + 8);
		put_u32(r, 42);
		write_file(sPath, r);
		LoadC rLoad(nullptr);
		ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
		ASSERT_EQ(rLoad.open_chunk(), 0u);
		uint32_t a = 0, b = 7;
		EXPECT_EQ(rLoad.read_u32(a), 0u);
		EXPECT_EQ(a, 42u);
		EXPECT_EQ(rLoad.read_u32(b), IO_READERROR);
		// The failed read leaves b as it was.
		EXPECT_EQ(b, 7u);
		// From here on, each call answers IO_READERROR, including close_chunk and read_str.
		EXPECT_EQ(rLoad.close_chunk(), IO_READERROR);
		EXPECT_EQ(rLoad.open_chunk(), IO_READERROR);
		char sz[8];
		EXPECT_EQ(rLoad.read_str(sz, sizeof(sz)), IO_READERROR);
	}
	// A chunk reaching past the end: the reader keeps what it read and ends as at a regular end.
	{
		Bytes r = with_sig();
		// The outer chunk claims 1000 bytes, far more than the file holds.
		put_header(r, 0x2000, 1, 1000);
		put_header(r, 0x1000, 1, 16);
		put_u32(r, 3);
		put_header(r, 0x1000, 1, 16);
		put_u32(r, 4);
		put_header(r, 0x1000, 1, 16);
		// This chunk claims 16 bytes but holds only one, so read_i32 fails and read_values returns
		// IO_READERROR after keeping 3 and 4.
		r.push_back(9);  // the last value is cut
		write_file(sPath, r);
		LoadC rLoad(nullptr);
		ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
		std::vector<int32_t> rValues;
		EXPECT_EQ(read_values(rLoad, rValues), IO_READERROR);
		EXPECT_EQ(rValues, (std::vector<int32_t> { 3, 4 }));

		// Only the outer chunk's tail is cut.
		r.resize(r.size() - 13);
		// Dropping 13 bytes removes the last header and its stray byte, so the file ends exactly
		// after a chunk, inside the outer chunk's claimed size. That end is taken as the list's
		// end, so the walk succeeds.
		write_file(sPath, r);
		LoadC rOuter(nullptr);
		ASSERT_EQ(rOuter.open(sPath.c_str(), kSig, 4), 0u);
		rValues.clear();
		EXPECT_EQ(read_values(rOuter, rValues), 0u);
		EXPECT_EQ(rValues, (std::vector<int32_t> { 3, 4 }));
		EXPECT_EQ(rOuter.get_error(), IO_END);
	}
}

TEST(Stream, OpenFailuresLeaveTheStreamReusable)
{
	TempDir rDir;
	const std::string sGood = rDir.file("good.bin");
	const std::string sWrong = rDir.file("wrong.bin");
	const std::string sShort = rDir.file("short.bin");
	Bytes r = with_sig();
	put_header(r, 0x1000, 1, 16);
	put_u32(r, 1);
	write_file(sGood, r);
	write_file(sWrong, Bytes { 'V', 'K', 'S', '2', 0, 0, 0, 0 });
	write_file(sShort, Bytes { 'V', 'K' });

	LoadC rLoad(nullptr);
	// Neither a missing file nor a folder can be opened.
	EXPECT_EQ(rLoad.open(rDir.file("missing.bin").c_str(), kSig, 4), IO_NOTOPEN);
	EXPECT_EQ(rLoad.open(rDir.path().c_str(), kSig, 4), IO_NOTOPEN);
	// The signature differs in its last byte.
	EXPECT_EQ(rLoad.open(sWrong.c_str(), kSig, 4), IO_BADSIGNATURE);
	EXPECT_EQ(rLoad.open_chunk(), IO_NOTOPEN);  // left closed
	// A two-byte file is too short to hold the signature and gets the same code.
	EXPECT_EQ(rLoad.open(sShort.c_str(), kSig, 4), IO_BADSIGNATURE);
	// None of these failed opens leaves an error behind.
	EXPECT_EQ(rLoad.get_error(), 0u);
	ASSERT_EQ(rLoad.open(sGood.c_str(), kSig, 4), 0u);
	EXPECT_EQ(rLoad.open(sGood.c_str(), kSig, 4), IO_NOTOPEN);  // already open
	uint32_t v = 0;
	EXPECT_EQ(rLoad.read_u32(v), IO_NOTOPEN);  // no chunk open: not sticky
	// At depth 0 there is no chunk to leave or close; the stream still opens a chunk afterwards.
	EXPECT_EQ(rLoad.leave_chunk(), IO_NOTOPEN);
	EXPECT_EQ(rLoad.close_chunk(), IO_NOTOPEN);
	ASSERT_EQ(rLoad.open_chunk(), 0u);
	EXPECT_EQ(rLoad.read_u32(v), 0u);
	EXPECT_EQ(v, 1u);
}

TEST(Stream, ReadStrStoresWhatFitsAndConsumesTheWholeText)
{
	struct CaseS
	{
		size_t uLen;
		uint32_t ui32Capacity;
		size_t uStored;
	};
	// Text of 300 into a capacity of 256 stores 255 characters plus the terminator; a capacity of
	// 1 holds only the terminator.
	const CaseS rCases[] = { { 300, 256, 255 }, { 255, 256, 255 }, { 5, 256, 5 }, { 5, 1, 0 }, { 0, 4, 0 } };
	TempDir rDir;
	const std::string sPath = rDir.file("str.bin");
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(testing::Message() << c.uLen << " into " << c.ui32Capacity);
		std::string sText;
		for (size_t i = 0; i < c.uLen; i++)
			sText += (char)('a' + i % 26);
		SaveC rSave;
		ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
		rSave.begin_chunk(1, 1);
		rSave.write_str(sText.c_str());
		rSave.write_u32(0xFEEDF00D);
		rSave.end_chunk();
		ASSERT_EQ(rSave.close(), 0u);

		LoadC rLoad(nullptr);
		ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
		ASSERT_EQ(rLoad.open_chunk(), 0u);
		// One byte longer than the given capacity and filled with 'Z', so a write past the
		// capacity would change the last byte.
		std::vector<char> rBuffer(c.ui32Capacity + 1, 'Z');
		EXPECT_EQ(rLoad.read_str(rBuffer.data(), c.ui32Capacity), 0u);
		EXPECT_EQ(std::string(rBuffer.data()), sText.substr(0, c.uStored));
		EXPECT_EQ(rBuffer[c.ui32Capacity], 'Z');  // nothing written past the capacity
		uint32_t ui32Marker = 0;
		// Reading the marker right after the text shows that the whole text was consumed, also
		// when it was cut.
		EXPECT_EQ(rLoad.read_u32(ui32Marker), 0u);
		EXPECT_EQ(ui32Marker, 0xFEEDF00Du);
	}
}

TEST(Stream, OverlongTextIsCutSoTheFileStaysReadable)
{
	TempDir rDir;
	const std::string sPath = rDir.file("long.bin");
	const std::string sText(70000, 'q');
	SaveC rSave;
	ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
	rSave.begin_chunk(1, 1);
	EXPECT_EQ(rSave.write_str(sText.c_str()), 0u);
	rSave.write_u32(77);
	rSave.end_chunk();
	ASSERT_EQ(rSave.close(), 0u);
	// The u16 length caps a text at 65535 characters: 4 + 12 + 2 + 65535 + 4 = 65557 bytes.
	EXPECT_EQ(read_file(sPath).size(), 4u + 12 + 2 + 65535 + 4);

	LoadC rLoad(nullptr);
	ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
	ASSERT_EQ(rLoad.open_chunk(), 0u);
	std::vector<char> rBuffer(70001);
	EXPECT_EQ(rLoad.read_str(rBuffer.data(), (uint32_t)rBuffer.size()), 0u);
	// The cut text is read back at its cut length, and the value written after it still follows.
	EXPECT_EQ(strlen(rBuffer.data()), 65535u);
	uint32_t v = 0;
	EXPECT_EQ(rLoad.read_u32(v), 0u);
	EXPECT_EQ(v, 77u);
}

TEST(Stream, SaveMisuseIsStickyAndKeepsTheOldFile)
{
	TempDir rDir;
	const std::string sPath = rDir.file("doc.bin");
	const Bytes rOld = { 'o', 'l', 'd' };

	// end_chunk without begin_chunk.
	write_file(sPath, rOld);
	{
		SaveC rSave;
		ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
		// Closing a chunk that was never begun fails the save, and every later call repeats
		// IO_WRITEERROR, so close leaves the old file in place.
		EXPECT_EQ(rSave.end_chunk(), IO_WRITEERROR);
		EXPECT_EQ(rSave.write_u32(1), IO_WRITEERROR);
		EXPECT_EQ(rSave.begin_chunk(1, 1), IO_WRITEERROR);
		EXPECT_EQ(rSave.close(), IO_WRITEERROR);
		EXPECT_EQ(rSave.get_error(), IO_WRITEERROR);
	}
	EXPECT_EQ(read_file(sPath), rOld);
	// No other file was left beside the target.
	EXPECT_EQ(folder_entries(rDir.path()), std::vector<std::string> { "doc.bin" });

	// A second open poisons the save in progress.
	{
		SaveC rSave;
		ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
		// The second open fails and also fails the first save, so its writes and close answer
		// IO_NOTOPEN and the old file stays.
		EXPECT_EQ(rSave.open(sPath.c_str(), kSig, 4), IO_NOTOPEN);
		EXPECT_EQ(rSave.write_u8(1), IO_NOTOPEN);
		EXPECT_EQ(rSave.close(), IO_NOTOPEN);
	}
	EXPECT_EQ(read_file(sPath), rOld);
	EXPECT_EQ(folder_entries(rDir.path()), std::vector<std::string> { "doc.bin" });

	// Writing before open.
	SaveC rUnopened;
	// Without an open, a write fails and IO_NOTOPEN is kept as the error.
	EXPECT_EQ(rUnopened.write_u32(1), IO_NOTOPEN);
	EXPECT_EQ(rUnopened.get_error(), IO_NOTOPEN);
	EXPECT_EQ(rUnopened.close(), IO_NOTOPEN);
}

TEST(Stream, SaveReplacesTheTargetKeepingItsMode)
{
	TempDir rDir;
	const std::string sPath = rDir.file("doc.bin");
	write_file(sPath, Bytes(5000, 'x'));
	// Mode 0640 is set before the save, so that the test can check the replacing file gets it too.
	std::filesystem::permissions(sPath, std::filesystem::perms(0640));
	{
		SaveC rSave;
		ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
		// Until close the old file is what a reader sees.
		EXPECT_EQ(read_file(sPath).size(), 5000u);
		EXPECT_EQ(rSave.close(), 0u);
	}
	// A save with nothing written leaves only the signature.
	EXPECT_EQ(read_file(sPath), with_sig());
	EXPECT_EQ(std::filesystem::status(sPath).permissions(), std::filesystem::perms(0640));
	EXPECT_EQ(folder_entries(rDir.path()), std::vector<std::string> { "doc.bin" });

	// Saving through a link replaces the linked file.
	const std::string sLink = rDir.file("link.bin");
	std::filesystem::create_symlink(sPath, sLink);
	{
		SaveC rSave;
		// A signature length of 2 writes only the first two signature bytes.
		ASSERT_EQ(rSave.open(sLink.c_str(), kSig, 2), 0u);
		EXPECT_EQ(rSave.close(), 0u);
	}
	// The link itself stays a link, while the file it points to gets the new bytes.
	EXPECT_TRUE(std::filesystem::is_symlink(sLink));
	EXPECT_EQ(read_file(sPath), (Bytes { 'V', 'K' }));
}

TEST(Stream, LoadKeepsFixUpsAndMessages)
{
	LoadC rLoad(reinterpret_cast<PluginClassRegistryC*>(0x10));
	// The class registry pointer given to the constructor is handed back as it was.
	EXPECT_EQ(rLoad.get_class_registry(), reinterpret_cast<PluginClassRegistryC*>(0x10));
	FileHandleC* pA = nullptr;
	FileHandleC* pB = nullptr;
	rLoad.add_file_handle_patch(&pA, 3);
	// A negative index is kept as given.
	rLoad.add_file_handle_patch(&pB, -1);
	ASSERT_EQ(rLoad.get_file_handle_patch_count(), 2u);
	EXPECT_EQ(rLoad.get_file_handle_patch_location(0), &pA);
	EXPECT_EQ(rLoad.get_file_handle_patch_index(0), 3);
	EXPECT_EQ(rLoad.get_file_handle_patch_location(1), &pB);
	EXPECT_EQ(rLoad.get_file_handle_patch_index(1), -1);
	std::string sText = "Effect missing";
	rLoad.add_message(sText.c_str());
	// Changing the source text after add_message does not change the stored message, so the
	// message text is copied.
	sText = "changed";
	ASSERT_EQ(rLoad.get_message_count(), 1u);
	EXPECT_STREQ(rLoad.get_message(0), "Effect missing");
}

TEST(Stream, ReadsAcrossTheReadBufferAsAcrossAnyOtherByte)
{
	// Chunk sizes around the reader's 64 KB buffer: read whole in one call,
	// field by field, partly, or passed over unread, so that fields, chunk
	// ends and skips fall on and beyond the buffer's edges.
	struct CaseS
	{
		uint32_t ui32Size;
		uint32_t ui32Block;   // read in one call first
		uint32_t ui32Fields;  // then read byte by byte
	};
	const CaseS rCases[] = {
		{ 65520, 4, 10 }, { 9, 0, 9 },  // the first chunk ends where the first buffer does { 70000, 70000, 0 }, { 100000, 0, 0 }, { 3, 3, 0 },
		{ 131072, 65536, 7 }, { 65536, 1, 0 }, { 5, 0, 5 }, { 200000, 0, 3 }, { 1, 1, 0 },
	};
	// The bytes depend on the chunk's index and on the offset, including its upper bits, so data
	// read from the wrong chunk or offset shows as a mismatch.
	auto byte_at = [](size_t uChunk, size_t uOffset) { return (uint8_t)(uChunk * 31 + uOffset * 7 + (uOffset >> 8)); };
	TempDir rDir;
	const std::string sPath = rDir.file("edges.bin");
	SaveC rSave;
	ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
	for (size_t i = 0; i < sizeof(rCases) / sizeof(rCases[0]); i++) {
		Bytes rPayload(rCases[i].ui32Size);
		for (size_t j = 0; j < rPayload.size(); j++)
			rPayload[j] = byte_at(i, j);
		// Case i becomes chunk 0x3000 + i, holding exactly the case's number of bytes.
		rSave.begin_chunk(0x3000 + (uint32_t)i, 1);
		rSave.write(rPayload.data(), (uint32_t)rPayload.size());
		rSave.end_chunk();
	}
	ASSERT_EQ(rSave.close(), 0u);

	LoadC rLoad(nullptr);
	ASSERT_EQ(rLoad.open(sPath.c_str(), kSig, 4), 0u);
	for (size_t i = 0; i < sizeof(rCases) / sizeof(rCases[0]); i++) {
		const CaseS& c = rCases[i];
		SCOPED_TRACE(i);
		ASSERT_EQ(rLoad.open_chunk(), 0u);
		EXPECT_EQ(rLoad.get_chunk_id(), 0x3000 + i);
		EXPECT_EQ(rLoad.get_chunk_size(), c.ui32Size);
		Bytes rBlock(c.ui32Block);
		// A block of 0 bytes is also a valid read.
		EXPECT_EQ(rLoad.read(rBlock.data(), c.ui32Block), 0u);
		size_t uWrong = 0;
		for (size_t j = 0; j < rBlock.size(); j++)
			uWrong += rBlock[j] != byte_at(i, j);
		for (uint32_t j = 0; j < c.ui32Fields; j++) {
			uint8_t b = 0;
			EXPECT_EQ(rLoad.read_u8(b), 0u);
			uWrong += b != byte_at(i, c.ui32Block + j);
		}
		EXPECT_EQ(uWrong, 0u);
		// Skips the unread rest of the chunk, which may span more than one buffer.
		EXPECT_EQ(rLoad.close_chunk(), 0u);
	}
	// After the last chunk is closed, the stream is at the end of the file.
	EXPECT_EQ(rLoad.get_error(), IO_END);

	// A child that claims to reach past its parent, read whole: leaving the
	// parent goes back to the parent's end, where the next chunk is read.
	const uint32_t ui32Child = 140000;
	const uint32_t ui32Back = 100;
	Bytes r = with_sig();
	// The parent claims 12 + 12 + 139900 = 139924 bytes, so it ends 100 bytes before the child's
	// claimed end.
	put_header(r, 0x2000, 1, 12 + 12 + ui32Child - ui32Back);
	put_header(r, 0x1000, 1, 12 + ui32Child);
	const size_t uChildStart = r.size();
	r.resize(uChildStart + ui32Child, 0xEE);
	Bytes rNext;
	put_header(rNext, 0x1000, 1, 12 + 4);
	put_u32(rNext, 6);
	// The next chunk is written where the parent ends, inside the child's claimed bytes.
	std::copy(rNext.begin(), rNext.end(), r.begin() + (long)(uChildStart + ui32Child - ui32Back));
	// The file goes on after the child, so the end of the file does not mark where the walk
	// continues.
	r.resize(r.size() + 64, 0);  // the file goes on after the child
	write_file(sPath, r);
	LoadC rBack(nullptr);
	ASSERT_EQ(rBack.open(sPath.c_str(), kSig, 4), 0u);
	ASSERT_EQ(rBack.open_chunk(), 0u);
	ASSERT_EQ(rBack.open_chunk(), 0u);
	Bytes rChild(ui32Child);
	EXPECT_EQ(rBack.read(rChild.data(), ui32Child), 0u);
	EXPECT_EQ(rBack.close_chunk(), 0u);
	EXPECT_EQ(rBack.close_chunk(), 0u);
	// After both closes, reading continues at the parent's end and finds the chunk placed there.
	ASSERT_EQ(rBack.open_chunk(), 0u);
	EXPECT_EQ(rBack.get_chunk_id(), 0x1000u);
	int32_t v = 0;
	EXPECT_EQ(rBack.read_i32(v), 0u);
	EXPECT_EQ(v, 6);
}
