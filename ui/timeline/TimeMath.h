#pragma once
// The timeline's arithmetic of frames, pixels, rows and scrolling, without
// a window.
#include <cstdint>
#include <string>
#include <vector>

namespace TimeMath {

// The left x of a frame's column, and the frame whose column holds x
// (rounded down, also left of the key area).
int32_t FrameToX(int32_t i32Frame, int32_t i32FirstFrame, int32_t i32FrameWidth, int32_t i32KeyLeft);
int32_t XToFrame(int32_t x, int32_t i32FirstFrame, int32_t i32FrameWidth, int32_t i32KeyLeft);

// The rows that meet the list: painting visits [first, last).
struct VisibleRows
{
	int32_t m_i32First = 0;
	int32_t m_i32Last = 0;
};
// Row tops in content pixels, in row order; s the vertical offset.
VisibleRows UpdateVisibleRows(const std::vector<int32_t>& rRowTops, int32_t i32Offset, int32_t i32ListHeight);

// The horizontal scroll range: a third of a view before frame 0 and after
// the end; the page is the visible frames.
struct HRange
{
	int32_t m_i32Min = 0;
	int32_t m_i32Max = 0;
	int32_t m_i32Page = 0;
};
// A frame width of 0 or less shows no frames.
HRange HorizontalRange(int32_t i32RulerWidth, int32_t i32FrameWidth, int32_t i32Duration);

// The vertical range: 0 to the rows' height + half the list, page the list.
HRange VerticalRange(int32_t i32RowsHeight, int32_t i32ListHeight);

// Marker stepping over marker times in ticks, sorted: the last marker
// strictly before the current frame (none: 0) and the first strictly after
// it (none: the duration in frames). K is ticks per frame.
int32_t PrevMarkerFrame(const std::vector<int32_t>& rTimes, int32_t i32Frame, int32_t i32TicksPerFrame);
int32_t NextMarkerFrame(
	const std::vector<int32_t>& rTimes, int32_t i32Frame, int32_t i32TicksPerFrame, int32_t i32Duration);

// The last frame of a view of the key area's width.
int32_t LastVisibleFrame(int32_t i32FirstFrame, int32_t i32KeyWidth, int32_t i32FrameWidth);
// After a step: true and the new first frame, a quarter of the view from
// the left edge, when the frame lies outside [first, last].
bool QuarterViewScroll(int32_t i32Frame, int32_t i32First, int32_t i32Last, int32_t& i32NewFirst);

// The zoom table: 3, 5, 7, 9, 15 pixels a frame.
int32_t ZoomIn(int32_t i32FrameWidth);
int32_t ZoomOut(int32_t i32FrameWidth);
// "30%" … "200%"; empty for a width outside the table.
const char* ZoomLabel(int32_t i32FrameWidth);

// The time edit's text of frame n: "%d:%02d:%02d:%02d" of hours, minutes,
// seconds and frames, with S frames a minute (quarter-notes per beat x edit
// accuracy x BPM); a frame before 0 reads as its distance from 0. Quotients
// by an S of 0 or less are 0.
std::string TimeEditText(int32_t n, int64_t S);

}
