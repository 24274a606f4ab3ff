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
#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/PluginExports.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

int s_iLive = 0;
int s_iFrames = 0;

wxColour colour_of(const ColorC& c)
{
	return wxColour((unsigned char)(c.m_fR * 255), (unsigned char)(c.m_fG * 255), (unsigned char)(c.m_fB * 255));
}

class SoftViewportC : public ViewportInterfaceC
{
public:
	SoftViewportC() { s_iLive++; }
	~SoftViewportC() override { s_iLive--; }

	DataBlockC* create() override { return nullptr; }
	ClassIdC get_class_id() override { return ClassIdC(0x7e57, 0x3002); }
	const char* get_class_name() override { return "Soft Test Viewport"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	void set_perspective(const BBox2C*, float, float, float, float) override {}
	void set_ortho(const BBox2C*, float, float, float, float, float, float) override {}
	void set_pixel_ortho(const BBox2C*, float, float) override {}
	float units_x() const { return m_i32Width > 0 ? (m_rVisible.max.x - m_rVisible.min.x) / (float)m_i32Width : 1; }
	float units_y() const { return m_i32Height > 0 ? (m_rVisible.max.y - m_rVisible.min.y) / (float)m_i32Height : 1; }
	Vector2C* client_to_layout(Vector2C* pOut, const Vector2C* p) override
	{
		*pOut = Vector2C(m_rVisible.min.x + p->x * units_x(), m_rVisible.min.y + p->y * units_y());
		return pOut;
	}
	Vector2C* layout_to_client(Vector2C* pOut, const Vector2C* p) override
	{
		*pOut = Vector2C((p->x - m_rVisible.min.x) / units_x(), (p->y - m_rVisible.min.y) / units_y());
		return pOut;
	}
	Vector2C* delta_client_to_layout(Vector2C* pOut, const Vector2C* p) override
	{
		*pOut = Vector2C(p->x * units_x(), p->y * units_y());
		return pOut;
	}
	Vector2C* delta_layout_to_client(Vector2C* pOut, const Vector2C* p) override
	{
		*pOut = Vector2C(p->x / units_x(), p->y / units_y());
		return pOut;
	}
	BBox2C* get_visible_area() override { return &m_rVisible; }
	BBox2C* get_layout_rect() override { return &m_rLayout; }
	int32_t get_width() override { return m_i32Width; }
	int32_t get_height() override { return m_i32Height; }
	void set_viewport(int32_t, int32_t, int32_t i32Width, int32_t i32Height) override
	{
		m_i32Width = i32Width;
		m_i32Height = i32Height;
	}
	void set_visible_area(const BBox2C* pBox) override { m_rVisible = *pBox; }
	void set_layout_rect(const BBox2C* pBox) override { m_rLayout = *pBox; }
	void apply() override {}

	BBox2C m_rVisible;
	BBox2C m_rLayout;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
};

class SoftDeviceC;

class SoftGuiC : public GUIDrawInterfaceC
{
public:
	explicit SoftGuiC(SoftDeviceC* pDevice) : m_pDevice(pDevice) { s_iLive++; }
	~SoftGuiC() override { s_iLive--; }

	DataBlockC* create() override { return nullptr; }
	ClassIdC get_class_id() override { return ClassIdC(0x7e57, 0x3003); }
	const char* get_class_name() override { return "Soft Test GUI"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	void fill_layout_rect(const ColorC* pColor) override;
	void begin_draw() override {}
	void end_draw() override {}
	void set_font(const void*) override {}
	void draw_text(const Vector2C*, const char*) override {}
	void set_color(const ColorC*) override {}
	void set_point_size(float) override {}
	void draw_line(const Vector2C*, const Vector2C*) override {}
	void draw_point(const Vector2C*) override {}
	void draw_grid(float, float, float) override {}
	void draw_selection_rect(const Vector2C*, const Vector2C*) override {}
	void draw_rect(const Vector2C*, const Vector2C*) override {}
	void draw_circle(const Vector2C*, float) override {}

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

class SoftDeviceC : public GraphicsDeviceC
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
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuper) override
	{
		if (*pSuper == SUPERCLASS_VIEWPORT)
			return &m_rViewport;
		if (*pSuper == SUPERCLASS_GUIDRAWINTERFACE)
			return &m_rGui;
		return nullptr;
	}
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
	void activate() override {}
	void* get_hwnd() override { return m_pWindow; }
	bool configure() override { return false; }
	bool set_fullscreen(int32_t, int32_t, int32_t) override { return false; }
	bool set_windowed() override { return false; }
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
	void end_frame() override {}
	void push_state() override {}
	void pop_state() override {}
	void set_size(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) override
	{
		if (m_pWindow)
			m_pWindow->SetSize(i32X, i32Y, i32Width, i32Height);
		m_rViewport.set_viewport(i32X, i32Y, i32Width, i32Height);
	}
	GraphicsBufferC* create_buffer() override { return nullptr; }
	GraphicsBufferC* set_render_target(GraphicsBufferC*) override { return nullptr; }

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
