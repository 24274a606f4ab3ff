#pragma once
// The window-free dock site: the frame's four areas around the view and the
// frame layout that carves them out of the client area.
#include <cstdint>
#include <memory>
#include <vector>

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

	// Floats the bar in an area of its own (id 59423) whose rectangle is the
	// floating frame's client area on screen, at that rectangle's top-left.
	// A bar leaving a docked area leaves its id there to find its way back.
	DockRowModel* FloatControlBar(DockItem* pItem, DockPointS rScreen);
	// Docked: floats it where it floated last (or where it is); floating:
	// docks it in its place in the area it came from, or at the rectangle it
	// had there.
	bool ToggleDocking(DockItem* pItem, DockPointS rScreenNow);
	// Hides or shows a bar; it keeps its entry and place either way.
	void ShowControlBar(DockItem* pItem, bool bShow);
	const std::vector<std::unique_ptr<DockRowModel>>& GetFloatingAreas() const { return m_rFloating; }
	// Takes the bar out of every area and drops the place its id holds.
	void Forget(DockItem* pItem);

private:
	DockRowModel* take_area(DockItem* pItem, uint32_t ui32AreaId);
	// The bar leaves its area; a floating area left empty goes.
	void leave_area(DockItem* pItem, bool bKeepPlace);
	void remove_place_holders(int32_t i32Id);

	// In layout order: top, bottom, left, right.
	DockRowModel m_aAreas[4];
	std::vector<std::unique_ptr<DockRowModel>> m_rFloating;
	DockRectS m_rClient;
	DockRectS m_rView;
	bool m_bLayoutAsked;
};
