/*
 * Owns the four side areas and the floating ones, shares the client rectangle among the side
 * areas, and moves bars between areas. Whenever a bar leaves an area, leave_area records where it
 * was (docked area and rectangle, or floating position); ToggleDocking uses that record, and the
 * place holder left by floating, to put it back.
 */
#include "ui/dock/DockSiteModel.h"

namespace {

// A layout that a line-up asks for again settles in the next pass; a few
// more are never needed.
const int32_t kMaxLayoutPasses = 4;

}

DockSiteModel::DockSiteModel()
	: m_aAreas { DockRowModel(this, ID_DOCKBAR_TOP), DockRowModel(this, ID_DOCKBAR_BOTTOM),
		  DockRowModel(this, ID_DOCKBAR_LEFT), DockRowModel(this, ID_DOCKBAR_RIGHT) },
	  m_bLayoutAsked(false)
{
}

DockRowModel* DockSiteModel::GetArea(uint32_t ui32Id)
{
	for (DockRowModel& rArea : m_aAreas) {
		if (rArea.GetId() == ui32Id)
			return &rArea;
	}
	return nullptr;
}

void DockSiteModel::RecalcLayout(const DockRectS& rClient)
{
	m_rClient = rClient;
	for (int32_t i32Pass = 0; i32Pass < kMaxLayoutPasses; i32Pass++) {
		// A pass repeats only when a layout was asked for during it, at most four times.
		m_bLayoutAsked = false;
		DockRectS rLeft = rClient;
		rLeft.right = std::max(rLeft.right, rLeft.left);
		rLeft.bottom = std::max(rLeft.bottom, rLeft.top);
		for (DockRowModel& rArea : m_aAreas) {
			const DockSizeS rRows = rArea.LayoutRows(rLeft);
			DockRectS& rRect = rArea.m_rWindowRect;
			if (rArea.IsHorizontal()) {
				// Each area is as thick as its rows, capped at what is left: in (0, 0, 800, 600)
				// with top rows 26 high, no bottom bars and left rows 250 wide, top is (0, 0, 800,
				// 26) and left (0, 26, 250, 600).
				const int32_t i32Height = std::min(rRows.cy, rLeft.Height());
				rRect = rLeft;
				if (rArea.GetId() == ID_DOCKBAR_TOP) {
					rRect.bottom = rLeft.top + i32Height;
					rLeft.top += i32Height;
				} else {
					rRect.top = rLeft.bottom - i32Height;
					rLeft.bottom -= i32Height;
				}
			} else {
				const int32_t i32Width = std::min(rRows.cx, rLeft.Width());
				rRect = rLeft;
				if (rArea.GetId() == ID_DOCKBAR_LEFT) {
					rRect.right = rLeft.left + i32Width;
					rLeft.left += i32Width;
				} else {
					rRect.left = rLeft.right - i32Width;
					rLeft.right -= i32Width;
				}
			}
		}
		m_rView = rLeft;
		if (!m_bLayoutAsked)
			break;
	}
}

void DockSiteModel::leave_area(DockItem* pItem, bool bKeepPlace)
{
	DockRowModel* pFrom = pItem->m_pArea;
	if (!pFrom)
		return;
	if (pFrom->GetId() != ID_DOCKBAR_FLOAT) {
		pItem->m_ui32MruDockId = pFrom->GetId();
		// Taken before Remove, which clears the area and with it the offset GetWindowRect adds.
		pItem->m_rMruDockRect = pItem->GetWindowRect();
		pFrom->Remove(pItem, bKeepPlace);
		return;
	}
	pItem->m_rMruFloatPos = pFrom->m_rWindowRect.TopLeft();
	pItem->m_bHasFloatPos = true;
	pFrom->Remove(pItem);
	for (size_t i = 0; i < m_rFloating.size(); i++) {
		// A floating area left empty is destroyed here.
		if (m_rFloating[i].get() == pFrom && pFrom->IsEmpty()) {
			m_rFloating.erase(m_rFloating.begin() + (ptrdiff_t)i);
			break;
		}
	}
}

void DockSiteModel::remove_place_holders(int32_t i32Id)
{
	for (DockRowModel& rArea : m_aAreas) {
		while (rArea.RemovePlaceHolder(i32Id)) {
		}
	}
}

void DockSiteModel::Forget(DockItem* pItem)
{
	leave_area(pItem, false);
	remove_place_holders(pItem->m_i32Id);
}

DockRowModel* DockSiteModel::FloatControlBar(DockItem* pItem, DockPointS rScreen)
{
	if (pItem->m_pArea && pItem->m_pArea->GetId() == ID_DOCKBAR_FLOAT) {
		// Already floating: its frame moves.
		DockRowModel* pArea = pItem->m_pArea;
		pArea->m_rWindowRect = DockRectS(rScreen, pArea->m_rWindowRect.Size());
		pItem->m_rMruFloatPos = rScreen;
		pItem->m_bHasFloatPos = true;
		return pArea;
	}
	// A docked bar leaves a place holder, so toggling back can retake that exact place.
	leave_area(pItem, true);
	m_rFloating.emplace_back(new DockRowModel(this, ID_DOCKBAR_FLOAT));
	DockRowModel* pArea = m_rFloating.back().get();
	const DockSizeS rSize = pItem->CalcDynamicLayout(0, LM_MRUWIDTH);
	pArea->Add(pItem);
	pItem->m_rRect = DockRectS(DockPointS(), rSize);
	pArea->m_rWindowRect = DockRectS(rScreen, rSize);
	pItem->m_rMruFloatPos = rScreen;
	pItem->m_bHasFloatPos = true;
	return pArea;
}

bool DockSiteModel::ToggleDocking(DockItem* pItem, DockPointS rScreenNow)
{
	const uint32_t ui32Area = pItem->GetAreaId();
	if (ui32Area != ID_DOCKBAR_FLOAT) {
		if (ui32Area == 0)
			return false;
		FloatControlBar(pItem, pItem->m_bHasFloatPos ? pItem->m_rMruFloatPos : rScreenNow);
		return true;
	}
	DockRowModel* pArea = GetArea(pItem->m_ui32MruDockId);
	// No recorded area (id 0): an area id of 0 picks the first side the bar may dock on.
	if (!pArea) {
		// Never docked: the first side it may dock on.
		return DockControlBar(pItem, 0);
	}
	if (pArea->FindPlaceHolder(pItem->m_i32Id) < 0)
		return DockControlBar(pItem, pArea->GetId(), pItem->m_rMruDockRect);
	const DockRectS rRect = pItem->m_rMruDockRect;
	leave_area(pItem, false);
	pArea->TakePlace(pItem);
	pItem->m_rRect = rRect;
	// The recorded rectangle is in site coordinates and becomes area coordinates; the filled entry
	// now has id 0, so only other held places of the id go.
	pItem->m_rRect.Offset(-pArea->m_rWindowRect.left, -pArea->m_rWindowRect.top);
	remove_place_holders(pItem->m_i32Id);
	return true;
}

void DockSiteModel::ShowControlBar(DockItem* pItem, bool bShow)
{
	pItem->m_bVisible = bShow;
	DelayRecalcLayout();
}

DockRowModel* DockSiteModel::take_area(DockItem* pItem, uint32_t ui32AreaId)
{
	// With no side allowed no area is found, and the bar stays where it is.
	if (ui32AreaId == 0) {
		for (const DockSideS& rSide : g_aDockSides) {
			if (pItem->m_ui32DockStyle & rSide.m_ui32Align) {
				ui32AreaId = rSide.m_ui32Area;
				break;
			}
		}
	}
	DockRowModel* pArea = GetArea(ui32AreaId);
	if (!pArea)
		return nullptr;
	leave_area(pItem, false);
	remove_place_holders(pItem->m_i32Id);
	return pArea;
}

bool DockSiteModel::DockControlBar(DockItem* pItem, uint32_t ui32AreaId)
{
	DockRowModel* pArea = take_area(pItem, ui32AreaId);
	if (!pArea)
		return false;
	pArea->Add(pItem);
	return true;
}

bool DockSiteModel::DockControlBar(DockItem* pItem, uint32_t ui32AreaId, const DockRectS& rRect)
{
	DockRowModel* pArea = take_area(pItem, ui32AreaId);
	if (!pArea)
		return false;
	DockRectS rInArea = rRect;
	rInArea.Offset(-pArea->m_rWindowRect.left, -pArea->m_rWindowRect.top);
	pArea->Insert(pItem, rInArea);
	return true;
}

void DockSiteModel::DockControlBarLeftOf(DockItem* pItem, DockItem* pLeftOf)
{
	RecalcLayout();
	DockRectS rRect = pLeftOf->GetWindowRect();
	// The layout first makes the neighbour's rectangle current; shifted right, the rectangle lands
	// in the neighbour's row after the bars starting left of it.
	rRect.Offset(32, 0);
	DockControlBar(pItem, ID_DOCKBAR_TOP, rRect);
}
