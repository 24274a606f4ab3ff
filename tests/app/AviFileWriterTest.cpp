// The AVI writer on its own: frames written with the encoders the user can
// choose, read back with FFmpeg's demuxer and decoders.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/CAviFileWriter.h"
#include "app/CDocumentHost.h"
#include "common/AviProbe.h"
#include "common/ByteIO.h"
#include "common/FullDisk.h"
#include "common/TempDir.h"

namespace {

// Picks an encoder by name and records the boxes.
class EncoderHostC : public CDocumentHost
{
public:
	// Keeps every text and caption and answers OK, so a test can read each box the writer shows
	// without a window.
	int MessageBox(const char* szText, const char* szCaption, long lStyle) override
	{
		m_rTexts.push_back(szText);
		m_rCaptions.push_back(szCaption);
		return wxOK;
	}
	// Counts each time the writer asks, then answers with FindEncoder's index for m_sEncoder; a
	// negative index, as expected for "none", comes back as a cancelled choice.
	bool ChooseVideoEncoder(const std::vector<VideoEncoderS>&, int32_t& rChoice) override
	{
		m_iChoices++;
		rChoice = CAviFileWriter::FindEncoder(m_sEncoder);
		return rChoice >= 0;
	}

	std::string m_sEncoder = "rawvideo";
	int m_iChoices = 0;
	std::vector<std::string> m_rTexts;
	std::vector<std::string> m_rCaptions;
};

// A bottom-up BGR frame: the lower half one colour, the upper half another.
std::vector<uint8_t> frame(int iWidth, int iHeight, uint32_t uLower, uint32_t uUpper)
{
	// Three bytes per pixel and no row padding. Rows below iHeight / 2, which come first in
	// bottom-up order, take uLower. A colour 0xRRGGBB is stored blue, green, red, so RED gives
	// 0x00, 0x00, 0xff.
	std::vector<uint8_t> r((size_t)iWidth * iHeight * 3);
	for (int y = 0; y < iHeight; y++)
		for (int x = 0; x < iWidth; x++) {
			const uint32_t uColor = y < iHeight / 2 ? uLower : uUpper;
			uint8_t* p = &r[((size_t)y * iWidth + x) * 3];
			p[0] = (uint8_t)uColor;
			p[1] = (uint8_t)(uColor >> 8);
			p[2] = (uint8_t)(uColor >> 16);
		}
	return r;
}

// Channels within a tolerance.
::testing::AssertionResult near_color(uint32_t uActual, uint32_t uExpected, int iTolerance)
{
	// Checks the three low bytes one at a time: 0xf08020 against ORANGE 0xff8020 with tolerance 12
	// fails on red, whose difference is 15.
	for (int iShift = 0; iShift < 24; iShift += 8) {
		const int iDiff = (int)((uActual >> iShift) & 255) - (int)((uExpected >> iShift) & 255);
		if (std::abs(iDiff) > iTolerance)
			return ::testing::AssertionFailure() << std::hex << "0x" << uActual << " is not 0x" << uExpected;
	}
	return ::testing::AssertionSuccess();
}

const uint32_t RED = 0xff0000;
const uint32_t BLUE = 0x0000ff;
const uint32_t ORANGE = 0xff8020;

// The encoder the host picks, the codec name FFmpeg should report on reading back, and the
// per-channel tolerance: none for rawvideo, 12 for the lossy ones.
struct EncoderCaseS
{
	const char* m_szEncoder;
	const char* m_szDecoder;
	int m_iTolerance;
};

class AviEncoders : public ::testing::TestWithParam<EncoderCaseS>
{
};

} // namespace

TEST_P(AviEncoders, FramesReadBackWithTheirSizeRateAndColours)
{
	const EncoderCaseS& rCase = GetParam();
	TempDir rDir;
	const std::string sPath = rDir.file("clip.avi");
	EncoderHostC rHost;
	rHost.m_sEncoder = rCase.m_szEncoder;
	CAviFileWriter rWriter(&rHost);
	// Sizes are cut to multiples of 4.
	ASSERT_TRUE(rWriter.Open(sPath.c_str(), 67, 50, 25));
	// 67 by 50 becomes 64 by 48, so a frame holds 64 * 48 * 3 = 9216 bytes.
	EXPECT_EQ(64, rWriter.GetHeader().m_i32Width);
	EXPECT_EQ(48, rWriter.GetHeader().m_i32Height);
	EXPECT_EQ(64u * 48 * 3, rWriter.GetHeader().m_ui32SizeImage);
	const std::vector<uint8_t> rSplit = frame(64, 48, BLUE, RED);
	const std::vector<uint8_t> rSolid = frame(64, 48, ORANGE, ORANGE);
	// The first frame is split and the other 29 are solid orange, so the first and last frames can
	// each be told apart.
	for (int i = 0; i < 30; i++)
		ASSERT_TRUE(rWriter.WriteFrame(i == 0 ? rSplit.data() : rSolid.data()));
	EXPECT_EQ(30, rWriter.GetFrameCount());
	ASSERT_TRUE(rWriter.Close());
	// A clean run shows no box.
	EXPECT_TRUE(rHost.m_rTexts.empty());

	const AviProbeS rProbe = probe_avi(sPath);
	ASSERT_TRUE(rProbe.m_bOpened);
	EXPECT_EQ(1, rProbe.m_iStreams);
	EXPECT_EQ(1, rProbe.m_iVideoStreams);
	EXPECT_EQ(rCase.m_szDecoder, rProbe.m_sCodec);
	EXPECT_EQ(64, rProbe.m_iWidth);
	EXPECT_EQ(48, rProbe.m_iHeight);
	// The frame rate is a fraction whose denominator is kept at least 1; 25/1 gives 25.
	EXPECT_EQ(25, rProbe.m_rRate.num / std::max(1, rProbe.m_rRate.den));
	EXPECT_EQ(30, rProbe.m_iFrames);
	ASSERT_EQ(64u * 48 * 3, rProbe.m_rFirst.size());
	// The first frame's upper rows came last in its bottom-up rows.
	EXPECT_TRUE(near_color(rProbe.pixel(rProbe.m_rFirst, 10, 5), RED, rCase.m_iTolerance));
	// Row 42 of 48 lies in the lower half, which the frame filled with BLUE.
	EXPECT_TRUE(near_color(rProbe.pixel(rProbe.m_rFirst, 50, 42), BLUE, rCase.m_iTolerance));
	// The middle of the last frame, which is solid.
	EXPECT_TRUE(near_color(rProbe.pixel(rProbe.m_rLast, 32, 24), ORANGE, rCase.m_iTolerance));
}

// Each case is named by its encoder, so results show as Writer/AviEncoders.<test>/mjpeg and so on.
INSTANTIATE_TEST_SUITE_P(Writer, AviEncoders,
	::testing::Values(EncoderCaseS{ "rawvideo", "rawvideo", 0 }, EncoderCaseS{ "mjpeg", "mjpeg", 12 },
		EncoderCaseS{ "mpeg4", "mpeg4", 12 }),
	[](const ::testing::TestParamInfo<EncoderCaseS>& rInfo) { return std::string(rInfo.param.m_szEncoder); });

TEST(AviFileWriter, EncodersTheContainerTakesWithFullFramesFirst)
{
	// rawvideo must come first, and every listed name must be an encoder in the linked FFmpeg for
	// which avformat_query_codec returns 1 with the avi muxer at normal compliance.
	const std::vector<VideoEncoderS>& rEncoders = CAviFileWriter::GetEncoders();
	ASSERT_FALSE(rEncoders.empty());
	EXPECT_EQ("rawvideo", rEncoders[0].m_sName);
	const AVOutputFormat* pAvi = av_guess_format("avi", nullptr, nullptr);
	bool bMjpeg = false;
	for (const VideoEncoderS& rEncoder : rEncoders) {
		const AVCodec* pCodec = avcodec_find_encoder_by_name(rEncoder.m_sName.c_str());
		ASSERT_NE(nullptr, pCodec) << rEncoder.m_sName;
		EXPECT_EQ(1, avformat_query_codec(pAvi, pCodec->id, FF_COMPLIANCE_NORMAL)) << rEncoder.m_sName;
		bMjpeg |= rEncoder.m_sName == "mjpeg";
	}
	EXPECT_TRUE(bMjpeg);
}

TEST(AviFileWriter, CancelledChoiceLeavesNoFileAndSaysNothing)
{
	TempDir rDir;
	const std::string sPath = rDir.file("clip.avi");
	EncoderHostC rHost;
	rHost.m_sEncoder = "none";
	CAviFileWriter rWriter(&rHost);
	// The encoder question is asked once and cancelled, and no box is shown.
	EXPECT_FALSE(rWriter.Open(sPath.c_str(), 64, 48, 30));
	EXPECT_EQ(1, rHost.m_iChoices);
	EXPECT_TRUE(rHost.m_rTexts.empty());
	// Nothing is left at the path after the cancel.
	EXPECT_FALSE(std::filesystem::exists(sPath));
	// After a failed Open, WriteFrame fails and Close still returns true.
	EXPECT_FALSE(rWriter.WriteFrame(frame(64, 48, RED, RED).data()));
	EXPECT_TRUE(rWriter.Close());
}

TEST(AviFileWriter, FailuresAreToldInTheirOwnWords)
{
	TempDir rDir;
	EncoderHostC rHost;
	{
		CAviFileWriter rWriter(&rHost);
		// The folder does not exist, so Open fails before any encoder question.
		EXPECT_FALSE(rWriter.Open(rDir.file("missing/clip.avi").c_str(), 64, 48, 30));
		EXPECT_EQ(0, rHost.m_iChoices) << "no choice before the file opens";
	}
	{
		// Nothing is left of a file too small to hold a frame.
		CAviFileWriter rWriter(&rHost);
		// The multiple-of-4 rule cuts width 3 to 0, so creating the stream fails.
		EXPECT_FALSE(rWriter.Open(rDir.file("tiny.avi").c_str(), 3, 48, 30));
		EXPECT_FALSE(std::filesystem::exists(rDir.file("tiny.avi")));
	}
	// One box per failure, in order: the open failure, then the stream failure.
	ASSERT_EQ(2u, rHost.m_rTexts.size());
	EXPECT_EQ(0u, rHost.m_rTexts[0].find("Failed to open AVI file for writing.\n\n"));
	// The first box goes on past the fixed prefix.
	EXPECT_GT(rHost.m_rTexts[0].size(), std::string("Failed to open AVI file for writing.\n\n").size())
		<< "FFmpeg's reason follows";
	EXPECT_EQ("AVI Stream creation failed. Check Bitmap info.", rHost.m_rTexts[1]);
	for (const std::string& rCaption : rHost.m_rCaptions)
		EXPECT_EQ("AVI Error", rCaption);
}

TEST(AviFileWriter, AFullDiskIsReportedAndNotTakenForSuccess)
{
	TempDir rDir;
	const std::string sPath = rDir.file("clip.avi");
	EncoderHostC rHost;
	CAviFileWriter rWriter(&rHost);
	const std::vector<uint8_t> rFrame = frame(64, 48, RED, RED);
	bool bClosed = true;
	{
		// The file size limit is 64 KiB, while 30 raw frames of 9216 bytes come to 276480 bytes,
		// so the file cannot be finished. Individual WriteFrame results go unchecked because the
		// limit can strike at any of them.
		FullDisk rDisk(64 * 1024);
		ASSERT_TRUE(rDisk.is_set());
		ASSERT_TRUE(rWriter.Open(sPath.c_str(), 64, 48, 30));
		for (int i = 0; i < 30; i++)
			rWriter.WriteFrame(rFrame.data());
		// Close runs inside the scope, while the limit still holds.
		bClosed = rWriter.Close();
	}
	EXPECT_FALSE(bClosed);
	ASSERT_FALSE(rHost.m_rTexts.empty());
	// The last box carries the finishing failure.
	EXPECT_EQ(0u, rHost.m_rTexts.back().find("Unable to finish the AVI file."));
}

TEST(AviFileWriter, AnExportThatDoesNotFinishLeavesTheFileThereAsItWas)
{
	struct CaseS
	{
		const char* m_szWhat;
		const char* m_szEncoder;
		int m_iWidth;
		bool m_bFullDisk;
		// How the writer ends: Close, Abort, or let go unclosed.
		char m_cEnd;
	};
	// One case for each way an export can end without finishing: 'c' calls Close, 'a' calls Abort,
	// and 'd' makes no call, leaving only the destructor.
	const CaseS aCases[] = {
		{ "choice cancelled", "none", 64, false, 'c' },
		{ "no stream", "rawvideo", 3, false, 'c' },
		{ "disk full", "rawvideo", 64, true, 'c' },
		{ "aborted", "rawvideo", 64, false, 'a' },
		{ "let go unclosed", "rawvideo", 64, false, 'd' },
	};
	// Six bytes, one of them zero, that no finished AVI would have.
	const ByteVec rOld = { 'o', 'l', 'd', 0, 1, 2 };
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szWhat);
		TempDir rDir;
		const std::string sPath = rDir.file("clip.avi");
		write_file(sPath, rOld);
		EncoderHostC rHost;
		rHost.m_sEncoder = c.m_szEncoder;
		auto pWriter = std::make_unique<CAviFileWriter>(&rHost);
		const std::vector<uint8_t> rFrame = frame(64, 48, RED, RED);
		{
			// RLIM_INFINITY leaves the file size unlimited for the cases without a full disk.
			FullDisk rDisk(c.m_bFullDisk ? 64 * 1024 : RLIM_INFINITY);
			if (pWriter->Open(sPath.c_str(), c.m_iWidth, 48, 30))
				for (int i = 0; i < 30; i++)
					pWriter->WriteFrame(rFrame.data());
			// Close returns true for the cancelled choice and the missing stream, and false for
			// the full disk.
			if (c.m_cEnd == 'c')
				EXPECT_EQ(pWriter->Close(), !c.m_bFullDisk);
			else if (c.m_cEnd == 'a')
				pWriter->Abort();
			// The writer is destroyed inside the scope, so anything its destructor writes still
			// meets the size limit.
			pWriter.reset();
		}
		// In every case the old bytes are still there, unchanged.
		EXPECT_EQ(read_file(sPath), rOld);
		if (c.m_bFullDisk) {
			// Which file and why.
			ASSERT_FALSE(rHost.m_rTexts.empty());
			EXPECT_NE(std::string::npos, rHost.m_rTexts[0].find(sPath)) << rHost.m_rTexts[0];
			// "File too large" is the system's text for a write past the file size limit.
			EXPECT_NE(std::string::npos, rHost.m_rTexts[0].find("File too large")) << rHost.m_rTexts[0];
			EXPECT_NE(std::string::npos, rHost.m_rTexts[0].find("Nothing was exported.")) << rHost.m_rTexts[0];
		}
		// Exactly one directory entry remains: the old file, with nothing written beside it.
		EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rDir.path()), {}), 1) << "no file left beside it";
	}

	// Finished, it replaces the file.
	TempDir rDir;
	const std::string sPath = rDir.file("clip.avi");
	write_file(sPath, rOld);
	EncoderHostC rHost;
	CAviFileWriter rWriter(&rHost);
	ASSERT_TRUE(rWriter.Open(sPath.c_str(), 64, 48, 30));
	ASSERT_TRUE(rWriter.WriteFrame(frame(64, 48, RED, RED).data()));
	EXPECT_EQ(read_file(sPath), rOld) << "not before it is finished";
	// Only Close puts the new file in place of the old one.
	ASSERT_TRUE(rWriter.Close());
	const AviProbeS rProbe = probe_avi(sPath);
	ASSERT_TRUE(rProbe.m_bOpened);
	// One frame, the one written.
	EXPECT_EQ(1, rProbe.m_iFrames);
}
