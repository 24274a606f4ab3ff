// A graphics device driver for the program's window tests: its window is a
// plain child of the layout view that passes its mouse input on, and it
// draws the clear colour and the layout rectangle into a pixel buffer shown
// in that window, so a test can look at real pixels without OpenGL. Live
// objects and drawn frames are counted for the tests.
#include <cstdint>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

#include "sdk/ClassDescTable.h"
#include "sdk/PluginExports.h"
#include "tests/common/StubDevices.h"

namespace {

int s_iLive = 0;
int s_iFrames = 0;

wxColour colour_of(const ColorC& c)
{
	return wxColour((unsigned char)(c.m_fR * 255), (unsigned char)(c.m_fG * 255), (unsigned char)(c.m_fB * 255));
}

// Fits the visible area to the window's pixels.
class SoftViewportC : public StubViewportC
{
public:
	SoftViewportC() { s_iLive++; }
	~SoftViewportC() override { s_iLive--; }

	float units_x() const override
	{
		return m_i32Width > 0 ? (m_rVisible.max.x - m_rVisible.min.x) / (float)m_i32Width : 1;
	}
	float units_y() const override
	{
		return m_i32Height > 0 ? (m_rVisible.max.y - m_rVisible.min.y) / (float)m_i32Height : 1;
	}
};

class SoftDeviceC;

class SoftGuiC : public StubGuiC
{
public:
	explicit SoftGuiC(SoftDeviceC* pDevice) : m_pDevice(pDevice) { s_iLive++; }
	~SoftGuiC() override { s_iLive--; }

	void fill_layout_rect(const ColorC* pColor) override;

private:
	SoftDeviceC* m_pDevice;
};

// The device's window: shows the last finished frame and passes the mouse on.
class SoftWindowC : public wxWindow
{
public:
	SoftWindowC(wxWindow* pParent, int iId, SoftWindowC** ppOwner)
		: wxWindow(pParent, wxID_ANY, wxPoint(0, 0), wxSize(0, 0)), m_ppOwner(ppOwner)
	{
		// wx refuses ids above 32767 at creation, not afterwards.
		SetId(iId);
		s_iLive++;
		SetBackgroundStyle(wxBG_STYLE_PAINT);
		Bind(wxEVT_PAINT, &SoftWindowC::OnPaint, this);
		Bind(wxEVT_LEFT_DOWN, &SoftWindowC::OnMouse, this);
		Bind(wxEVT_LEFT_UP, &SoftWindowC::OnMouse, this);
		Bind(wxEVT_MOTION, &SoftWindowC::OnMouse, this);
		Bind(wxEVT_RIGHT_DOWN, &SoftWindowC::OnMouse, this);
		Bind(wxEVT_RIGHT_UP, &SoftWindowC::OnMouse, this);
	}
	~SoftWindowC() override
	{
		// The parent may go first and take this window with it.
		*m_ppOwner = nullptr;
		s_iLive--;
	}

	wxBitmap m_rFront;

private:
	void OnPaint(wxPaintEvent&)
	{
		wxPaintDC rDC(this);
		if (m_rFront.IsOk())
			rDC.DrawBitmap(m_rFront, 0, 0);
	}
	void OnMouse(wxMouseEvent& rEvent)
	{
		wxMouseEvent rForward(rEvent);
		rForward.SetEventObject(GetParent());
		GetParent()->GetEventHandler()->ProcessEvent(rForward);
	}

	SoftWindowC** m_ppOwner;
};

class SoftDeviceC : public StubGraphicsDeviceC
{
public:
	SoftDeviceC() : m_pWindow(nullptr), m_rGui(this) { s_iLive++; }
	~SoftDeviceC() override
	{
		destroy_window();
		s_iLive--;
	}

	DataBlockC* create() override { return new SoftDeviceC; }
	ClassIdC get_class_id() override { return ClassIdC(0x7e57, 0x3001); }
	const char* get_class_name() override { return "Soft Test Device"; }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuper) override { return pick(pSuper, &m_rViewport, &m_rGui); }
	bool init(void*, void* pParent, int32_t i32Id, int32_t i32Type, int32_t, int32_t, int32_t,
		DemoInterfaceC*) override
	{
		if (i32Type != GRAPHICSDEVICE_WINDOW_CHILD || !pParent)
			return false;
		m_pWindow = new SoftWindowC(static_cast<wxWindow*>(pParent), i32Id, &m_pWindow);
		return true;
	}
	void destroy_window() override
	{
		if (m_pWindow)
			m_pWindow->Destroy();
	}
	void flush() override
	{
		if (m_pWindow)
			m_pWindow->m_rFront = m_rBack;
	}
	void* get_hwnd() override { return m_pWindow; }
	void clear(uint8_t ui8Flags, const ColorC* pColor, float, int32_t) override
	{
		if (!(ui8Flags & GRAPHICSDEVICE_CLEAR_COLOR) || !m_rBack.IsOk())
			return;
		wxMemoryDC rDC(m_rBack);
		rDC.SetBackground(wxBrush(colour_of(*pColor)));
		rDC.Clear();
	}
	void begin_frame() override
	{
		s_iFrames++;
		const int w = m_rViewport.m_i32Width > 0 ? m_rViewport.m_i32Width : 1;
		const int h = m_rViewport.m_i32Height > 0 ? m_rViewport.m_i32Height : 1;
		m_rBack = wxBitmap(w, h, 24);
	}
	void set_size(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) override
	{
		if (m_pWindow)
			m_pWindow->SetSize(i32X, i32Y, i32Width, i32Height);
		m_rViewport.set_viewport(i32X, i32Y, i32Width, i32Height);
	}
	// Fills the layout rectangle's pixels, y growing upwards.
	void fill_layout(const ColorC& rColor)
	{
		if (!m_rBack.IsOk())
			return;
		Vector2C a, b;
		m_rViewport.layout_to_client(&a, &m_rViewport.m_rLayout.min);
		m_rViewport.layout_to_client(&b, &m_rViewport.m_rLayout.max);
		const int h = m_rViewport.m_i32Height;
		wxMemoryDC rDC(m_rBack);
		rDC.SetPen(*wxTRANSPARENT_PEN);
		rDC.SetBrush(wxBrush(colour_of(rColor)));
		rDC.DrawRectangle((int)a.x, h - (int)b.y, (int)(b.x - a.x), (int)(b.y - a.y));
	}

private:
	SoftWindowC* m_pWindow;
	SoftViewportC m_rViewport;
	SoftGuiC m_rGui;
	wxBitmap m_rBack;
};

void SoftGuiC::fill_layout_rect(const ColorC* pColor)
{
	m_pDevice->fill_layout(*pColor);
}

DataBlockC* create_device()
{
	return new SoftDeviceC;
}

}

int get_classdesc_count()
{
	return 1;
}

PluginClass::ClassDescC* get_classdesc(int i)
{
	// Made on first use: the model's class id constants are not initialised
	// yet while the module's statics are.
	static TableClassDescC s_rDeviceDesc({ CLASS_TYPE_DEVICEDRIVER, ClassIdC(0x7e57, 0x3001),
		SUPERCLASS_GRAPHICSDEVICE, "Soft Test Device", "A device for the window tests", "", "", "", "", nullptr, 0,
		nullptr, 0, create_device });
	return i == 0 ? &s_rDeviceDesc : nullptr;
}

int get_api_version()
{
	return PLUGIN_API_VERSION;
}

char* get_dll_name()
{
	static char szName[] = "Soft test device";
	return szName;
}

extern "C" VK_PLUGIN_EXPORT int vktest_live_objects()
{
	return s_iLive;
}

extern "C" VK_PLUGIN_EXPORT int vktest_frames()
{
	return s_iFrames;
}
