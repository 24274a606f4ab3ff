/*
 * Keeps a tab strip's tabs in a vector, along with the selected index and a fixed tab size. A
 * tab's rectangle and the hit test both come from its index alone: tabs sit left to right from
 * MARGIN, each at the fixed width and height. Insert and Remove shift the selection so that it
 * keeps pointing at the same tab.
 */
#include "ui/tabs/TabStrip.h"

TabStrip::TabStrip() : m_iSelection(-1), m_iTabWidth(DEFAULT_TAB_WIDTH), m_iTabHeight(18)
{
}

int TabStrip::Insert(int i, const wxString& sText, int iImage, wxUIntPtr uData)
{
	if (i < 0 || i > GetCount())
		i = GetCount();
	Item rItem;
	rItem.m_sText = sText;
	rItem.m_iImage = iImage;
	rItem.m_uData = uData;
	m_rItems.insert(m_rItems.begin() + i, rItem);
	// Example: inserting at 0 into [A, B] with B selected (1) makes the selection 2, still B. Into
	// an empty strip, the new tab becomes the selection. If the strip has tabs but none is
	// selected, -1 is never at or above i, so nothing changes.
	if (m_iSelection < 0 && GetCount() == 1)
		m_iSelection = 0;
	else if (m_iSelection >= i)
		m_iSelection++;
	return i;
}

bool TabStrip::Remove(int i)
{
	if (i < 0 || i >= GetCount())
		return false;
	m_rItems.erase(m_rItems.begin() + i);
	// Removing a tab before the selection pulls the index down by one. Removing the selected tab
	// itself leaves none selected rather than picking a neighbour.
	if (m_iSelection == i)
		m_iSelection = -1;
	else if (m_iSelection > i)
		m_iSelection--;
	return true;
}

void TabStrip::RemoveAll()
{
	m_rItems.clear();
	m_iSelection = -1;
}

const TabStrip::Item* TabStrip::GetItem(int i) const
{
	return i >= 0 && i < GetCount() ? &m_rItems[i] : nullptr;
}

TabStrip::Item* TabStrip::GetItem(int i)
{
	return i >= 0 && i < GetCount() ? &m_rItems[i] : nullptr;
}

int TabStrip::SetSelection(int i)
{
	if (i < -1 || i >= GetCount())
		return -1;
	int iOld = m_iSelection;
	m_iSelection = i;
	return iOld;
}

PaintRect TabStrip::GetItemRect(int i) const
{
	// With the default width 96 and height 18, tab 2 spans x 194 to 290 and y 2 to 20. This holds
	// for any i, including one past the last tab.
	int iLeft = MARGIN + i * m_iTabWidth;
	return PaintRect(iLeft, MARGIN, iLeft + m_iTabWidth, MARGIN + m_iTabHeight);
}

PaintRect TabStrip::GetDisplayRect(int iClientWidth, int iClientHeight) const
{
	// The line along the top of the display area runs 2 pixels above it,
	// right under the tabs.
	return PaintRect(MARGIN, MARGIN + m_iTabHeight + 2, iClientWidth - MARGIN, iClientHeight - MARGIN);
}

int TabStrip::HitTest(int x, int y) const
{
	for (int i = 0; i < GetCount(); i++) {
		PaintRect r = GetItemRect(i);
		// Right and bottom edges are exclusive, so the shared edge of two adjacent tabs belongs
		// only to the right-hand one.
		if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
			return i;
	}
	return -1;
}
