/*
 * Keeps each dock area's entries as one list in which break entries end rows, edits it as bars are
 * added, inserted at a rectangle, removed or given back a held place, and lays the rows out by
 * walking the list and giving each shown bar a rectangle relative to its area. A layout may insert
 * breaks where bars wrap, so entry indices hold only until the next layout.
 */
#include "ui/dock/DockRowModel.h"

#include "ui/dock/DockSiteModel.h"
#include "ui/dock/SizingBarModel.h"

namespace {

// Neighbouring bars overlap by this much, and rows start this far off the
// area's edge.
const int32_t kBorder = 2;

}

DockItem::DockItem(int32_t i32Id)
	: m_i32Id(i32Id), m_bVisible(true), m_ui32DockStyle(0), m_rRect(), m_pArea(nullptr), m_ui32MruDockId(0),
	  m_bHasFloatPos(false)
{
}

DockItem::~DockItem() = default;

uint32_t DockItem::GetAreaId() const
{
	return m_pArea ? m_pArea->GetId() : 0;
}

DockRectS DockItem::GetWindowRect() const
{
	DockRectS rRect = m_rRect;
	if (m_pArea)
		rRect.Offset(m_pArea->m_rWindowRect.left, m_pArea->m_rWindowRect.top);
	return rRect;
}

FixedDockItem::FixedDockItem(int32_t i32Id, DockSizeS rSize, bool bGripper)
	: DockItem(i32Id), m_rSize(rSize), m_bGripper(bGripper)
{
	m_rRect = DockRectS(DockPointS(), rSize);
}

// The length is ignored; the gripper lengthens the bar along its row: a 100×30 toolbar with a
// gripper in a top area is 107×30.
DockSizeS FixedDockItem::CalcDynamicLayout(int32_t, uint32_t ui32Mode)
{
	DockSizeS rSize = m_rSize;
	if (m_bGripper && (ui32Mode & LM_HORZDOCK))
		rSize.cx += GRIPPER_BAND;
	else if (m_bGripper && (ui32Mode & LM_VERTDOCK))
		rSize.cy += GRIPPER_BAND;
	return rSize;
}

DockRectS FixedDockItem::GetWindowPlace() const
{
	DockRectS rPlace = m_rRect;
	// Docked in a top area with a gripper, the rectangle (0, 0, 107, 30) gives the window (9, 2,
	// 105, 28); floating, no band is taken.
	rPlace.Deflate(kBorder, kBorder, kBorder, kBorder);
	const bool bDocked = m_pArea && GetAreaId() != ID_DOCKBAR_FLOAT;
	if (m_bGripper && bDocked) {
		if (m_pArea->IsHorizontal())
			rPlace.left += GRIPPER_BAND;
		else
			rPlace.top += GRIPPER_BAND;
	}
	return rPlace;
}

DockRectS FixedDockItem::GetGripperLine() const
{
	if (!m_bGripper || !m_pArea || GetAreaId() == ID_DOCKBAR_FLOAT)
		return DockRectS();
	// Inside the margin, a border's width off the band's sides.
	const int32_t i32Off = (GRIPPER_BAND - GRIPPER_LINE) / 2;
	DockRectS rLine = m_rRect;
	// The offset is (7 − 3) / 2 = 2, so (0, 0, 107, 30) in a top area gives the line (4, 4, 7,
	// 26).
	rLine.Deflate(kBorder + i32Off, kBorder + i32Off, kBorder + i32Off, kBorder + i32Off);
	if (m_pArea->IsHorizontal())
		rLine.right = rLine.left + GRIPPER_LINE;
	else
		rLine.bottom = rLine.top + GRIPPER_LINE;
	return rLine;
}

DockRowModel::DockRowModel(DockSiteModel* pSite, uint32_t ui32Id) : m_pSite(pSite), m_ui32Id(ui32Id)
{
	m_rEntries.push_back(DockEntryS());
}

int32_t DockRowModel::Find(const DockItem* pItem) const
{
	for (size_t i = 0; i < m_rEntries.size(); i++) {
		// A null item is never found, since breaks and place holders also have a null item.
		if (pItem && m_rEntries[i].m_pItem == pItem)
			return (int32_t)i;
	}
	return -1;
}

void DockRowModel::GetRowRange(int32_t i32Pos, int32_t& rFirst, int32_t& rEnd) const
{
	const int32_t i32Count = (int32_t)m_rEntries.size();
	// Example, entries [break, A, C, break, D, break]: position 1 walks back to 1 and forward to
	// the break at 3, giving [1, 3).
	rFirst = i32Pos;
	while (rFirst > 0 && !m_rEntries[rFirst - 1].IsBreak())
		rFirst--;
	rEnd = i32Pos;
	while (rEnd < i32Count && (rEnd == i32Pos || !m_rEntries[rEnd].IsBreak()))
		rEnd++;
	// A position on a break itself is a row of nothing.
	if (i32Pos >= 0 && i32Pos < i32Count && m_rEntries[i32Pos].IsBreak())
		rFirst = rEnd = i32Pos;
}

std::vector<SizingBarModel*> DockRowModel::GetRowSizingBars(const DockItem* pItem, int32_t* pIndex) const
{
	std::vector<SizingBarModel*> rBars;
	if (pIndex)
		*pIndex = -1;
	const int32_t i32Pos = Find(pItem);
	if (i32Pos < 0)
		return rBars;
	int32_t i32First = 0, i32End = 0;
	GetRowRange(i32Pos, i32First, i32End);
	for (int32_t i = i32First; i < i32End; i++) {
		const DockEntryS& rEntry = m_rEntries[i];
		// Hidden bars and place holders are skipped, so a hidden bar's own index stays −1.
		if (!rEntry.IsShownBar())
			continue;
		if (SizingBarModel* pBar = rEntry.m_pItem->AsSizing()) {
			if (pIndex && pBar == pItem)
				*pIndex = (int32_t)rBars.size();
			rBars.push_back(pBar);
		}
	}
	return rBars;
}

void DockRowModel::InsertBreak(int32_t i32Pos)
{
	m_rEntries.insert(m_rEntries.begin() + i32Pos, DockEntryS());
}

void DockRowModel::Add(DockItem* pItem)
{
	DockEntryS rEntry;
	rEntry.m_pItem = pItem;
	m_rEntries.push_back(rEntry);
	// The list already ends with a break, so the trailing one makes the bar a row of its own.
	m_rEntries.push_back(DockEntryS());
	pItem->m_pArea = this;
	// Off the edge, so that the first layout lines it up with the row's start.
	pItem->m_rRect = DockRectS(DockPointS { -kBorder, -kBorder }, pItem->m_rRect.Size());
}

int32_t DockRowModel::Insert(DockItem* pItem, const DockRectS& rRect)
{
	const bool bHorz = IsHorizontal();
	const DockPointS rMid { rRect.left + rRect.Width() / 2, rRect.top + rRect.Height() / 2 };
	DockEntryS rEntry;
	rEntry.m_pItem = pItem;
	pItem->m_pArea = this;
	pItem->m_rRect = rRect;

	// i32InsertAfter is the last bar of the current row, in list order, that starts before the new
	// rectangle, or else the break ending the row before; i32Width is the row's extent across the
	// area, i32TotalWidth that of the rows so far, each less the overlap.
	int32_t i32InsertAfter = 0, i32Width = 0, i32TotalWidth = 0;
	for (int32_t i = 0; i < (int32_t)m_rEntries.size(); i++) {
		const DockEntryS& rAt = m_rEntries[i];
		if (rAt.IsShownBar()) {
			const DockRectS& rBar = rAt.m_pItem->m_rRect;
			i32Width = std::max(i32Width, bHorz ? rBar.Height() : rBar.Width() - 1);
			if (bHorz ? rRect.left > rBar.left : rRect.top > rBar.top)
				i32InsertAfter = i;
			continue;
		}
		if (!rAt.IsBreak())
			continue;
		// The end of a row: does the middle lie within the rows so far?
		i32TotalWidth += i32Width - kBorder;
		i32Width = 0;
		// Example, a top area with one row of 30-pixel bars: the total is −2 at the first break
		// and 26 at the row's end, so a middle at y 15 joins that row and one at y 40 falls
		// through to a new last row.
		if ((bHorz ? rMid.y : rMid.x) < i32TotalWidth) {
			// At the first break the total is −2, so only a middle above the area gets here; the
			// extra break makes the bar a new first row.
			if (i == 0)
				InsertBreak(i32InsertAfter + 1);
			m_rEntries.insert(m_rEntries.begin() + i32InsertAfter + 1, rEntry);
			return i32InsertAfter + 1;
		}
		i32InsertAfter = i;
	}
	// Here i32InsertAfter is the last break, so the bar goes into a new row at the end.
	InsertBreak(i32InsertAfter + 1);
	m_rEntries.insert(m_rEntries.begin() + i32InsertAfter + 1, rEntry);
	return i32InsertAfter + 1;
}

bool DockRowModel::Remove(DockItem* pItem, bool bKeepPlace)
{
	const int32_t i32Pos = Find(pItem);
	if (i32Pos < 0)
		return false;
	pItem->m_pArea = nullptr;
	// Id 0 cannot hold a place, as an empty entry with id 0 is a break; either way the bar is in
	// no area afterwards.
	if (bKeepPlace && pItem->m_i32Id != 0) {
		m_rEntries[i32Pos].m_pItem = nullptr;
		m_rEntries[i32Pos].m_i32Id = pItem->m_i32Id;
		return true;
	}
	erase_entry(i32Pos);
	return true;
}

void DockRowModel::erase_entry(int32_t i32Pos)
{
	m_rEntries.erase(m_rEntries.begin() + i32Pos);
	// Two breaks in a row are an empty row.
	if (i32Pos > 0 && i32Pos < (int32_t)m_rEntries.size() && m_rEntries[i32Pos].IsBreak()
		&& m_rEntries[i32Pos - 1].IsBreak())
		m_rEntries.erase(m_rEntries.begin() + i32Pos);
}

int32_t DockRowModel::FindPlaceHolder(int32_t i32Id) const
{
	for (size_t i = 0; i < m_rEntries.size(); i++) {
		// Id 0 is never looked for, as it would match every break.
		if (!m_rEntries[i].m_pItem && i32Id != 0 && m_rEntries[i].m_i32Id == i32Id)
			return (int32_t)i;
	}
	return -1;
}

bool DockRowModel::RemovePlaceHolder(int32_t i32Id)
{
	const int32_t i32Pos = FindPlaceHolder(i32Id);
	if (i32Pos < 0)
		return false;
	erase_entry(i32Pos);
	return true;
}

bool DockRowModel::TakePlace(DockItem* pItem)
{
	const int32_t i32Pos = FindPlaceHolder(pItem->m_i32Id);
	if (i32Pos < 0)
		return false;
	m_rEntries[i32Pos].m_pItem = pItem;
	m_rEntries[i32Pos].m_i32Id = 0;
	pItem->m_pArea = this;
	return true;
}

bool DockRowModel::IsEmpty() const
{
	for (const DockEntryS& rEntry : m_rEntries) {
		// A place holder counts as content, so an area holding only held places is not empty.
		if (!rEntry.IsBreak())
			return false;
	}
	return true;
}

DockSizeS DockRowModel::LayoutRows(const DockRectS& rSpace)
{
	// Each pass takes its row end from this rectangle's size.
	m_rLayoutRect = rSpace;
	DockSizeS rExtent;
	// A bar that breaks its row while it is asked its size changes the list
	// under the pass: start again. Each restart adds a row, so there are
	// at most as many as entries.
	for (size_t i = 0; i <= m_rEntries.size() + 1; i++) {
		if (layout_pass(rExtent))
			break;
	}
	m_rLayoutRect = DockRectS();
	return rExtent;
}

bool DockRowModel::layout_pass(DockSizeS& rExtent)
{
	const bool bHorz = IsHorizontal();
	const DockSizeS rMax = m_rLayoutRect.Size();
	DockPointS rAt { -kBorder, -kBorder };
	int32_t i32Width = 0;
	bool bWrapped = false;
	rExtent = DockSizeS();

	for (int32_t i = 0; i < (int32_t)m_rEntries.size(); i++) {
		DockItem* pItem = m_rEntries[i].m_pItem;
		bool bRowEnd = m_rEntries[i].IsBreak();
		if (pItem && pItem->m_bVisible) {
			const size_t uCount = m_rEntries.size();
			const DockSizeS rSize = pItem->CalcDynamicLayout(-1, bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
			// A bar that changed the list while sizing ends this pass unfinished, and LayoutRows
			// starts again.
			if (m_rEntries.size() != uCount)
				return false;
			DockRectS rRect(rAt, rSize);
			const DockRectS& rNow = pItem->m_rRect;
			// Along the row: where the bar already is when that is further
			// on; back from the end when it runs off it; at the row's start
			// after a wrap; wrapped when it would start beyond the end.
			const int32_t i32Now = bHorz ? rNow.left : rNow.top;
			const int32_t i32Start = bHorz ? rRect.left : rRect.top;
			const int32_t i32Max = bHorz ? rMax.cx : rMax.cy;
			int32_t i32Move = i32Now > i32Start ? i32Now - i32Start : 0;
			int32_t i32Pos = i32Start + i32Move;
			const int32_t i32Extent = bHorz ? rRect.Width() : rRect.Height();
			if (i32Pos + i32Extent > i32Max)
				i32Pos = std::max(i32Max - (i32Extent - kBorder), bHorz ? rAt.x : rAt.y);
			if (bWrapped) {
				bWrapped = false;
				i32Pos = -kBorder;
			} else if (i32Pos >= i32Max - kBorder && i > 0 && !m_rEntries[i - 1].IsBreak()) {
				InsertBreak(i);
				bWrapped = true;
				bRowEnd = true;
			}
			if (!bWrapped) {
				if (bHorz)
					rRect.Offset(i32Pos - rRect.left, 0);
				else
					rRect.Offset(0, i32Pos - rRect.top);
				pItem->m_rRect = rRect;
				if (bHorz) {
					// The next slot starts 2 pixels before this bar ends: bars 100 and 80 wide
					// placed from −2 end their slots at 96 and 174.
					rAt.x = rRect.left + rSize.cx - kBorder;
					i32Width = std::max(i32Width, rSize.cy);
				} else {
					rAt.y = rRect.top + rSize.cy - kBorder;
					i32Width = std::max(i32Width, rSize.cx);
				}
			}
		}
		// A row with no shown bar adds nothing across; for the row above, 30 pixels high, the
		// extent becomes (174, 26).
		if (bRowEnd && i32Width != 0) {
			if (bHorz) {
				rAt.y += i32Width - kBorder;
				rExtent.cx = std::max(rExtent.cx, rAt.x);
				rExtent.cy = std::max(rExtent.cy, rAt.y);
				rAt.x = -kBorder;
			} else {
				rAt.x += i32Width - kBorder;
				rExtent.cx = std::max(rExtent.cx, rAt.x);
				rExtent.cy = std::max(rExtent.cy, rAt.y);
				rAt.y = -kBorder;
			}
			i32Width = 0;
		}
	}
	return true;
}
