/*
 * Creates the frame's two sizing bars, allows docking on every side and docks all five bars in
 * their default places; RestoreSavedDocking reads back, in the same order, the sizes and layout
 * SaveDocking writes under a section.
 */
#include "ui/dock/DefaultDocking.h"

#include <wx/frame.h>
#include <wx/gdicmn.h>

#include "ui/dock/CDockSite.h"
#include "ui/dock/CSizingControlBar.h"

namespace {

bool create_bar(CSizingControlBar* pBar, wxFrame* pFrame, const char* szTitle, const wxSize& rSize, int32_t i32Id)
{
	// A null bar fails like a bar whose window cannot be created; the tooltip, fly-by and
	// dynamic-size styles are added only once creation succeeds.
	if (!pBar || !pBar->Create(szTitle, pFrame, rSize, true, i32Id, WS_CHILD | WS_VISIBLE | CBRS_TOP))
		return false;
	pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
	return true;
}

}

bool CreateDefaultDocking(wxFrame* pFrame, CDockSite& rSite, const DockingBarsS& rBars)
{
	// A failure of either bar returns before anything is docked, so no layout is set up at all.
	if (!create_bar(rBars.m_pInspector, pFrame, "File Inspector", wxSize(250, 350), ID_FILE_INSPECTOR_BAR))
		return false;
	if (!create_bar(rBars.m_pTimeline, pFrame, "Timeline", wxSize(600, 300), ID_TIMELINE_BAR))
		return false;

	wxWindow* const apToolbars[3] = { rBars.m_pStandardToolbar, rBars.m_pToolsToolbar, rBars.m_pPlayToolbar };
	for (wxWindow* pToolbar : apToolbars)
		rSite.EnableBarDocking(pToolbar, CBRS_ALIGN_ANY);
	rSite.EnableDocking(CBRS_ALIGN_ANY);
	rBars.m_pInspector->EnableDocking(CBRS_ALIGN_ANY);
	rBars.m_pTimeline->EnableDocking(CBRS_ALIGN_ANY);

	// Each toolbar after the first is placed relative to the one docked just before it, so these
	// calls must keep this order.
	rSite.DockControlBar(apToolbars[0]);
	rSite.DockControlBarLeftOf(apToolbars[1], apToolbars[0]);
	rSite.DockControlBarLeftOf(apToolbars[2], apToolbars[1]);
	rSite.DockControlBar(rBars.m_pInspector, ID_DOCKBAR_LEFT);
	rSite.DockControlBar(rBars.m_pTimeline, ID_DOCKBAR_BOTTOM);
	rSite.RecalcLayout();
	return true;
}

bool RestoreSavedDocking(CDockSite& rSite, const DockingBarsS& rBars, const wxString& sSection)
{
	// When the saved state is rejected nothing is read and the default layout stays.
	if (!rSite.VerifyBarState(sSection))
		return false;
	rBars.m_pTimeline->ReadSizes(sSection);
	rBars.m_pInspector->ReadSizes(sSection);
	rSite.LoadBarState(sSection);
	return true;
}

void SaveDocking(CDockSite& rSite, const DockingBarsS& rBars, const wxString& sSection)
{
	rBars.m_pTimeline->WriteSizes(sSection);
	rBars.m_pInspector->WriteSizes(sSection);
	rSite.SaveBarState(sSection);
}
