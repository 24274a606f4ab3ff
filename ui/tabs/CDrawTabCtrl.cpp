/*
 * Adds a draw mode to the tab control. Mode 0 and mode 1 both paint through CTabCtrl. In mode 1
 * owner drawing is on, so that painting calls DrawItem inside each plain tab frame. Only mode 2
 * paints everything here through the virtual hooks. Owner drawing can only be switched once a
 * window handle exists, so the mode is stored first and applied later, either in PreSubclassWindow
 * (which CTabCtrl::Create calls) or in SetDrawMode.
 */
#include "ui/tabs/CDrawTabCtrl.h"

#include <algorithm>

// The mode starts at 0 so that a refused iDrawMode leaves a valid mode. With no handle yet,
// SetDrawMode only stores the mode.
CDrawTabCtrl::CDrawTabCtrl(int iDrawMode) : m_iDrawMode(0)
{
	SetDrawMode(iDrawMode);
}

CDrawTabCtrl::~CDrawTabCtrl()
{
}

bool CDrawTabCtrl::SetDrawMode(int iMode)
{
	if (iMode < 0 || iMode > 2)
		return false;
	m_iDrawMode = iMode;
	// Before Create there is no handle, so the owner-draw flag is left for PreSubclassWindow to
	// set.
	if (GetHandle()) {
		SetOwnerDraw(iMode != 0);
		Refresh();
	}
	return true;
}

void CDrawTabCtrl::PreSubclassWindow()
{
	CTabCtrl::PreSubclassWindow();
	if (m_iDrawMode != 0)
		SetOwnerDraw(true);
}

ColorRef CDrawTabCtrl::GetTabColor(bool)
{
	return GetPalette().m_cButtonFace;
}

ColorRef CDrawTabCtrl::GetTabTextColor(bool)
{
	return GetPalette().m_cWindowText;
}

void CDrawTabCtrl::OnEraseBkgnd(Painter& rPainter)
{
	CTabCtrl::OnEraseBkgnd(rPainter);
	wxSize rClient = GetClientSize();
	int iCount = GetItemCount();
	PaintRect rUnion;
	// Builds the smallest rectangle that holds every tab.
	for (int i = 0; i < iCount; i++) {
		PaintRect r = GetItemRect(i);
		rUnion = i == 0 ? r
						: PaintRect(std::min(rUnion.left, r.left), std::min(rUnion.top, r.top),
							  std::max(rUnion.right, r.right), std::max(rUnion.bottom, r.bottom));
	}
	int iHeight = rUnion.Height();
	int iTop = rUnion.top;
	PaintRect rWide(rUnion.left - 2, rUnion.top - 3, rUnion.right + 2, rUnion.bottom + 3);
	ColorRef cFace = GetPalette().m_cButtonFace;
	// Above the tabs, left of the first and right of the last.
	rPainter.FillRect(PaintRect(0, 0, rClient.x, iTop), cFace);
	// These fills run from the top of the client down to 2 pixels past the tabs' height, covering
	// the bands beside the tab row.
	rPainter.FillRect(PaintRect(0, 0, 2, iHeight + 2), cFace);
	rPainter.FillRect(PaintRect(rWide.Width() - 2, 0, rClient.x, iHeight + 2), cFace);
}

void CDrawTabCtrl::OnPaint(Painter& rPainter)
{
	if (m_iDrawMode != 2) {
		CTabCtrl::OnPaint(rPainter);
		return;
	}
	wxSize rClient = GetClientSize();
	// The main-border item uses index -1 and starts 2 pixels above the display area, the same line
	// CTabCtrl::OnPaint draws there.
	TabDrawItem rItem = MakeDrawItem(rPainter, -1, 0, PaintRect(0, GetDisplayRect().top - 2, rClient.x, rClient.y));
	DrawMainBorder(rItem);

	int iSelected = GetCurSel();
	// Unselected tabs are painted from last to first, so each tab overlaps the one to its right.
	// The selected tab is skipped here and painted last, on top of its neighbours.
	for (int i = GetItemCount() - 1; i >= 0; i--) {
		if (i == iSelected)
			continue;
		PaintRect r = GetItemRect(i);
		// Unselected tabs are cut 2 pixels short at the bottom, while the selected tab below is
		// grown by 2 at the top and at the bottom.
		r.bottom -= 2;
		rItem = MakeDrawItem(rPainter, i, 0, r);
		DrawItem(rItem);
		DrawItemBorder(rItem);
	}
	if (iSelected >= 0) {
		PaintRect r = GetItemRect(iSelected);
		r.bottom += 2;
		r.top -= 2;
		rItem = MakeDrawItem(rPainter, iSelected, TabDrawItem::ODS_SELECTED, r);
		DrawItem(rItem);
		DrawItemBorder(rItem);
	}
}
