#pragma once
// The saved docking layout: one record per area (the four sides, and one
// per floating frame) listing its bars in row order, 0 ending a row and
// 0x10000 added to the id of a hidden bar or of the place a floating bar
// left; one record per bar with its visibility, whether it floats and its
// position (in its area when docked, of its frame on screen when
// floating). Kept under "/<section>/" in the configuration.
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "ui/dock/DockSiteModel.h"

class wxConfigBase;

enum : uint32_t
{
	// Added to an id in an area's list: a hidden bar, or a place held.
	BAR_STATE_HIDDEN = 0x10000
};

struct BarRecordS
{
	int32_t m_i32Id = 0;
	bool m_bFloating = false;
	bool m_bVisible = true;
	DockPointS m_rPos;
	// Areas only.
	std::vector<uint32_t> m_rBars;

	bool operator==(const BarRecordS& r) const
	{
		return m_i32Id == r.m_i32Id && m_bFloating == r.m_bFloating && m_bVisible == r.m_bVisible
			&& m_rPos.x == r.m_rPos.x && m_rPos.y == r.m_rPos.y && m_rBars == r.m_rBars;
	}
};

struct DockStateS
{
	std::vector<BarRecordS> m_rRecords;

	const BarRecordS* Find(int32_t i32Id, bool bFloating) const;
};

// False when no layout is saved or a record cannot be read; the state is
// then empty.
bool LoadDockState(wxConfigBase& rConfig, const wxString& sSection, DockStateS& rState);
// Replaces what the section held.
void SaveDockState(wxConfigBase& rConfig, const wxString& sSection, const DockStateS& rState);
// Every nonzero id of a list (its low 16 bits) names an existing bar, and
// so does every record that is not floating.
bool VerifyDockState(const DockStateS& rState, const std::function<bool(int32_t)>& fnExists);

// The layout of the site's areas and of these bars.
DockStateS GetDockState(DockSiteModel& rSite, const std::vector<DockItem*>& rBars);
// Puts the bars the lists name into their saved places; bars named nowhere
// keep theirs. Floating bars float at their frame's saved position.
void SetDockState(DockSiteModel& rSite, const DockStateS& rState, const std::function<DockItem*(int32_t)>& fnFind);

// A rectangle moved wholly onto the display it shows most on (off every
// display: the nearest), as far as it fits; a larger one shows its top-left.
DockRectS OntoNearestDisplay(const DockRectS& rRect, const std::vector<DockRectS>& rDisplays);
