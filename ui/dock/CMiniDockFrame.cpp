#include "ui/dock/CMiniDockFrame.h"

#include <wx/popupwin.h>

#include "app/CommandIds.h"
#include "ui/dock/CDockSite.h"

CMiniDockFrame::CMiniDockFrame(CDockSite* pSite, wxWindow* pParent, const wxString& sTitle)
	: wxMiniFrame(pParent, wxID_ANY, sTitle, wxDefaultPosition, wxDefaultSize,
		wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT),
	  m_pSite(pSite), m_pBar(nullptr)
{
	// The dock id a floating bar finds in its parent.
	SetId(ID_DOCKBAR_FLOAT);
	// A key table ends at its top-level window: a floating bar answers the
	// owner's shortcuts itself, and the commands go on up to the owner.
	if (pParent && pParent->GetAcceleratorTable()->IsOk())
		SetAcceleratorTable(*pParent->GetAcceleratorTable());
	Bind(wxEVT_CLOSE_WINDOW, &CMiniDockFrame::OnClose, this);
	Bind(wxEVT_SIZE, &CMiniDockFrame::OnSize, this);
	Bind(wxEVT_MOVE, &CMiniDockFrame::OnMove, this);
}

void CMiniDockFrame::OnClose(wxCloseEvent& rEvent)
{
	if (!rEvent.CanVeto() || !m_pSite || !m_pBar) {
		rEvent.Skip();
		return;
	}
	rEvent.Veto();
	m_pSite->ShowControlBar(m_pBar, false, false);
}

void CMiniDockFrame::OnSize(wxSizeEvent&)
{
	if (m_pSite)
		m_pSite->FloatingFrameSized(this);
}

void CMiniDockFrame::OnMove(wxMoveEvent& rEvent)
{
	rEvent.Skip();
	if (m_pSite)
		m_pSite->FloatingFrameMoved(this);
}

DockOutline::DockOutline(wxWindow* pParent) : m_apSides { nullptr, nullptr, nullptr, nullptr }, m_bShown(false)
{
	for (wxWindow*& pSide : m_apSides) {
		pSide = new wxPopupWindow(pParent, wxBORDER_NONE);
		pSide->SetBackgroundColour(*wxBLACK);
	}
}

DockOutline::~DockOutline()
{
	for (wxWindow* pSide : m_apSides) {
		if (pSide)
			pSide->Destroy();
	}
}

void DockOutline::Forget()
{
	for (wxWindow*& pSide : m_apSides)
		pSide = nullptr;
	m_bShown = false;
}

void DockOutline::Show(const wxRect& rScreen, int iWidth)
{
	const int w = std::max(1, std::min(iWidth, std::min(rScreen.width, rScreen.height) / 2));
	const wxRect aSides[4] = {
		wxRect(rScreen.x, rScreen.y, rScreen.width, w),
		wxRect(rScreen.x, rScreen.GetBottom() + 1 - w, rScreen.width, w),
		wxRect(rScreen.x, rScreen.y + w, w, std::max(1, rScreen.height - 2 * w)),
		wxRect(rScreen.GetRight() + 1 - w, rScreen.y + w, w, std::max(1, rScreen.height - 2 * w)),
	};
	for (int i = 0; i < 4; i++) {
		if (!m_apSides[i])
			continue;
		m_apSides[i]->SetSize(aSides[i]);
		m_apSides[i]->Show();
	}
	m_rRect = rScreen;
	m_bShown = true;
}

void DockOutline::Hide()
{
	for (wxWindow* pSide : m_apSides) {
		if (pSide)
			pSide->Hide();
	}
	m_bShown = false;
}
