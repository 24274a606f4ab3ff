/*
 * Stateless arithmetic for the timeline: frames to pixels and back, which rows show, scroll
 * ranges, stepping between markers, a fixed ladder of zoom widths with their labels, and the time
 * edit's text. Callers pass in the view's numbers each time.
 */
#include "ui/timeline/TimeMath.h"

#include <cstdio>
#include <cstdlib>

namespace TimeMath {

namespace {

// Widths and labels pair by index and both hold kZoomCount entries.
const int32_t kaZoomSteps[] = { 3, 5, 7, 9, 15 };
const char* const kaszZoomLabels[] = { "30%", "50%", "100%", "150%", "200%" };
const int32_t kZoomCount = 5;

// −1 for a width off the ladder, so ZoomIn and ZoomOut keep the width and ZoomLabel has no label.
int32_t zoom_index(int32_t i32FrameWidth)
{
	for (int32_t i = 0; i < kZoomCount; i++) {
		if (kaZoomSteps[i] == i32FrameWidth)
			return i;
	}
	return -1;
}

int64_t magnitude(int64_t v)
{
	return v < 0 ? -v : v;
}

}

// First frame 10, width 7 and key left 100 put frame 12 at x = 114.
int32_t FrameToX(int32_t i32Frame, int32_t i32FirstFrame, int32_t i32FrameWidth, int32_t i32KeyLeft)
{
	return i32KeyLeft + (i32Frame - i32FirstFrame) * i32FrameWidth;
}

int32_t XToFrame(int32_t x, int32_t i32FirstFrame, int32_t i32FrameWidth, int32_t i32KeyLeft)
{
	if (i32FrameWidth <= 0)
		return i32FirstFrame;
	// Rounds toward minus infinity, unlike C++ division: d = −3 at width 7 gives q = −1, the frame
	// before the first.
	int32_t d = x - i32KeyLeft;
	int32_t q = d / i32FrameWidth;
	if (d % i32FrameWidth != 0 && d < 0)
		q--;
	return i32FirstFrame + q;
}

// The tops must ascend. Last is one past the last row starting above the list's bottom: tops 0,
// 20, 40, 60 with offset 25 and height 30 give first 1 and last 3. No rows give 0 and 0.
VisibleRows UpdateVisibleRows(const std::vector<int32_t>& rRowTops, int32_t i32Offset, int32_t i32ListHeight)
{
	VisibleRows r;
	const int32_t n = (int32_t)rRowTops.size();
	int32_t i = 0;
	while (i < n && rRowTops[i] < i32Offset)
		i++;
	// One before the first row at or below the offset: it may reach in.
	r.m_i32First = i > 0 ? i - 1 : 0;
	int32_t j = r.m_i32First;
	while (j < n && rRowTops[j] < i32Offset + i32ListHeight)
		j++;
	r.m_i32Last = j;
	if (r.m_i32First > r.m_i32Last)
		r.m_i32First = r.m_i32Last;
	return r;
}

// The view may scroll a third of a page past either end: a 300-pixel ruler at width 7 holds 42
// frames, giving −14 to duration + 14 with a page of 42.
HRange HorizontalRange(int32_t i32RulerWidth, int32_t i32FrameWidth, int32_t i32Duration)
{
	HRange r;
	const int32_t n = i32FrameWidth > 0 ? i32RulerWidth / i32FrameWidth : 0;
	r.m_i32Min = n / -3;
	r.m_i32Max = i32Duration + n / 3;
	r.m_i32Page = n;
	return r;
}

HRange VerticalRange(int32_t i32RowsHeight, int32_t i32ListHeight)
{
	HRange r;
	r.m_i32Min = 0;
	// Leaves half a list height of empty room under the last row.
	r.m_i32Max = i32RowsHeight + i32ListHeight / 2;
	r.m_i32Page = i32ListHeight;
	return r;
}

// Times are walked from the end, so they must ascend; the nearest marker strictly before now wins,
// truncated to its frame. With T = 40, markers at 100 and 400 and frame 10 (tick 400) the result
// is frame 2. No earlier marker, or T = 0, gives 0.
int32_t PrevMarkerFrame(const std::vector<int32_t>& rTimes, int32_t i32Frame, int32_t i32TicksPerFrame)
{
	const int64_t i64Now = (int64_t)i32Frame * i32TicksPerFrame;
	for (int32_t i = (int32_t)rTimes.size() - 1; i >= 0; i--) {
		if (rTimes[i] < i64Now)
			return i32TicksPerFrame ? rTimes[i] / i32TicksPerFrame : 0;
	}
	return 0;
}

int32_t NextMarkerFrame(
	const std::vector<int32_t>& rTimes, int32_t i32Frame, int32_t i32TicksPerFrame, int32_t i32Duration)
{
	const int64_t i64Now = (int64_t)i32Frame * i32TicksPerFrame;
	// The first marker strictly after now; with none left the duration is returned.
	for (int32_t t : rTimes) {
		if (t > i64Now)
			return i32TicksPerFrame ? t / i32TicksPerFrame : 0;
	}
	return i32Duration;
}

int32_t LastVisibleFrame(int32_t i32FirstFrame, int32_t i32KeyWidth, int32_t i32FrameWidth)
{
	// Inclusive: 300 pixels at width 7 show 42 whole frames, so the last is first + 41.
	return i32FirstFrame + (i32FrameWidth > 0 ? i32KeyWidth / i32FrameWidth : 0) - 1;
}

bool QuarterViewScroll(int32_t i32Frame, int32_t i32First, int32_t i32Last, int32_t& i32NewFirst)
{
	if (i32Frame >= i32First && i32Frame <= i32Last)
		return false;
	// Puts the frame a quarter of the span in: view 0 to 41 and frame 60 give a new first of 50.
	// The out value is written only when true is returned.
	i32NewFirst = i32Frame - (i32Last - i32First) / 4;
	return true;
}

int32_t ZoomIn(int32_t i32FrameWidth)
{
	const int32_t i = zoom_index(i32FrameWidth);
	return i >= 0 && i + 1 < kZoomCount ? kaZoomSteps[i + 1] : i32FrameWidth;
}

int32_t ZoomOut(int32_t i32FrameWidth)
{
	const int32_t i = zoom_index(i32FrameWidth);
	return i > 0 ? kaZoomSteps[i - 1] : i32FrameWidth;
}

const char* ZoomLabel(int32_t i32FrameWidth)
{
	const int32_t i = zoom_index(i32FrameWidth);
	return i >= 0 ? kaszZoomLabels[i] : "";
}

// S acts as frames per minute: with S = 1500, 4010 frames read 0:02:40:10, the frames field being
// what the whole seconds leave over. Products are taken in 64 bits. With S of 0 or less every
// field but frames is 0.
std::string TimeEditText(int32_t n, int64_t S)
{
	// A time before 0 reads as far from 0 as the time after it; its parts
	// taken one by one as magnitudes would not add up.
	const int64_t v = magnitude(n);
	int64_t seconds = 0, minutes = 0, hours = 0;
	if (S > 0) {
		seconds = magnitude((v * 60 / S) % 60);
		minutes = magnitude((v / S) % 60);
		hours = magnitude((v / 60) / S);
	}
	const int64_t frames = magnitude(v - (S > 0 ? S * (seconds + 60 * (minutes + 60 * hours)) / 60 : 0));
	char sz[96];
	std::snprintf(sz, sizeof(sz), "%lld:%02lld:%02lld:%02lld", (long long)hours, (long long)minutes,
		(long long)seconds, (long long)frames);
	return sz;
}

}
