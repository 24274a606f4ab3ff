/*
 * Holds a sizing bar's docked and floating sizes with their minimums and answers its dock area's
 * size queries. A docked query with length -1 sets m_bParentSizing, so CalcFixedLayout lets the
 * row's first sizing bar share the row's length in ShareRowLength and then line the bars up in
 * LineUpRow. UpdateEdgeFlags clears and sets the edge bits from the bar's place in its row,
 * ComputeClientRect adds the edge facing the centre, and EdgeRect, NcHitTest and the drag methods
 * read those bits. An edge drag runs BeginEdgeDrag, then MoveEdgeDrag per move, then EndEdgeDrag;
 * each change asks the site for another layout pass. Sizes are saved and restored as six values in
 * the order of s_aszSizeKeys.
 */
#include "ui/dock/SizingBarModel.h"

#include <cstdlib>

#include "ui/dock/DockSiteModel.h"

namespace {

// Bars of a row overlap by this much.
const int32_t kOverlap = 2;

// Only the left and right edges move along x; every other hit code, top and bottom included,
// counts as moving along y.
bool is_along_x(uint32_t ui32Hit)
{
	return ui32Hit == DOCK_HT_LEFT || ui32Hit == DOCK_HT_RIGHT;
}

}

// Same order as GetSizeValues and SetSizeValues: horizontal, vertical, floating, each cx then cy.
const char* const SizingBarModel::s_aszSizeKeys[6] = { "sizeHorzCX", "sizeHorzCY", "sizeVertCX", "sizeVertCY",
	"sizeFloatCX", "sizeFloatCY" };

SizingBarModel::SizingBarModel(int32_t i32Id)
	: DockItem(i32Id), m_ui32SizingStyle(0), m_ui32TrackedEdge(0), m_rHorz { 200, 200 }, m_rVert { 200, 200 },
	  m_rFloat { 200, 200 }, m_rMinHorz { 33, 32 }, m_rMinVert { 33, 32 }, m_rMinFloat { 37, 32 },
	  m_i32TrackPosMin(0), m_i32TrackPosMax(0), m_i32TrackPosOld(0), m_i32TrackEdgeOfs(0), m_bTracking(false),
	  m_bKeepSize(false), m_bParentSizing(false), m_bDragShowContent(false), m_i32EdgeWidth(5),
	  m_i32GripperSize(12)
{
}

// Null while the bar has no area, so each caller checks it before asking for a layout.
DockSiteModel* SizingBarModel::site() const
{
	return m_pArea ? m_pArea->GetSite() : nullptr;
}

// ---------------------------------------------------------------------------
// Sizes and the row's negotiation

DockSizeS SizingBarModel::CalcDynamicLayout(int32_t i32Length, uint32_t ui32Mode)
{
	// Docked modes go to the fixed layout; a length of -1 marks the area's own query, which allows
	// one negotiation of the row.
	if (ui32Mode & (LM_HORZDOCK | LM_VERTDOCK)) {
		if (i32Length == -1)
			m_bParentSizing = true;
		return CalcFixedLayout((ui32Mode & LM_STRETCH) != 0, (ui32Mode & LM_HORZDOCK) != 0);
	}
	// Most-recent width and commit return the floating size unchanged.
	if (ui32Mode & (LM_MRUWIDTH | LM_COMMIT))
		return m_rFloat;
	// Otherwise the length sets one side of the floating size, then both sides are raised to their
	// minimums: length 20 with LM_LENGTHY gives cy = max(20, 32) = 32.
	if (ui32Mode & LM_LENGTHY)
		m_rFloat.cy = i32Length;
	else
		m_rFloat.cx = i32Length;
	m_rFloat.cx = std::max(m_rFloat.cx, m_rMinFloat.cx);
	m_rFloat.cy = std::max(m_rFloat.cy, m_rMinFloat.cy);
	return m_rFloat;
}

DockSizeS SizingBarModel::CalcFixedLayout(bool bStretch, bool bHorz)
{
	// Stretched, the bar claims 32767 along the row and keeps its stored thickness across it.
	if (bStretch)
		return bHorz ? DockSizeS { 32767, m_rHorz.cy } : DockSizeS { m_rVert.cx, 32767 };

	// Only a visible docked bar asked by its area, and only the row's first sizing bar,
	// negotiates, so the row is shared once per pass.
	if (m_bVisible && IsDocked() && m_bParentSizing) {
		const std::vector<SizingBarModel*> rBars = m_pArea->GetRowSizingBars(this);
		if (!rBars.empty() && rBars.front() == this) {
			// The space the frame left the area, or the whole client area
			// outside a layout.
			DockRectS rSpace = m_pArea->m_rLayoutRect;
			if (rSpace.IsEmpty() && site())
				rSpace = site()->GetClientRect();
			// An 800-pixel-wide area gives a total of 802; a 600-pixel-high one gives 598.
			const int32_t i32Total = bHorz ? rSpace.Width() + 2 : rSpace.Height() - 2;
			// False means a break now stands before this bar, so it no longer heads the row and
			// lines nothing up.
			if (ShareRowLength(i32Total, bHorz))
				LineUpRow();
		}
	}
	// Cleared so a later query that is not the area's does not negotiate again.
	m_bParentSizing = false;

	// Each side is raised to its minimum, so a stored size below it never reaches the layout.
	if (bHorz)
		return { std::max(m_rMinHorz.cx, m_rHorz.cx), std::max(m_rMinHorz.cy, m_rHorz.cy) };
	return { std::max(m_rMinVert.cx, m_rVert.cx), std::max(m_rMinVert.cy, m_rVert.cy) };
}

bool SizingBarModel::ShareRowLength(int32_t i32Total, bool bHorz)
{
	if (!m_pArea)
		return false;
	std::vector<DockEntryS>& rEntries = m_pArea->m_rEntries;
	const int32_t i32This = m_pArea->Find(this);
	int32_t i32First = 0, i32End = 0;
	m_pArea->GetRowRange(i32This, i32First, i32End);

	// i32Minimum starts at 2 and grows by each shown bar's minimum less the overlap: three bars of
	// minimum 33 make 2 + 3 × 31 = 95.
	int32_t i32Available = i32Total, i32Actual = 0, i32Minimum = 2, i32Widest = 0;
	for (int32_t i = i32First; i < i32End; i++) {
		if (!rEntries[i].IsShownBar())
			continue;
		DockItem* pItem = rEntries[i].m_pItem;
		SizingBarModel* pBar = pItem->AsSizing();
		const int32_t i32Window = bHorz ? pItem->m_rRect.Width() : pItem->m_rRect.Height();
		const int32_t i32AtMinimum = pBar ? pBar->GetMinLength(bHorz) : i32Window;
		i32Minimum += i32AtMinimum - kOverlap;
		// Checked before the bar's length is counted, so the bar that overflows is judged on its
		// minimum alone.
		if (i32Minimum > i32Total) {
			// Too long: break the row before this bar, give up this bar's
			// length, or break it after this bar.
			if (i < i32This) {
				// The break goes after the overflowing bar i, which lies before this one, so this
				// bar is no longer first.
				m_pArea->InsertBreak(i + 1);
				return false;
			}
			if (i == i32This) {
				// This bar alone overflows: it shrinks to its minimum and shares nothing with the
				// others.
				SetLength(bHorz, GetMinLength(bHorz));
				return true;
			}
			m_pArea->InsertBreak(i);
			break;
		}
		// Sizing bars add to the length to be shared; other bars keep their window length, taken
		// out of what is available.
		if (pBar) {
			i32Actual += pBar->GetLength(bHorz) - kOverlap;
			i32Widest = std::max(i32Widest, pBar->GetThickness(bHorz));
		} else {
			i32Available -= i32Window - kOverlap;
		}
	}

	const std::vector<SizingBarModel*> rBars = m_pArea->GetRowSizingBars(this);
	// Example: total 802, one other bar 100 wide leaves 704 available; two sizing bars of 300 give
	// 596 actual, so 108 must be shared.
	int32_t i32Delta = i32Available - i32Actual;
	// A lone sizing bar takes the whole difference and stops keeping its size.
	if (rBars.size() == 1) {
		if (i32Delta != 0) {
			m_bKeepSize = false;
			SetLength(bHorz, GetLength(bHorz) + i32Delta);
		}
		return true;
	}
	// Every sizing bar of the row takes the widest thickness found, so the row stays even across.
	for (SizingBarModel* pBar : rBars)
		pBar->SetThickness(bHorz, i32Widest);
	if (i32Delta == 0)
		return true;

	// One pixel at a time, passing over bars that keep their size and, when
	// shrinking, those at their minimum. The minimums fit the total, so
	// some bar can always give or take once keep-size is cleared.
	while (i32Delta != 0) {
		// A round that changed nothing (every bar keeping its size or at its minimum) clears
		// keep-size on all bars so the next round can move them; reaching zero clears it too.
		// Delta 3 over bars A and B gives A +1, B +1, A +1.
		const int32_t i32Before = i32Delta;
		for (SizingBarModel* pBar : rBars) {
			if ((i32Delta < 0 && pBar->GetLength(bHorz) <= pBar->GetMinLength(bHorz)) || pBar->m_bKeepSize)
				continue;
			const int32_t i32Step = i32Delta < 0 ? -1 : 1;
			pBar->SetLength(bHorz, pBar->GetLength(bHorz) + i32Step);
			i32Delta -= i32Step;
			if (i32Delta == 0)
				break;
		}
		if (i32Delta == i32Before || i32Delta == 0) {
			for (SizingBarModel* pBar : rBars)
				pBar->m_bKeepSize = false;
		}
	}
	return true;
}

void SizingBarModel::LineUpRow()
{
	if (!m_pArea)
		return;
	const bool bHorz = m_pArea->IsHorizontal();
	int32_t i32First = 0, i32End = 0;
	m_pArea->GetRowRange(m_pArea->Find(this), i32First, i32End);
	// A horizontal row starts 2 pixels left of the area; a vertical one starts at 0, and each of
	// its rectangles is moved 2 pixels up.
	int32_t i32Pos = bHorz ? -2 : 0;
	bool bMoved = false;
	for (int32_t i = i32First; i < i32End; i++) {
		const DockEntryS& rEntry = m_pArea->m_rEntries[i];
		if (!rEntry.IsShownBar())
			continue;
		DockItem* pItem = rEntry.m_pItem;
		DockRectS rRect = pItem->m_rRect;
		// Sizing bars take their stored docked size; other bars keep their window rectangle's
		// size.
		if (SizingBarModel* pBar = pItem->AsSizing())
			rRect = DockRectS(rRect.TopLeft(), bHorz ? pBar->m_rHorz : pBar->m_rVert);
		// A bar whose leading side is already at the running position keeps its rectangle as it
		// is.
		if ((bHorz ? rRect.left : rRect.top) != i32Pos) {
			if (bHorz)
				rRect.Offset(i32Pos - rRect.left, m_pArea->GetId() == ID_DOCKBAR_TOP ? -2 : 0);
			else
				rRect.Offset(0, i32Pos - rRect.top - 2);
			// Only a real change needs another layout.
			if (rRect != pItem->m_rRect) {
				pItem->m_rRect = rRect;
				bMoved = true;
			}
		}
		// The next bar starts overlapping by 2: a 200-wide bar at -2 puts the next at 196.
		i32Pos += (bHorz ? rRect.Width() : rRect.Height()) - kOverlap;
	}
	// Another layout pass only when some bar's rectangle moved.
	if (bMoved && site())
		site()->DelayRecalcLayout();
}

// ---------------------------------------------------------------------------
// The border

void SizingBarModel::UpdateEdgeFlags()
{
	// All edge bits are cleared first, so ComputeClientRect must follow this to add the edge
	// facing the centre.
	m_ui32SizingStyle &= ~(uint32_t)SCBS_EDGEALL;
	if (IsDocked()) {
		int32_t i32Index = -1;
		const std::vector<SizingBarModel*> rBars = m_pArea->GetRowSizingBars(this, &i32Index);
		const bool bHorz = IsHorzDocked();
		// Index 1 of three sizing bars in a horizontal row gets left and right edges; a bar not
		// found (-1) gets none.
		if (i32Index > 0)
			m_ui32SizingStyle |= bHorz ? SCBS_EDGELEFT : SCBS_EDGETOP;
		if (i32Index >= 0 && i32Index < (int32_t)rBars.size() - 1)
			m_ui32SizingStyle |= bHorz ? SCBS_EDGERIGHT : SCBS_EDGEBOTTOM;
	}
}

void SizingBarModel::ComputeClientRect(DockRectS& rRect, uint32_t ui32DockBarId)
{
	// Example: window 0,0,200,100 floating gives 3,5,197,97; docked, the extra 2 on the left,
	// right and bottom gives 5,5,195,95.
	rRect.Deflate(3, 5, 3, 3);
	if (ui32DockBarId != ID_DOCKBAR_FLOAT)
		rRect.Deflate(2, 0, 2, 2);
	switch (ui32DockBarId) {
	case ID_DOCKBAR_TOP:
		m_ui32SizingStyle |= SCBS_EDGEBOTTOM;
		break;
	case ID_DOCKBAR_LEFT:
		m_ui32SizingStyle |= SCBS_EDGERIGHT;
		break;
	case ID_DOCKBAR_RIGHT:
		m_ui32SizingStyle |= SCBS_EDGELEFT;
		break;
	case ID_DOCKBAR_BOTTOM:
		m_ui32SizingStyle |= SCBS_EDGETOP;
		break;
	default:
		break;
	}
	// Edge widths are taken out of the client area only with framed edges.
	if (m_ui32SizingStyle & SCBS_SHOWEDGES) {
		const int32_t w = m_i32EdgeWidth;
		rRect.Deflate(m_ui32SizingStyle & SCBS_EDGELEFT ? w : 0, m_ui32SizingStyle & SCBS_EDGETOP ? w : 0,
			m_ui32SizingStyle & SCBS_EDGERIGHT ? w : 0, m_ui32SizingStyle & SCBS_EDGEBOTTOM ? w : 0);
	}
}

void SizingBarModel::PlaceGripper(DockRectS& rClient, const DockRectS& rWindow)
{
	DockPointS rAt;
	// The gripper band takes the client's leading side; the close button goes 13 pixels left of
	// the new client left (horizontal) or 13 above the client top, 12 in from its right
	// (vertical).
	if (IsHorzDocked()) {
		rClient.left += m_i32GripperSize;
		rAt = { rClient.left - 13, rClient.top };
	} else if (IsVertDocked()) {
		rClient.top += m_i32GripperSize;
		rAt = { rClient.right - 12, rClient.top - 13 };
	} else {
		// A floating bar keeps its client rectangle and its close button's old place.
		return;
	}
	// Stored relative to the window, so the button follows the bar wherever it moves.
	m_rCloseButton.m_rPos = { rAt.x - rWindow.left, rAt.y - rWindow.top };
}

bool SizingBarModel::EdgeRect(const DockRectS& rWindow, uint32_t ui32Hit, DockRectS& rEdge) const
{
	// With framed edges the 1-pixel frame lies outside every edge rectangle.
	DockRectS rRect = rWindow;
	if (m_ui32SizingStyle & SCBS_SHOWEDGES)
		rRect.Deflate(1, 1, 1, 1);
	const int32_t w = m_i32EdgeWidth;
	switch (ui32Hit) {
	case DOCK_HT_LEFT:
		if (!(m_ui32SizingStyle & SCBS_EDGELEFT))
			return false;
		rRect.right = rRect.left + w;
		break;
	case DOCK_HT_RIGHT:
		if (!(m_ui32SizingStyle & SCBS_EDGERIGHT))
			return false;
		rRect.left = rRect.right - w;
		break;
	case DOCK_HT_TOP:
		if (!(m_ui32SizingStyle & SCBS_EDGETOP))
			return false;
		rRect.bottom = rRect.top + w;
		break;
	case DOCK_HT_BOTTOM:
		if (!(m_ui32SizingStyle & SCBS_EDGEBOTTOM))
			return false;
		rRect.top = rRect.bottom - w;
		break;
	// Any other hit code gives the whole rectangle and counts as present.
	default:
		rEdge = rRect;
		return true;
	}
	// The edges between bars of a row stop short of the row's sides.
	if (is_along_x(ui32Hit) && IsHorzDocked())
		rRect.Deflate(0, w, 0, w);
	else if (!is_along_x(ui32Hit) && IsVertDocked())
		rRect.Deflate(w, 0, w, 0);
	rEdge = rRect;
	return true;
}

uint32_t SizingBarModel::EdgeHitCode(int32_t i32Edge)
{
	switch (i32Edge) {
	case 0:
		return DOCK_HT_LEFT;
	case 1:
		return DOCK_HT_TOP;
	case 2:
		return DOCK_HT_RIGHT;
	case 3:
		return DOCK_HT_BOTTOM;
	default:
		return 0;
	}
}

uint32_t SizingBarModel::NcHitTest(DockPointS rPoint) const
{
	if (IsFloating())
		return DOCK_HT_CLIENT;
	const DockRectS rWindow = GetWindowRect();
	// Edges are tried left, top, right, bottom, and the first containing the point wins: in the
	// top-left corner left beats top.
	for (int32_t i = 0; i < 4; i++) {
		DockRectS rEdge;
		const uint32_t ui32Hit = EdgeHitCode(i);
		if (EdgeRect(rWindow, ui32Hit, rEdge) && rEdge.Contains(rPoint))
			return ui32Hit;
	}
	return DOCK_HT_CLIENT;
}

bool SizingBarModel::IsOnCloseButton(DockPointS rPoint) const
{
	const DockRectS rWindow = GetWindowRect();
	// An 11 × 11 square; right and bottom are exclusive, so a point 11 pixels past the button's
	// left edge is outside it.
	const DockRectS rButton(DockPointS { rWindow.left + m_rCloseButton.m_rPos.x, rWindow.top + m_rCloseButton.m_rPos.y },
		DockSizeS { CloseButtonS::SIZE, CloseButtonS::SIZE });
	return rButton.Contains(rPoint);
}

bool SizingBarModel::UpdateCloseButton(bool bOver, bool bDown)
{
	// Pushed only while over and down, hot only while over and up; a press held outside the button
	// is neither.
	const bool bPushed = bOver && bDown;
	const bool bHot = bOver && !bDown;
	const bool bChanged = bPushed != m_rCloseButton.m_bPushed || bHot != m_rCloseButton.m_bHot;
	m_rCloseButton.m_bPushed = bPushed;
	m_rCloseButton.m_bHot = bHot;
	return bChanged;
}

DockRectS SizingBarModel::GripperStrip(const DockRectS& rClient) const
{
	DockRectS rStrip = rClient;
	rStrip.Deflate(1, 1, 1, 1);
	// Horizontal: a 3-wide strip at the gripper band's left, from 14 pixels below the button's top
	// down; vertical: 3 high, ending 3 pixels left of the button.
	if (IsHorzDocked()) {
		rStrip.left -= m_i32GripperSize;
		rStrip.right = rStrip.left + 3;
		rStrip.top = m_rCloseButton.m_rPos.y + 14;
	} else {
		rStrip.top -= m_i32GripperSize;
		rStrip.bottom = rStrip.top + 3;
		rStrip.right = m_rCloseButton.m_rPos.x - 3;
	}
	return rStrip;
}

// ---------------------------------------------------------------------------
// Dragging an edge

bool SizingBarModel::IsRowEdgeDrag() const
{
	// Left or right on a horizontal row (top or bottom on a vertical one) moves the border between
	// bars; other edges change the row's thickness.
	const bool bAlongX = is_along_x(m_ui32TrackedEdge);
	return (bAlongX && IsHorzDocked()) || (!bAlongX && IsVertDocked());
}

void SizingBarModel::BeginEdgeDrag(uint32_t ui32Hit, DockPointS rPoint)
{
	m_ui32TrackedEdge = ui32Hit;
	m_bTracking = true;
	const bool bAlongX = is_along_x(ui32Hit);
	m_i32TrackPosOld = bAlongX ? rPoint.x : rPoint.y;

	DockRectS rEdge;
	EdgeRect(GetWindowRect(), ui32Hit, rEdge);
	// The offset from the press to the edge's centre line, along the drag axis.
	m_i32TrackEdgeOfs = m_i32TrackPosOld - (bAlongX ? (rEdge.left + rEdge.right) / 2 : (rEdge.top + rEdge.bottom) / 2);

	int32_t i32Index = -1;
	const std::vector<SizingBarModel*> rBars = m_pArea ? m_pArea->GetRowSizingBars(this, &i32Index)
													   : std::vector<SizingBarModel*>();
	// Both bounds start at the press point and widen by the room found.
	m_i32TrackPosMin = m_i32TrackPosMax = m_i32TrackPosOld;
	const bool bHorz = IsHorzDocked();

	if (!IsRowEdgeDrag()) {
		// The row's thickness: down to its widest minimum, up to what the
		// view has left.
		int32_t i32MinThickness = GetMinThickness(bHorz);
		for (const SizingBarModel* pBar : rBars)
			i32MinThickness = std::max(i32MinThickness, pBar->GetMinThickness(bHorz));
		// Example: thickness 150 with widest minimum 32 gives excess 118; a view 400 high gives
		// room 398, so the bottom edge of a top-area bar runs from press − 118 to press + 398.
		const int32_t i32Excess = GetThickness(bHorz) - i32MinThickness;
		int32_t i32Room = 0;
		if (site()) {
			const DockRectS& rFree = site()->GetViewRect();
			i32Room = (bHorz ? rFree.Height() : rFree.Width()) - 2;
		}
		// Moving a top or left edge toward lower coordinates thickens the bar.
		if (ui32Hit == DOCK_HT_TOP || ui32Hit == DOCK_HT_LEFT) {
			m_i32TrackPosMin -= i32Room;
			m_i32TrackPosMax += i32Excess;
		} else {
			m_i32TrackPosMin -= i32Excess;
			m_i32TrackPosMax += i32Room;
		}
		return;
	}

	// Between two bars: each bar's slack on its side of the edge.
	const int32_t i32Growing = i32Index + (ui32Hit == DOCK_HT_BOTTOM || ui32Hit == DOCK_HT_RIGHT ? 1 : 0);
	for (int32_t i = 0; i < (int32_t)rBars.size(); i++) {
		const int32_t i32Slack = rBars[i]->GetLength(bHorz) - rBars[i]->GetMinLength(bHorz);
		if (i < i32Growing)
			m_i32TrackPosMin -= i32Slack;
		else
			m_i32TrackPosMax += i32Slack;
	}
}

bool SizingBarModel::MoveEdgeDrag(DockPointS rPoint)
{
	const bool bAlongX = is_along_x(m_ui32TrackedEdge);
	// The point is clamped to the bounds set at the press; no change in position means no change
	// and no layout request.
	const int32_t i32Pos = std::min(std::max(bAlongX ? rPoint.x : rPoint.y, m_i32TrackPosMin), m_i32TrackPosMax);
	const int32_t i32Delta = i32Pos - m_i32TrackPosOld;
	if (i32Delta == 0)
		return false;
	m_i32TrackPosOld = i32Pos;

	int32_t i32Index = -1;
	const std::vector<SizingBarModel*> rBars = m_pArea ? m_pArea->GetRowSizingBars(this, &i32Index)
													   : std::vector<SizingBarModel*>();
	const bool bHorz = IsHorzDocked();
	const bool bLowEdge = m_ui32TrackedEdge == DOCK_HT_LEFT || m_ui32TrackedEdge == DOCK_HT_TOP;

	if (!IsRowEdgeDrag()) {
		const DockSizeS rDocked = bHorz ? m_rHorz : m_rVert;
		// A low edge flips the sign: a top-area bar's bottom edge moved +10 takes cy 150 to 160, a
		// bottom-area bar's top edge moved +10 takes it to 140.
		const int32_t i32Thickness = bAlongX ? (bLowEdge ? rDocked.cx - i32Delta : rDocked.cx + i32Delta)
											 : (bLowEdge ? rDocked.cy - i32Delta : rDocked.cy + i32Delta);
		SetThickness(bHorz, i32Thickness);
		for (SizingBarModel* pBar : rBars)
			pBar->SetThickness(bHorz, i32Thickness);
	} else {
		// The bar the edge moves away from grows; the bars on the other side
		// give the length, the nearest first.
		int32_t i32Growing = i32Index, i32Start = 0, i32Step = 0;
		// A low edge moved right grows the bar before it while this bar and those after give;
		// moved left, this bar grows and those before give. A high edge mirrors this.
		if (bLowEdge) {
			if (i32Delta > 0) {
				i32Growing = i32Index - 1;
				i32Start = i32Index;
				i32Step = 1;
			} else {
				i32Start = i32Index - 1;
				i32Step = -1;
			}
		} else {
			if (i32Delta < 0) {
				i32Growing = i32Index + 1;
				i32Start = i32Index;
				i32Step = -1;
			} else {
				i32Start = i32Index + 1;
				i32Step = 1;
			}
		}
		const int32_t i32Count = (int32_t)rBars.size();
		// At the row's end no bar grows and no length changes, though a layout is still asked for.
		if (i32Growing >= 0 && i32Growing < i32Count) {
			int32_t d = std::abs(i32Delta);
			rBars[i32Growing]->SetLength(bHorz, rBars[i32Growing]->GetLength(bHorz) + d);
			// Each giver gives at most its slack above its minimum: right edge of bar 0 in 200,300
			// moved +20 gives 220,280.
			for (int32_t i = i32Start; d > 0 && i >= 0 && i < i32Count; i += i32Step) {
				SizingBarModel* pBar = rBars[i];
				const int32_t i32Give
					= std::min(d, std::max(0, pBar->GetLength(bHorz) - pBar->GetMinLength(bHorz)));
				pBar->SetLength(bHorz, pBar->GetLength(bHorz) - i32Give);
				d -= i32Give;
			}
		}
	}
	if (site())
		site()->DelayRecalcLayout();
	return true;
}

void SizingBarModel::EndEdgeDrag()
{
	m_bTracking = false;
	// One last pass lays the row out with the final sizes.
	if (site())
		site()->DelayRecalcLayout();
}

// ---------------------------------------------------------------------------
// Stored sizes

void SizingBarModel::GetSizeValues(int32_t aValues[6]) const
{
	const DockSizeS* apSizes[3] = { &m_rHorz, &m_rVert, &m_rFloat };
	for (int32_t i = 0; i < 3; i++) {
		aValues[2 * i] = apSizes[i]->cx;
		aValues[2 * i + 1] = apSizes[i]->cy;
	}
}

void SizingBarModel::SetSizeValues(const int32_t aValues[6])
{
	DockSizeS* apSizes[3] = { &m_rHorz, &m_rVert, &m_rFloat };
	const DockSizeS* apMins[3] = { &m_rMinHorz, &m_rMinVert, &m_rMinFloat };
	for (int32_t i = 0; i < 3; i++) {
		// Each stored value is raised to its minimum: a saved horizontal cx of 10 becomes 33.
		apSizes[i]->cx = std::max(aValues[2 * i], apMins[i]->cx);
		apSizes[i]->cy = std::max(aValues[2 * i + 1], apMins[i]->cy);
	}
}
