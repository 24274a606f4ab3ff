// The waveform overview: exact tables of small WAV files, and real decoding
// of Ogg Vorbis, MP3 and MP2 files.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MusicTone.h"
#include "SoundTestSupport.h"
#include "app/PeakTable.h"
#include "common/ByteIO.h"
#include "common/TempDir.h"

namespace {

struct ExactCaseS
{
	const char* m_szName;
	int32_t m_i32Rate;
	int32_t m_i32Channels;
	bool m_b8Bit;
	std::vector<int> m_rSamples;
	std::vector<uint8_t> m_rTable;
};

std::vector<uint8_t> table_of(const PeakTable& rTable)
{
	return std::vector<uint8_t>(rTable.GetData(), rTable.GetData() + rTable.GetSize());
}

// The table as its definition states it, point by point, frame by frame.
std::vector<uint8_t> table_by_definition(const std::vector<int>& rSamples, int32_t i32Rate, int32_t i32Channels)
{
	const int64_t i64Frames = (int64_t)rSamples.size() / i32Channels;
	const double dSamplesPerPoint = (double)((float)i32Rate * 0.000125f);
	const int32_t i32Kept = std::min(i32Channels, 2);
	std::vector<uint8_t> rTable;
	for (int64_t k = 0; k < i64Frames * 8000 / i32Rate; k++) {
		const int64_t i64End = std::min(i64Frames, (int64_t)std::floor((double)(k + 1) * dSamplesPerPoint));
		for (int32_t c = 0; c < i32Kept; c++) {
			int iMin = 255, iMax = 0;
			for (int64_t f = (int64_t)std::floor((double)k * dSamplesPerPoint); f < i64End; f++) {
				const int iByte = (rSamples[(size_t)(f * i32Channels + c)] + 32768) >> 8;
				iMin = std::min(iMin, iByte);
				iMax = std::max(iMax, iByte);
			}
			rTable.push_back((uint8_t)iMin);
			rTable.push_back((uint8_t)iMax);
		}
	}
	return rTable;
}

}

TEST(PeakTable, ExactTablesOfSmallWavFiles)
{
	const ExactCaseS kaCases[] = {
		// Two samples a point; 16-bit samples s give (s + 32768) >> 8.
		{ "mono16", 16000, 1, false, { -32768, 32767, 0, 256, -256, 1000, 5, -5 },
			{ 0, 255, 128, 129, 127, 131, 127, 128 } },
		// One frame a point; 8-bit samples s give s + 128; left then right.
		{ "stereo8", 8000, 2, true, { -128, 127, 0, -1, 64, -64 },
			{ 0, 0, 255, 255, 128, 128, 127, 127, 192, 192, 64, 64 } },
		// Half a sample a point: every other point covers none.
		{ "mono16_4k", 4000, 1, false, { 1000, -1000 }, { 255, 0, 131, 131, 255, 0, 124, 124 } },
		// 1.378 samples a point: spans of one and two frames; 8 frames make 5
		// points, the last two frames belong to none of them.
		{ "stereo16_11k", 11025, 2, false,
			{ 0, 0, -32768, 32767, 512, -512, -512, 512, 32767, -32768, 100, -100, 30000, 30000, -30000, -30000 },
			{ 128, 128, 128, 128, 0, 0, 255, 255, 126, 130, 126, 130, 255, 255, 0, 0, 128, 128, 127, 127 } },
		{ "mono8", 8000, 1, true, { -1, 0, 1 }, { 127, 127, 128, 128, 129, 129 } },
	};
	TempDir rDir;
	for (const ExactCaseS& rCase : kaCases) {
		SCOPED_TRACE(rCase.m_szName);
		const std::string sPath = rDir.file((std::string(rCase.m_szName) + ".wav").c_str());
		if (rCase.m_b8Bit) {
			std::vector<int8_t> rSamples(rCase.m_rSamples.begin(), rCase.m_rSamples.end());
			ASSERT_TRUE(write_wav8(sPath, rCase.m_i32Rate, rCase.m_i32Channels, rSamples));
		} else {
			std::vector<int16_t> rSamples(rCase.m_rSamples.begin(), rCase.m_rSamples.end());
			ASSERT_TRUE(write_wav16(sPath, rCase.m_i32Rate, rCase.m_i32Channels, rSamples));
		}
		PeakTable rTable;
		ASSERT_TRUE(rTable.Load(sPath.c_str()));
		EXPECT_EQ(rTable.IsStereo(), rCase.m_i32Channels == 2);
		EXPECT_EQ(table_of(rTable), rCase.m_rTable);
	}
}

TEST(PeakTable, LongTracksGiveTheTableOfTheDefinition)
{
	// Several read blocks of noise at every span length the rates give,
	// spans cut by the blocks' ends, and more than two channels.
	struct CaseS
	{
		int32_t m_i32Rate;
		int32_t m_i32Channels;
		bool m_b8Bit;
	};
	const CaseS kaCases[] = { { 44100, 2, false }, { 48000, 1, false }, { 22050, 2, true }, { 64000, 2, false },
		{ 96000, 2, false }, { 7000, 1, false }, { 11025, 3, false }, { 32000, 1, true } };
	TempDir rDir;
	uint32_t ui32Seed = 12345;
	for (const CaseS& rCase : kaCases) {
		SCOPED_TRACE(std::to_string(rCase.m_i32Rate) + " Hz, " + std::to_string(rCase.m_i32Channels) + " channels");
		std::vector<int> rSamples((size_t)(3 * PeakTable::BLOCK_FRAMES + 1234) * rCase.m_i32Channels);
		for (int& iSample : rSamples) {
			ui32Seed = ui32Seed * 1664525u + 1013904223u;
			// Now and then full scale, else anywhere.
			const int iNoise = (int)(ui32Seed >> 16) - 32768;
			iSample = (ui32Seed & 0x700) == 0 ? ((ui32Seed & 0x800) ? 32767 : -32768) : iNoise;
			if (rCase.m_b8Bit)
				iSample = (iSample >> 8) * 256;
		}
		const std::string sPath = rDir.file("noise.wav");
		if (rCase.m_b8Bit) {
			std::vector<int8_t> rBytes;
			for (int iSample : rSamples)
				rBytes.push_back((int8_t)(iSample / 256));
			ASSERT_TRUE(write_wav8(sPath, rCase.m_i32Rate, rCase.m_i32Channels, rBytes));
		} else {
			ASSERT_TRUE(write_wav16(sPath, rCase.m_i32Rate, rCase.m_i32Channels,
				std::vector<int16_t>(rSamples.begin(), rSamples.end())));
		}
		PeakTable rTable;
		ASSERT_TRUE(rTable.Load(sPath.c_str()));
		EXPECT_EQ(table_of(rTable), table_by_definition(rSamples, rCase.m_i32Rate, rCase.m_i32Channels));
	}
}

TEST(PeakTable, SpansAreCutWithSinglePrecisionSamplesPerPoint)
{
	// At 11025 Hz a point is 1.378125 samples, 1.37812507 in single
	// precision; from point 43959 on that moves the spans' starts one frame
	// later. Frame 60580 is the last of point 43958, not the first of 43959.
	TempDir rDir;
	std::vector<int8_t> rSamples(60600, 0);
	rSamples[60580] = 100;
	const std::string sPath = rDir.file("spike.wav");
	ASSERT_TRUE(write_wav8(sPath, 11025, 1, rSamples));
	PeakTable rTable;
	ASSERT_TRUE(rTable.Load(sPath.c_str()));
	ASSERT_EQ(rTable.GetSize(), 60600LL * 8000 / 11025 * 2);
	const uint8_t* p = rTable.GetData();
	EXPECT_EQ(p[43958 * 2 + 1], 228);
	EXPECT_EQ(p[43959 * 2 + 1], 128);
}

TEST(PeakTable, TenSecondsAre80000PointsInSizesPast32BitSampleProducts)
{
	// 441000 samples x 8000 no longer fits 32 bits.
	TempDir rDir;
	for (int32_t i32Channels : { 1, 2 }) {
		SCOPED_TRACE(i32Channels);
		std::vector<int16_t> rSamples((size_t)441000 * i32Channels, 0);
		rSamples[rSamples.size() - 1] = -32768;
		const std::string sPath = rDir.file("ten.wav");
		ASSERT_TRUE(write_wav16(sPath, 44100, i32Channels, rSamples));
		PeakTable rTable;
		ASSERT_TRUE(rTable.Load(sPath.c_str()));
		EXPECT_EQ(rTable.GetSize(), 160000 * i32Channels);
		EXPECT_EQ(rTable.GetData()[0], 128);
		EXPECT_EQ(rTable.GetData()[rTable.GetSize() - 2], 0);
	}
}

TEST(PeakTable, FilesThatDoNotDecodeGiveNoTable)
{
	TempDir rDir;
	const std::string sText = rDir.file("text.ogg");
	std::ofstream(sText) << "This is not music.\n";
	const std::string sEmpty = rDir.file("empty.wav");
	ASSERT_TRUE(write_wav16(sEmpty, 44100, 2, {}));
	for (const std::string& sPath : { rDir.file("missing.wav"), sText, sEmpty }) {
		SCOPED_TRACE(sPath);
		PeakTable rTable;
		EXPECT_FALSE(rTable.Load(sPath.c_str()));
		EXPECT_EQ(rTable.GetSize(), 0);
		EXPECT_EQ(rTable.GetData(), nullptr);
		EXPECT_FALSE(rTable.IsStereo());
	}
}

TEST(PeakTable, CompressedMusicDecodesToTheToneItCarries)
{
	TempDir rDir;
	struct FormatS
	{
		const char* m_szName;
		std::function<std::string()> m_fMake;
	};
	auto written = [&rDir](const char* szName, int iFormat) {
		const std::string sPath = rDir.file(szName);
		EXPECT_TRUE(write_sound(sPath, iFormat, MusicTone::kRate, 2, MusicTone::samples())) << szName;
		return sPath;
	};
	const FormatS kaFormats[] = {
		{ "Ogg Vorbis", [&] { return written("tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS); } },
		{ "MP3", [&] { return written("tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III); } },
		{ "MP2", [] { return std::string(VK_TEST_MP2_TONE); } },
	};
	const uint8_t ui8LeftMax = 192, ui8LeftMin = 64, ui8RightMax = 134, ui8RightMin = 121;
	for (const FormatS& rFormat : kaFormats) {
		SCOPED_TRACE(rFormat.m_szName);
		const std::string sPath = rFormat.m_fMake();
		PeakTable rTable;
		ASSERT_TRUE(rTable.Load(sPath.c_str()));
		ASSERT_TRUE(rTable.IsStereo());
		// One second, give or take the encoder's delay and padding (up to two
		// MPEG frames).
		const int64_t i64Points = rTable.GetSize() / 4;
		EXPECT_GE(i64Points, 8000);
		EXPECT_LE(i64Points, 8000 + 2 * 1152 * 8000 / 44100);
		// In every period of the tone, away from the ends, the loud left
		// channel reaches its amplitude and the quiet right one stays near the
		// middle.
		const uint8_t* p = rTable.GetData();
		const int64_t i64Window = 20;
		for (int64_t i = 400; i + i64Window < 7600; i += i64Window) {
			uint8_t aui8Low[2] = { 255, 255 }, aui8High[2] = { 0, 0 };
			for (int64_t k = i; k < i + i64Window; k++) {
				for (int c = 0; c < 2; c++) {
					aui8Low[c] = std::min(aui8Low[c], p[k * 4 + 2 * c]);
					aui8High[c] = std::max(aui8High[c], p[k * 4 + 2 * c + 1]);
				}
			}
			ASSERT_NEAR(aui8High[0], ui8LeftMax, 8) << "point " << i;
			ASSERT_NEAR(aui8Low[0], ui8LeftMin, 8) << "point " << i;
			ASSERT_NEAR(aui8High[1], ui8RightMax, 3) << "point " << i;
			ASSERT_NEAR(aui8Low[1], ui8RightMin, 3) << "point " << i;
		}
	}
}

TEST(PeakTable, TheTableFollowsTheFramesTheFileHoldsNotWhatItsHeaderClaims)
{
	TempDir rDir;
	const std::string sWav = rDir.file("whole.wav");
	ASSERT_TRUE(write_wav16(sWav, 8000, 1, std::vector<int16_t>(100, 1000)));
	PeakTable rWhole;
	ASSERT_TRUE(rWhole.Load(sWav.c_str()));
	// The same file with a data chunk that claims 4 GB.
	std::string sBytes = read_file_text(sWav);
	const size_t uData = sBytes.find("data");
	ASSERT_NE(uData, std::string::npos);
	sBytes.replace(uData + 4, 4, std::string("\x00\xff\xff\xff", 4));
	const std::string sClaim = rDir.file("claim.wav");
	std::ofstream(sClaim, std::ios::binary) << sBytes;
	PeakTable rTable;
	ASSERT_TRUE(rTable.Load(sClaim.c_str()));
	EXPECT_EQ(table_of(rTable), table_of(rWhole));
	EXPECT_EQ(rTable.GetSize(), 200);
}
