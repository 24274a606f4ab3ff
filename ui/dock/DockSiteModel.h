#pragma once
// The window-free dock site: the frame's four areas around the view and the
// frame layout that carves them out of the client area.
#include <cstdint>

#include "ui/dock/DockRowModel.h"

class DockSiteModel
{
public:
	DockSiteModel();
	DockSiteModel(const DockSiteModel&) = delete;
	DockSiteModel& operator=(const DockSiteModel&) = delete;

	// The area of that id (59419 to 59422), null for any other.
	DockRowModel* GetArea(uint32_t ui32Id);

	// Lays the frame out: the top area takes its rows' thickness from the
	// client rectangle at full width, then the bottom one, then left and
	// right between them; the view gets what is left. No area takes more
	// than is left, so nothing gets a negative size. A layout that a bar
	// asks again for (a row lined up anew) is run again at once.
	void RecalcLayout(const DockRectS& rClient);
	void RecalcLayout() { RecalcLayout(m_rClient); }
	// A bar asks for another layout pass.
	void DelayRecalcLayout() { m_bLayoutAsked = true; }

	const DockRectS& GetClientRect() const { return m_rClient; }
	// What the last layout left to the view.
	const DockRectS& GetViewRect() const { return m_rView; }

	// Docks the bar in a new last row of the area (0: the first side its
	// dock style allows, top, bottom, left, right), off the area's edge.
	bool DockControlBar(DockItem* pItem, uint32_t ui32AreaId = 0);
	// Docks the bar into the area at the rectangle (site coordinates).
	bool DockControlBar(DockItem* pItem, uint32_t ui32AreaId, const DockRectS& rRect);
	// Docks the bar on the top area right of its neighbour: at the
	// neighbour's rectangle moved 32 pixels right, after a layout.
	void DockControlBarLeftOf(DockItem* pItem, DockItem* pLeftOf);

private:
	DockRowModel* take_area(DockItem* pItem, uint32_t ui32AreaId);

	// In layout order: top, bottom, left, right.
	DockRowModel m_aAreas[4];
	DockRectS m_rClient;
	DockRectS m_rView;
	bool m_bLayoutAsked;
};
