// The timeline's window-free geometry, scrolling arithmetic, time text and
// stored settings.
#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include "common/TempDir.h"
#include "ui/timeline/TimeMath.h"
#include "ui/timeline/TimelineGeometry.h"
#include "ui/timeline/TimelineSettings.h"

namespace {

// Builds a client at the origin; iV is the vertical scroll bar's width and iH the horizontal bar's
// height.
TimelineGeometryInput input(int iWidth, int iHeight, int iV = 16, int iH = 16)
{
	TimelineGeometryInput rIn;
	rIn.m_rClient = PaintRect(0, 0, iWidth, iHeight);
	rIn.m_i32ScrollV = iV;
	rIn.m_i32ScrollH = iH;
	return rIn;
}

TimelineChildRect rect(int32_t x, int32_t y, int32_t cx, int32_t cy)
{
	TimelineChildRect r;
	r.x = x;
	r.y = y;
	r.cx = cx;
	r.cy = cy;
	return r;
}

}

TEST(TimelineGeometryTest, DefaultsPlaceEveryRegionAndChild)
{
	const TimelineGeometry g = ComputeTimelineGeometry(input(800, 400, 17, 16));
	// 384 is 400 less the 16-pixel bottom band, and 783 is 800 less the 17-pixel vertical bar.
	EXPECT_EQ(g.m_rList, PaintRect(0, 90, 300, 384));
	EXPECT_EQ(g.m_rRuler, PaintRect(300, 55, 783, 90));
	EXPECT_EQ(g.m_rWaveform, PaintRect(300, 25, 783, 55));
	EXPECT_EQ(g.m_rKeys, PaintRect(300, 90, 783, 384));
	struct
	{
		TimelineGeometry::Child m_eChild;
		TimelineChildRect m_rRect;
	} const aCases[] = {
		{ TimelineGeometry::CHILD_TABS, rect(0, 0, 800, 23) },
		{ TimelineGeometry::CHILD_BACK, rect(0, 25, 25, 20) },
		{ TimelineGeometry::CHILD_PREV, rect(25, 25, 25, 20) },
		{ TimelineGeometry::CHILD_PLAY, rect(50, 25, 40, 20) },
		{ TimelineGeometry::CHILD_NEXT, rect(90, 25, 25, 20) },
		{ TimelineGeometry::CHILD_FORWARD, rect(115, 25, 25, 20) },
		{ TimelineGeometry::CHILD_TIME_EDIT, rect(150, 25, 75, 20) },
		{ TimelineGeometry::CHILD_VSCROLL, rect(783, 90, 17, 294) },
		{ TimelineGeometry::CHILD_CREATE_LAYER, rect(0, 384, 20, 16) },
		{ TimelineGeometry::CHILD_CREATE_EFFECT, rect(20, 384, 20, 16) },
		{ TimelineGeometry::CHILD_DELETE, rect(40, 384, 20, 16) },
		{ TimelineGeometry::CHILD_ZOOM_OUT, rect(300, 384, 20, 16) },
		{ TimelineGeometry::CHILD_ZOOM_LABEL, rect(320, 386, 40, 14) },
		{ TimelineGeometry::CHILD_ZOOM_IN, rect(360, 384, 20, 16) },
		{ TimelineGeometry::CHILD_HSCROLL, rect(382, 384, 401, 16) },
	};
	// The children array is indexed by the Child enum, so each case checks its own slot.
	for (const auto& c : aCases)
		EXPECT_EQ(g.m_aChildren[c.m_eChild], c.m_rRect) << "child " << c.m_eChild;
}

TEST(TimelineGeometryTest, BottomBandIsAtLeast15AndTheListKeepsItsWidth)
{
	// A thin system scroll bar: the band stays 15 high, the bar as thin.
	TimelineGeometryInput rIn = input(800, 400, 10, 10);
	rIn.m_i32WaveformHeight = 64;
	rIn.m_i32ListRight = 350;
	TimelineGeometry g = ComputeTimelineGeometry(rIn);
	EXPECT_EQ(g.m_i32BottomBand, 15);
	// The bottom is 400 - 15 = 385. The list starts at 122 rather than 90 because the waveform is
	// 64 high.
	EXPECT_EQ(g.m_rList, PaintRect(0, 122, 350, 385));
	// The scroll bar keeps its 82-pixel offset from the list's right edge (350 + 82 = 432) and
	// runs to 800 - 10 = 790, giving a width of 358.
	EXPECT_EQ(g.m_aChildren[TimelineGeometry::CHILD_HSCROLL], rect(432, 385, 358, 10));

	// The client's left edge moves by 10: so does the list's right edge.
	rIn.m_rClient = PaintRect(10, 0, 800, 400);
	g = ComputeTimelineGeometry(rIn);
	EXPECT_EQ(g.m_rList.left, 10);
	// The stored right edge is relative to the client, so 10 + 350 gives 360.
	EXPECT_EQ(g.m_rList.right, 360);

	// A client too small for the children places them with no size rather
	// than a negative one.
	g = ComputeTimelineGeometry(input(100, 60));
	for (const TimelineChildRect& r : g.m_aChildren) {
		EXPECT_GE(r.cx, 0);
		EXPECT_GE(r.cy, 0);
	}
}

// In the first case a 700-pixel ruler at 7 pixels a frame shows 100 frames. A third of that is 33,
// so the range runs from -33 to 100 + 33. With an 8-pixel ruler the page is 2 frames, whose third
// rounds to 0.
TEST(TimelineTimeMathTest, HorizontalRangeIsAThirdOfAViewEachSide)
{
	struct
	{
		int32_t m_i32Ruler, m_i32Width, m_i32Duration, m_i32Min, m_i32Max, m_i32Page;
	} const aCases[] = {
		{ 700, 7, 100, -33, 133, 100 },
		// An empty scene still scrolls a third of a view around frame 0.
		{ 700, 7, 0, -33, 33, 100 },
		{ 8, 3, 50, 0, 50, 2 },
		{ 0, 7, 10, 0, 10, 0 },
	};
	for (const auto& c : aCases) {
		const TimeMath::HRange r = TimeMath::HorizontalRange(c.m_i32Ruler, c.m_i32Width, c.m_i32Duration);
		EXPECT_EQ(r.m_i32Min, c.m_i32Min) << c.m_i32Ruler << " " << c.m_i32Duration;
		EXPECT_EQ(r.m_i32Max, c.m_i32Max) << c.m_i32Ruler << " " << c.m_i32Duration;
		EXPECT_EQ(r.m_i32Page, c.m_i32Page);
	}
	const TimeMath::HRange v = TimeMath::VerticalRange(500, 201);
	EXPECT_EQ(v.m_i32Max, 600);
	EXPECT_EQ(v.m_i32Page, 201);
}

// In these cases m_i32Last is one past the last row starting above offset + height. For offset 20
// and height 40, the rows starting before 60 end at index 3, giving 4, and the first row at or
// below 20 is index 2, giving a first of 1.
TEST(TimelineTimeMathTest, VisibleRowsStartOneBeforeTheOffset)
{
	// Rows 16 high.
	const std::vector<int32_t> rTops = { 0, 16, 32, 48, 64, 80 };
	struct
	{
		std::vector<int32_t> m_rTops;
		int32_t m_i32Offset, m_i32Height, m_i32First, m_i32Last;
	} const aCases[] = {
		{ rTops, 0, 40, 0, 3 },
		{ rTops, 20, 40, 1, 4 },
		{ rTops, 32, 16, 1, 3 },
		{ rTops, 0, 1000, 0, 6 },
		// No row at or below the offset: the last row.
		{ rTops, 200, 40, 5, 6 },
		{ {}, 0, 40, 0, 0 },
	};
	for (const auto& c : aCases) {
		const TimeMath::VisibleRows r = TimeMath::UpdateVisibleRows(c.m_rTops, c.m_i32Offset, c.m_i32Height);
		EXPECT_EQ(r.m_i32First, c.m_i32First) << c.m_i32Offset;
		EXPECT_EQ(r.m_i32Last, c.m_i32Last) << c.m_i32Offset;
	}
}

// Markers are given in ticks: 320 / 64 gives frame 5.
TEST(TimelineTimeMathTest, MarkerStepsAreStrictAndFallBackToTheEnds)
{
	// 64 ticks a frame: markers at frames 5, 10 and 15.
	const std::vector<int32_t> rMarkers = { 320, 640, 960 };
	EXPECT_EQ(TimeMath::PrevMarkerFrame(rMarkers, 10, 64), 5);
	EXPECT_EQ(TimeMath::NextMarkerFrame(rMarkers, 10, 64, 100), 15);
	EXPECT_EQ(TimeMath::PrevMarkerFrame(rMarkers, 5, 64), 0);
	EXPECT_EQ(TimeMath::NextMarkerFrame(rMarkers, 15, 64, 100), 100);
	// Markers only at the current time are passed over.
	const std::vector<int32_t> rOnlyHere = { 640, 640 };
	EXPECT_EQ(TimeMath::PrevMarkerFrame(rOnlyHere, 10, 64), 0);
	EXPECT_EQ(TimeMath::NextMarkerFrame(rOnlyHere, 10, 64, 100), 100);
	// A marker between frames gives the frame it falls in.
	EXPECT_EQ(TimeMath::NextMarkerFrame({ 700 }, 10, 64, 100), 10);
	// No usable tick size: no division by zero.
	EXPECT_EQ(TimeMath::NextMarkerFrame(rMarkers, 10, 0, 100), 0);
}

// 483 / 7 gives 69 frames, and -5 + 69 - 1 gives 63. A quarter of 69 frames is 17, so a step past
// either end moves the first visible frame to 17 before the new frame.
TEST(TimelineTimeMathTest, StepsScrollOnlyWhenLeavingTheView)
{
	// A key area of 483 px at 7 px: frames -5 … 63.
	const int32_t i32Last = TimeMath::LastVisibleFrame(-5, 483, 7);
	EXPECT_EQ(i32Last, 63);
	int32_t i32New = 12345;
	for (int32_t f : { -5, 0, 63 }) {
		EXPECT_FALSE(TimeMath::QuarterViewScroll(f, -5, i32Last, i32New)) << f;
		EXPECT_EQ(i32New, 12345);
	}
	ASSERT_TRUE(TimeMath::QuarterViewScroll(64, -5, i32Last, i32New));
	EXPECT_EQ(i32New, 64 - 17);
	ASSERT_TRUE(TimeMath::QuarterViewScroll(-6, -5, i32Last, i32New));
	EXPECT_EQ(i32New, -6 - 17);
}

// The table holds widths 3, 5, 7, 9 and 15, and both ends clamp. A width outside the table, such
// as 8, stays where it is and has no label.
TEST(TimelineTimeMathTest, ZoomStepsThroughItsTableOnly)
{
	struct
	{
		int32_t m_i32Width, m_i32In, m_i32Out;
		const char* m_szLabel;
	} const aCases[] = {
		{ 3, 5, 3, "30%" },
		{ 5, 7, 3, "50%" },
		{ 7, 9, 5, "100%" },
		{ 9, 15, 7, "150%" },
		{ 15, 15, 9, "200%" },
		{ 8, 8, 8, "" },
	};
	for (const auto& c : aCases) {
		EXPECT_EQ(TimeMath::ZoomIn(c.m_i32Width), c.m_i32In) << c.m_i32Width;
		EXPECT_EQ(TimeMath::ZoomOut(c.m_i32Width), c.m_i32Out) << c.m_i32Width;
		EXPECT_STREQ(TimeMath::ZoomLabel(c.m_i32Width), c.m_szLabel);
	}
}

// S is frames a minute, so 480 gives 8 frames a second. The text reads
// hours:minutes:seconds:frames; for example, 489 is 480 + 8 + 1, which gives 0:01:01:01.
TEST(TimelineTimeMathTest, TimeTextCountsFramesOfTheMinute)
{
	struct
	{
		int32_t n;
		int64_t S;
		const char* m_szText;
	} const aCases[] = {
		{ 16, 480, "0:00:02:00" },
		{ 17, 480, "0:00:02:01" },
		{ 480, 480, "0:01:00:00" },
		{ 489, 480, "0:01:01:01" },
		{ 480 * 60 * 2 + 3, 480, "2:00:00:03" },
		// Before 0 the time reads as far from 0 as after it (the terms as
		// magnitudes alone would read "0:00:02:33").
		{ -17, 480, "0:00:02:01" },
		{ -1, 480, "0:00:00:01" },
		// No tempo: no division by zero.
		{ 5, 0, "0:00:00:05" },
	};
	for (const auto& c : aCases)
		EXPECT_EQ(TimeMath::TimeEditText(c.n, c.S), c.m_szText) << c.n;
	// Adding 6 pixels stays inside the frame's 7. Pixel 299, one left of x 300 where frame -5
	// starts, rounds down to frame -6.
	EXPECT_EQ(TimeMath::XToFrame(TimeMath::FrameToX(12, -5, 7, 300) + 6, -5, 7, 300), 12);
	EXPECT_EQ(TimeMath::XToFrame(299, -5, 7, 300), -6);
}

// m_rDir is declared before m_rConfig so that it is built first; the config's initializer already
// calls m_rDir.file.
class TimelineSettingsTest : public ::testing::Test
{
protected:
	TimelineSettingsTest()
		: m_rConfig(wxEmptyString, wxEmptyString, m_rDir.file("settings.ini"), wxEmptyString, wxCONFIG_USE_LOCAL_FILE)
	{
	}

	// Each read builds new settings so that no value carries over from an earlier read.
	TimelineSettings read()
	{
		TimelineSettings r;
		r.Read(m_rConfig);
		return r;
	}

	TempDir m_rDir;
	wxFileConfig m_rConfig;
};

TEST_F(TimelineSettingsTest, MissingValuesAreTheDefaultsAndWrittenOnesComeBack)
{
	TimelineSettings r = read();
	EXPECT_EQ(r.m_i32ValueWidth, 150);
	EXPECT_EQ(r.m_i32ListWidth, 380);
	EXPECT_EQ(r.m_i32FrameWidth, 7);
	EXPECT_EQ(r.m_i32WaveformHeight, 32);

	r.m_i32ValueWidth = 140;
	r.m_i32ListWidth = 420;
	r.m_i32FrameWidth = 9;
	r.m_i32WaveformHeight = 48;
	r.Write(m_rConfig);
	long l = 0;
	EXPECT_TRUE(m_rConfig.Read("/Settings/LayerListWidth", &l));
	EXPECT_EQ(l, 420);
	const TimelineSettings rBack = read();
	EXPECT_EQ(rBack.m_i32ValueWidth, 140);
	EXPECT_EQ(rBack.m_i32ListWidth, 420);
	EXPECT_EQ(rBack.m_i32FrameWidth, 9);
	EXPECT_EQ(rBack.m_i32WaveformHeight, 48);
}

// The frame width is held between 3 and 15, and 8 is kept although the zoom table lacks it.
// Waveform heights of -10 and 0 fall back to 32, and a list width of 99999999 stops at 32767.
TEST_F(TimelineSettingsTest, DamagedValuesAreBroughtIntoTheSplitterLimits)
{
	struct
	{
		long m_lValue, m_lList, m_lFrame, m_lWaveform;
		int32_t m_i32Value, m_i32List, m_i32Frame, m_i32Waveform;
	} const aCases[] = {
		{ 150, 300, 2, 32, 150, 300, 3, 32 },
		{ 150, 300, 20, 32, 150, 300, 15, 32 },
		{ 150, 300, 8, 32, 150, 300, 8, 32 },
		// Values that would give children negative sizes.
		{ -40, -500, 7, -10, 12, 250, 7, 32 },
		{ 5000, 260, 7, 0, 110, 260, 7, 32 },
		{ 150, 99999999, 7, 64, 150, 32767, 7, 64 },
	};
	for (const auto& c : aCases) {
		m_rConfig.Write("/Settings/LayerValueSize", c.m_lValue);
		m_rConfig.Write("/Settings/LayerListWidth", c.m_lList);
		m_rConfig.Write("/Settings/TimelineFrameWidthPx", c.m_lFrame);
		m_rConfig.Write("/Settings/WaveformHeight", c.m_lWaveform);
		const TimelineSettings r = read();
		EXPECT_EQ(r.m_i32ValueWidth, c.m_i32Value) << c.m_lValue;
		EXPECT_EQ(r.m_i32ListWidth, c.m_i32List) << c.m_lList;
		EXPECT_EQ(r.m_i32FrameWidth, c.m_i32Frame) << c.m_lFrame;
		EXPECT_EQ(r.m_i32WaveformHeight, c.m_i32Waveform) << c.m_lWaveform;
	}
}
