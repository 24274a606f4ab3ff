/*
 * A scrollable stack of pages, each under a toggle-button header that expands or collapses it,
 * with a scroll strip at the right edge. The geometry comes from LayoutRollup over the pages'
 * heights and states plus the scroll offset. relayout applies that geometry to headers and page
 * windows and stores back the offset the layout settled on. Wheel, thumb drag and ScrollToPage all
 * scroll through scroll_to, which clamps the offset first. Expanding a page linked to a gizmo also
 * sets or clears that gizmo's open flag and repaints the document.
 */
#include "ui/panes/CRollupCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/tglbtn.h>

#include "app/CVilkoretDoc.h"
#include "sdk/GizmoBaseC.h"

namespace {

// The gizmo's "open" flag, shared with the timeline.
const int32_t kGizmoOpen = 1;
// The control's edit focus in the document.
const int32_t kEditFocusRollup = 5;

}

CRollupCtrl::CRollupCtrl() = default;

// Releases capture left from a thumb drag still in progress.
CRollupCtrl::~CRollupCtrl()
{
	if (HasCapture())
		ReleaseMouse();
}

// Ids above 32767 are created as wxID_ANY and set afterwards. Full repaint on resize keeps the
// strip drawn at the new right edge.
bool CRollupCtrl::Create(long lStyle, const wxRect& rRect, wxWindow* pParent, wxWindowID id)
{
	// wx refuses ids above 32767 at creation, not afterwards.
	const bool bLateId = id > 32767;
	if (!wxWindow::Create(pParent, bLateId ? wxID_ANY : id, rRect.GetPosition(), rRect.GetSize(),
			lStyle | wxFULL_REPAINT_ON_RESIZE, "RollupCtrl"))
		return false;
	if (bLateId)
		SetId(id);
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	SetCursor(wxCursor(wxCURSOR_ARROW));
	Bind(wxEVT_SIZE, &CRollupCtrl::OnSize, this);
	Bind(wxEVT_PAINT, &CRollupCtrl::OnPaint, this);
	Bind(wxEVT_LEFT_DOWN, &CRollupCtrl::OnLeftDown, this);
	Bind(wxEVT_LEFT_UP, &CRollupCtrl::OnLeftUp, this);
	Bind(wxEVT_MOTION, &CRollupCtrl::OnMotion, this);
	Bind(wxEVT_MOUSEWHEEL, &CRollupCtrl::OnWheel, this);
	Bind(wxEVT_CONTEXT_MENU, &CRollupCtrl::OnContextMenu, this);
	Bind(wxEVT_MENU, &CRollupCtrl::OnMenu, this);
	Bind(wxEVT_TOGGLEBUTTON, &CRollupCtrl::OnHeader, this);
	Bind(wxEVT_MOUSE_CAPTURE_LOST, &CRollupCtrl::OnCaptureLost, this);
	return true;
}

// The header becomes a child toggle button of this control. A null caption gives an empty label.
// The return value is the new page's index, which is always the last.
int32_t CRollupCtrl::InsertPage(const char* szCaption, wxWindow* pPage, bool bExpanded, GizmoBaseC* pLinked)
{
	PageS rPage;
	rPage.m_pWindow = pPage;
	rPage.m_pHeader = new wxToggleButton(this, wxID_ANY, wxString::FromUTF8(szCaption ? szCaption : ""));
	rPage.m_bExpanded = bExpanded;
	rPage.m_bEnabled = true;
	rPage.m_pLinked = pLinked;
	m_rPages.push_back(rPage);
	relayout();
	return (int32_t)m_rPages.size() - 1;
}

// Out-of-range indexes give null, as GetHeader does.
wxWindow* CRollupCtrl::GetPage(int32_t i) const
{
	return i >= 0 && i < GetPageCount() ? m_rPages[(size_t)i].m_pWindow : nullptr;
}

wxToggleButton* CRollupCtrl::GetHeader(int32_t i) const
{
	return i >= 0 && i < GetPageCount() ? m_rPages[(size_t)i].m_pHeader : nullptr;
}

// m_bExpanded is kept while a page is disabled, so enabling it restores its former state; relayout
// shows a disabled page's header unchecked and greyed.
void CRollupCtrl::EnablePage(int32_t i, bool bEnable)
{
	if (i < 0 || i >= GetPageCount())
		return;
	m_rPages[(size_t)i].m_bEnabled = bEnable;
	relayout();
}

// Heights are the page windows' current heights; a page without a window counts as 0.
std::vector<RollupPageS> CRollupCtrl::page_sizes() const
{
	std::vector<RollupPageS> r;
	for (const PageS& rPage : m_rPages)
		r.push_back(RollupPageS{ rPage.m_pWindow ? rPage.m_pWindow->GetSize().y : 0, rPage.m_bExpanded,
			rPage.m_bEnabled });
	return r;
}

RollupLayoutS CRollupCtrl::GetLayout() const
{
	const wxSize rClient = GetClientSize();
	return LayoutRollup(page_sizes(), rClient.x, rClient.y, m_i32Offset);
}

int32_t CRollupCtrl::GetContentHeight() const
{
	return RollupContentHeight(page_sizes());
}

// The offset is stored back because the layout may clamp it. Layout places match m_rPages index
// for index. Page windows keep their own heights, and a hidden page is not moved.
void CRollupCtrl::relayout()
{
	const RollupLayoutS rLayout = GetLayout();
	m_i32Offset = rLayout.m_i32Offset;
	for (size_t i = 0; i < m_rPages.size(); i++) {
		const PageS& rPage = m_rPages[i];
		const RollupPlaceS& rPlace = rLayout.m_rPlaces[i];
		rPage.m_pHeader->SetSize(rLayout.m_i32X, rPlace.m_i32HeaderTop, rLayout.m_i32Width, ROLLUP_HEADER);
		rPage.m_pHeader->SetValue(rPage.m_bExpanded && rPage.m_bEnabled);
		rPage.m_pHeader->Enable(rPage.m_bEnabled);
		if (rPage.m_pWindow) {
			if (rPlace.m_bPageShown)
				rPage.m_pWindow->SetSize(rLayout.m_i32X, rPlace.m_i32PageTop, rLayout.m_i32Width,
					rPage.m_pWindow->GetSize().y);
			rPage.m_pWindow->Show(rPlace.m_bPageShown);
		}
	}
	Refresh();
}

// Out-of-range indexes are ignored. Only a linked page touches its gizmo and the document. The
// page scrolls into view only when it is expanded and bScroll is set.
void CRollupCtrl::ExpandPage(int32_t i, bool bExpand, bool bScroll)
{
	if (i < 0 || i >= GetPageCount())
		return;
	PageS& rPage = m_rPages[(size_t)i];
	rPage.m_bExpanded = bExpand;
	if (rPage.m_pLinked) {
		if (bExpand)
			rPage.m_pLinked->add_flags(kGizmoOpen);
		else
			rPage.m_pLinked->clear_flags(kGizmoOpen);
		if (CVilkoretDoc* pDoc = GetActiveDoc()) {
			pDoc->InvalidateRows();
			pDoc->UpdateMainFrame(HINT_REPAINT, 0);
		}
	}
	relayout();
	if (bExpand && bScroll)
		ScrollToPage(i);
}

// Scrolling is turned off so the view does not jump from page to page.
void CRollupCtrl::ExpandAllPages(bool bExpand)
{
	for (int32_t i = 0; i < GetPageCount(); i++)
		ExpandPage(i, bExpand, false);
}

bool CRollupCtrl::IsPageExpanded(int32_t i) const
{
	return i >= 0 && i < GetPageCount() && m_rPages[(size_t)i].m_bExpanded;
}

// i32Top is the header's place with the current offset taken out, and its negation is the offset
// that puts the header at the top before clamping. For example, a header at 150 with offset −50
// gives 200, so scroll_to receives −200.
void CRollupCtrl::ScrollToPage(int32_t i)
{
	if (i < 0 || i >= GetPageCount())
		return;
	const RollupLayoutS rLayout = GetLayout();
	const int32_t i32Top = rLayout.m_rPlaces[(size_t)i].m_i32HeaderTop - rLayout.m_i32Offset;
	scroll_to(-i32Top);
}

// Every scroll goes through here, so the offset is always clamped to what the content and client
// heights allow.
void CRollupCtrl::scroll_to(int32_t i32Offset)
{
	m_i32Offset = ClampRollupOffset(i32Offset, GetContentHeight(), GetClientSize().y);
	relayout();
}

// The caller owns and deletes the returned menu. Page i gets check item ROLLUP_TOGGLE_FIRST + i,
// checked while the page is expanded.
wxMenu* CRollupCtrl::BuildContextMenu() const
{
	wxMenu* pMenu = new wxMenu;
	pMenu->Append(ROLLUP_EXPAND_ALL, "Expand all");
	pMenu->Append(ROLLUP_COLLAPSE_ALL, "Collapse all");
	pMenu->AppendSeparator();
	for (int32_t i = 0; i < GetPageCount(); i++) {
		pMenu->AppendCheckItem(ROLLUP_TOGGLE_FIRST + i, m_rPages[(size_t)i].m_pHeader->GetLabel());
		pMenu->Check(ROLLUP_TOGGLE_FIRST + i, m_rPages[(size_t)i].m_bExpanded);
	}
	return pMenu;
}

// Returns false for ids that are not its own, so OnMenu can pass them on.
bool CRollupCtrl::OnCommand(int iId)
{
	if (iId == ROLLUP_EXPAND_ALL)
		ExpandAllPages(true);
	else if (iId == ROLLUP_COLLAPSE_ALL)
		ExpandAllPages(false);
	else if (iId >= ROLLUP_TOGGLE_FIRST && iId < ROLLUP_TOGGLE_FIRST + GetPageCount())
		ExpandPage(iId - ROLLUP_TOGGLE_FIRST, !IsPageExpanded(iId - ROLLUP_TOGGLE_FIRST));
	else
		return false;
	return true;
}

// Tells the document the rollup now has edit focus, then takes keyboard focus.
void CRollupCtrl::take_focus()
{
	if (CVilkoretDoc* pDoc = GetActiveDoc())
		pDoc->SetEditFocus(kEditFocusRollup);
	SetFocus();
}

// Maps the thumb position to an offset in proportion to content over client height. With client
// 200 and content 800, y − m_i32DragOffset = 50 gives −200. The 64-bit product avoids overflow.
// Nothing happens when all content fits.
void CRollupCtrl::thumb_to(int32_t y)
{
	const int32_t i32Content = GetContentHeight();
	const int32_t i32Client = GetClientSize().y;
	if (i32Client <= 0 || i32Content <= i32Client)
		return;
	scroll_to((int32_t)(-(int64_t)(y - m_i32DragOffset) * i32Content / i32Client));
}

// Draws only the scroll strip and a bevelled thumb; headers and pages are child windows. The light
// edge is on the left and top, and the shadow on the right and bottom. The +1s reach the corner
// pixels that DrawLine leaves out at its end point.
void CRollupCtrl::Render(wxDC& dc)
{
	const wxSize rClient = GetClientSize();
	dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
	dc.Clear();
	const RollupLayoutS rLayout = GetLayout();
	const wxRect rStrip(rClient.x - ROLLUP_STRIP, 0, ROLLUP_STRIP, rClient.y);
	dc.SetPen(*wxTRANSPARENT_PEN);
	dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR)));
	dc.DrawRectangle(rStrip);
	const wxRect rThumb(rStrip.x, rLayout.m_i32ThumbTop, ROLLUP_STRIP, rLayout.m_i32ThumbHeight);
	dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
	dc.DrawRectangle(rThumb);
	dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
	dc.DrawLine(rThumb.GetLeft(), rThumb.GetBottom(), rThumb.GetLeft(), rThumb.GetTop());
	dc.DrawLine(rThumb.GetLeft(), rThumb.GetTop(), rThumb.GetRight() + 1, rThumb.GetTop());
	dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
	dc.DrawLine(rThumb.GetRight(), rThumb.GetTop(), rThumb.GetRight(), rThumb.GetBottom() + 1);
	dc.DrawLine(rThumb.GetLeft(), rThumb.GetBottom(), rThumb.GetRight(), rThumb.GetBottom());
}

void CRollupCtrl::OnSize(wxSizeEvent& rEvent)
{
	relayout();
	rEvent.Skip();
}

void CRollupCtrl::OnPaint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC dc(this);
	Render(dc);
}

// A press left of the strip only takes focus. In the strip, the thumb's middle jumps to the press,
// and capture keeps the drag going outside the window.
void CRollupCtrl::OnLeftDown(wxMouseEvent& rEvent)
{
	take_focus();
	if (rEvent.GetX() < GetClientSize().x - ROLLUP_STRIP)
		return;
	// The thumb's middle goes to the press and follows the drag.
	const RollupLayoutS rLayout = GetLayout();
	m_i32DragOffset = rLayout.m_i32ThumbHeight / 2;
	thumb_to(rEvent.GetY());
	CaptureMouse();
}

// m_i32DragOffset of 0 or more marks a thumb drag in progress; −1 means none.
void CRollupCtrl::OnMotion(wxMouseEvent& rEvent)
{
	if (m_i32DragOffset >= 0 && HasCapture())
		thumb_to(rEvent.GetY());
}

void CRollupCtrl::OnLeftUp(wxMouseEvent&)
{
	m_i32DragOffset = -1;
	if (HasCapture())
		ReleaseMouse();
}

void CRollupCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
	m_i32DragOffset = -1;
}

// A quarter of the rotation is added to the offset, so a rotation of 120 moves it by 30 before
// clamping.
void CRollupCtrl::OnWheel(wxMouseEvent& rEvent)
{
	take_focus();
	scroll_to(m_i32Offset + rEvent.GetWheelRotation() / 4);
}

// The popup returns synchronously, so the menu can be deleted before its command runs.
void CRollupCtrl::OnContextMenu(wxContextMenuEvent&)
{
	wxMenu* pMenu = BuildContextMenu();
	const int iId = GetPopupMenuSelectionFromUser(*pMenu);
	delete pMenu;
	if (iId != wxID_NONE)
		OnCommand(iId);
}

void CRollupCtrl::OnMenu(wxCommandEvent& rEvent)
{
	if (!OnCommand(rEvent.GetId()))
		rEvent.Skip();
}

// Finds the page whose header sent the event. ExpandPage's relayout then resets the button to
// match the page's state.
void CRollupCtrl::OnHeader(wxCommandEvent& rEvent)
{
	for (int32_t i = 0; i < GetPageCount(); i++)
		if (m_rPages[(size_t)i].m_pHeader == rEvent.GetEventObject()) {
			ExpandPage(i, !IsPageExpanded(i));
			return;
		}
	rEvent.Skip();
}
