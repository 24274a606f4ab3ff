/*
 * Turns a drag of a bar into the place it would take if let go: Begin records the grab offset and
 * start point, each Move maps the pointer to a side area whose drop zone holds it or else to a
 * floating rectangle, and End hands back the last place and stops tracking. Cancel keeps the last
 * place, so GetPlace still answers it afterwards.
 */
#include "ui/dock/DockDragTracker.h"

namespace {

// The grab point kept inside a form of that size.
DockPointS grab_in(DockPointS rGrab, DockSizeS rSize)
{
	// Each coordinate is clamped to [0, size − 1]: a grab at (300, 5) in a 200×100 form becomes
	// (199, 5), so the pointer stays over the outline of a form smaller than the bar.
	return { std::min(std::max(rGrab.x, 0), std::max(rSize.cx - 1, 0)),
		std::min(std::max(rGrab.y, 0), std::max(rSize.cy - 1, 0)) };
}

}

void DockDragTracker::Begin(DockSiteModel* pSite, DockItem* pItem, const FormsS& rForms, const DockRectS& rWindow,
	DockPointS rPointer, DockPointS rOrigin)
{
	m_pSite = pSite;
	m_pItem = pItem;
	m_rForms = rForms;
	m_rGrab = { rPointer.x - rWindow.left, rPointer.y - rWindow.top };
	m_rStart = rPointer;
	m_rOrigin = rOrigin;
	m_bMoved = false;
	// Until the pointer moves, the place is where the bar already is.
	m_rPlace.m_ui32Area = pItem->GetAreaId();
	m_rPlace.m_rRect = rWindow;
}

uint32_t DockDragTracker::AreaAt(DockPointS rPointer) const
{
	if (!m_pSite || !m_pItem)
		return 0;
	for (const DockSideS& rSide : g_aDockSides) {
		if (!(m_pItem->m_ui32DockStyle & rSide.m_ui32Align))
			continue;
		const DockRowModel* pArea = m_pSite->GetArea(rSide.m_ui32Area);
		DockRectS rZone = pArea->m_rWindowRect;
		// The zone reaches DOCK_ZONE pixels from the area's inner edge into the view, so even an
		// area with no height takes the strip beside it; the default case is the right area.
		switch (rSide.m_ui32Area) {
		case ID_DOCKBAR_TOP:
			rZone.bottom += DOCK_ZONE;
			break;
		case ID_DOCKBAR_BOTTOM:
			rZone.top -= DOCK_ZONE;
			break;
		case ID_DOCKBAR_LEFT:
			rZone.right += DOCK_ZONE;
			break;
		default:
			rZone.left -= DOCK_ZONE;
			break;
		}
		if (rZone.Contains(rPointer))
			return rSide.m_ui32Area;
	}
	return 0;
}

const DockPlaceS& DockDragTracker::Move(DockPointS rPointer)
{
	if (!m_pItem)
		return m_rPlace;
	if (rPointer.x != m_rStart.x || rPointer.y != m_rStart.y)
		m_bMoved = true;
	if (!m_bMoved)
		return m_rPlace;
	const uint32_t ui32Area = AreaAt(rPointer);
	if (ui32Area == 0) {
		const DockPointS rGrab = grab_in(m_rGrab, m_rForms.m_rFloat);
		m_rPlace.m_ui32Area = ID_DOCKBAR_FLOAT;
		// A screen rectangle: origin (100, 50), pointer (40, 30) and grab (10, 5) put its top-left
		// at (130, 75).
		m_rPlace.m_rRect = DockRectS(
			DockPointS { m_rOrigin.x + rPointer.x - rGrab.x, m_rOrigin.y + rPointer.y - rGrab.y }, m_rForms.m_rFloat);
		return m_rPlace;
	}
	const bool bHorz = IsHorizontalArea(ui32Area);
	const DockSizeS rSize = bHorz ? m_rForms.m_rHorz : m_rForms.m_rVert;
	const DockPointS rGrab = grab_in(m_rGrab, rSize);
	DockRectS rRect(DockPointS { rPointer.x - rGrab.x, rPointer.y - rGrab.y }, rSize);
	// Along the area it starts no further back than the area's start.
	const DockRectS& rArea = m_pSite->GetArea(ui32Area)->m_rWindowRect;
	if (bHorz && rRect.left < rArea.left)
		rRect.Offset(rArea.left - rRect.left, 0);
	else if (!bHorz && rRect.top < rArea.top)
		rRect.Offset(0, rArea.top - rRect.top);
	m_rPlace.m_ui32Area = ui32Area;
	m_rPlace.m_rRect = rRect;
	return m_rPlace;
}

bool DockDragTracker::End(DockPlaceS& rPlace)
{
	// Read before Cancel clears the item and the flag.
	const bool bMoved = m_pItem && m_bMoved;
	rPlace = m_rPlace;
	Cancel();
	return bMoved;
}

void DockDragTracker::Cancel()
{
	m_pItem = nullptr;
	m_pSite = nullptr;
	m_bMoved = false;
}
