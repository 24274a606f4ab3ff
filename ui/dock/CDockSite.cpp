/*
 * Ties the docking model to wx windows for one frame. It makes the four side area windows and
 * registers bars: a sizing bar by its own model item, any other window, such as a toolbar, through
 * a fixed item. Changes go to the model first, and sync_windows or RecalcLayout then carry them to
 * the windows: sync_windows reparents bars, makes and destroys floating frames and ends in
 * RecalcLayout, which lays the model out in the frame's client area and moves the windows there.
 * Moving a bar runs through a tracker fed by a pushed event handler that holds the mouse until the
 * move ends or is called off. The saved layout goes through BarState's functions and the
 * configuration.
 */
#include "ui/dock/CDockSite.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include "ui/controls/ControlPaint.h"
#include "ui/dock/CMiniDockFrame.h"
#include "ui/dock/CSizingControlBar.h"
#include "ui/dock/ToolbarPresses.h"

namespace {

// A toolbar's item reaches 2 pixels past its window on every side, the
// room the rows' overlap takes.
const int32_t kToolbarMargin = 2;

// Area windows by id: top, left, right, bottom.
int32_t area_index(uint32_t ui32AreaId)
{
	// The index follows the ids' order: ID_DOCKBAR_TOP + 2 is index 2, the right area.
	if (ui32AreaId < ID_DOCKBAR_TOP || ui32AreaId > ID_DOCKBAR_BOTTOM)
		return -1;
	return (int32_t)(ui32AreaId - ID_DOCKBAR_TOP);
}

DockSizeS toolbar_size(wxWindow* pBar)
{
	const wxSize rBest = pBar->GetBestSize();
	// The margin adds 4 to each dimension: a 100 x 24 best size gives 104 x 28.
	return { rBest.GetWidth() + 2 * kToolbarMargin, rBest.GetHeight() + 2 * kToolbarMargin };
}

// Lines of the drop outline: thin for a docked place, thick for a frame.
const int kOutlineDocked = 2;
const int kOutlineFloating = 3;

std::vector<DockRectS> display_rects()
{
	std::vector<DockRectS> rDisplays;
	for (unsigned i = 0; i < wxDisplay::GetCount(); i++) {
		// Less the panels the desktop keeps for itself.
		const wxRect r = wxDisplay(i).GetClientArea();
		// wxRect's right and bottom are inclusive, so +1 makes them exclusive: a 1920-wide area at
		// 0 ends at 1920.
		rDisplays.emplace_back(r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1);
	}
	return rDisplays;
}

// A toolbar lays its buttons out along its area, and in a row when floating.
void orient_toolbar(wxWindow* pWindow, bool bVertical)
{
	wxToolBar* pToolbar = dynamic_cast<wxToolBar*>(pWindow);
	if (!pToolbar)
		return;
	const long lWant = bVertical ? wxTB_VERTICAL : wxTB_HORIZONTAL;
	const long lStyle = pToolbar->GetWindowStyleFlag();
	// When the style already matches, nothing is redone.
	if ((lStyle & (wxTB_VERTICAL | wxTB_HORIZONTAL)) == lWant)
		return;
	pToolbar->SetWindowStyleFlag((lStyle & ~(long)(wxTB_VERTICAL | wxTB_HORIZONTAL)) | lWant);
	// Realize lays the buttons out along the new direction; the best size is dropped after it so
	// toolbar_size sees the new shape.
	pToolbar->Realize();
	pToolbar->InvalidateBestSize();
}

// A toolbar has no label: its window name is its title.
wxString bar_title(const wxWindow* pBar)
{
	const wxString sLabel = pBar->GetLabel();
	return sLabel.empty() ? pBar->GetName() : sLabel;
}

void place(wxWindow* pWindow, const DockRectS& rRect)
{
	// Negative sizes from the model are clamped to 0, and the window is moved only when its
	// rectangle differs.
	const wxRect rTo(rRect.left, rRect.top, std::max(0, rRect.Width()), std::max(0, rRect.Height()));
	if (pWindow->GetRect() != rTo)
		pWindow->SetSize(rTo.x, rTo.y, rTo.width, rTo.height, wxSIZE_ALLOW_MINUS_ONE);
}

}

// Takes a moved bar's mouse input while it is moved: pushed on the bar,
// ahead of the bar's own handlers.
class DockDragHandler : public wxEvtHandler
{
public:
	explicit DockDragHandler(CDockSite* pSite) : m_pSite(pSite)
	{
		Bind(wxEVT_MOTION, &DockDragHandler::OnMotion, this);
		Bind(wxEVT_LEFT_UP, &DockDragHandler::OnLeftUp, this);
		Bind(wxEVT_LEFT_DCLICK, &DockDragHandler::OnGiveUp, this);
		Bind(wxEVT_RIGHT_DOWN, &DockDragHandler::OnGiveUp, this);
		Bind(wxEVT_MOUSE_CAPTURE_LOST, &DockDragHandler::OnCaptureLost, this);
		Bind(wxEVT_KEY_DOWN, &DockDragHandler::OnKey, this);
	}

private:
	wxPoint on_screen(const wxMouseEvent& rEvent) const
	{
		wxWindow* pFrom = dynamic_cast<wxWindow*>(rEvent.GetEventObject());
		// The event's position is relative to the window that received it; without such a window
		// the current pointer position is used.
		return pFrom ? pFrom->ClientToScreen(rEvent.GetPosition()) : wxGetMousePosition();
	}
	void OnMotion(wxMouseEvent& rEvent)
	{
		// With no move under way the event goes on to the bar unchanged.
		if (!m_pSite->IsDragging()) {
			rEvent.Skip();
			return;
		}
		m_pSite->DragTo(on_screen(rEvent));
	}
	void OnLeftUp(wxMouseEvent& rEvent)
	{
		if (!m_pSite->IsDragging()) {
			rEvent.Skip();
			return;
		}
		m_pSite->EndDrag(on_screen(rEvent));
	}
	// A double-click goes on to the bar, which toggles it.
	void OnGiveUp(wxMouseEvent& rEvent)
	{
		rEvent.Skip();
		if (m_pSite->IsDragging())
			m_pSite->CancelDrag();
	}
	void OnCaptureLost(wxMouseCaptureLostEvent& rEvent)
	{
		// Losing the mouse ends the move without placing the bar.
		if (m_pSite->IsDragging())
			m_pSite->CancelDrag();
		else
			rEvent.Skip();
	}
	void OnKey(wxKeyEvent& rEvent)
	{
		if (m_pSite->IsDragging() && rEvent.GetKeyCode() == WXK_ESCAPE)
			m_pSite->CancelDrag();
		else
			rEvent.Skip();
	}

	CDockSite* m_pSite;
};

CDockSite::CDockSite(wxFrame* pFrame)
	: m_pFrame(pFrame), m_pView(nullptr), m_apAreas { nullptr, nullptr, nullptr, nullptr }, m_bLayoutPending(false),
	  m_pDragBar(nullptr), m_pDragInput(nullptr), m_pPushedOn(nullptr)
{
	// The handler is owned here and is pushed on a window only for a move.
	m_pDragHandler.reset(new DockDragHandler(this));
	m_pFrame->Bind(wxEVT_SIZE, &CDockSite::OnFrameSize, this);
	// The frame's destroy event shares the bars' handler, which tells them apart by the event's
	// object.
	m_pFrame->Bind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
	m_pFrame->Bind(wxEVT_SHOW, &CDockSite::OnFrameShow, this);
}

void CDockSite::OnFrameShow(wxShowEvent& rEvent)
{
	rEvent.Skip();
	if (!rEvent.IsShown())
		return;
	// Floating frames wait hidden until the owner shows (see sync_windows); those whose bars are
	// visible appear now.
	for (const FloatingS& rFloating : m_rFloating) {
		wxWindow* pBar = rFloating.m_pFrame->GetBar();
		BarS* pAt = pBar ? find(pBar) : nullptr;
		if (pAt && pAt->m_pItem->m_bVisible)
			rFloating.m_pFrame->Show();
	}
}

CDockSite::~CDockSite()
{
	// The move ends and the handler comes off before the bars and frames are let go.
	CancelDrag();
	if (m_pPushedOn)
		m_pPushedOn->RemoveEventHandler(m_pDragHandler.get());
	for (const FloatingS& rFloating : m_rFloating)
		rFloating.m_pFrame->Detach();
	// The bars may outlive the site: they leave its areas.
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		pBar->m_pItem->m_pArea = nullptr;
		pBar->m_pWindow->Unbind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
		UnhookToolbarPresses(pBar->m_pWindow, pBar->m_pPressHook);
		if (pBar->m_pSizing)
			pBar->m_pSizing->SetDockSite(nullptr);
	}
	if (m_pFrame) {
		m_pFrame->Unbind(wxEVT_SIZE, &CDockSite::OnFrameSize, this);
		m_pFrame->Unbind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
		m_pFrame->Unbind(wxEVT_SHOW, &CDockSite::OnFrameShow, this);
	}
}

void CDockSite::EnableDocking(uint32_t ui32Style)
{
	if (!m_pFrame)
		return;
	for (const DockSideS& rSide : g_aDockSides) {
		wxWindow*& pArea = m_apAreas[area_index(rSide.m_ui32Area)];
		if (!(ui32Style & rSide.m_ui32Align) || pArea)
			continue;
		// wx checks ids against Windows' 16 bits only when a window is made.
		pArea = new wxWindow(m_pFrame, wxID_ANY, wxDefaultPosition, wxSize(0, 0), wxBORDER_NONE | wxCLIP_CHILDREN);
		// The area window's id is its side id, which the saved-layout check looks up through
		// GetAreaWindow.
		pArea->SetId((wxWindowID)rSide.m_ui32Area);
		pArea->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
		// The toolbars' grippers and margins are the area's pixels: it
		// paints the grippers and takes the presses that move toolbars.
		pArea->Bind(wxEVT_PAINT, &CDockSite::OnAreaPaint, this);
		pArea->Bind(wxEVT_LEFT_DOWN, &CDockSite::OnAreaLeftDown, this);
		pArea->Bind(wxEVT_LEFT_DCLICK, &CDockSite::OnAreaLeftDblClk, this);
		// Areas start hidden; apply shows each once the model gives it a rectangle that is not
		// empty.
		pArea->Hide();
	}
}

wxWindow* CDockSite::GetAreaWindow(uint32_t ui32AreaId) const
{
	const int32_t i = area_index(ui32AreaId);
	return i < 0 ? nullptr : m_apAreas[i];
}

void CDockSite::EnableBarDocking(wxWindow* pBar, uint32_t ui32Style)
{
	// Only the alignment bits of the style are kept.
	add(pBar).m_pItem->m_ui32DockStyle = ui32Style & CBRS_ALIGN_ANY;
}

void CDockSite::SetView(wxWindow* pView)
{
	m_pView = pView;
}

CDockSite::BarS* CDockSite::find(const wxWindow* pBar) const
{
	for (const std::unique_ptr<BarS>& pAt : m_rBars) {
		if (pAt->m_pWindow == pBar)
			return pAt.get();
	}
	return nullptr;
}

DockItem* CDockSite::FindItem(const wxWindow* pBar) const
{
	BarS* pAt = find(pBar);
	return pAt ? pAt->m_pItem : nullptr;
}

CDockSite::BarS& CDockSite::add(wxWindow* pBar)
{
	// Registering a bar twice returns its first entry, so each window has at most one.
	if (BarS* pAt = find(pBar))
		return *pAt;
	std::unique_ptr<BarS> pNew(new BarS);
	pNew->m_pWindow = pBar;
	pNew->m_pSizing = dynamic_cast<CSizingControlBar*>(pBar);
	if (pNew->m_pSizing) {
		// A sizing bar brings its own model item; any other window gets a fixed item owned by its
		// entry, sized by its best size plus margin, with a gripper.
		pNew->m_pItem = &pNew->m_pSizing->GetModel();
		pNew->m_pSizing->SetDockSite(this);
	} else {
		pNew->m_pFixed.reset(new FixedDockItem(pBar->GetId(), toolbar_size(pBar), true));
		pNew->m_pItem = pNew->m_pFixed.get();
	}
	// The model's visibility starts as the window's.
	pNew->m_pItem->m_bVisible = pBar->IsShown();
	pBar->Bind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
	if (!pNew->m_pSizing) {
		// Only bars that are not sizing bars get the press hook; its handle is kept to unhook it
		// later.
		pNew->m_pPressHook = HookToolbarPresses(
			pBar, [this, pBar](const wxPoint& rScreen, bool bDouble) { toolbar_pressed(pBar, rScreen, bDouble); });
	}
	m_rBars.push_back(std::move(pNew));
	return *m_rBars.back();
}

bool CDockSite::dock(wxWindow* pBar)
{
	BarS* pAt = find(pBar);
	// An unregistered bar, or one whose area has no window (floating, or a side never enabled), is
	// not docked.
	wxWindow* pArea = pAt ? GetAreaWindow(pAt->m_pItem->GetAreaId()) : nullptr;
	if (!pArea)
		return false;
	if (pBar->GetParent() != pArea)
		pBar->Reparent(pArea);
	orient_toolbar(pBar, IsVerticalArea(pAt->m_pItem->GetAreaId()));
	return true;
}

bool CDockSite::DockControlBar(wxWindow* pBar, uint32_t ui32AreaId)
{
	DockItem* pItem = add(pBar).m_pItem;
	// The window follows only when the model accepts the place.
	if (!m_rModel.DockControlBar(pItem, ui32AreaId))
		return false;
	return dock(pBar);
}

bool CDockSite::DockControlBar(wxWindow* pBar, uint32_t ui32AreaId, const DockRectS& rRect)
{
	DockItem* pItem = add(pBar).m_pItem;
	if (!m_rModel.DockControlBar(pItem, ui32AreaId, rRect))
		return false;
	return dock(pBar);
}

void CDockSite::DockControlBarLeftOf(wxWindow* pBar, wxWindow* pLeftOf)
{
	// Layout is brought up to date first, so the neighbour's rectangle is current when the model
	// places the bar beside it.
	RecalcLayout();
	DockItem* pItem = add(pBar).m_pItem;
	DockItem* pNeighbour = FindItem(pLeftOf);
	if (!pNeighbour)
		return;
	m_rModel.DockControlBarLeftOf(pItem, pNeighbour);
	dock(pBar);
}

void CDockSite::RecalcLayout()
{
	// The flag is cleared first, so a layout asked for during this one can be scheduled again.
	m_bLayoutPending = false;
	if (!m_pFrame)
		return;
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		// Docked bars take their visibility from their windows, which may be shown or hidden
		// directly; floating bars keep the model's.
		if (pBar->m_pItem->GetAreaId() != ID_DOCKBAR_FLOAT)
			pBar->m_pItem->m_bVisible = pBar->m_pWindow->IsShown();
		if (pBar->m_pFixed)
			pBar->m_pFixed->m_rSize = toolbar_size(pBar->m_pWindow);
	}
	const wxSize rClient = m_pFrame->GetClientSize();
	// Negative client sizes are clamped to 0 before the model lays out.
	m_rModel.RecalcLayout(DockRectS(0, 0, std::max(0, rClient.GetWidth()), std::max(0, rClient.GetHeight())));
	apply();
}

void CDockSite::DelayRecalcLayout()
{
	// Requests made before the queued call runs collapse into one RecalcLayout.
	if (m_bLayoutPending)
		return;
	m_bLayoutPending = true;
	CallAfter(&CDockSite::RecalcLayout);
}

void CDockSite::apply()
{
	for (uint32_t ui32Id = ID_DOCKBAR_TOP; ui32Id <= ID_DOCKBAR_BOTTOM; ui32Id++) {
		wxWindow* pArea = GetAreaWindow(ui32Id);
		if (!pArea)
			continue;
		const DockRectS& rRect = m_rModel.GetArea(ui32Id)->m_rWindowRect;
		// An empty area shows nothing; a hidden one keeps GTK from sizes of 0.
		if (rRect.IsEmpty()) {
			pArea->Hide();
			continue;
		}
		place(pArea, rRect);
		pArea->Show();
	}
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		DockItem* pItem = pBar->m_pItem;
		if (!pItem->m_pArea || !pItem->m_bVisible || pItem->GetAreaId() == ID_DOCKBAR_FLOAT)
			continue;
		// A toolbar is put at its item's window place rather than its whole rectangle, leaving the
		// gripper and margins to the area.
		place(pBar->m_pWindow, pBar->m_pFixed ? pBar->m_pFixed->GetWindowPlace() : pItem->m_rRect);
		if (pBar->m_pSizing)
			pBar->m_pSizing->UpdateNonClient();
	}
	if (m_pView)
		place(m_pView, m_rModel.GetViewRect());
	// Toolbars may have moved within their areas: their grippers with them.
	for (wxWindow* pArea : m_apAreas) {
		if (pArea && pArea->IsShown())
			pArea->Refresh();
	}
}

void CDockSite::OnFrameSize(wxSizeEvent&)
{
	RecalcLayout();
}

void CDockSite::OnBarDestroyed(wxWindowDestroyEvent& rEvent)
{
	rEvent.Skip();
	// The frame's destruction and a bar's come through here.
	if (rEvent.GetEventObject() == m_pFrame) {
		// The windows a move's input came to go with the frame.
		CancelDrag();
		if (m_pPushedOn) {
			m_pPushedOn->RemoveEventHandler(m_pDragHandler.get());
			m_pPushedOn = nullptr;
		}
		// With the frame gone, RecalcLayout, sync_windows and EnableDocking return at once.
		m_pFrame = nullptr;
		if (m_pOutline)
			m_pOutline->Forget();
		for (const FloatingS& rFloating : m_rFloating)
			rFloating.m_pFrame->Detach();
		m_rFloating.clear();
	} else
		ForgetBar(static_cast<wxWindow*>(rEvent.GetEventObject()));
}

void CDockSite::ForgetBar(wxWindow* pBar)
{
	for (size_t i = 0; i < m_rBars.size(); i++) {
		BarS& rBar = *m_rBars[i];
		if (rBar.m_pWindow != pBar)
			continue;
		// The move is called off and the handler taken off before the entry goes, since both refer
		// to this window.
		if (m_pDragBar == pBar)
			CancelDrag();
		if (m_pPushedOn == pBar) {
			pBar->RemoveEventHandler(m_pDragHandler.get());
			m_pPushedOn = nullptr;
		}
		for (const FloatingS& rFloating : m_rFloating) {
			// A frame that held the bar stays without it; sync_windows later destroys frames
			// without a bar.
			if (rFloating.m_pFrame->GetBar() == pBar)
				rFloating.m_pFrame->SetBar(nullptr);
		}
		m_rModel.Forget(rBar.m_pItem);
		if (rBar.m_pSizing)
			rBar.m_pSizing->SetDockSite(nullptr);
		pBar->Unbind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
		UnhookToolbarPresses(pBar, rBar.m_pPressHook);
		// Erasing destroys the entry and any fixed item it owns, after the model has forgotten
		// that item.
		m_rBars.erase(m_rBars.begin() + (ptrdiff_t)i);
		return;
	}
}

wxWindow* CDockSite::FindBar(int32_t i32Id) const
{
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		if (pBar->m_pItem->m_i32Id == i32Id)
			return pBar->m_pWindow;
	}
	return nullptr;
}

wxPoint CDockSite::site_origin() const
{
	return m_pFrame ? m_pFrame->ClientToScreen(wxPoint(0, 0)) : wxPoint();
}

// ---------------------------------------------------------------------------
// Showing, floating and docking

CMiniDockFrame* CDockSite::GetFloatingFrame(const wxWindow* pBar) const
{
	for (const FloatingS& rFloating : m_rFloating) {
		if (rFloating.m_pFrame->GetBar() == pBar)
			return rFloating.m_pFrame;
	}
	return nullptr;
}

bool CDockSite::IsBarShown(const wxWindow* pBar) const
{
	BarS* pAt = find(pBar);
	// Shown means both the model and the window say so.
	return pAt && pAt->m_pItem->m_bVisible && pBar->IsShown();
}

void CDockSite::ShowControlBar(wxWindow* pBar, bool bShow, bool bDelay)
{
	BarS* pAt = find(pBar);
	if (!pAt)
		return;
	// The model, the bar's window and any floating frame all get the new state.
	m_rModel.ShowControlBar(pAt->m_pItem, bShow);
	pBar->Show(bShow);
	if (CMiniDockFrame* pFrame = GetFloatingFrame(pBar)) {
		// Shown again, the frame stands where the bar floated: hidden soon
		// after it was shown, the last place it knew may be one the window
		// manager passed it through.
		if (bShow && pAt->m_pItem->GetAreaId() == ID_DOCKBAR_FLOAT) {
			// The bar's floating area keeps the frame's last known position.
			const DockPointS rAt = pAt->m_pItem->m_pArea->m_rWindowRect.TopLeft();
			pFrame->SetPosition(wxPoint(rAt.x, rAt.y));
		}
		pFrame->Show(bShow);
	}
	if (bDelay)
		DelayRecalcLayout();
	else
		RecalcLayout();
}

void CDockSite::FloatControlBar(wxWindow* pBar, const wxPoint& rScreen)
{
	BarS* pAt = find(pBar);
	if (!pAt)
		return;
	// The point is in screen coordinates, as floating places are.
	m_rModel.FloatControlBar(pAt->m_pItem, DockPointS { rScreen.x, rScreen.y });
	sync_windows();
}

bool CDockSite::ToggleDocking(wxWindow* pBar)
{
	BarS* pAt = find(pBar);
	// A bar in no area cannot switch between docked and floating.
	if (!pAt || !pAt->m_pItem->m_pArea)
		return false;
	CancelDrag();
	// The bar's screen position is where it floats if it leaves its area.
	const wxPoint rNow = pBar->GetScreenPosition();
	if (!m_rModel.ToggleDocking(pAt->m_pItem, DockPointS { rNow.x, rNow.y }))
		return false;
	sync_windows();
	return true;
}

void CDockSite::BarTitleChanged(wxWindow* pBar)
{
	if (CMiniDockFrame* pFrame = GetFloatingFrame(pBar))
		pFrame->SetTitle(bar_title(pBar));
}

void CDockSite::sync_windows()
{
	if (!m_pFrame)
		return;
	const std::vector<std::unique_ptr<DockRowModel>>& rAreas = m_rModel.GetFloatingAreas();
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		DockItem* pItem = pBar->m_pItem;
		wxWindow* pWindow = pBar->m_pWindow;
		const uint32_t ui32Area = pItem->GetAreaId();
		// Area 0 means the bar is in no area yet; its window is left alone.
		if (ui32Area == 0)
			continue;
		if (ui32Area != ID_DOCKBAR_FLOAT) {
			if (CMiniDockFrame* pFrame = GetFloatingFrame(pWindow))
				pFrame->SetBar(nullptr);
			if (wxWindow* pArea = GetAreaWindow(ui32Area)) {
				if (pWindow->GetParent() != pArea)
					pWindow->Reparent(pArea);
			}
			orient_toolbar(pWindow, IsVerticalArea(ui32Area));
			pWindow->Show(pItem->m_bVisible);
			continue;
		}
		CMiniDockFrame* pFrame = GetFloatingFrame(pWindow);
		FloatingS* pRecord = nullptr;
		// Frames are matched by model area: one frame per floating area.
		for (FloatingS& rFloating : m_rFloating) {
			if (rFloating.m_pArea == pItem->m_pArea)
				pRecord = &rFloating;
		}
		if (!pRecord) {
			// A new floating area gets a new frame; the bar's old frame loses it and is destroyed
			// below.
			if (pFrame)
				pFrame->SetBar(nullptr);
			pFrame = new CMiniDockFrame(this, m_pFrame, bar_title(pWindow));
			m_rFloating.push_back(FloatingS { pItem->m_pArea, pFrame });
			pRecord = &m_rFloating.back();
		}
		pFrame = pRecord->m_pFrame;
		pFrame->SetBar(pWindow);
		orient_toolbar(pWindow, false);
		if (pWindow->GetParent() != pFrame)
			pWindow->Reparent(pFrame);
		DockRowModel* pArea = pItem->m_pArea;
		// LM_MRUWIDTH gives the size the bar last floated at.
		const DockSizeS rSize = pItem->CalcDynamicLayout(0, LM_MRUWIDTH);
		pFrame->SetClientSize(rSize.cx, rSize.cy);
		pFrame->LayoutBar(wxSize(rSize.cx, rSize.cy));
		// The whole frame, caption and border too, comes onto the screen it
		// shows most on: a saved place may lie partly or wholly off it.
		const wxSize rOuter = pFrame->GetSize();
		const DockRectS rOnto = OntoNearestDisplay(
			DockRectS(pArea->m_rWindowRect.TopLeft(), DockSizeS { rOuter.GetWidth(), rOuter.GetHeight() }),
			display_rects());
		// The model keeps the corrected place with the bar's client size.
		pArea->m_rWindowRect = DockRectS(rOnto.TopLeft(), rSize);
		pFrame->SetPosition(wxPoint(rOnto.left, rOnto.top));
		pWindow->Show(pItem->m_bVisible);
		// The window manager links a frame to its owner only when the owner
		// is on the screen first: a restored frame waits for the owner.
		pFrame->Show(pItem->m_bVisible && m_pFrame->IsShown());
		if (pBar->m_pSizing)
			pBar->m_pSizing->UpdateNonClient();
	}
	// Frames whose area went are destroyed; their bars left them above.
	for (size_t i = 0; i < m_rFloating.size();) {
		bool bLive = false;
		for (const std::unique_ptr<DockRowModel>& pArea : rAreas)
			bLive = bLive || pArea.get() == m_rFloating[i].m_pArea;
		// A frame stays only while its area exists and it still holds a bar.
		if (bLive && m_rFloating[i].m_pFrame->GetBar()) {
			i++;
			continue;
		}
		m_rFloating[i].m_pFrame->Detach();
		m_rFloating[i].m_pFrame->Destroy();
		// i is not advanced after an erase, so the next frame is checked at the same index.
		m_rFloating.erase(m_rFloating.begin() + (ptrdiff_t)i);
	}
	RecalcLayout();
}

CDockSite::BarS* CDockSite::floating_bar(const CMiniDockFrame* pFrame) const
{
	wxWindow* pBar = pFrame->GetBar();
	BarS* pAt = pBar ? find(pBar) : nullptr;
	return pAt && pAt->m_pItem->GetAreaId() == ID_DOCKBAR_FLOAT ? pAt : nullptr;
}

void CDockSite::FloatingFrameSized(CMiniDockFrame* pFrame)
{
	BarS* pAt = floating_bar(pFrame);
	if (!pAt)
		return;
	// The frame's client size is the bar's floating size, within its minimum.
	const wxSize rClient = pFrame->GetClientSize();
	DockItem* pItem = pAt->m_pItem;
	// A toolbar is laid out to the frame's width; a sizing bar's result is replaced by one laid
	// out to the frame's height with LM_LENGTHY.
	DockSizeS rSize = pItem->CalcDynamicLayout(rClient.GetWidth(), 0);
	if (pAt->m_pSizing)
		rSize = pItem->CalcDynamicLayout(rClient.GetHeight(), LM_LENGTHY);
	pItem->m_rRect = DockRectS(DockPointS(), rSize);
	pItem->m_pArea->m_rWindowRect = DockRectS(pItem->m_pArea->m_rWindowRect.TopLeft(), rSize);
	// The frame is resized only when the layout gave another size, as when the client is below the
	// bar's minimum.
	if (rSize.cx != rClient.GetWidth() || rSize.cy != rClient.GetHeight())
		pFrame->SetClientSize(rSize.cx, rSize.cy);
	pFrame->LayoutBar(wxSize(rSize.cx, rSize.cy));
	if (pAt->m_pSizing)
		pAt->m_pSizing->UpdateNonClient();
}

void CDockSite::FloatingFrameMoved(CMiniDockFrame* pFrame)
{
	BarS* pAt = floating_bar(pFrame);
	// Off the screen the frame stands where it was last put or reported.
	if (!pAt || !pFrame->IsPlacedOnScreen())
		return;
	const wxPoint rAt = pFrame->GetPosition();
	DockItem* pItem = pAt->m_pItem;
	// The area's place and the bar's last floating position both follow the frame.
	pItem->m_pArea->m_rWindowRect = DockRectS(DockPointS { rAt.x, rAt.y }, pItem->m_pArea->m_rWindowRect.Size());
	pItem->m_rMruFloatPos = { rAt.x, rAt.y };
	pItem->m_bHasFloatPos = true;
}

// ---------------------------------------------------------------------------
// Moving a bar

DockDragTracker::FormsS CDockSite::forms(BarS& rBar) const
{
	DockDragTracker::FormsS rForms;
	if (SizingBarModel* pSizing = rBar.m_pItem->AsSizing()) {
		// A sizing bar's docked forms never fall below its minimums: 50 x 300 with a minimum of 80
		// x 100 gives 80 x 300.
		rForms.m_rHorz = { std::max(pSizing->m_rHorz.cx, pSizing->m_rMinHorz.cx),
			std::max(pSizing->m_rHorz.cy, pSizing->m_rMinHorz.cy) };
		rForms.m_rVert = { std::max(pSizing->m_rVert.cx, pSizing->m_rMinVert.cx),
			std::max(pSizing->m_rVert.cy, pSizing->m_rMinVert.cy) };
		rForms.m_rFloat = pSizing->m_rFloat;
		return rForms;
	}
	// A toolbar: long along its row either way, with its gripper docked.
	const DockSizeS rSize = toolbar_size(rBar.m_pWindow);
	// A 104 x 28 toolbar gives a horizontal form 104 plus gripper by 28, a vertical one 28 by 104
	// plus gripper, and a floating one 100 x 24 without margins.
	const int32_t i32Long = std::max(rSize.cx, rSize.cy), i32Short = std::min(rSize.cx, rSize.cy);
	const int32_t i32Gripper = rBar.m_pFixed && rBar.m_pFixed->m_bGripper ? FixedDockItem::GRIPPER_BAND : 0;
	rForms.m_rHorz = { i32Long + i32Gripper, i32Short };
	rForms.m_rVert = { i32Short, i32Long + i32Gripper };
	rForms.m_rFloat = { i32Long - 2 * kToolbarMargin, i32Short - 2 * kToolbarMargin };
	return rForms;
}

bool CDockSite::StartDrag(wxWindow* pBar, const wxPoint& rScreen)
{
	// The bar itself takes the move's input when no other window is given.
	return StartDrag(pBar, rScreen, pBar);
}

bool CDockSite::StartDrag(wxWindow* pBar, const wxPoint& rScreen, wxWindow* pInput)
{
	BarS* pAt = find(pBar);
	if (!pAt || !pAt->m_pItem->m_pArea || !m_pFrame)
		return false;
	// Any earlier move is called off first, so only one is tracked.
	CancelDrag();
	const wxPoint rOrigin = site_origin();
	DockRectS rWindow = pAt->m_pItem->GetWindowRect();
	if (pAt->m_pItem->GetAreaId() == ID_DOCKBAR_FLOAT) {
		// The frame's place, so that a release where the move began leaves it there.
		wxRect r = pBar->GetScreenRect();
		if (CMiniDockFrame* pFrame = GetFloatingFrame(pBar))
			r.SetPosition(pFrame->GetPosition());
		// The frame's place, in the site's client coordinates with exclusive right and bottom.
		rWindow = DockRectS(r.x - rOrigin.x, r.y - rOrigin.y, r.GetRight() + 1 - rOrigin.x, r.GetBottom() + 1 - rOrigin.y);
	}
	// The press point goes to the tracker relative to the frame's client origin; the origin goes
	// too.
	m_rTracker.Begin(&m_rModel, pAt->m_pItem, forms(*pAt), rWindow,
		DockPointS { rScreen.x - rOrigin.x, rScreen.y - rOrigin.y }, DockPointS { rOrigin.x, rOrigin.y });
	m_pDragBar = pBar;
	m_pDragInput = pInput;
	// The handler is pushed once per input window; a move taking input from another window moves
	// it there.
	if (m_pPushedOn != pInput) {
		if (m_pPushedOn)
			m_pPushedOn->RemoveEventHandler(m_pDragHandler.get());
		pInput->PushEventHandler(m_pDragHandler.get());
		m_pPushedOn = pInput;
	}
	if (!pInput->HasCapture())
		pInput->CaptureMouse();
	return true;
}

void CDockSite::DragTo(const wxPoint& rScreen)
{
	if (!m_rTracker.IsTracking())
		return;
	const wxPoint rOrigin = site_origin();
	const DockPlaceS& rPlace = m_rTracker.Move(DockPointS { rScreen.x - rOrigin.x, rScreen.y - rOrigin.y });
	// Until the tracker reports movement no outline shows, so a press alone changes nothing.
	if (!m_rTracker.HasMoved())
		return;
	wxRect rOutline(rPlace.m_rRect.left, rPlace.m_rRect.top, rPlace.m_rRect.Width(), rPlace.m_rRect.Height());
	// Docked places are in the frame's client coordinates and are shifted onto the screen;
	// floating ones already are screen positions.
	if (!rPlace.IsFloating())
		rOutline.Offset(rOrigin);
	if (!m_pOutline)
		m_pOutline.reset(new DockOutline(m_pFrame));
	m_pOutline->Show(rOutline, rPlace.IsFloating() ? kOutlineFloating : kOutlineDocked);
}

void CDockSite::end_drag_input()
{
	if (m_pOutline)
		m_pOutline->Hide();
	wxWindow* pInput = m_pDragInput;
	m_pDragBar = nullptr;
	m_pDragInput = nullptr;
	// Capture is released only if this window still holds it.
	if (pInput && pInput->HasCapture())
		pInput->ReleaseMouse();
	// The handler comes off once the event that ended the move has gone
	// through it to the bar.
	if (m_pPushedOn)
		CallAfter(&CDockSite::pop_drag_handler);
}

void CDockSite::pop_drag_handler()
{
	// A move begun before this call runs keeps the handler.
	if (!m_pPushedOn || m_rTracker.IsTracking())
		return;
	m_pPushedOn->RemoveEventHandler(m_pDragHandler.get());
	m_pPushedOn = nullptr;
}

void CDockSite::EndDrag(const wxPoint& rScreen)
{
	if (!m_rTracker.IsTracking())
		return;
	// The release point is tracked first, so the end place matches it.
	DragTo(rScreen);
	DockItem* pItem = m_rTracker.GetItem();
	DockPlaceS rPlace;
	// End reports whether the bar moved; the move's input ends either way.
	const bool bMoved = m_rTracker.End(rPlace);
	end_drag_input();
	if (!bMoved)
		return;
	// The model takes the final place, and sync_windows carries it to the windows.
	if (rPlace.IsFloating())
		m_rModel.FloatControlBar(pItem, rPlace.m_rRect.TopLeft());
	else
		m_rModel.DockControlBar(pItem, rPlace.m_ui32Area, rPlace.m_rRect);
	sync_windows();
}

void CDockSite::CancelDrag()
{
	m_rTracker.Cancel();
	end_drag_input();
}

void CDockSite::toolbar_pressed(wxWindow* pBar, const wxPoint& rScreen, bool bDouble)
{
	// The move's input comes to the window the toolbar lies in: GTK hands
	// the toolbar's own pointer events to no wx window.
	if (bDouble) {
		CancelDrag();
		ToggleDocking(pBar);
	} else if (pBar->GetParent())
		StartDrag(pBar, rScreen, pBar->GetParent());
}

CDockSite::BarS* CDockSite::toolbar_at(const wxWindow* pArea, const wxPoint& rAt) const
{
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		const DockItem* pItem = pBar->m_pItem;
		// Only visible toolbars docked in this area match, by their item rectangle in the area's
		// client coordinates.
		if (pBar->m_pFixed && pItem->m_bVisible && pItem->m_pArea
			&& GetAreaWindow(pItem->GetAreaId()) == pArea && pItem->m_rRect.Contains(DockPointS { rAt.x, rAt.y }))
			return pBar.get();
	}
	return nullptr;
}

void CDockSite::OnAreaPaint(wxPaintEvent& rEvent)
{
	wxWindow* pArea = static_cast<wxWindow*>(rEvent.GetEventObject());
	wxPaintDC rDC(pArea);
	UseCrispPixels(rDC);
	const wxColour rHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
	const wxColour rShadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		// Each visible toolbar of this area gets its gripper line painted in the area's pixels.
		if (!pBar->m_pFixed || !pBar->m_pItem->m_bVisible || GetAreaWindow(pBar->m_pItem->GetAreaId()) != pArea)
			continue;
		const DockRectS rLine = pBar->m_pFixed->GetGripperLine();
		if (!rLine.IsEmpty())
			DrawEdgeLines(rDC, wxRect(rLine.left, rLine.top, rLine.Width(), rLine.Height()), rHighlight, rShadow);
	}
}

// The area's presses never go on to the frame: the desktop would take them
// for moving the main window.
void CDockSite::OnAreaLeftDown(wxMouseEvent& rEvent)
{
	wxWindow* pArea = static_cast<wxWindow*>(rEvent.GetEventObject());
	// Only presses on a toolbar's rectangle start a move; the event is not skipped.
	if (BarS* pBar = toolbar_at(pArea, rEvent.GetPosition()))
		StartDrag(pBar->m_pWindow, pArea->ClientToScreen(rEvent.GetPosition()), pArea);
}

void CDockSite::OnAreaLeftDblClk(wxMouseEvent& rEvent)
{
	wxWindow* pArea = static_cast<wxWindow*>(rEvent.GetEventObject());
	if (BarS* pBar = toolbar_at(pArea, rEvent.GetPosition()))
		ToggleDocking(pBar->m_pWindow);
}

// ---------------------------------------------------------------------------
// The saved layout

DockStateS CDockSite::GetDockState()
{
	std::vector<DockItem*> rItems;
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		// A floating frame's current position is stored first, and docked bars' visibility is read
		// from their windows, so the state matches the screen.
		if (pBar->m_pItem->GetAreaId() == ID_DOCKBAR_FLOAT) {
			if (CMiniDockFrame* pFrame = GetFloatingFrame(pBar->m_pWindow))
				FloatingFrameMoved(pFrame);
		} else {
			pBar->m_pItem->m_bVisible = pBar->m_pWindow->IsShown();
		}
		rItems.push_back(pBar->m_pItem);
	}
	return ::GetDockState(m_rModel, rItems);
}

void CDockSite::SaveBarState(const wxString& sSection)
{
	if (wxConfigBase* pConfig = wxConfigBase::Get())
		SaveDockState(*pConfig, sSection, GetDockState());
}

bool CDockSite::VerifyBarState(const wxString& sSection)
{
	wxConfigBase* pConfig = wxConfigBase::Get();
	DockStateS rState;
	if (!pConfig || !LoadDockState(*pConfig, sSection, rState))
		return false;
	return VerifyDockState(rState, [this](int32_t i32Id) {
		// An id passes when a bar or an area window has it, since area records carry side ids.
		return FindBar(i32Id) != nullptr || GetAreaWindow((uint32_t)i32Id) != nullptr;
	});
}

void CDockSite::LoadBarState(const wxString& sSection)
{
	wxConfigBase* pConfig = wxConfigBase::Get();
	DockStateS rState;
	// Nothing changes when no layout is saved or it cannot be read.
	if (pConfig && LoadDockState(*pConfig, sSection, rState))
		SetDockState(rState);
}

void CDockSite::SetDockState(const DockStateS& rState)
{
	// A running move is stopped before the bars change places.
	CancelDrag();
	::SetDockState(m_rModel, rState, [this](int32_t i32Id) {
		// FindBar maps the id to a window, and find of null gives null.
		BarS* pAt = find(FindBar(i32Id));
		return pAt ? pAt->m_pItem : nullptr;
	});
	sync_windows();
	// Docked bars' windows are shown or hidden to the restored visibility before the last layout,
	// which reads it back from them.
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		if (pBar->m_pItem->m_pArea && pBar->m_pItem->GetAreaId() != ID_DOCKBAR_FLOAT)
			pBar->m_pWindow->Show(pBar->m_pItem->m_bVisible);
	}
	RecalcLayout();
}
