#pragma once
// The windows of the OpenGL device: the canvas it draws into and the
// top-level window that holds the canvas of a player or full-screen device.
#include <wx/frame.h>
#include <wx/glcanvas.h>

class OpenGLDeviceFrameC;
class OpenGLGraphicsDeviceC;

// Pixel format of every device window: RGBA, double-buffered, 24 depth and
// 8 stencil bits.
const wxGLAttributes& device_pixel_format();

class OpenGLDeviceWindowC : public wxGLCanvas
{
public:
	OpenGLDeviceWindowC(OpenGLGraphicsDeviceC* pDevice, wxWindow* pParent, const wxPoint& rPos, const wxSize& rSize);
	~OpenGLDeviceWindowC() override;

	void set_frame(OpenGLDeviceFrameC* pFrame) { m_pFrame = pFrame; }
	// The X window exists, so a context can be made current on it.
	bool is_realised() const { return GetXWindow() != 0; }
	// Handles window-system events (no user input) until the window manager
	// has put the canvas on screen; false when it does not within a few
	// seconds.
	bool wait_until_shown();
	// Asks the host to end the preview: 0x806E as a menu command posted to
	// this window.
	void post_end_preview();

private:
	bool forwards_input() const;
	void forward(wxEvent& rEvent);
	void on_mouse(wxMouseEvent& rEvent);
	void on_key(wxKeyEvent& rEvent);
	void on_char(wxKeyEvent& rEvent);
	void on_set_cursor(wxSetCursorEvent& rEvent);
	void on_size(wxSizeEvent& rEvent);
	void on_paint(wxPaintEvent& rEvent);

	OpenGLGraphicsDeviceC* m_pDevice;
	OpenGLDeviceFrameC* m_pFrame;
};

// A player or full-screen window; closing it asks to end the preview.
class OpenGLDeviceFrameC : public wxFrame
{
public:
	OpenGLDeviceFrameC(wxWindow* pParent, const wxString& rTitle, long lStyle);
	~OpenGLDeviceFrameC() override;

	void set_canvas(OpenGLDeviceWindowC* pCanvas) { m_pCanvas = pCanvas; }

private:
	void on_close(wxCloseEvent& rEvent);

	OpenGLDeviceWindowC* m_pCanvas;
};
