#pragma once
// A window-free dock site whose rows the tests set up by hand, and a short
// text of an area's rows ("|1 2|3|": bars by id, rows between bars, "~4"
// the place a bar's id holds).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/dock/DockSiteModel.h"
#include "ui/dock/SizingBarModel.h"

class DockModelTest : public ::testing::Test
{
protected:
	// A sizing bar with its docked sizes: along x docked top or bottom,
	// along y docked left or right.
	SizingBarModel* bar(int32_t i32Id, DockSizeS rHorz, DockSizeS rVert = DockSizeS { 200, 200 })
	{
		SizingBarModel* pBar = new SizingBarModel(i32Id);
		pBar->m_rHorz = rHorz;
		pBar->m_rVert = rVert;
		m_rItems.emplace_back(pBar);
		return pBar;
	}
	FixedDockItem* toolbar(int32_t i32Id, DockSizeS rSize, bool bGripper = false)
	{
		FixedDockItem* pItem = new FixedDockItem(i32Id, rSize, bGripper);
		m_rItems.emplace_back(pItem);
		return pItem;
	}
	DockRowModel& area(uint32_t ui32Id) { return *m_rSite.GetArea(ui32Id); }
	// Puts the bars into the area in these rows, each starting off the edge.
	void rows(uint32_t ui32Area, const std::vector<std::vector<DockItem*>>& rRows)
	{
		DockRowModel& rArea = area(ui32Area);
		rArea.m_rEntries.assign(1, DockEntryS());
		for (const auto& rRow : rRows) {
			for (DockItem* pItem : rRow) {
				DockEntryS rEntry;
				rEntry.m_pItem = pItem;
				rArea.m_rEntries.push_back(rEntry);
				pItem->m_pArea = &rArea;
				pItem->m_rRect = DockRectS(DockPointS { -2, -2 }, pItem->m_rRect.Size());
			}
			rArea.m_rEntries.push_back(DockEntryS());
		}
	}
	std::string layout(uint32_t ui32Area)
	{
		std::string s;
		for (const DockEntryS& rEntry : area(ui32Area).m_rEntries) {
			if (rEntry.IsBreak()) {
				if (!s.empty() && s.back() == ' ')
					s.pop_back();
				s += "|";
			} else {
				s += rEntry.m_pItem ? std::to_string(rEntry.m_pItem->m_i32Id) + " "
									: "~" + std::to_string(rEntry.m_i32Id) + " ";
			}
		}
		return s;
	}

	DockSiteModel m_rSite;
	std::vector<std::unique_ptr<DockItem>> m_rItems;
};

inline std::ostream& operator<<(std::ostream& rOut, const DockRectS& r)
{
	return rOut << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
