// The window-free parts of the exports: the frame times of a video, the
// progress arithmetic, and what the document does before any frame.
#include <vector>

#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "app/ExportFrameTimes.h"
#include "app/ProgressIndicator.h"

namespace {

std::vector<int32_t> frame_times(int32_t i32Bpm, int32_t i32QNotes, int32_t i32Fps, int32_t i32Start, int32_t i32End)
{
	ExportFrameTimes rTimes(i32Bpm, i32QNotes, i32Fps, i32Start, i32End);
	std::vector<int32_t> r;
	int32_t t = 0;
	while (r.size() < 100000 && rTimes.Next(t))
		r.push_back(t);
	return r;
}

} // namespace

TEST(ExportFrameTimes, TenSecondsAtThirtyFramesAndHundredTwentyBeats)
{
	// T = 512 ticks a second: a frame every 17.07 ticks, the last at 5120.
	const std::vector<int32_t> r = frame_times(120, 1, 30, 0, 5120);
	ASSERT_EQ(301u, r.size());
	EXPECT_EQ((std::vector<int32_t>{ 0, 17, 34, 51, 68 }), std::vector<int32_t>(r.begin(), r.begin() + 5));
	EXPECT_LE(r.back(), 5120);
	EXPECT_GE(r.back(), 5119);
	EXPECT_EQ(300, ExportFrameTimes(120, 1, 30, 0, 5120).GetProgressSteps());
}

TEST(ExportFrameTimes, RangesAndTempos)
{
	struct CaseS
	{
		int32_t m_i32Bpm, m_i32QNotes, m_i32Fps, m_i32Start, m_i32End;
		size_t m_uFrames;
		int32_t m_i32First;
	} aCases[] = {
		// From the start time on: 8 seconds.
		{ 120, 1, 30, 1024, 5120, 241, 1024 },
		// Two quarter-notes a beat double the ticks a second.
		{ 120, 2, 30, 0, 5120, 151, 0 },
		{ 120, 1, 1, 0, 5120, 11, 0 },
		// One frame when start and end meet; none before the start.
		{ 120, 1, 30, 512, 512, 1, 512 },
		{ 120, 1, 30, 512, 511, 0, 0 },
		// Without a tempo or a rate time stands still: no frames rather than
		// an endless export.
		{ 0, 1, 30, 0, 5120, 0, 0 },
		{ 120, 1, 0, 0, 5120, 0, 0 },
		// A far end: the times stay in range.
		{ 120, 1, 1, 0x7ffff000, 0x7fffffff, 8, 0x7ffff000 },
	};
	for (const CaseS& c : aCases) {
		const std::vector<int32_t> r = frame_times(c.m_i32Bpm, c.m_i32QNotes, c.m_i32Fps, c.m_i32Start, c.m_i32End);
		EXPECT_EQ(c.m_uFrames, r.size()) << c.m_i32Bpm << " " << c.m_i32Fps << " " << c.m_i32Start;
		if (!r.empty()) {
			EXPECT_EQ(c.m_i32First, r.front());
		}
		for (int32_t t : r)
			EXPECT_LE(t, c.m_i32End);
	}
}

TEST(ProgressRange, CaptionPercentageChangesOnlyWithTheWholePercentage)
{
	ProgressRange rRange;
	rRange.SetRange(0, 200, 1);
	int iChanges = 0;
	for (int i = 1; i <= 100; i++)
		iChanges += rRange.SetPos(rRange.GetPos() + rRange.GetStep());
	EXPECT_EQ(50, rRange.GetPercentage());
	EXPECT_EQ(50, iChanges);
	EXPECT_FALSE(rRange.SetPos(101));
}

TEST(ProgressRange, PercentageCountsFromTheLowerBound)
{
	ProgressRange rRange;
	rRange.SetRange(100, 300, 1);
	EXPECT_EQ(0, rRange.PercentageOf(100));
	EXPECT_EQ(50, rRange.PercentageOf(200));
	EXPECT_EQ(100, rRange.PercentageOf(300));
	rRange.SetRange(5, 5, 1);
	EXPECT_EQ(0, rRange.PercentageOf(5));
	rRange.SetRange(0, 0x7fffffff, 1);
	EXPECT_EQ(100, rRange.PercentageOf(0x7fffffff));
}

class ExportDocTest : public DocTest
{
};

TEST_F(ExportDocTest, AsciiExportSaysNothingWasExportedAndWritesNothing)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	m_rHost.m_rBoxes.clear();
	const std::string sPath = m_rDir.file("demo.vae");
	EXPECT_FALSE(rDoc.ExportAscii(sPath.c_str()));
	ASSERT_EQ(1u, m_rHost.m_rBoxes.size());
	EXPECT_NE(std::string::npos, m_rHost.m_rBoxes[0].m_sText.find("nothing was exported"));
	EXPECT_FALSE(std::filesystem::exists(sPath));
}

TEST_F(ExportDocTest, AviExportEndsBeforeAnyFileWhenCancelledOrWithoutBuffer)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(rDoc.OnNewDocument());
	m_rHost.m_rBoxes.clear();
	const std::string sPath = m_rDir.file("clip.avi");
	// The quiet host cancels the dialog.
	EXPECT_FALSE(rDoc.RenderToAvi(sPath.c_str()));
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());

	// The fake device makes no buffers.
	struct OkHostC : FakeHostC
	{
		bool EditExportAvi(ExportAviS& rOptions) override
		{
			m_rShown = rOptions;
			return true;
		}
		ExportAviS m_rShown;
	} rHost;
	rHost.m_pRegistry = &m_rRegistry;
	CVilkoretDoc rOther(&rHost, &rHost);
	ASSERT_TRUE(rOther.OnNewDocument());
	rHost.m_rBoxes.clear();
	EXPECT_FALSE(rOther.RenderToAvi(sPath.c_str()));
	ASSERT_EQ(1u, rHost.m_rBoxes.size());
	EXPECT_EQ("Unable to create buffer for rendering.", rHost.m_rBoxes[0].m_sText);
	EXPECT_FALSE(std::filesystem::exists(sPath));
	// The dialog showed the scene's values.
	EXPECT_EQ(30, rHost.m_rShown.m_i32FramesPerSecond);
	EXPECT_EQ(rOther.GetLayoutWidth(), rHost.m_rShown.m_i32Width);
	EXPECT_EQ(rOther.GetLayoutHeight(), rHost.m_rShown.m_i32Height);
	EXPECT_EQ(0, rHost.m_rShown.m_i32Start);
	EXPECT_EQ(rOther.GetDuration() * rOther.GetTicksPerEditTick(), rHost.m_rShown.m_i32End);
	EXPECT_EQ(rOther.GetBeatsPerMinute(), rHost.m_rShown.m_i32BeatsPerMinute);
	EXPECT_EQ(rOther.GetEditAccuracy(), rHost.m_rShown.m_i32EditAccuracy);
}
