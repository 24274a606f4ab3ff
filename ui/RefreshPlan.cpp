/*
 * Turns a refresh hint and its skip flags into a plan; only the enabled parts get their flags set.
 */
#include "ui/RefreshPlan.h"

#include "app/CommandIds.h"

RefreshPlanS PlanRefresh(int32_t i32Hint, int32_t i32Skip)
{
	RefreshPlanS rPlan;
	const bool bTimeline = !(i32Skip & SKIP_TIMELINE);
	const bool bViews = !(i32Skip & SKIP_VIEWS);
	const bool bInspector = !(i32Skip & SKIP_INSPECTOR);
	switch (i32Hint) {
	case HINT_REPAINT:
	case HINT_REBUILD:
	case HINT_RESET:
		rPlan.m_bTimelineScrollBars = bTimeline;
		rPlan.m_bTimelineRepaint = bTimeline;
		// The repaint hint neither rebuilds nor repaints the inspector, because its repaint flag
		// copies the rebuild flag. For example, HINT_REBUILD with SKIP_VIEWS gives timeline scroll
		// bars and repaint, an inspector rebuild and repaint, and view hint 0.
		rPlan.m_bInspectorRebuild = bInspector && i32Hint != HINT_REPAINT;
		rPlan.m_bInspectorRepaint = rPlan.m_bInspectorRebuild;
		// Only hint 64 resets the views' zoom; the others repaint them.
		if (bViews)
			rPlan.m_i32ViewHint = i32Hint == HINT_RESET ? VIEW_HINT_RESET_ZOOM : VIEW_HINT_REPAINT;
		break;
	// Reload syncs the tabs and scroll bars and rebuilds the inspector, but sets no repaint flag
	// and sends no view hint.
	case HINT_RELOAD:
		rPlan.m_bTimelineSyncTabs = bTimeline;
		rPlan.m_bTimelineScrollBars = bTimeline;
		rPlan.m_bInspectorRebuild = bInspector;
		break;
	default:
		break;
	}
	return rPlan;
}
