/*
 * Checks that PlanRefresh turns a view hint and a skip mask into the right timeline and inspector
 * refreshes plus the view hint it passes on. Each case is compared as a whole RefreshPlanS with
 * operator==, and the helper plan builds the expected value with its arguments in field order.
 */
#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "ui/RefreshPlan.h"

namespace {

// timeline scroll bars, timeline repaint, tabs, inspector rebuild, inspector repaint, view hint
RefreshPlanS plan(bool bBars, bool bRepaint, bool bTabs, bool bRebuild, bool bInspectorRepaint, int32_t i32View)
{
	RefreshPlanS r;
	r.m_bTimelineScrollBars = bBars;
	r.m_bTimelineRepaint = bRepaint;
	r.m_bTimelineSyncTabs = bTabs;
	r.m_bInspectorRebuild = bRebuild;
	r.m_bInspectorRepaint = bInspectorRepaint;
	r.m_i32ViewHint = i32View;
	return r;
}

}

TEST(RefreshPlan, EachHintAndSkipFlagReachesItsWindows)
{
	struct CaseS
	{
		int32_t m_i32Hint;
		int32_t m_i32Skip;
		RefreshPlanS m_rPlan;
	};
	// The cases show that hint 32 passes on 16 and hint 64 passes on 32. Skip bit 1 drops the
	// timeline work, bit 2 drops the passed-on hint and bit 4 drops the inspector work, so 7
	// leaves nothing.
	const CaseS aCases[] = {
		{ 16, 0, plan(true, true, false, false, false, 16) },
		{ 32, 0, plan(true, true, false, true, true, 16) },
		{ 64, 0, plan(true, true, false, true, true, 32) },
		{ 128, 0, plan(true, false, true, true, false, 0) },
		// Repainting only the timeline.
		{ 16, 2, plan(true, true, false, false, false, 0) },
		{ 32, 1, plan(false, false, false, true, true, 16) },
		{ 64, 4, plan(true, true, false, false, false, 32) },
		{ 64, 7, plan(false, false, false, false, false, 0) },
		{ 128, 1, plan(false, false, false, true, false, 0) },
		{ 128, 4, plan(true, false, true, false, false, 0) },
		// Other hints do nothing.
		{ 0, 0, plan(false, false, false, false, false, 0) },
		{ 8, 0, plan(false, false, false, false, false, 0) },
		{ 48, 0, plan(false, false, false, false, false, 0) },
	};
	// The whole plan is compared at once, so the message names the hint and skip of the case that
	// failed.
	for (const CaseS& c : aCases)
		EXPECT_TRUE(PlanRefresh(c.m_i32Hint, c.m_i32Skip) == c.m_rPlan) << "hint " << c.m_i32Hint << " skip " << c.m_i32Skip;
}
