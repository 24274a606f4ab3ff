#pragma once
#include <cstdint>

// What the main frame's refresh does for a hint and its skip flags, decided
// without a window; the frame then carries it out on the bars and views it
// has.
struct RefreshPlanS
{
	// Timeline: scroll bars brought up to date, the whole bar repainted, the
	// scene tabs re-synchronised first.
	bool m_bTimelineScrollBars = false;
	bool m_bTimelineRepaint = false;
	bool m_bTimelineSyncTabs = false;
	// File inspector: rebuilt, then repainted.
	bool m_bInspectorRebuild = false;
	bool m_bInspectorRepaint = false;
	// The hint sent to the document's views; 0 sends none.
	int32_t m_i32ViewHint = 0;

	bool operator==(const RefreshPlanS& r) const
	{
		return m_bTimelineScrollBars == r.m_bTimelineScrollBars && m_bTimelineRepaint == r.m_bTimelineRepaint
			&& m_bTimelineSyncTabs == r.m_bTimelineSyncTabs && m_bInspectorRebuild == r.m_bInspectorRebuild
			&& m_bInspectorRepaint == r.m_bInspectorRepaint && m_i32ViewHint == r.m_i32ViewHint;
	}
};

// Hints 16, 32, 64 and 128 with skip flags 1 (timeline), 2 (views) and 4
// (file inspector); any other hint does nothing.
RefreshPlanS PlanRefresh(int32_t i32Hint, int32_t i32Skip);
