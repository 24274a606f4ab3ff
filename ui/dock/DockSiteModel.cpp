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
		m_bLayoutAsked = false;
		DockRectS rLeft = rClient;
		rLeft.right = std::max(rLeft.right, rLeft.left);
		rLeft.bottom = std::max(rLeft.bottom, rLeft.top);
		for (DockRowModel& rArea : m_aAreas) {
			const DockSizeS rRows = rArea.LayoutRows(rLeft);
			DockRectS& rRect = rArea.m_rWindowRect;
			if (rArea.IsHorizontal()) {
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

DockRowModel* DockSiteModel::take_area(DockItem* pItem, uint32_t ui32AreaId)
{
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
	if (pItem->m_pArea)
		pItem->m_pArea->Remove(pItem);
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
	rRect.Offset(32, 0);
	DockControlBar(pItem, ID_DOCKBAR_TOP, rRect);
}
