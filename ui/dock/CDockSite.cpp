#include "ui/dock/CDockSite.h"

#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "ui/dock/CSizingControlBar.h"

namespace {

// A toolbar's item reaches 2 pixels past its window on every side, the
// room the rows' overlap takes.
const int32_t kToolbarMargin = 2;

// Area windows by id: top, left, right, bottom.
int32_t area_index(uint32_t ui32AreaId)
{
	if (ui32AreaId < ID_DOCKBAR_TOP || ui32AreaId > ID_DOCKBAR_BOTTOM)
		return -1;
	return (int32_t)(ui32AreaId - ID_DOCKBAR_TOP);
}

DockSizeS toolbar_size(wxWindow* pBar)
{
	const wxSize rBest = pBar->GetBestSize();
	return { rBest.GetWidth() + 2 * kToolbarMargin, rBest.GetHeight() + 2 * kToolbarMargin };
}

void place(wxWindow* pWindow, const DockRectS& rRect)
{
	const wxRect rTo(rRect.left, rRect.top, std::max(0, rRect.Width()), std::max(0, rRect.Height()));
	if (pWindow->GetRect() != rTo)
		pWindow->SetSize(rTo.x, rTo.y, rTo.width, rTo.height, wxSIZE_ALLOW_MINUS_ONE);
}

}

CDockSite::CDockSite(wxFrame* pFrame)
	: m_pFrame(pFrame), m_pView(nullptr), m_apAreas { nullptr, nullptr, nullptr, nullptr }, m_bLayoutPending(false)
{
	m_pFrame->Bind(wxEVT_SIZE, &CDockSite::OnFrameSize, this);
	m_pFrame->Bind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
}

CDockSite::~CDockSite()
{
	// The bars may outlive the site: they leave its areas.
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		pBar->m_pItem->m_pArea = nullptr;
		pBar->m_pWindow->Unbind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
		if (pBar->m_pSizing)
			pBar->m_pSizing->SetDockSite(nullptr);
	}
	if (m_pFrame) {
		m_pFrame->Unbind(wxEVT_SIZE, &CDockSite::OnFrameSize, this);
		m_pFrame->Unbind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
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
		pArea->SetId((wxWindowID)rSide.m_ui32Area);
		pArea->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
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
	if (BarS* pAt = find(pBar))
		return *pAt;
	std::unique_ptr<BarS> pNew(new BarS);
	pNew->m_pWindow = pBar;
	pNew->m_pSizing = dynamic_cast<CSizingControlBar*>(pBar);
	if (pNew->m_pSizing) {
		pNew->m_pItem = &pNew->m_pSizing->GetModel();
		pNew->m_pSizing->SetDockSite(this);
	} else {
		pNew->m_pFixed.reset(new FixedDockItem(pBar->GetId(), toolbar_size(pBar)));
		pNew->m_pItem = pNew->m_pFixed.get();
	}
	pNew->m_pItem->m_bVisible = pBar->IsShown();
	pBar->Bind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
	m_rBars.push_back(std::move(pNew));
	return *m_rBars.back();
}

bool CDockSite::dock(wxWindow* pBar)
{
	BarS* pAt = find(pBar);
	wxWindow* pArea = pAt ? GetAreaWindow(pAt->m_pItem->GetAreaId()) : nullptr;
	if (!pArea)
		return false;
	if (pBar->GetParent() != pArea)
		pBar->Reparent(pArea);
	return true;
}

bool CDockSite::DockControlBar(wxWindow* pBar, uint32_t ui32AreaId)
{
	DockItem* pItem = add(pBar).m_pItem;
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
	m_bLayoutPending = false;
	if (!m_pFrame)
		return;
	for (const std::unique_ptr<BarS>& pBar : m_rBars) {
		pBar->m_pItem->m_bVisible = pBar->m_pWindow->IsShown();
		if (pBar->m_pFixed)
			pBar->m_pFixed->m_rSize = toolbar_size(pBar->m_pWindow);
	}
	const wxSize rClient = m_pFrame->GetClientSize();
	m_rModel.RecalcLayout(DockRectS(0, 0, std::max(0, rClient.GetWidth()), std::max(0, rClient.GetHeight())));
	apply();
}

void CDockSite::DelayRecalcLayout()
{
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
		if (!pItem->m_pArea || !pItem->m_bVisible)
			continue;
		DockRectS rRect = pItem->m_rRect;
		if (pBar->m_pFixed)
			rRect.Deflate(kToolbarMargin, kToolbarMargin, kToolbarMargin, kToolbarMargin);
		place(pBar->m_pWindow, rRect);
		if (pBar->m_pSizing)
			pBar->m_pSizing->UpdateNonClient();
	}
	if (m_pView)
		place(m_pView, m_rModel.GetViewRect());
}

void CDockSite::OnFrameSize(wxSizeEvent&)
{
	RecalcLayout();
}

void CDockSite::OnBarDestroyed(wxWindowDestroyEvent& rEvent)
{
	rEvent.Skip();
	if (rEvent.GetEventObject() == m_pFrame)
		m_pFrame = nullptr;
	else
		ForgetBar(static_cast<wxWindow*>(rEvent.GetEventObject()));
}

void CDockSite::ForgetBar(wxWindow* pBar)
{
	for (size_t i = 0; i < m_rBars.size(); i++) {
		BarS& rBar = *m_rBars[i];
		if (rBar.m_pWindow != pBar)
			continue;
		if (rBar.m_pItem->m_pArea)
			rBar.m_pItem->m_pArea->Remove(rBar.m_pItem);
		if (rBar.m_pSizing)
			rBar.m_pSizing->SetDockSite(nullptr);
		pBar->Unbind(wxEVT_DESTROY, &CDockSite::OnBarDestroyed, this);
		m_rBars.erase(m_rBars.begin() + (ptrdiff_t)i);
		return;
	}
}
