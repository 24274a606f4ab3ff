/*
 * Stacks a rollup's pages vertically from a scroll offset and sizes the scroll thumb. LayoutRollup
 * first sums the content height, then clamps the requested offset against it, and then walks the
 * pages. It uses the same header, page height and gap per page that RollupContentHeight does, so
 * the places it gives and the total always agree.
 */
#include "ui/panes/RollupLayout.h"

#include <algorithm>

int32_t RollupContentHeight(const std::vector<RollupPageS>& rPages)
{
	int32_t i32Height = 0;
	for (size_t i = 0; i < rPages.size(); i++) {
		if (i > 0)
			i32Height += ROLLUP_GAP;
		// A page adds its window's height only when it is both expanded and enabled. For example,
		// pages of heights 100 (open) and 50 (closed) give 18 + 100 + 3 + 18 = 139; no pages gives
		// 0.
		i32Height += ROLLUP_HEADER + (rPages[i].open() ? rPages[i].m_i32Height : 0);
	}
	return i32Height;
}

int32_t ClampRollupOffset(int32_t i32Offset, int32_t i32Content, int32_t i32ClientHeight)
{
	// With content 139 and client 100, the lowest offset is -39, so an offset of -50 becomes -39
	// and an offset of 10 becomes 0. Content that fits the client always gets an offset of 0.
	const int32_t i32Lowest = std::min(0, i32ClientHeight - i32Content);
	return std::max(i32Lowest, std::min(0, i32Offset));
}

RollupLayoutS LayoutRollup(const std::vector<RollupPageS>& rPages, int32_t i32ClientWidth, int32_t i32ClientHeight,
	int32_t i32Offset)
{
	RollupLayoutS r;
	r.m_i32X = ROLLUP_X;
	r.m_i32Width = i32ClientWidth - ROLLUP_WIDTH_LESS;
	r.m_i32Content = RollupContentHeight(rPages);
	r.m_i32Offset = ClampRollupOffset(i32Offset, r.m_i32Content, i32ClientHeight);
	int32_t y = r.m_i32Offset;
	for (const RollupPageS& rPage : rPages) {
		RollupPlaceS rPlace;
		rPlace.m_i32HeaderTop = y;
		rPlace.m_i32PageTop = y + ROLLUP_HEADER;
		rPlace.m_bPageShown = rPage.open();
		r.m_rPlaces.push_back(rPlace);
		y += ROLLUP_HEADER + (rPage.open() ? rPage.m_i32Height : 0) + ROLLUP_GAP;
	}
	// The "content <= 0" test also keeps the division below from seeing a zero content height.
	if (r.m_i32Content <= i32ClientHeight || r.m_i32Content <= 0) {
		r.m_i32ThumbTop = 0;
		r.m_i32ThumbHeight = i32ClientHeight;
	} else {
		// The products are taken in 64 bits so that large heights cannot overflow. With offset
		// -39, client 100 and content 139, the thumb top is 3900 / 139 = 28 and its height is
		// 10000 / 139 = 71.
		r.m_i32ThumbTop = (int32_t)((int64_t)-r.m_i32Offset * i32ClientHeight / r.m_i32Content);
		r.m_i32ThumbHeight = (int32_t)((int64_t)i32ClientHeight * i32ClientHeight / r.m_i32Content);
	}
	return r;
}
