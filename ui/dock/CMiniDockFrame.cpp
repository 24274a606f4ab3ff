#include "ui/dock/CMiniDockFrame.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcbuffer.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

#include <gtk/gtk.h>

#include "app/CommandIds.h"
#include "ui/KeyboardHome.h"
#include "ui/dock/CDockSite.h"

namespace {

// The caption: a small title bar with the close box at its right.
const int kCaptionHeight = 17;
const int kCloseBox = 11;

}

CMiniDockFrame::CMiniDockFrame(CDockSite* pSite, wxWindow* pParent, const wxString& sTitle)
	: wxMiniFrame(pParent, wxID_ANY, sTitle, wxDefaultPosition, wxDefaultSize,
		wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
	  m_pSite(pSite), m_pBar(nullptr), m_pCaption(nullptr), m_bCloseHot(false), m_bClosePushed(false), m_bArmed(false),
	  m_bPlaced(false)
{
	// The dock id a floating bar finds in its parent.
	SetId(ID_DOCKBAR_FLOAT);
	// A key table ends at its top-level window: a floating bar answers the
	// owner's shortcuts itself, and the commands go on up to the owner.
	if (pParent && pParent->GetAcceleratorTable()->IsOk())
		SetAcceleratorTable(*pParent->GetAcceleratorTable());
	m_pCaption = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(0, kCaptionHeight), wxBORDER_NONE);
	m_pCaption->SetBackgroundStyle(wxBG_STYLE_PAINT);
	m_pCaption->Bind(wxEVT_PAINT, &CMiniDockFrame::OnCaptionPaint, this);
	m_pCaption->Bind(wxEVT_LEFT_DOWN, &CMiniDockFrame::OnCaptionLeftDown, this);
	m_pCaption->Bind(wxEVT_LEFT_UP, &CMiniDockFrame::OnCaptionLeftUp, this);
	m_pCaption->Bind(wxEVT_LEFT_DCLICK, &CMiniDockFrame::OnCaptionDblClk, this);
	m_pCaption->Bind(wxEVT_MOTION, &CMiniDockFrame::OnCaptionMotion, this);
	m_pCaption->Bind(wxEVT_LEAVE_WINDOW, &CMiniDockFrame::OnCaptionLeave, this);
	m_pCaption->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
		m_bArmed = false;
		set_close_box(false, false);
	});
	Bind(wxEVT_CLOSE_WINDOW, &CMiniDockFrame::OnClose, this);
	Bind(wxEVT_SIZE, &CMiniDockFrame::OnSize, this);
	Bind(wxEVT_MOVE, &CMiniDockFrame::OnMove, this);
	GtkWidget* pWidget = static_cast<GtkWidget*>(GetHandle());
	g_signal_connect(pWidget, "map-event", G_CALLBACK(on_map), this);
	g_signal_connect(pWidget, "unmap-event", G_CALLBACK(on_unmap), this);
	// GTK leaves the frame with no window holding the keyboard once it has
	// been disabled (a full-screen preview, a modal dialog or a progress
	// window holds every window up), and a click on a toolbar gives it to
	// none: keys typed in the frame then reach nothing. The caption takes
	// them when no window of the bar was given them; only while the frame is
	// active, since wx would report a focus given to an inactive frame as
	// the program's while the main window has the keyboard.
	m_pKeyboardHome.reset(new KeyboardHome(this, [this]() -> wxWindow* {
		GtkWidget* pFrame = static_cast<GtkWidget*>(GetHandle());
		return pFrame && gtk_window_is_active(GTK_WINDOW(pFrame)) ? m_pCaption : nullptr;
	}));
}

CMiniDockFrame::~CMiniDockFrame()
{
	// Before the windows go, which leaves no window with the keyboard.
	m_pKeyboardHome.reset();
}

// While the window manager takes the frame in, it reports a place the
// frame passes through (the corner of the screen, say) and may never
// report where it then puts it: once mapped, the frame's place is read
// from the display, as a report of it would give it.
int CMiniDockFrame::on_map(GtkWidget* pWidget, GdkEvent*, void* pData)
{
	CMiniDockFrame* pFrame = static_cast<CMiniDockFrame*>(pData);
	pFrame->m_bPlaced = true;
	GdkWindow* pWindow = gtk_widget_get_window(pWidget);
	int x = 0, y = 0;
	if (pWindow) {
		gdk_window_get_origin(pWindow, &x, &y);
		pFrame->GTKConfigureEvent(x, y);
	}
	return FALSE;
}

int CMiniDockFrame::on_unmap(GtkWidget*, GdkEvent*, void* pData)
{
	static_cast<CMiniDockFrame*>(pData)->m_bPlaced = false;
	return FALSE;
}

int CMiniDockFrame::CaptionHeight()
{
	return kCaptionHeight;
}

void CMiniDockFrame::DoGetClientSize(int* pWidth, int* pHeight) const
{
	wxMiniFrame::DoGetClientSize(pWidth, pHeight);
	if (pHeight)
		*pHeight = std::max(0, *pHeight - kCaptionHeight);
}

void CMiniDockFrame::LayoutBar(const wxSize& rBar)
{
	m_pCaption->SetSize(0, 0, rBar.GetWidth(), kCaptionHeight);
	if (m_pBar)
		m_pBar->SetSize(0, kCaptionHeight, rBar.GetWidth(), rBar.GetHeight());
}

void CMiniDockFrame::SetTitle(const wxString& sTitle)
{
	wxMiniFrame::SetTitle(sTitle);
	if (m_pCaption)
		m_pCaption->Refresh(false);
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
	m_pCaption->SetSize(0, 0, GetClientSize().GetWidth(), kCaptionHeight);
	if (m_pSite)
		m_pSite->FloatingFrameSized(this);
}

void CMiniDockFrame::OnMove(wxMoveEvent& rEvent)
{
	rEvent.Skip();
	if (m_pSite)
		m_pSite->FloatingFrameMoved(this);
}

wxRect CMiniDockFrame::GetCloseBox() const
{
	const wxSize rSize = m_pCaption->GetClientSize();
	return wxRect(rSize.GetWidth() - kCloseBox - 3, (kCaptionHeight - kCloseBox) / 2, kCloseBox, kCloseBox);
}

void CMiniDockFrame::set_close_box(bool bHot, bool bPushed)
{
	if (bHot == m_bCloseHot && bPushed == m_bClosePushed)
		return;
	m_bCloseHot = bHot;
	m_bClosePushed = bPushed;
	m_pCaption->Refresh(false);
}

void CMiniDockFrame::OnCaptionPaint(wxPaintEvent&)
{
	wxAutoBufferedPaintDC rDC(m_pCaption);
	const wxSize rSize = m_pCaption->GetClientSize();
	rDC.SetPen(*wxTRANSPARENT_PEN);
	rDC.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION)));
	rDC.DrawRectangle(0, 0, rSize.GetWidth(), rSize.GetHeight());
	const wxRect rBox = GetCloseBox();
	wxFont rFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
	rFont.SetPixelSize(wxSize(0, kCaptionHeight - 6));
	rFont.MakeBold();
	rDC.SetFont(rFont);
	rDC.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT));
	rDC.SetClippingRegion(0, 0, std::max(0, rBox.x - 2), rSize.GetHeight());
	rDC.DrawText(GetTitle(), 4, (rSize.GetHeight() - rDC.GetCharHeight()) / 2);
	rDC.DestroyClippingRegion();
	const wxColour rLight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
	const wxColour rDark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
	rDC.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
	rDC.DrawRectangle(rBox);
	if (m_bCloseHot || m_bClosePushed) {
		rDC.SetPen(wxPen(m_bClosePushed ? rDark : rLight));
		rDC.DrawLine(rBox.GetLeft(), rBox.GetBottom(), rBox.GetLeft(), rBox.GetTop());
		rDC.DrawLine(rBox.GetLeft(), rBox.GetTop(), rBox.GetRight(), rBox.GetTop());
		rDC.SetPen(wxPen(m_bClosePushed ? rLight : rDark));
		rDC.DrawLine(rBox.GetRight(), rBox.GetTop(), rBox.GetRight(), rBox.GetBottom());
		rDC.DrawLine(rBox.GetRight(), rBox.GetBottom(), rBox.GetLeft() - 1, rBox.GetBottom());
	}
	// The cross pixel by pixel, so that no smoothing blurs it.
	rDC.SetPen(*wxTRANSPARENT_PEN);
	rDC.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)));
	for (int i = 0; i < 5; i++) {
		rDC.DrawRectangle(rBox.x + 3 + i, rBox.y + 3 + i, 1, 1);
		rDC.DrawRectangle(rBox.x + 7 - i, rBox.y + 3 + i, 1, 1);
	}
}

void CMiniDockFrame::OnCaptionLeftDown(wxMouseEvent& rEvent)
{
	if (!m_pCaption->HasCapture())
		m_pCaption->CaptureMouse();
	if (GetCloseBox().Contains(rEvent.GetPosition())) {
		set_close_box(true, true);
		return;
	}
	// A press on the title moves the bar once the pointer leaves the click's
	// jitter, so that a double-click stays the caption's.
	m_bArmed = true;
	m_rPress = m_pCaption->ClientToScreen(rEvent.GetPosition());
}

void CMiniDockFrame::OnCaptionLeftUp(wxMouseEvent& rEvent)
{
	m_bArmed = false;
	if (m_pCaption->HasCapture())
		m_pCaption->ReleaseMouse();
	const bool bClose = m_bClosePushed && GetCloseBox().Contains(rEvent.GetPosition());
	set_close_box(GetCloseBox().Contains(rEvent.GetPosition()), false);
	if (bClose && m_pSite && m_pBar)
		m_pSite->ShowControlBar(m_pBar, false, false);
}

void CMiniDockFrame::OnCaptionDblClk(wxMouseEvent& rEvent)
{
	// A second click soon after the first comes as a double-click with no
	// press of its own: on the close box it presses it all the same.
	if (GetCloseBox().Contains(rEvent.GetPosition())) {
		OnCaptionLeftDown(rEvent);
		return;
	}
	m_bArmed = false;
	if (!m_pSite || !m_pBar)
		return;
	if (m_pCaption->HasCapture())
		m_pCaption->ReleaseMouse();
	// The frame goes with the bar docked: nothing of it is used after.
	m_pSite->ToggleDocking(m_pBar);
}

void CMiniDockFrame::OnCaptionMotion(wxMouseEvent& rEvent)
{
	const wxPoint rScreen = m_pCaption->ClientToScreen(rEvent.GetPosition());
	if (m_bArmed && rEvent.LeftIsDown()
		&& (std::abs(rScreen.x - m_rPress.x) > wxSystemSettings::GetMetric(wxSYS_DRAG_X)
			|| std::abs(rScreen.y - m_rPress.y) > wxSystemSettings::GetMetric(wxSYS_DRAG_Y))) {
		// The bar takes the pointer: the outline follows it, and the release
		// docks the bar over a side or moves the frame there.
		m_bArmed = false;
		if (m_pCaption->HasCapture())
			m_pCaption->ReleaseMouse();
		if (m_pSite && m_pBar && m_pSite->StartDrag(m_pBar, m_rPress))
			m_pSite->DragTo(rScreen);
		return;
	}
	const bool bOver = GetCloseBox().Contains(rEvent.GetPosition());
	set_close_box(bOver, bOver && m_bClosePushed);
}

void CMiniDockFrame::OnCaptionLeave(wxMouseEvent&)
{
	if (!m_pCaption->HasCapture())
		set_close_box(false, false);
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
