/*
 * Runs an OpenGL graphics device on wx canvases. init builds a child, player or full-screen
 * canvas, create_contexts gives it a context that shares with one module-wide main context, and
 * make_current binds that context to whichever canvas drawing currently goes to. The main context
 * lives for as long as any device counts as its user. Full screen is a second borderless canvas
 * that takes over drawing while the device window is hidden, and set_windowed hands drawing back.
 * Buffers register with the device so their GL objects can be dropped when its context or the
 * device goes, and the GUI interface is told when the context becomes current or goes.
 */
#include "plugins/opengl/OpenGLGraphicsDeviceC.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "plugins/opengl/GLSupport.h"
#include "plugins/opengl/OpenGLBufferC.h"
#include "plugins/opengl/OpenGLDeviceWindowC.h"
#include "plugins/opengl/OpenGLGUIDrawInterfaceC.h"
#include "sdk/DebugOutput.h"

namespace {

// Module-wide: the context every device window shares with, the number of
// windows using it, and the player windows' title counter.
wxGLContext* g_pMainContext = nullptr;
// The number of devices whose context was created against the main context; the main context is
// deleted when this drops to 0.
int32_t g_i32ContextUsers = 0;
// Raised only after a successful init, so the next player window gets the next number.
int32_t g_i32TitleCounter = 0;
// Makes the debug line below print only on the module's first init.
bool g_bFirstInit = true;

// No context attributes: GLX then makes a plain context, which is the
// compatibility profile the fixed-function drawing needs. (Asking for the
// profile explicitly fails on some X servers once the window is shown.)
const wxGLContextAttrs* const CONTEXT_ATTRIBUTES = nullptr;

const char* const NO_MODE_TEXT = "Could not find proper display settigs for fullscreen display.";
const char* const MODE_FAILED_TEXT = "Cannot change to requested fullscreen display mode.";

DisplayModeS desktop_mode(wxWindow* pNear)
{
	// Uses the display showing pNear, and the first display when there is no window or wx cannot
	// tell which one shows it.
	int iDisplay = pNear ? wxDisplay::GetFromWindow(pNear) : wxNOT_FOUND;
	if (iDisplay == wxNOT_FOUND)
		iDisplay = 0;
	const wxRect rGeometry = wxDisplay((unsigned)iDisplay).GetGeometry();
	DisplayModeS r;
	r.m_i32Width = rGeometry.width;
	r.m_i32Height = rGeometry.height;
	// The depth comes from wxDisplayDepth, not from the chosen display.
	r.m_i32BitsPerPixel = wxDisplayDepth();
	return r;
}

wxString player_title()
{
	return wxString::Format("Vilkoret Player %d", (int)g_i32TitleCounter);
}

// A borderless window over the whole screen holding one device canvas.
OpenGLDeviceWindowC* make_fullscreen_window(OpenGLGraphicsDeviceC* pDevice, wxWindow* pOwner,
	const DisplayModeS& rMode, OpenGLDeviceFrameC** ppFrame)
{
	// The owner may be null, giving an unparented top-level window.
	OpenGLDeviceFrameC* pFrame = new OpenGLDeviceFrameC(pOwner, player_title(),
		wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxCLIP_CHILDREN);
	OpenGLDeviceWindowC* pCanvas =
		new OpenGLDeviceWindowC(pDevice, pFrame, wxPoint(0, 0), wxSize(rMode.m_i32Width, rMode.m_i32Height));
	pCanvas->set_frame(pFrame);
	pFrame->set_canvas(pCanvas);
	// The frame is placed at the screen origin with exactly the mode's size.
	pFrame->SetSize(0, 0, rMode.m_i32Width, rMode.m_i32Height);
	*ppFrame = pFrame;
	return pCanvas;
}

// Destroys a canvas at once and its top-level window at the next idle time.
void destroy_canvas(OpenGLDeviceWindowC* pCanvas, OpenGLDeviceFrameC* pFrame)
{
	// Either argument may be null.
	if (pCanvas)
		pCanvas->Destroy();
	if (pFrame)
		pFrame->Destroy();
}

}

OpenGLGraphicsDeviceC::OpenGLGraphicsDeviceC()
	: m_pWindow(nullptr), m_pFrame(nullptr), m_pContext(nullptr), m_pGLXContext(nullptr), m_ui8Counted(0),
	  m_pFullWindow(nullptr), m_pFullFrame(nullptr), m_i32SavedType(0), m_pSavedParent(nullptr), m_i32Type(0),
	  m_ui8DisplayModeChanged(0), m_pViewport(new OpenGLViewportC()), m_pGUI(nullptr), m_pDemoInterface(nullptr),
	  m_pRenderTarget(nullptr)
{
	// The GUI interface gets the device so it can reach its viewport and make its context current.
	m_pGUI = new OpenGLGUIDrawInterfaceC(this);
}

OpenGLGraphicsDeviceC::~OpenGLGraphicsDeviceC()
{
	// Windows go before the buffer list is cleared, since releasing the contexts walks that list.
	if (m_pWindow || m_pFullWindow)
		destroy_window();
	// Buffers still alive keep no pointer to a device that is gone.
	for (OpenGLBufferC* pBuffer : m_rBuffers)
		pBuffer->device_gone();
	m_rBuffers.clear();
	// The viewport and GUI interface are handed back through release rather than deleted here.
	m_pViewport->release();
	m_pGUI->release();
}

wxGLContext* OpenGLGraphicsDeviceC::get_main_context()
{
	return g_pMainContext;
}

int32_t OpenGLGraphicsDeviceC::get_context_users()
{
	return g_i32ContextUsers;
}

int32_t OpenGLGraphicsDeviceC::get_title_counter()
{
	return g_i32TitleCounter;
}

DeviceInterfaceC* OpenGLGraphicsDeviceC::get_interface(const SuperClassIdC* pSuperClassId)
{
	if (!pSuperClassId)
		return nullptr;
	if (*pSuperClassId == SUPERCLASS_VIEWPORT)
		return m_pRenderTarget ? m_pRenderTarget->get_interface(pSuperClassId) : m_pViewport;
	if (*pSuperClassId == SUPERCLASS_GUIDRAWINTERFACE)
		return m_pGUI;
	return nullptr;
}

OpenGLDeviceWindowC* OpenGLGraphicsDeviceC::draw_window() const
{
	return m_pFullWindow ? m_pFullWindow : m_pWindow;
}

void* OpenGLGraphicsDeviceC::get_hwnd()
{
	// The canvas is handed out as a wxWindow*, and it is the full-screen one while that exists.
	return static_cast<wxWindow*>(draw_window());
}

void* OpenGLGraphicsDeviceC::get_hdc()
{
	return draw_window();
}

void* OpenGLGraphicsDeviceC::get_hglrc()
{
	return m_pContext;
}

bool OpenGLGraphicsDeviceC::init(void* pInstance, void* pParent, int32_t i32Id, int32_t i32Type, int32_t i32Width,
	int32_t i32Height, int32_t i32BPP, DemoInterfaceC* pDemoInterface)
{
	if (g_bFirstInit) {
		debug_output("class ok\n");
		g_bFirstInit = false;
	}
	// A second init replaces the window rather than losing it.
	if (m_pWindow || m_pFullWindow)
		destroy_window();
	m_i32Type = i32Type;
	m_pDemoInterface = pDemoInterface;
	wxWindow* pParentWindow = static_cast<wxWindow*>(pParent);
	// Filled only for full screen and used again after the context exists.
	DisplayModeS rMode;

	switch (i32Type) {
	case GRAPHICSDEVICE_WINDOW_CHILD:
	case GRAPHICSDEVICE_WINDOW_CHILD_OWN:
		if (!pParentWindow)
			return false;
		// Created with size 0; the host gives it its size through set_size.
		m_pWindow = new OpenGLDeviceWindowC(this, pParentWindow, wxPoint(0, 0), wxSize(0, 0));
		// wx refuses ids above 32767 at creation, not afterwards.
		m_pWindow->SetId(i32Id);
		break;
	case GRAPHICSDEVICE_WINDOW_PLAYER:
		m_pFrame = new OpenGLDeviceFrameC(pParentWindow, player_title(), wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN);
		m_pWindow = new OpenGLDeviceWindowC(this, m_pFrame, wxPoint(0, 0), wxSize(i32Width, i32Height));
		m_pWindow->set_frame(m_pFrame);
		m_pFrame->set_canvas(m_pWindow);
		// The client size, not the frame size, so the canvas is exactly width by height.
		m_pFrame->SetClientSize(i32Width, i32Height);
		break;
	case GRAPHICSDEVICE_WINDOW_FULLSCREEN:
		rMode = desktop_mode(pParentWindow);
		// Full screen keeps the desktop's own mode; a request that does not fit it fails before
		// any window is made.
		if (!fullscreen_mode_fits(rMode, i32Width, i32Height, i32BPP)) {
			wxMessageBox(NO_MODE_TEXT, "Error!", wxOK);
			return false;
		}
		m_pWindow = make_fullscreen_window(this, pParentWindow, rMode, &m_pFrame);
		break;
	default:
		return false;
	}

	// On failure the new canvas and frame are destroyed again and init reports false.
	if (!create_contexts()) {
		destroy_canvas(m_pWindow, m_pFrame);
		return false;
	}

	if (i32Type == GRAPHICSDEVICE_WINDOW_PLAYER) {
		m_pFrame->Show();
		make_current();
		// A player device takes the fit_layout branch of set_size.
		set_size(0, 0, i32Width, i32Height);
	} else if (i32Type == GRAPHICSDEVICE_WINDOW_FULLSCREEN) {
		m_pFrame->Show();
		m_pFrame->ShowFullScreen(true);
		// make_current cannot bind until the canvas is on screen.
		m_pWindow->wait_until_shown();
		m_pWindow->SetFocus();
		m_pFrame->Raise();
		m_pFrame->Update();
		make_current();
		// The viewport covers the whole desktop mode.
		m_pViewport->set_viewport(0, 0, rMode.m_i32Width, rMode.m_i32Height);
		m_ui8DisplayModeChanged = 1;
	}
	// A failed init returns earlier and leaves the title counter as it was.
	g_i32TitleCounter++;
	return true;
}

// The window's context, sharing with the main one; GLX shares only at
// creation, so the main context comes first.
bool OpenGLGraphicsDeviceC::create_contexts()
{
	if (!wxGLCanvas::IsDisplaySupported(device_pixel_format())) {
		debug_output("set pixel format failed.");
		return false;
	}
	if (!g_pMainContext) {
		// The first device's window hosts the main context, which itself shares with nothing.
		g_pMainContext = new wxGLContext(m_pWindow, nullptr, CONTEXT_ATTRIBUTES);
		if (!g_pMainContext->IsOK()) {
			delete g_pMainContext;
			g_pMainContext = nullptr;
			debug_output("m_rMainGLRC wglCreateContext failed.");
			return false;
		}
	}
	m_pContext = new wxGLContext(m_pWindow, g_pMainContext, CONTEXT_ATTRIBUTES);
	if (!m_pContext->IsOK()) {
		delete m_pContext;
		m_pContext = nullptr;
		debug_output("wglCreateContext failed.");
		// A failing first device does not leave an unused main context behind.
		if (g_i32ContextUsers == 0) {
			delete g_pMainContext;
			g_pMainContext = nullptr;
		}
		return false;
	}
	g_i32ContextUsers++;
	// release_contexts undoes this count exactly once, guarded by this flag.
	m_ui8Counted = 1;
	// A window that is not on screen yet gets its context current at the
	// first activate after it is shown.
	if (m_pWindow->is_realised() && !make_current()) {
		debug_output("wglMakeCurrent failed");
		return false;
	}
	debug_output("Device Create\n");
	return true;
}

bool OpenGLGraphicsDeviceC::make_current()
{
	OpenGLDeviceWindowC* pWindow = draw_window();
	// Before the window is realised there is nothing to bind to.
	if (!pWindow || !m_pContext || !pWindow->is_realised())
		return false;
	// Binding again what is bound costs a round trip to the X server.
	if (is_current(m_pGLXContext, pWindow->GetXWindow()))
		return true;
	if (!m_pContext->SetCurrent(*pWindow))
		return false;
	// The GLX handle is recorded so later checks can compare it cheaply.
	m_pGLXContext = current_glx_context();
	// A font set before any current context gets its lists now.
	m_pGUI->context_ready();
	return true;
}

bool OpenGLGraphicsDeviceC::ensure_current()
{
	// The fast path compares the thread's current GLX context with the recorded one and does not
	// touch the window.
	if (m_pGLXContext && current_glx_context() == m_pGLXContext)
		return true;
	return make_current();
}

void OpenGLGraphicsDeviceC::release_contexts()
{
	if (m_pContext) {
		// GL objects of the buffers live in this context: delete them while
		// it is current, or forget them when it cannot be.
		const bool bCurrent = make_current();
		// Each buffer learns whether it may delete its objects now.
		for (OpenGLBufferC* pBuffer : m_rBuffers)
			pBuffer->context_gone(bCurrent);
		m_pGUI->context_gone(bCurrent);
		// Only our own context is unbound; another device's current context is left alone.
		if (m_pGLXContext && current_glx_context() == m_pGLXContext)
			release_current_context();
		delete m_pContext;
		m_pContext = nullptr;
		m_pGLXContext = nullptr;
	}
	if (m_ui8Counted) {
		m_ui8Counted = 0;
		if (g_i32ContextUsers > 0)
			g_i32ContextUsers--;
		// The last user takes the main context with it.
		if (g_i32ContextUsers == 0 && g_pMainContext) {
			delete g_pMainContext;
			g_pMainContext = nullptr;
		}
	}
}

void OpenGLGraphicsDeviceC::window_destroyed(OpenGLDeviceWindowC* pWindow)
{
	if (pWindow == m_pFullWindow) {
		// The context must not stay bound to a window that is gone.
		const bool bWasCurrent = m_pGLXContext && current_glx_context() == m_pGLXContext;
		m_pFullWindow = nullptr;
		m_pFullFrame = nullptr;
		// With the full-screen pointer already null, make_current binds the device window.
		if (bWasCurrent && !make_current())
			release_current_context();
		return;
	}
	if (pWindow != m_pWindow)
		return;
	// The device window going takes the device's contexts with it.
	release_contexts();
	m_pWindow = nullptr;
	m_pFrame = nullptr;
	if (m_pRenderTarget)
		m_pRenderTarget = nullptr;
	debug_output("Device Destroy\n");
}

void OpenGLGraphicsDeviceC::destroy_fullscreen_window()
{
	OpenGLDeviceWindowC* pWindow = m_pFullWindow;
	OpenGLDeviceFrameC* pFrame = m_pFullFrame;
	if (!pWindow)
		return;
	// Drawing goes back to the device window before the full-screen one goes.
	const bool bWasCurrent = m_pGLXContext && current_glx_context() == m_pGLXContext;
	m_pFullWindow = nullptr;
	m_pFullFrame = nullptr;
	// The same order as in window_destroyed: hand drawing back first, then destroy.
	if (!make_current() && bWasCurrent)
		release_current_context();
	destroy_canvas(pWindow, pFrame);
}

void OpenGLGraphicsDeviceC::destroy_window()
{
	m_ui8DisplayModeChanged = 0;
	destroy_fullscreen_window();
	if (m_pWindow) {
		// m_pFrame is read first, because window_destroyed clears it once the canvas goes.
		OpenGLDeviceFrameC* pFrame = m_pFrame;
		destroy_canvas(m_pWindow, nullptr);
		destroy_canvas(nullptr, pFrame);
	}
}

// The context is made current without first releasing it: under GLX that
// costs a round trip to the X server every frame and gains nothing.
void OpenGLGraphicsDeviceC::activate()
{
	if (!make_current())
		return;
	// Framebuffer 0 unbinds any buffer's framebuffer, so drawing goes to the window.
	if (const FramebufferFunctionsS* pFB = framebuffer_functions())
		pFB->m_pfnBindFramebuffer(GL_FRAMEBUFFER, 0);
	glBindTexture(GL_TEXTURE_2D, 0);
	glBindTexture(GL_TEXTURE_1D, 0);
	// The viewport learns the canvas's content scale before it sets the GL viewport.
	m_pViewport->set_pixel_scale(draw_window()->GetContentScaleFactor());
	m_pViewport->gl_viewport();
	m_pViewport->apply();
}

void OpenGLGraphicsDeviceC::flush()
{
	// A render target presents its own results, and the window is swapped only when there is none.
	if (m_pRenderTarget) {
		m_pRenderTarget->flush();
		return;
	}
	OpenGLDeviceWindowC* pWindow = draw_window();
	if (pWindow && m_pContext && pWindow->is_realised())
		pWindow->SwapBuffers();
}

void OpenGLGraphicsDeviceC::clear(uint8_t ui8Flags, const ColorC* pColor, float fDepth, int32_t i32Stencil)
{
	GLbitfield uMask = 0;
	if ((ui8Flags & GRAPHICSDEVICE_CLEAR_COLOR) && pColor) {
		glClearColor(pColor->m_fR, pColor->m_fG, pColor->m_fB, pColor->m_fA);
		uMask |= GL_COLOR_BUFFER_BIT;
	}
	if (ui8Flags & GRAPHICSDEVICE_CLEAR_DEPTH) {
		glClearDepth(fDepth);
		uMask |= GL_DEPTH_BUFFER_BIT;
	}
	if (ui8Flags & GRAPHICSDEVICE_CLEAR_STENCIL) {
		glClearStencil(i32Stencil);
		uMask |= GL_STENCIL_BUFFER_BIT;
	}
	// The whole buffer, whatever the scissor box.
	const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
	glDisable(GL_SCISSOR_TEST);
	glClear(uMask);
	if (bScissor)
		glEnable(GL_SCISSOR_TEST);
}

// Depth writes go on before the push, so the pop turns them back on
// whatever an effect left.
void OpenGLGraphicsDeviceC::push_state()
{
	glDepthMask(GL_TRUE);
	glPushAttrib(GL_ALL_ATTRIB_BITS);
	glMatrixMode(GL_PROJECTION);
	glPushMatrix();
	glMatrixMode(GL_MODELVIEW);
	glPushMatrix();
}

void OpenGLGraphicsDeviceC::pop_state()
{
	glPopAttrib();
	glMatrixMode(GL_PROJECTION);
	glPopMatrix();
	glMatrixMode(GL_MODELVIEW);
	glPopMatrix();
}

void OpenGLGraphicsDeviceC::set_size(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height)
{
	if (m_i32Type == GRAPHICSDEVICE_WINDOW_CHILD) {
		if (m_pWindow && !m_pFullWindow) {
			m_pWindow->SetSize(i32X, i32Y, i32Width, i32Height);
			m_pWindow->Refresh();
		}
		// Child windows derive the visible area from the viewport's current math and the new size;
		// other types fit the layout rect into the new size.
		const BBox2C rVisible = grow_visible_area(m_pViewport->get_math(), i32Width, i32Height);
		m_pViewport->set_visible_area(&rVisible);
	} else {
		const BBox2C rVisible = fit_layout(i32Width, i32Height, *m_pViewport->get_layout_rect());
		m_pViewport->set_visible_area(&rVisible);
	}
	m_pViewport->set_viewport(i32X, i32Y, i32Width, i32Height);
	// Another device's context may be the current one.
	if (m_pGLXContext && current_glx_context() == m_pGLXContext && !m_pRenderTarget)
		m_pViewport->gl_viewport();
}

bool OpenGLGraphicsDeviceC::set_fullscreen(int32_t i32Width, int32_t i32Height, int32_t i32BPP)
{
	const DisplayModeS rMode = desktop_mode(m_pWindow);
	if (!fullscreen_mode_fits(rMode, i32Width, i32Height, i32BPP)) {
		wxMessageBox(NO_MODE_TEXT, "Error!", wxOK);
		return false;
	}
	// One full-screen window at a time, and only on a device with a window and a context.
	if (!m_pWindow || !m_pContext || m_pFullWindow) {
		wxMessageBox(MODE_FAILED_TEXT, "Error!", wxOK);
		return false;
	}
	OpenGLDeviceFrameC* pFrame = nullptr;
	// No owner: the full-screen frame is a top-level window of its own.
	OpenGLDeviceWindowC* pWindow = make_fullscreen_window(this, nullptr, rMode, &pFrame);
	m_pFullWindow = pWindow;
	m_pFullFrame = pFrame;
	pFrame->Show();
	pFrame->ShowFullScreen(true);
	// Under a window manager the canvas comes on screen some time after the
	// show; a context cannot be made current on it before.
	if (!pWindow->wait_until_shown() || !make_current()) {
		destroy_fullscreen_window();
		wxMessageBox(MODE_FAILED_TEXT, "Error!", wxOK);
		return false;
	}
	// The windowed state is saved only after success, so a failure leaves it untouched.
	m_ui8DisplayModeChanged = 1;
	m_rSavedVisibleArea = *m_pViewport->get_visible_area();
	m_i32SavedType = m_i32Type;
	// Kept so set_windowed can size the canvas to its parent again.
	m_pSavedParent = m_pWindow->GetParent();
	m_i32Type = GRAPHICSDEVICE_WINDOW_FULLSCREEN;
	m_pWindow->Hide();
	pWindow->SetFocus();
	pFrame->Raise();
	pFrame->Update();
	// With the type now full screen, set_size takes the fit_layout branch.
	set_size(0, 0, rMode.m_i32Width, rMode.m_i32Height);
	return true;
}

bool OpenGLGraphicsDeviceC::set_windowed()
{
	// The flag is cleared even when the device was not full screen.
	m_ui8DisplayModeChanged = 0;
	if (!m_pFullWindow)
		return true;
	m_i32Type = m_i32SavedType;
	destroy_fullscreen_window();
	if (!m_pWindow)
		return true;
	// Example: a parent with an 800x600 client area gives an 800x600 canvas at 0,0.
	wxWindow* pParent = m_pSavedParent ? m_pSavedParent : m_pWindow->GetParent();
	const wxSize rClient = pParent ? pParent->GetClientSize() : m_pWindow->GetClientSize();
	m_pWindow->SetSize(0, 0, rClient.x, rClient.y);
	m_pViewport->set_viewport(0, 0, rClient.x, rClient.y);
	// The visible area saved by set_fullscreen is restored before set_size recomputes it from the
	// new size.
	m_pViewport->set_visible_area(&m_rSavedVisibleArea);
	m_pWindow->Show();
	m_pWindow->Update();
	make_current();
	set_size(0, 0, rClient.x, rClient.y);
	return true;
}

GraphicsBufferC* OpenGLGraphicsDeviceC::create_buffer()
{
	return new OpenGLBufferC(this);
}

GraphicsBufferC* OpenGLGraphicsDeviceC::set_render_target(GraphicsBufferC* pBuffer)
{
	if (!pBuffer) {
		// Passing null returns drawing to the window and returns null, not the old target.
		m_pRenderTarget = nullptr;
		activate();
		return nullptr;
	}
	GraphicsBufferC* pPrevious = m_pRenderTarget;
	m_pRenderTarget = pBuffer;
	// Only OpenGL buffers are made current; other buffers are just recorded.
	if (pBuffer->get_class_id() == OPENGL_BUFFER_CLASS_ID)
		static_cast<OpenGLBufferC*>(pBuffer)->make_current();
	// The previous target is returned so the caller can restore it.
	return pPrevious;
}

void OpenGLGraphicsDeviceC::add_buffer(OpenGLBufferC* pBuffer)
{
	// Adding a buffer twice has no effect.
	if (std::find(m_rBuffers.begin(), m_rBuffers.end(), pBuffer) == m_rBuffers.end())
		m_rBuffers.push_back(pBuffer);
}

void OpenGLGraphicsDeviceC::remove_buffer(OpenGLBufferC* pBuffer)
{
	m_rBuffers.erase(std::remove(m_rBuffers.begin(), m_rBuffers.end(), pBuffer), m_rBuffers.end());
	// Once its buffer is removed, flush and get_interface stop reaching the target.
	if (m_pRenderTarget == pBuffer)
		m_pRenderTarget = nullptr;
}

bool OpenGLGraphicsDeviceC::configure()
{
	// The strings come from the device's own context.
	const bool bCurrent = make_current();
	auto gl_string = [bCurrent](GLenum eName) {
		// Without a current context every string passed on is null.
		return bCurrent ? reinterpret_cast<const char*>(glGetString(eName)) : nullptr;
	};
	const std::string sText = config_text(
		gl_string(GL_VENDOR), gl_string(GL_RENDERER), gl_string(GL_VERSION), gl_string(GL_EXTENSIONS));

	wxDialog rDialog(nullptr, wxID_ANY, "OpenGL Driver Config", wxDefaultPosition, wxDefaultSize,
		wxCAPTION | wxSYSTEM_MENU);
	rDialog.SetFont(wxFont(wxFontInfo(8).FaceName("Arial")));
	// Dialog units scale with the dialog's 8-point font, so the layout follows it.
	auto dlu = [&rDialog](int x, int y) { return rDialog.ConvertDialogToPixels(wxPoint(x, y)); };
	auto dlu_size = [&rDialog](int w, int h) { return rDialog.ConvertDialogToPixels(wxSize(w, h)); };
	new wxTextCtrl(&rDialog, 1000, wxString::FromUTF8(sText.c_str()), dlu(0, 0), dlu_size(185, 130),
		wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
	wxButton* pOK = new wxButton(&rDialog, wxID_OK, "OK", dlu(75, 140), dlu_size(50, 14));
	new wxButton(&rDialog, wxID_CANCEL, "Cancel", dlu(130, 140), dlu_size(50, 14));
	pOK->SetDefault();
	rDialog.SetClientSize(dlu_size(186, 159));
	rDialog.CentreOnScreen();
	// True only when OK closes the dialog.
	return rDialog.ShowModal() == wxID_OK;
}
