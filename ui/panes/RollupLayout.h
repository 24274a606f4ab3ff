#pragma once
#include <cstdint>
#include <vector>

// Where a rollup control puts its pages: stacked from the scroll offset
// down at x 6 and the client width - 18, each page a header 18 pixels high
// followed, when open, by its window; 3 pixels between pages.
enum
{
	ROLLUP_X = 6,
	ROLLUP_WIDTH_LESS = 18,
	ROLLUP_HEADER = 18,
	ROLLUP_GAP = 3,
	ROLLUP_STRIP = 6,
	// Commands of the control and its context menu.
	ROLLUP_EXPAND_ALL = 256,
	ROLLUP_COLLAPSE_ALL = 257,
	ROLLUP_TOGGLE_FIRST = 258
};

struct RollupPageS
{
	int32_t m_i32Height;  // the page window's height
	bool m_bExpanded;
	bool m_bEnabled;
	bool open() const { return m_bExpanded && m_bEnabled; }
};

struct RollupPlaceS
{
	int32_t m_i32HeaderTop;
	int32_t m_i32PageTop;
	bool m_bPageShown;
};

struct RollupLayoutS
{
	int32_t m_i32X;
	int32_t m_i32Width;
	int32_t m_i32Offset;   // clamped: 0 or negative
	int32_t m_i32Content;  // height of all pages
	std::vector<RollupPlaceS> m_rPlaces;
	// The scroll strip's thumb: the visible share of the content.
	int32_t m_i32ThumbTop;
	int32_t m_i32ThumbHeight;
};

// The content height of the pages.
int32_t RollupContentHeight(const std::vector<RollupPageS>& rPages);
// The offset held so that the content never ends above the bottom while it
// is taller than the client area, and never below 0.
int32_t ClampRollupOffset(int32_t i32Offset, int32_t i32Content, int32_t i32ClientHeight);
RollupLayoutS LayoutRollup(const std::vector<RollupPageS>& rPages, int32_t i32ClientWidth, int32_t i32ClientHeight,
	int32_t i32Offset);
