#include "plugins/opengl/OpenGLDeviceWindowC.h"

#include <chrono>

#include <wx/dcclient.h>
#include <wx/evtloop.h>

#include "plugins/opengl/OpenGLGraphicsDeviceC.h"

const wxGLAttributes& device_pixel_format()
{
	static wxGLAttributes s_rAttributes;
	static bool s_bMade = false;
	if (!s_bMade) {
		s_rAttributes.PlatformDefaults().RGBA().MinRGBA(8, 8, 8, 8).DoubleBuffer().Depth(24).Stencil(8).EndList();
		if (!wxGLCanvas::IsDisplaySupported(s_rAttributes)) {
			// Some visuals have no alpha bits; the window needs none.
			s_rAttributes.Reset();
			s_rAttributes.PlatformDefaults().RGBA().MinRGBA(8, 8, 8, 0).DoubleBuffer().Depth(24).Stencil(8).EndList();
		}
		s_bMade = true;
	}
	return s_rAttributes;
}

OpenGLDeviceWindowC::OpenGLDeviceWindowC(OpenGLGraphicsDeviceC* pDevice, wxWindow* pParent, const wxPoint& rPos,
	const wxSize& rSize)
	: wxGLCanvas(pParent, device_pixel_format(), wxID_ANY, rPos, rSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
	  m_pDevice(pDevice), m_pFrame(nullptr)
{
	SetBackgroundStyle(wxBG_STYLE_PAINT);
	Bind(wxEVT_MOTION, &OpenGLDeviceWindowC::on_mouse, this);
	Bind(wxEVT_LEFT_DOWN, &OpenGLDeviceWindowC::on_mouse, this);
	Bind(wxEVT_LEFT_UP, &OpenGLDeviceWindowC::on_mouse, this);
	Bind(wxEVT_RIGHT_DOWN, &OpenGLDeviceWindowC::on_mouse, this);
	Bind(wxEVT_RIGHT_UP, &OpenGLDeviceWindowC::on_mouse, this);
	Bind(wxEVT_KEY_DOWN, &OpenGLDeviceWindowC::on_key, this);
	Bind(wxEVT_KEY_UP, &OpenGLDeviceWindowC::on_key, this);
	Bind(wxEVT_CHAR, &OpenGLDeviceWindowC::on_char, this);
	Bind(wxEVT_SET_CURSOR, &OpenGLDeviceWindowC::on_set_cursor, this);
	Bind(wxEVT_SIZE, &OpenGLDeviceWindowC::on_size, this);
	Bind(wxEVT_PAINT, &OpenGLDeviceWindowC::on_paint, this);
}

OpenGLDeviceWindowC::~OpenGLDeviceWindowC()
{
	if (m_pFrame)
		m_pFrame->set_canvas(nullptr);
	if (m_pDevice)
		m_pDevice->window_destroyed(this);
}

bool OpenGLDeviceWindowC::wait_until_shown()
{
	const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	wxEventLoopGuarantor rLoop;
	while (!is_realised() || !IsShownOnScreen()) {
		if (std::chrono::steady_clock::now() > tEnd)
			return false;
		// Input waits: a key pressed meanwhile must not reach the host while
		// the device is half-way through its change.
		wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_UI);
	}
	return true;
}

void OpenGLDeviceWindowC::post_end_preview()
{
	wxCommandEvent* pEvent = new wxCommandEvent(wxEVT_MENU, WM_END_PREVIEW);
	pEvent->SetEventObject(this);
	wxQueueEvent(GetEventHandler(), pEvent);
}

// An embedded view window leaves its input to the host.
bool OpenGLDeviceWindowC::forwards_input() const
{
	return m_pDevice && m_pDevice->get_window_type() == GRAPHICSDEVICE_WINDOW_CHILD && GetParent();
}

// The host sees the event as its own: its object, its id and positions in
// its client coordinates.
void OpenGLDeviceWindowC::forward(wxEvent& rEvent)
{
	wxWindow* pParent = GetParent();
	wxEvent* pCopy = rEvent.Clone();
	pCopy->SetEventObject(pParent);
	pCopy->SetId(pParent->GetId());
	const wxPoint rOffset = GetPosition();
	if (wxMouseEvent* pMouse = dynamic_cast<wxMouseEvent*>(pCopy)) {
		pMouse->m_x += rOffset.x;
		pMouse->m_y += rOffset.y;
	} else if (wxKeyEvent* pKey = dynamic_cast<wxKeyEvent*>(pCopy)) {
		pKey->m_x += rOffset.x;
		pKey->m_y += rOffset.y;
	}
	wxQueueEvent(pParent->GetEventHandler(), pCopy);
}

void OpenGLDeviceWindowC::on_mouse(wxMouseEvent& rEvent)
{
	if (forwards_input())
		forward(rEvent);
	rEvent.Skip();
}

namespace {

// The keys the desktop keeps for its menus: F10, and Alt alone or with a key
// (with Ctrl it is AltGr or a chord, a plain key).
bool is_system_key(const wxKeyEvent& rEvent)
{
	const int iKey = rEvent.GetKeyCode();
	return iKey == WXK_F10 || iKey == WXK_ALT || (rEvent.AltDown() && !rEvent.ControlDown());
}

}

// Only the plain keys are the host's; the system keys get the default
// handling, which opens the menus.
void OpenGLDeviceWindowC::on_key(wxKeyEvent& rEvent)
{
	if (forwards_input() && !is_system_key(rEvent))
		forward(rEvent);
	else
		rEvent.Skip();
}

void OpenGLDeviceWindowC::on_char(wxKeyEvent& rEvent)
{
	if (m_pDevice && m_pDevice->get_window_type() != GRAPHICSDEVICE_WINDOW_CHILD &&
		rEvent.GetKeyCode() == WXK_ESCAPE) {
		post_end_preview();
		return;
	}
	rEvent.Skip();
}

// The cursor is answered at once, so the host's choice takes effect here.
void OpenGLDeviceWindowC::on_set_cursor(wxSetCursorEvent& rEvent)
{
	if (!forwards_input()) {
		rEvent.Skip();
		return;
	}
	const wxPoint rOffset = GetPosition();
	wxSetCursorEvent rCopy(rEvent.GetX() + rOffset.x, rEvent.GetY() + rOffset.y);
	rCopy.SetEventObject(GetParent());
	rCopy.SetId(GetParent()->GetId());
	GetParent()->GetEventHandler()->ProcessEvent(rCopy);
	if (rCopy.HasCursor())
		rEvent.SetCursor(rCopy.GetCursor());
	else
		rEvent.Skip();
}

void OpenGLDeviceWindowC::on_size(wxSizeEvent& rEvent)
{
	rEvent.Skip();
	if (!m_pDevice || m_pDevice->get_window_type() == GRAPHICSDEVICE_WINDOW_CHILD ||
		m_pDevice->get_hwnd() != static_cast<wxWindow*>(this))
		return;
	const wxSize rClient = GetClientSize();
	m_pDevice->set_size(0, 0, rClient.x, rClient.y);
}

// Drawing is the host's.
void OpenGLDeviceWindowC::on_paint(wxPaintEvent& rEvent)
{
	wxPaintDC rDC(this);
}

OpenGLDeviceFrameC::OpenGLDeviceFrameC(wxWindow* pParent, const wxString& rTitle, long lStyle)
	: wxFrame(pParent, wxID_ANY, rTitle, wxPoint(0, 0), wxDefaultSize, lStyle), m_pCanvas(nullptr)
{
	Bind(wxEVT_CLOSE_WINDOW, &OpenGLDeviceFrameC::on_close, this);
}

OpenGLDeviceFrameC::~OpenGLDeviceFrameC()
{
	if (m_pCanvas)
		m_pCanvas->set_frame(nullptr);
}

// Closing is the host's decision: the window only asks.
void OpenGLDeviceFrameC::on_close(wxCloseEvent& rEvent)
{
	if (rEvent.CanVeto() && m_pCanvas) {
		rEvent.Veto();
		m_pCanvas->post_end_preview();
		return;
	}
	rEvent.Skip();
}
