/*
 * Implements a docking bar window that paints its own border (edges, and in the gripper variant
 * the gripper strips and close button) around a child client window, placed at the client
 * rectangle the model computes. The SizingBarModel in m_rModel holds the sizes, the tracking state
 * and the bar's place, and the window turns mouse input into calls on it. A press on a sizing edge
 * captures the mouse and starts an edge drag. Each move then resizes through the model and lays
 * out the site again, until a release, a right press or a lost capture ends it. Presses and
 * double-clicks in the client area go to the site to move or dock the bar. The six sizes are
 * stored in and read back from wxConfig.
 */
#include "ui/dock/CSizingControlBar.h"

#include <climits>

#include <wx/config.h>
#include <wx/cursor.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "ui/dock/CDockSite.h"
#include "ui/dock/CWndDropTarget.h"

namespace {

// Cursor kinds cached in m_i32Cursor, so set_cursor calls SetCursor only when the kind changes.
enum
{
	CURSOR_ARROW,
	CURSOR_SIZEWE,
	CURSOR_SIZENS
};

// Stored sizes beyond what a screen can show are damage: the layout's sums
// must stay far from overflowing.
const long kMaxStoredSize = 32767;

wxColour sys_colour(wxSystemColour eIndex)
{
	return wxSystemSettings::GetColour(eIndex);
}

// Nothing is drawn for a zero or negative width or height; the transparent pen keeps an outline
// off the filled area.
void fill(wxDC& rDC, int32_t x, int32_t y, int32_t cx, int32_t cy, const wxColour& rColour)
{
	if (cx <= 0 || cy <= 0)
		return;
	rDC.SetPen(*wxTRANSPARENT_PEN);
	rDC.SetBrush(wxBrush(rColour));
	rDC.DrawRectangle(x, y, cx, cy);
}

// The path of a stored size: the group "<section>-SCBar-<id>", as long as a
// 256-character buffer holds, and the size's key.
wxString size_path(const wxString& sSection, int32_t i32Id, int32_t i32Size)
{
	// The leading slash makes the path absolute, so the config's current path does not matter. For
	// example, section "Bars" and id 5 give "/Bars-SCBar-5/" followed by size key i; only the
	// group name is cut to 255 characters.
	return "/" + wxString::Format("%s-SCBar-%d", sSection, (int)i32Id).Left(255) + "/"
		+ SizingBarModel::s_aszSizeKeys[i32Size];
}

}

// The top and left lines stop one pixel short, so the right and bottom colours own the far
// corners. For a 10 by 10 rectangle at 0,0, the top row covers x 0 to 8 and the right column
// covers x 9, y 0 to 9.
void Draw3dRect(wxDC& rDC, const DockRectS& rRect, const wxColour& rTopLeft, const wxColour& rBottomRight)
{
	const int32_t x = rRect.left, y = rRect.top, cx = rRect.Width(), cy = rRect.Height();
	fill(rDC, x, y, cx - 1, 1, rTopLeft);
	fill(rDC, x, y, 1, cy - 1, rTopLeft);
	fill(rDC, x + cx - 1, y, 1, cy, rBottomRight);
	fill(rDC, x, y + cy - 1, cx, 1, rBottomRight);
}

CSizingControlBar::CSizingControlBar()
	: m_ui32BarStyle(0), m_pClient(nullptr), m_pSite(nullptr), m_i32Cursor(CURSOR_ARROW)
{
}

// The site drops its pointer to the bar first; capture is released in case the bar goes during an
// edge drag.
CSizingControlBar::~CSizingControlBar()
{
	if (m_pSite)
		m_pSite->ForgetBar(this);
	if (HasCapture())
		ReleaseMouse();
	// The drop target is revoked with the bar.
	if (m_pClient)
		m_pClient->SetDropTarget(nullptr);
}

bool CSizingControlBar::Create(const wxString& sTitle, wxWindow* pParent, int32_t i32Id, uint32_t ui32Style)
{
	// Only the bar bits are kept; the visibility bit is checked on the full style at the end.
	m_ui32BarStyle = ui32Style & CBRS_ALL;
	// The paint background style stops wx erasing under the buffered paint in OnPaint.
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	// Bar ids lie above the 16 bits wx checks when a window is made; on GTK
	// they work once given.
	if (!wxWindow::Create(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
			wxBORDER_NONE | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE, sTitle))
		return false;
	SetId((wxWindowID)i32Id);
	m_rModel.m_i32Id = i32Id;
	SetLabel(sTitle);
	// GTK has no outline drawn by inversion: the bars always follow an
	// edge drag with their contents.
	m_rModel.m_bDragShowContent = true;
	// The client window starts empty; UpdateNonClient gives it its place on the bar's size events.
	m_pClient = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(0, 0), wxBORDER_NONE);

	Bind(wxEVT_PAINT, &CSizingControlBar::OnPaint, this);
	Bind(wxEVT_SIZE, &CSizingControlBar::OnSize, this);
	// Border input is bound on the bar window, where each handler hit-tests the point; the client
	// window needs no hit test, since all of it is client.
	Bind(wxEVT_LEFT_DOWN, &CSizingControlBar::OnNcLeftDown, this);
	Bind(wxEVT_LEFT_DCLICK, &CSizingControlBar::OnNcLeftDblClk, this);
	Bind(wxEVT_LEFT_UP, &CSizingControlBar::OnNcLeftUp, this);
	Bind(wxEVT_RIGHT_DOWN, &CSizingControlBar::OnNcRightDown, this);
	Bind(wxEVT_MOTION, &CSizingControlBar::OnNcMotion, this);
	Bind(wxEVT_LEAVE_WINDOW, &CSizingControlBar::OnNcLeave, this);
	Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSizingControlBar::OnCaptureLost, this);
	m_pClient->Bind(wxEVT_LEFT_DOWN, &CSizingControlBar::OnClientLeftDown, this);
	m_pClient->Bind(wxEVT_LEFT_DCLICK, &CSizingControlBar::OnClientLeftDblClk, this);
	Bind(wxEVT_CLOSE_WINDOW, &CSizingControlBar::OnClose, this);
	// The client window owns the drop target from here, so drags are reported in the client
	// window's coordinates.
	m_pClient->SetDropTarget(new CWndDropTarget(this));

	if (!(ui32Style & WS_VISIBLE))
		Hide();
	return true;
}

bool CSizingControlBar::Create(const wxString& sTitle, wxWindow* pParent, const wxSize& rDefaultSize, bool,
	int32_t i32Id, uint32_t ui32Style)
{
	// The docked horizontal, docked vertical and floating sizes all start at the default.
	const DockSizeS rSize { rDefaultSize.GetWidth(), rDefaultSize.GetHeight() };
	m_rModel.m_rHorz = m_rModel.m_rVert = m_rModel.m_rFloat = rSize;
	return Create(sTitle, pParent, i32Id, ui32Style);
}

// Answering effect 0 refuses every drag, so the drop hook below is not reached by default.
int32_t CSizingControlBar::OnDragOver(const DropDataView&, uint32_t, const wxPoint&)
{
	return 0;
}

bool CSizingControlBar::OnDrop(const DropDataView&, int32_t, const wxPoint&)
{
	return false;
}

void CSizingControlBar::OnClose(wxCloseEvent& rEvent)
{
	// A bar is hidden, never closed.
	if (rEvent.CanVeto())
		rEvent.Veto();
}

void CSizingControlBar::SetLabel(const wxString& sLabel)
{
	wxWindow::SetLabel(sLabel);
	// The site is told only once the bar is attached to one.
	if (m_pSite)
		m_pSite->BarTitleChanged(this);
}

// ---------------------------------------------------------------------------
// Stored sizes

void CSizingControlBar::ReadSizes(const wxString& sSection)
{
	// Without a config object the sizes stay as they are.
	wxConfigBase* pConfig = wxConfigBase::Get();
	if (!pConfig)
		return;
	// The current values serve as defaults, because Read leaves lValue unchanged and returns false
	// when a key is missing.
	int32_t aValues[6];
	m_rModel.GetSizeValues(aValues);
	for (int32_t i = 0; i < 6; i++) {
		long lValue = aValues[i];
		// A stored value is clamped into 0 to 32767, so -5 reads as 0 and 100000 as 32767.
		if (pConfig->Read(size_path(sSection, GetId(), i), &lValue))
			aValues[i] = (int32_t)std::min(std::max(lValue, 0L), kMaxStoredSize);
	}
	m_rModel.SetSizeValues(aValues);
}

// All six values are written, under the id the window got in Create.
void CSizingControlBar::WriteSizes(const wxString& sSection)
{
	if (wxConfigBase* pConfig = wxConfigBase::Get()) {
		int32_t aValues[6];
		m_rModel.GetSizeValues(aValues);
		for (int32_t i = 0; i < 6; i++)
			pConfig->Write(size_path(sSection, GetId(), i), (long)aValues[i]);
	}
}

// ---------------------------------------------------------------------------
// Edge drags

void CSizingControlBar::BeginEdgeDrag(uint32_t ui32Hit, DockPointS rPoint)
{
	// Capturing only once keeps the single ReleaseMouse in EndEdgeDrag enough.
	if (!HasCapture())
		CaptureMouse();
	// The model keeps the drag's edge and start point; its m_bTracking flag is what the mouse
	// handlers test.
	m_rModel.BeginEdgeDrag(ui32Hit, rPoint);
	set_cursor(ui32Hit);
	ToggleDragLine();
}

void CSizingControlBar::MoveEdgeDrag(DockPointS& rPoint)
{
	// If the model reports no change, the frame is not laid out again.
	if (!m_rModel.MoveEdgeDrag(rPoint))
		return;
	ToggleDragLine();
	// The bars follow the mouse: the frame is laid out on every move.
	if (m_pSite)
		m_pSite->RecalcLayout();
}

void CSizingControlBar::EndEdgeDrag()
{
	// This pairs with the call in BeginEdgeDrag, before the model leaves tracking.
	ToggleDragLine();
	m_rModel.EndEdgeDrag();
	if (HasCapture())
		ReleaseMouse();
	if (m_pSite)
		m_pSite->RecalcLayout();
}

void CSizingControlBar::ToggleDragLine()
{
}

void CSizingControlBar::LineUpRow()
{
	m_rModel.LineUpRow();
}

// ---------------------------------------------------------------------------
// The border

void CSizingControlBar::ComputeClientRect(DockRectS& rRect, uint32_t ui32DockBarId)
{
	m_rModel.ComputeClientRect(rRect, ui32DockBarId);
}

uint32_t CSizingControlBar::NcHitTest(DockPointS rPoint)
{
	return m_rModel.NcHitTest(rPoint);
}

void CSizingControlBar::PaintGripper(wxDC&, const DockRectS&)
{
}

void CSizingControlBar::UpdateCloseButton(bool, bool)
{
}

// Adds the bar's top-left corner from the model when it has an area: a point at (4,6) in a bar at
// (100,20) becomes (104,26). Without an area the point is returned unchanged.
DockPointS CSizingControlBar::to_site(const wxPoint& rInWindow) const
{
	DockPointS rAt { rInWindow.x, rInWindow.y };
	if (m_rModel.m_pArea) {
		const DockRectS rWindow = m_rModel.GetWindowRect();
		rAt.x += rWindow.left;
		rAt.y += rWindow.top;
	}
	return rAt;
}

// Events from the client window are already in its pixels; others go through the screen. A bar
// press at (2,30) with the client at (0,20) gives (2,10).
wxPoint CSizingControlBar::client_point(const wxMouseEvent& rEvent) const
{
	wxWindow* pFrom = dynamic_cast<wxWindow*>(rEvent.GetEventObject());
	if (!pFrom || !m_pClient || pFrom == m_pClient)
		return rEvent.GetPosition();
	return m_pClient->ScreenToClient(pFrom->ClientToScreen(rEvent.GetPosition()));
}

// Reads the live mouse position instead of an event point. The bar itself moves as the layout
// follows the drag, so a point relative to the bar would shift under the drag.
DockPointS CSizingControlBar::mouse_in_site() const
{
	const wxPoint rScreen = wxGetMousePosition();
	if (m_pSite && m_pSite->GetFrame()) {
		const wxPoint rAt = m_pSite->GetFrame()->ScreenToClient(rScreen);
		return { rAt.x, rAt.y };
	}
	return to_site(ScreenToClient(rScreen));
}

void CSizingControlBar::UpdateNonClient()
{
	// The edge flags are refreshed before the client rectangle is computed from the window
	// rectangle.
	m_rModel.UpdateEdgeFlags();
	const wxSize rSize = GetSize();
	// The rectangle is built in site coordinates, then offset back: a bar at (100,20) whose client
	// the model puts at (104,24) ends with m_rClient at (4,4).
	const DockPointS rAt = m_rModel.m_pArea ? m_rModel.GetWindowRect().TopLeft() : DockPointS();
	const DockRectS rWindow(rAt, DockSizeS { rSize.GetWidth(), rSize.GetHeight() });
	DockRectS rClient = rWindow;
	ComputeClientRect(rClient, m_rModel.GetDockBarId());
	rClient.Offset(-rAt.x, -rAt.y);
	m_rClient = rClient;
	if (m_pClient) {
		// A client rectangle narrower than the border gives size 0, not a negative size.
		const wxRect rTo(rClient.left, rClient.top, std::max(0, rClient.Width()), std::max(0, rClient.Height()));
		// Resizing only on a change avoids size events for the client window that change nothing.
		if (m_pClient->GetRect() != rTo)
			m_pClient->SetSize(rTo, wxSIZE_ALLOW_MINUS_ONE);
		// With SCBS_SIZECHILD, the client window's first child fills the whole client area.
		if ((m_rModel.m_ui32SizingStyle & SCBS_SIZECHILD) && !m_pClient->GetChildren().empty())
			m_pClient->GetChildren().GetFirst()->GetData()->SetSize(0, 0, rTo.width, rTo.height);
	}
	Refresh(false);
}

void CSizingControlBar::OnSize(wxSizeEvent&)
{
	UpdateNonClient();
}

void CSizingControlBar::OnPaint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC rDC(this);
	const wxSize rSize = GetSize();
	// The whole window gets the face colour; the client window covers the middle, so only the
	// border shows.
	fill(rDC, 0, 0, rSize.GetWidth(), rSize.GetHeight(), sys_colour(wxSYS_COLOUR_BTNFACE));
	if (m_rModel.m_ui32SizingStyle & SCBS_SHOWEDGES) {
		const DockRectS rWindow(0, 0, rSize.GetWidth(), rSize.GetHeight());
		for (int32_t i = 0; i < 4; i++) {
			DockRectS rEdge;
			// The four edge codes are tried in turn; EdgeRect answers false for an edge the bar
			// does not draw.
			if (m_rModel.EdgeRect(rWindow, SizingBarModel::EdgeHitCode(i), rEdge))
				Draw3dRect(rDC, rEdge, sys_colour(wxSYS_COLOUR_BTNHIGHLIGHT), sys_colour(wxSYS_COLOUR_BTNSHADOW));
		}
	}
	// The gripper is drawn last, over the fill.
	PaintGripper(rDC, m_rClient);
}

// ---------------------------------------------------------------------------
// The mouse

bool CSizingControlBar::Show(bool bShow)
{
	// When wx reports no change of state, the model and site are left alone.
	if (!wxWindow::Show(bShow))
		return false;
	m_rModel.m_bVisible = bShow;
	if (bShow && m_rModel.IsDocked())
		m_rModel.m_bKeepSize = true;
	// The site is asked for a later layout rather than one at once.
	if (m_pSite)
		m_pSite->DelayRecalcLayout();
	return true;
}

void CSizingControlBar::set_cursor(uint32_t ui32Hit)
{
	int32_t i32Cursor = CURSOR_ARROW;
	// Only the four sides get sizing cursors; corner hits and all other codes get the default
	// arrow.
	if (ui32Hit == DOCK_HT_LEFT || ui32Hit == DOCK_HT_RIGHT)
		i32Cursor = CURSOR_SIZEWE;
	else if (ui32Hit == DOCK_HT_TOP || ui32Hit == DOCK_HT_BOTTOM)
		i32Cursor = CURSOR_SIZENS;
	if (i32Cursor == m_i32Cursor)
		return;
	m_i32Cursor = i32Cursor;
	if (i32Cursor == CURSOR_SIZEWE)
		SetCursor(wxCursor(wxCURSOR_SIZEWE));
	else if (i32Cursor == CURSOR_SIZENS)
		SetCursor(wxCursor(wxCURSOR_SIZENS));
	else
		SetCursor(wxNullCursor);
}

void CSizingControlBar::OnNcLeftDown(wxMouseEvent& rEvent)
{
	const DockPointS rPoint = to_site(rEvent.GetPosition());
	const uint32_t ui32Hit = NcHitTest(rPoint);
	// An edge drag starts only on a docked bar that is not already tracking, for hit codes from
	// DOCK_HT_LEFT to DOCK_HT_BOTTOMRIGHT.
	if (!m_rModel.m_bTracking && m_rModel.IsDocked() && ui32Hit >= DOCK_HT_LEFT && ui32Hit <= DOCK_HT_BOTTOMRIGHT) {
		BeginEdgeDrag(ui32Hit, rPoint);
		return;
	}
	// The close button is marked pushed only when the press hits it.
	UpdateCloseButton(ui32Hit == DOCK_HT_CLOSE, true);
	// A border point answering client, such as the gripper, counts as a press in the client area.
	if (ui32Hit == DOCK_HT_CLIENT)
		OnLButtonDown(rEvent);
}

void CSizingControlBar::OnNcLeftDblClk(wxMouseEvent& rEvent)
{
	if (NcHitTest(to_site(rEvent.GetPosition())) == DOCK_HT_CLIENT)
		OnLButtonDblClk(rEvent);
}

void CSizingControlBar::OnNcLeftUp(wxMouseEvent& rEvent)
{
	// A release during a drag only ends the drag; otherwise the close button goes up, the derived
	// hook runs, and the event is passed on.
	if (m_rModel.m_bTracking) {
		EndEdgeDrag();
		return;
	}
	const uint32_t ui32Hit = NcHitTest(to_site(rEvent.GetPosition()));
	UpdateCloseButton(ui32Hit == DOCK_HT_CLOSE, false);
	OnNcLButtonUp(ui32Hit);
	rEvent.Skip();
}

void CSizingControlBar::OnNcLButtonUp(uint32_t)
{
}

void CSizingControlBar::OnNcRightDown(wxMouseEvent& rEvent)
{
	// A right press ends the drag at the size already reached.
	if (m_rModel.m_bTracking)
		EndEdgeDrag();
	rEvent.Skip();
}

void CSizingControlBar::OnNcMotion(wxMouseEvent& rEvent)
{
	if (m_rModel.m_bTracking) {
		DockPointS rPoint = mouse_in_site();
		MoveEdgeDrag(rPoint);
		return;
	}
	const uint32_t ui32Hit = NcHitTest(to_site(rEvent.GetPosition()));
	set_cursor(ui32Hit);
	// The close button stays pushed only while the left button is held.
	UpdateCloseButton(ui32Hit == DOCK_HT_CLOSE, rEvent.LeftIsDown());
}

void CSizingControlBar::OnNcLeave(wxMouseEvent& rEvent)
{
	// Leaving clears the hot state but keeps a held button's pushed state.
	if (!m_rModel.m_bTracking)
		UpdateCloseButton(false, wxGetMouseState().LeftIsDown());
	rEvent.Skip();
}

// Without this, the model would stay tracking after the capture was taken away.
void CSizingControlBar::OnCaptureLost(wxMouseCaptureLostEvent&)
{
	if (m_rModel.m_bTracking)
		EndEdgeDrag();
}

void CSizingControlBar::OnClientLeftDown(wxMouseEvent& rEvent)
{
	OnLButtonDown(rEvent);
}

void CSizingControlBar::OnClientLeftDblClk(wxMouseEvent& rEvent)
{
	OnLButtonDblClk(rEvent);
}

namespace {

wxPoint event_on_screen(const wxMouseEvent& rEvent, wxWindow* pDefault)
{
	wxWindow* pFrom = dynamic_cast<wxWindow*>(rEvent.GetEventObject());
	return (pFrom ? pFrom : pDefault)->ClientToScreen(rEvent.GetPosition());
}

}

void CSizingControlBar::OnLButtonDown(wxMouseEvent& rEvent)
{
	// Skipping when there is no site or it refuses lets other handlers see the press.
	if (!m_pSite || !m_pSite->StartDrag(this, event_on_screen(rEvent, this)))
		rEvent.Skip();
}

void CSizingControlBar::OnLButtonDblClk(wxMouseEvent& rEvent)
{
	if (!m_pSite || !m_pSite->ToggleDocking(this))
		rEvent.Skip();
}

// ---------------------------------------------------------------------------
// With a gripper

CSizingControlBarG::CSizingControlBarG() = default;

void CSizingControlBarG::ComputeClientRect(DockRectS& rRect, uint32_t ui32DockBarId)
{
	// The full window rectangle is kept, because the base call shrinks rRect to the client.
	const DockRectS rWindow = rRect;
	CSizingControlBar::ComputeClientRect(rRect, ui32DockBarId);
	if (ShowsGripper())
		m_rModel.PlaceGripper(rRect, rWindow);
}

uint32_t CSizingControlBarG::NcHitTest(DockPointS rPoint)
{
	const uint32_t ui32Hit = CSizingControlBar::NcHitTest(rPoint);
	// The close button is found only inside the area answering client, and only while the gripper
	// shows.
	if (ui32Hit == DOCK_HT_CLIENT && ShowsGripper() && m_rModel.IsOnCloseButton(rPoint))
		return DOCK_HT_CLOSE;
	return ui32Hit;
}

void CSizingControlBarG::UpdateCloseButton(bool bOver, bool bDown)
{
	// The bar is repainted only when the model reports a change of state.
	if (ShowsGripper() && m_rModel.UpdateCloseButton(bOver, bDown))
		Refresh(false);
}

void CSizingControlBarG::OnNcLButtonUp(uint32_t ui32Hit)
{
	// The bar is hidden through the site, so the layout follows.
	if (ui32Hit == DOCK_HT_CLOSE && ShowsGripper() && GetDockSite())
		GetDockSite()->ShowControlBar(this, false, false);
}

void CSizingControlBarG::PaintGripper(wxDC& rDC, const DockRectS& rClient)
{
	if (!ShowsGripper())
		return;
	const wxColour rHighlight = sys_colour(wxSYS_COLOUR_BTNHIGHLIGHT);
	const wxColour rShadow = sys_colour(wxSYS_COLOUR_BTNSHADOW);
	DockRectS rStrip = m_rModel.GripperStrip(rClient);
	Draw3dRect(rDC, rStrip, rHighlight, rShadow);
	// The second strip lies 3 pixels on, across the bar's length: right when docked horizontally,
	// down otherwise.
	if (m_rModel.IsHorzDocked())
		rStrip.Offset(3, 0);
	else
		rStrip.Offset(0, 3);
	Draw3dRect(rDC, rStrip, rHighlight, rShadow);

	const CloseButtonS& rButton = m_rModel.m_rCloseButton;
	const DockRectS rSquare(rButton.m_rPos, DockSizeS { CloseButtonS::SIZE, CloseButtonS::SIZE });
	// A pushed button swaps the colours so it looks sunken; a hot one looks raised; otherwise
	// there is no frame.
	if (rButton.m_bPushed)
		Draw3dRect(rDC, rSquare, rShadow, rHighlight);
	else if (rButton.m_bHot)
		Draw3dRect(rDC, rSquare, rHighlight, rShadow);
	// The cross: two diagonals of five pixels, drawn pixel by pixel so that
	// no smoothing blurs them.
	const wxColour rText = sys_colour(wxSYS_COLOUR_BTNTEXT);
	for (int32_t i = 0; i < 5; i++) {
		// For i 0 the pixels are (3,3) and (7,3); for i 4, (7,7) and (3,7); the diagonals cross at
		// (5,5).
		fill(rDC, rSquare.left + 3 + i, rSquare.top + 3 + i, 1, 1, rText);
		fill(rDC, rSquare.left + 7 - i, rSquare.top + 3 + i, 1, 1, rText);
	}
}

void CSizingControlBarCF::SetLabel(const wxString& sLabel)
{
	CSizingControlBarG::SetLabel(sLabel);
	// Repainted without erasing.
	Refresh(false);
}
