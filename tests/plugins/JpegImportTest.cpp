// The JPEG importer without a display: decoding each kind of file, refusing
// damaged ones, the resampler and the stored chunks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/DebugCapture.h"
#include "common/TempDir.h"
#include "model/scene/SceneStreams.h"
#include "plugins/JpegMaker.h"
#include "plugins/jpeg/KestrinortC.h"

namespace {

// Lets a unique_ptr own an importer by handing it to release_block when it goes out of scope,
// rather than deleting it.
struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
// Every importer in these tests is held this way, so each early ASSERT return still releases it.
typedef std::unique_ptr<KestrinortC, ReleaseDeleter> OwnedJpeg;

// Colours of the upper and lower halves of the pictures made by make_jpeg; every channel differs
// by far more than the tolerance of 6 used below, so a swapped or misplaced row is caught.
const RgbS kTop = { 200, 40, 60 };
const RgbS kBottom = { 30, 90, 220 };

// The 64-bit FNV-1a hash: each byte is XORed into the state, then the state is multiplied by the
// prime, so both order and value of every byte change the result.
uint64_t fnv1a(const uint8_t* p, size_t n)
{
	uint64_t x = 14695981039346656037ull;
	for (size_t i = 0; i < n; i++) {
		x ^= p[i];
		x *= 1099511628211ull;
	}
	return x;
}

// Checks one decoded pixel against an expected colour within 6 per channel, allowing for JPEG's
// loss; with one channel only the first byte is checked, since greyscale files take the red
// channel.
void expect_near_rgb(const uint8_t* p, int iChannels, RgbS c, const char* szWhere)
{
	SCOPED_TRACE(szWhere);
	EXPECT_LE(std::abs(p[0] - c.r), 6);
	if (iChannels == 3) {
		EXPECT_LE(std::abs(p[1] - c.g), 6);
		EXPECT_LE(std::abs(p[2] - c.b), 6);
	}
}

}

TEST(JpegImport, EachKindDecodesUprightRowsWithItsDepth)
{
	struct CaseS
	{
		const char* szName;
		JpegKindE eKind;
		int iBpp;
	};
	const CaseS rCases[] = {
		{ "4:2:0", JPEG_RGB_420, 24 },
		{ "4:4:4", JPEG_RGB_444, 24 },
		{ "greyscale", JPEG_GREY, 8 },
		{ "progressive", JPEG_PROGRESSIVE, 24 },
		{ "CMYK", JPEG_CMYK, 24 },
	};
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		// In a 48 x 32 picture rows 0 to 15 are kTop and 16 to 31 kBottom; rows 4 and 28 lie well
		// away from the boundary, where 4:2:0 subsampling would blur the colours.
		const std::vector<uint8_t> rFile = make_jpeg(c.eKind, 48, 32, kTop, kBottom);
		ASSERT_FALSE(rFile.empty());
		OwnedJpeg pJpeg(new KestrinortC);
		ASSERT_TRUE(pJpeg->set_bytes(rFile.data(), rFile.size()));
		EXPECT_EQ(pJpeg->get_data_width(), 48);
		EXPECT_EQ(pJpeg->get_data_height(), 32);
		// The pitch is counted in pixels, not bytes: 48 for both 8 and 24 bit data.
		EXPECT_EQ(pJpeg->get_data_pitch(), 48);
		EXPECT_EQ(pJpeg->get_width(), 48.0f);
		// CMYK files come out as 24-bit data, like the RGB kinds.
		EXPECT_EQ(pJpeg->get_data_bpp(), c.iBpp);
		EXPECT_EQ(pJpeg->get_byte_count(), (uint32_t)rFile.size());
		const int iChannels = c.iBpp / 8;
		const uint8_t* pData = pJpeg->get_data();
		ASSERT_NE(pData, nullptr);
		// Offsets are in pixels times channels: pixel 10 of row 4 starts at byte (4 * 48 + 10) * 3
		// = 606 in RGB and at byte 202 in greyscale.
		expect_near_rgb(pData + (size_t)(4 * 48 + 10) * iChannels, iChannels, kTop, "top row");
		expect_near_rgb(pData + (size_t)(28 * 48 + 10) * iChannels, iChannels, kBottom, "bottom row");
	}
}

TEST(JpegImport, TexturePixelsKeepTheirChecksums)
{
	// Taken from the texture pixels of the whole-picture decoder and the
	// resampler that this importer had before it decoded row by row: the
	// pictures on screen must not change.
	struct CaseS
	{
		JpegKindE eKind;
		int w, h, tw, th;
		uint64_t ui64Checksum;
	};
	const CaseS rCases[] = {
		{ JPEG_RGB_420, 1000, 750, 1024, 1024, 0x00a8a19f90f4393cull },
		{ JPEG_RGB_444, 1700, 900, 2048, 1024, 0x3d667a8e09f835d3ull },
		{ JPEG_GREY, 1500, 700, 2048, 1024, 0x763b0883186ec296ull },
		{ JPEG_PROGRESSIVE, 2000, 1100, 2048, 1024, 0xe33ecb82b21a953cull },
		{ JPEG_CMYK, 900, 1300, 1024, 1024, 0x87802d1b62a48aa2ull },
		{ JPEG_RGB_420, 512, 256, 512, 256, 0x8c379270aa95ae99ull },
	};
	for (const CaseS& c : rCases) {
		// The kind appears in the trace as its enum number.
		SCOPED_TRACE(std::to_string(c.eKind) + ": " + std::to_string(c.w) + " x " + std::to_string(c.h));
		const std::vector<uint8_t> rFile = make_photo_jpeg(c.eKind, c.w, c.h);
		OwnedJpeg pJpeg(new KestrinortC);
		ASSERT_TRUE(pJpeg->set_bytes(rFile.data(), rFile.size()));
		// The texture sides are fixed by the table rather than derived here: 1000 x 750 must give
		// 1024 x 1024, but 2000 x 1100 gives 2048 x 1024.
		ASSERT_EQ(pJpeg->get_texture_width(), c.tw);
		ASSERT_EQ(pJpeg->get_texture_height(), c.th);
		ASSERT_NE(pJpeg->get_texture_pixels(), nullptr);
		// A greyscale texture has one byte per texel, so its size is tw * th; the RGB and CMYK
		// kinds have three.
		const size_t uiSize = (size_t)c.tw * c.th * (pJpeg->get_data_bpp() / 8);
		EXPECT_EQ(fnv1a(pJpeg->get_texture_pixels(), uiSize), c.ui64Checksum);
	}
}

TEST(JpegImport, DamagedFilesFailAndKeepThePreviousPicture)
{
	const std::vector<uint8_t> rGood = make_jpeg(JPEG_RGB_444, 32, 32, kTop, kBottom);
	// Half a file stops before the decoder has a usable header, so it expects the header message.
	std::vector<uint8_t> rTruncated(rGood.begin(), rGood.begin() + rGood.size() / 2);
	std::vector<uint8_t> rHuge = make_jpeg(JPEG_RGB_444, 16, 16, kTop, kBottom);
	// Rewriting only the frame header's sides makes the file declare 65000 x 65000 while holding
	// 16 x 16 of data.
	ASSERT_TRUE(set_jpeg_size(rHuge, 65000, 65000));
	std::vector<uint8_t> rWide = make_jpeg(JPEG_GREY, 16, 16, kTop, kBottom);
	// Few pixels, but a side whose texture could never exist.
	ASSERT_TRUE(set_jpeg_size(rWide, 60000, 1));
	const std::vector<uint8_t> rNotJpeg(200, 0x5a);
	const std::vector<uint8_t> rPhoto = make_photo_jpeg(JPEG_RGB_420, 64, 48);
	// Dropping the last 200 bytes keeps the header whole, so this one fails reading the pixels and
	// expects the data message instead.
	const std::vector<uint8_t> rEndsEarly(rPhoto.begin(), rPhoto.end() - 200);
	// A few hundred bytes declaring a picture whose texture alone would
	// take most of a gigabyte.
	std::vector<uint8_t> rTinyHuge = make_jpeg(JPEG_RGB_420, 16, 16, kTop, kBottom);
	ASSERT_TRUE(set_jpeg_size(rTinyHuge, 16384, 16384));
	std::vector<uint8_t> rTinyHugeCmyk = make_jpeg(JPEG_CMYK, 16, 16, kTop, kBottom);
	ASSERT_TRUE(set_jpeg_size(rTinyHugeCmyk, 16384, 16384));
	// A texture within bounds, but a progressive file keeps every
	// coefficient while it reads: more than the decoder may take.
	std::vector<uint8_t> rTinyProgressive = make_jpeg(JPEG_PROGRESSIVE, 16, 16, kTop, kBottom);
	// 10000 x 9000 stays within the texture limits that the huge cases exceed, so only the
	// progressive decoder's memory check can refuse it.
	ASSERT_TRUE(set_jpeg_size(rTinyProgressive, 10000, 9000));
	const std::string sHeader = "Cannot read JPEG file header file\n";
	const std::string sData = "Cannot read image data from file\n";
	const std::string sMemory = "Cannot allocate memory for image\n";
	struct CaseS
	{
		const char* szName;
		const std::vector<uint8_t>* pBytes;
		const std::string* pMessage;
	};
	const CaseS rCases[] = {
		{ "truncated", &rTruncated, &sHeader },
		{ "ends inside its picture", &rEndsEarly, &sData },
		{ "huge size", &rHuge, &sMemory },
		{ "one huge side", &rWide, &sMemory },
		{ "tiny file, huge picture", &rTinyHuge, &sMemory },
		{ "tiny CMYK file, huge picture", &rTinyHugeCmyk, &sMemory },
		{ "tiny progressive file, huge picture", &rTinyProgressive, &sMemory },
		{ "not a JPEG", &rNotJpeg, &sHeader },
	};
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		OwnedJpeg pJpeg(new KestrinortC);
		// A good picture is loaded first, so the failing call can be shown to leave its data,
		// texture, width and byte count untouched.
		ASSERT_TRUE(pJpeg->set_bytes(rGood.data(), rGood.size()));
		const uint8_t* pBefore = pJpeg->get_data();
		const uint8_t* pTexelsBefore = pJpeg->get_texture_pixels();
		{
			// Collects debug output only inside this block, so the text compared is exactly the
			// one message from the failed call, trailing newline included.
			CaptureDebugOutput rOutput;
			EXPECT_FALSE(pJpeg->set_bytes(c.pBytes->data(), c.pBytes->size()));
			EXPECT_EQ(rOutput.m_sText, *c.pMessage);
		}
		EXPECT_EQ(pJpeg->get_data(), pBefore);
		EXPECT_EQ(pJpeg->get_texture_pixels(), pTexelsBefore);
		EXPECT_EQ(pJpeg->get_data_width(), 32);
		EXPECT_EQ(pJpeg->get_byte_count(), (uint32_t)rGood.size());
	}
	// A file that is not there, or not a picture, does not load.
	TempDir rDir;
	const std::string sBad = rDir.file("bad.jpg");
	{
		std::ofstream rOut(sBad, std::ios::binary);
		rOut.write((const char*)rTruncated.data(), (std::streamsize)rTruncated.size());
	}
	OwnedJpeg pJpeg(new KestrinortC);
	// Neither a missing path nor a truncated file loads, and the importer, never having held a
	// picture, still has no data.
	EXPECT_FALSE(pJpeg->load_file(rDir.file("missing.jpg").c_str(), nullptr));
	EXPECT_FALSE(pJpeg->load_file(sBad.c_str(), nullptr));
	EXPECT_EQ(pJpeg->get_data(), nullptr);
}

TEST(JpegImport, StrayBytesBeforeAMarkerLeaveThePictureWhole)
{
	// The decoder warns about them and skips them: the pixels are the clean
	// file's, so the file imports.
	const std::vector<uint8_t> rClean = make_photo_jpeg(JPEG_RGB_420, 48, 40);
	OwnedJpeg pClean(new KestrinortC);
	ASSERT_TRUE(pClean->set_bytes(rClean.data(), rClean.size()));
	// Three bytes per texel, since a 4:2:0 RGB file decodes to 24 bits.
	const size_t uiTexture = (size_t)pClean->get_texture_width() * pClean->get_texture_height() * 3;
	// The stray bytes go before the first 0xFF 0xC0 marker in one file and before the first 0xFF
	// 0xDA marker in another; 0xC0 is the marker that set_jpeg_size treats as the frame header.
	const uint8_t rMarkers[] = { 0xC0, 0xDA };
	for (uint8_t ui8Marker : rMarkers) {
		SCOPED_TRACE(ui8Marker);
		std::vector<uint8_t> rFile = rClean;
		// The search starts at 2 so the file's first two bytes are never matched.
		size_t uiAt = 2;
		while (uiAt + 1 < rFile.size() && !(rFile[uiAt] == 0xFF && rFile[uiAt + 1] == ui8Marker))
			uiAt++;
		ASSERT_LT(uiAt + 1, rFile.size());
		const uint8_t rStray[] = { 0x12, 0x34 };
		// Two bytes inserted just before the 0xFF, so the marker itself follows them intact.
		rFile.insert(rFile.begin() + (std::ptrdiff_t)uiAt, rStray, rStray + 2);
		OwnedJpeg pJpeg(new KestrinortC);
		ASSERT_TRUE(pJpeg->set_bytes(rFile.data(), rFile.size()));
		ASSERT_EQ(pJpeg->get_texture_width(), pClean->get_texture_width());
		ASSERT_EQ(pJpeg->get_texture_height(), pClean->get_texture_height());
		// Both the texture and the 48 x 40 RGB data must match the clean file byte for byte.
		EXPECT_EQ(0, memcmp(pJpeg->get_texture_pixels(), pClean->get_texture_pixels(), uiTexture));
		ASSERT_NE(pJpeg->get_data(), nullptr);
		EXPECT_EQ(0, memcmp(pJpeg->get_data(), pClean->get_data(), 48 * 40 * 3));
	}
}

TEST(JpegImport, ResamplerUsesItsFixedPointWeights)
{
	// One row 0, 255 widened to four: steps of 21845 sixteenths, and the
	// weights sum to 0xFFFF, so full white comes out as 253.
	const uint8_t rRow[2] = { 0, 255 };
	uint8_t rOut[4] = { 9, 9, 9, 9 };
	// Traced through the rule: the step is ((2 << 16) - 0x10000) / 3 = 21845; at output pixel 1,
	// wx = 21845, so the row pass gives (255 * 21845) >> 16 = 84, and the column pass, with weight
	// 0xFFFF, gives (84 * 65535) >> 16 = 83. At pixel 3 the passes give 254, then 253.
	resample_picture(rRow, 2, 1, 8, rOut, 4, 1);
	EXPECT_EQ(rOut[0], 0);
	EXPECT_EQ(rOut[1], 83);
	EXPECT_EQ(rOut[2], 168);
	EXPECT_EQ(rOut[3], 253);

	// A uniform 3 x 3 RGB picture to 4 x 2: every channel 255 becomes 253.
	std::vector<uint8_t> rWhite(3 * 3 * 3, 255), rScaled(4 * 2 * 3, 0);
	resample_picture(rWhite.data(), 3, 3, 24, rScaled.data(), 4, 2);
	for (uint8_t v : rScaled)
		EXPECT_EQ(v, 253);

	// Another depth leaves the destination alone.
	uint8_t rKeep[2] = { 7, 7 };
	// A depth of 16 bits is not handled, so the output keeps its 7.
	resample_picture(rRow, 1, 1, 16, rKeep, 1, 1);
	EXPECT_EQ(rKeep[0], 7);
}

TEST(JpegImport, ResamplerMatchesThePlainRuleAtAnySides)
{
	// The rule pixel by pixel, as written: every side, depth and remainder
	// of the row must come out the same however the resampler batches it.
	const auto plain = [](const std::vector<uint8_t>& rSource, int sw, int sh, int c, int dw, int dh) {
		std::vector<uint8_t> rOut((size_t)dw * dh * c);
		// The step puts the last output pixel just short of source column sw - 1: for 2 to 4 it is
		// 21845, and 3 * 21845 = 65535, so x0 stays 0 with full weight on x1. A single output
		// column gets step 0 and samples column 0 only.
		const uint32_t sx = dw > 1 ? (uint32_t)((((int64_t)sw << 16) - 0x10000) / (dw - 1)) : 0;
		const uint32_t sy = dh > 1 ? (uint32_t)((((int64_t)sh << 16) - 0x10000) / (dh - 1)) : 0;
		uint32_t fy = 0;
		for (int j = 0; j < dh; j++, fy += sy) {
			// The neighbour row is clamped to the last row, so the bottom edge never reads past
			// the picture.
			const int y0 = (int)(fy >> 16), y1 = y0 + 1 < sh ? y0 + 1 : sh - 1;
			// The weights are taken from 0xFFFF, not 0x10000, so a pair summing to 0xFFFF loses a
			// little at each pass, as the 253 for white shows.
			const uint32_t wy = fy & 0xFFFF, iy = 0xFFFF - wy;
			uint32_t fx = 0;
			for (int i = 0; i < dw; i++, fx += sx) {
				const int x0 = (int)(fx >> 16), x1 = x0 + 1 < sw ? x0 + 1 : sw - 1;
				const uint32_t wx = fx & 0xFFFF, ix = 0xFFFF - wx;
				for (int k = 0; k < c; k++) {
					const auto at = [&](int x, int y) -> uint32_t { return rSource[((size_t)y * sw + x) * c + k]; };
					const uint32_t top = (at(x0, y0) * ix + at(x1, y0) * wx) >> 16;
					const uint32_t bottom = (at(x0, y1) * ix + at(x1, y1) * wx) >> 16;
					rOut[((size_t)j * dw + i) * c + k] = (uint8_t)((top * iy + bottom * wy) >> 16);
				}
			}
		}
		return rOut;
	};
	struct SidesS
	{
		int sw, sh, dw, dh;
	};
	// The sides cover enlarging, shrinking, equal sizes, a single source or output pixel, and rows
	// whose widths leave remainders after any batching.
	const SidesS rSides[] = {
		{ 640, 480, 512, 512 },
		{ 7, 5, 16, 8 },
		{ 33, 17, 32, 16 },
		{ 1001, 3, 1024, 4 },
		{ 300, 2, 256, 2 },
		{ 13, 11, 13, 11 },
		{ 9, 4, 3, 7 },
		{ 2, 9, 64, 3 },
		{ 1, 1, 4, 4 },
		{ 5, 3, 1, 1 },
		{ 4000, 2, 4096, 2 },
		{ 3, 2, 5, 3 },
	};
	// One seed runs across all cases, so each case gets different noise and the whole run is still
	// repeatable.
	uint32_t uSeed = 1;
	for (const SidesS& r : rSides) {
		for (int c : { 1, 3, 4 }) {
			SCOPED_TRACE(std::to_string(r.sw) + " x " + std::to_string(r.sh) + " -> " + std::to_string(r.dw) + " x " +
				std::to_string(r.dh) + ", " + std::to_string(c) + " channels");
			// Noise with runs of both extremes, in a buffer of exactly the
			// picture's size so a read past it is caught by the sanitizer.
			std::vector<uint8_t> rSource((size_t)r.sw * r.sh * c);
			for (size_t i = 0; i < rSource.size(); i++) {
				// A linear congruential step; only its top 8 bits are used, since the low bits of
				// such a generator repeat quickly.
				uSeed = uSeed * 1664525u + 1013904223u;
				const uint32_t u = uSeed >> 24;
				// Values below 32 become 0 and above 223 become 255, so about one byte in eight
				// becomes each extreme, exercising the weights at both ends of the range.
				rSource[i] = u < 32 ? 0 : (u > 223 ? 255 : (uint8_t)u);
			}
			// The output starts filled with 0x5A, so bytes the resampler never writes usually show
			// as differences.
			std::vector<uint8_t> rOut((size_t)r.dw * r.dh * c, 0x5A);
			resample_picture(rSource.data(), r.sw, r.sh, c * 8, rOut.data(), r.dw, r.dh);
			const std::vector<uint8_t> rExpected = plain(rSource, r.sw, r.sh, c, r.dw, r.dh);
			size_t uiFirst = 0;
			// Reports the index of the first mismatch rather than a count, pointing to the pixel
			// and channel that went wrong.
			while (uiFirst < rOut.size() && rOut[uiFirst] == rExpected[uiFirst])
				uiFirst++;
			EXPECT_EQ(uiFirst, rOut.size()) << "first differing byte";
		}
	}
}

TEST(JpegImport, SaveAndLoadCarryTheFileBytes)
{
	TempDir rDir;
	const std::vector<uint8_t> rFile = make_jpeg(JPEG_GREY, 40, 24, kTop, kBottom);
	const std::string sPicture = rDir.file("mask.jpg");
	{
		std::ofstream rOut(sPicture, std::ios::binary);
		rOut.write((const char*)rFile.data(), (std::streamsize)rFile.size());
	}
	OwnedJpeg pJpeg(new KestrinortC);
	ASSERT_TRUE(pJpeg->load_file(sPicture.c_str(), nullptr));
	EXPECT_EQ(std::string(pJpeg->get_filename()), sPicture);
	// The expected text is compared exactly, spacing included.
	EXPECT_EQ(std::string(pJpeg->get_info()), "40 x 24 x 8bit (0kB)");
	EXPECT_EQ(pJpeg->get_duration(nullptr), -1);
	EXPECT_EQ(pJpeg->get_default_effect(), CLASS_ALPHA_TRESHOLD);

	const std::string sDoc = rDir.file("doc.bin");
	ASSERT_EQ(save_object(sDoc, *pJpeg), (uint32_t)IO_OK);
	// The picture file is no longer needed.
	std::remove(sPicture.c_str());
	const Bytes rStored = payload(sDoc);
	Bytes rExpectedHead;
	// 13 counts the fields written before the file's bytes: width and height as four bytes each,
	// the one-byte depth and the four-byte byte count.
	put_header(rExpectedHead, 0x2000, 1, (uint32_t)(12 + 13 + rFile.size()));
	put_u32(rExpectedHead, 40);
	put_u32(rExpectedHead, 24);
	rExpectedHead.push_back(8);
	put_u32(rExpectedHead, (uint32_t)rFile.size());
	ASSERT_GE(rStored.size(), rExpectedHead.size() + rFile.size());
	// The header and fields are found just before the file's bytes, which end the payload.
	const size_t uiAt = rStored.size() - rFile.size() - rExpectedHead.size();
	EXPECT_EQ(Bytes(rStored.begin() + uiAt, rStored.end() - rFile.size()), rExpectedHead);
	EXPECT_EQ(Bytes(rStored.end() - rFile.size(), rStored.end()), Bytes(rFile.begin(), rFile.end()));

	OwnedJpeg pLoaded(new KestrinortC);
	std::unique_ptr<LoadC> pLoad = open_stream(sDoc, nullptr);
	ASSERT_TRUE(pLoad);
	ASSERT_EQ(pLoaded->load(pLoad.get()), (uint32_t)IO_OK);
	EXPECT_EQ(std::string(pLoaded->get_filename()), sPicture);
	EXPECT_EQ(pLoaded->get_data_width(), 40);
	EXPECT_EQ(pLoaded->get_data_bpp(), 8);
	EXPECT_EQ(pLoaded->get_byte_count(), (uint32_t)rFile.size());
	ASSERT_NE(pLoaded->get_data(), nullptr);
	// 40 * 24 bytes, since greyscale data has one byte per pixel.
	EXPECT_EQ(0, memcmp(pLoaded->get_data(), pJpeg->get_data(), 40 * 24));
}

TEST(JpegImport, DamagedDocumentChunksAreRefusedOrLeftEmpty)
{
	TempDir rDir;
	// A byte count beyond the chunk: refused, nothing allocated for it.
	const std::string sLong = rDir.file("long.bin");
	ASSERT_EQ(write_stream(sLong, [&](SaveC& rSave) {
		rSave.begin_chunk(0x2000, 1);
		rSave.write_u32(16);
		rSave.write_u32(16);
		rSave.write_u8(24);
		// A byte count near 4 GB, while the chunk holds only the four bytes after it.
		rSave.write_u32(0xfffffff0u);
		rSave.write_u32(0);
		rSave.end_chunk();
	}), (uint32_t)IO_OK);
	OwnedJpeg pJpeg(new KestrinortC);
	std::unique_ptr<LoadC> pLoad = open_stream(sLong, nullptr);
	ASSERT_TRUE(pLoad);
	// The load fails instead of allocating for the declared count, and no data is left behind.
	EXPECT_NE(pJpeg->load(pLoad.get()), (uint32_t)IO_OK);
	EXPECT_EQ(pJpeg->get_data(), nullptr);

	// Bytes that do not decode: an empty entry and a message; the chunk
	// after it is still read.
	const std::vector<uint8_t> rGood = make_jpeg(JPEG_RGB_444, 16, 16, kTop, kBottom);
	const std::string sBad = rDir.file("bad.bin");
	ASSERT_EQ(write_stream(sBad, [&](SaveC& rSave) {
		rSave.begin_chunk(0x2000, 1);
		rSave.write_u32(16);
		rSave.write_u32(16);
		rSave.write_u8(24);
		// The count matches the bytes that follow, so the chunk is consistent but holds only half
		// a file that cannot decode.
		rSave.write_u32((uint32_t)rGood.size() / 2);
		rSave.write(rGood.data(), (uint32_t)rGood.size() / 2);
		rSave.end_chunk();
		// The 0x1000 chunk carries the filename; reading it after the damaged chunk shows the
		// stream stays in step.
		rSave.begin_chunk(0x1000, 1);
		rSave.write_str("after.jpg");
		rSave.end_chunk();
	}), (uint32_t)IO_OK);
	pLoad = open_stream(sBad, nullptr);
	ASSERT_TRUE(pLoad);
	// The load itself still succeeds, leaving no data, zero width and one message on the stream.
	EXPECT_EQ(pJpeg->load(pLoad.get()), (uint32_t)IO_OK);
	EXPECT_EQ(pJpeg->get_data(), nullptr);
	EXPECT_EQ(pJpeg->get_data_width(), 0);
	EXPECT_EQ(std::string(pJpeg->get_filename()), "after.jpg");
	EXPECT_EQ(pLoad->get_message_count(), 1u);
}
