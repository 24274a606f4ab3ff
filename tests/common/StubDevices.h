#pragma once
// Device interfaces that draw nothing, for the tests' devices to build on:
// every slot is there, doing nothing or keeping what it is given. The
// viewport converts with a number of layout units per pixel from the corner
// of its visible area (y growing upwards); units_x and units_y give that
// number, 1 here.
#include <cstdint>

#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/ViewportInterfaceC.h"

class StubViewportC : public ViewportInterfaceC
{
public:
	DataBlockC* create() override { return nullptr; }
	ClassIdC get_class_id() override { return CLASS_OPENGL_VIEWPORT; }
	const char* get_class_name() override { return "OpenGL Viewport"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	void set_perspective(const BBox2C*, float, float, float, float) override {}
	void set_ortho(const BBox2C*, float, float, float, float, float, float) override {}
	void set_pixel_ortho(const BBox2C*, float, float) override {}
	// Client times units, offset by the visible area's corner: with the corner at (10, 20) and 2
	// units a pixel, client (3, 4) gives layout (16, 28).
	Vector2C* client_to_layout(Vector2C* pOut, const Vector2C* p) override
	{
		*pOut = m_rVisible.min + Vector2C(p->x * units_x(), p->y * units_y());
		return pOut;
	}
	// The inverse: layout (16, 28) with the same corner and units gives back client (3, 4).
	Vector2C* layout_to_client(Vector2C* pOut, const Vector2C* p) override
	{
		*pOut = Vector2C((p->x - m_rVisible.min.x) / units_x(), (p->y - m_rVisible.min.y) / units_y());
		return pOut;
	}
	// Deltas are only scaled, never offset, since a distance does not depend on where the visible
	// area starts.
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
	// Only the size is kept; the origin is dropped, so the conversions never see where the
	// viewport sits in its window.
	void set_viewport(int32_t, int32_t, int32_t i32Width, int32_t i32Height) override
	{
		m_i32Width = i32Width;
		m_i32Height = i32Height;
	}
	// Stored by value, while get_visible_area and get_layout_rect hand out pointers into this
	// object, so a change made through them is kept.
	void set_visible_area(const BBox2C* pBox) override { m_rVisible = *pBox; }
	void set_layout_rect(const BBox2C* pBox) override { m_rLayout = *pBox; }
	void apply() override {}

	virtual float units_x() const { return 1; }
	virtual float units_y() const { return 1; }

	BBox2C m_rVisible;
	BBox2C m_rLayout;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
};

class StubGuiC : public GUIDrawInterfaceC
{
public:
	DataBlockC* create() override { return nullptr; }
	ClassIdC get_class_id() override { return CLASS_OPENGL_GUIDRAW; }
	const char* get_class_name() override { return "OpenGL GUIDI"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	void fill_layout_rect(const ColorC*) override {}
	void begin_draw() override {}
	void end_draw() override {}
	// The pointer is kept as given, neither owned nor read.
	void set_font(const void* pFont) override { m_pFont = pFont; }
	void draw_text(const Vector2C*, const char*) override {}
	void set_color(const ColorC*) override {}
	void set_point_size(float) override {}
	void draw_line(const Vector2C*, const Vector2C*) override {}
	void draw_point(const Vector2C*) override {}
	void draw_grid(float, float, float) override {}
	void draw_selection_rect(const Vector2C*, const Vector2C*) override {}
	void draw_rect(const Vector2C*, const Vector2C*) override {}
	void draw_circle(const Vector2C*, float) override {}

	const void* m_pFont = nullptr;
};

// A device whose every slot does nothing; init succeeds and no interface
// is handed out. The tests' devices override what they need.
class StubGraphicsDeviceC : public GraphicsDeviceC
{
public:
	DataBlockC* create() override { return nullptr; }
	ClassIdC get_class_id() override { return CLASS_OPENGL_DEVICE; }
	const char* get_class_name() override { return "OpenGL Device Driver"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	// Succeeds without making a window, so get_hwnd stays null.
	bool init(void*, void*, int32_t, int32_t, int32_t, int32_t, int32_t, DemoInterfaceC*) override { return true; }
	void destroy_window() override {}
	void flush() override {}
	void activate() override {}
	void* get_hwnd() override { return nullptr; }
	// configure and both display mode switches report failure and change nothing.
	bool configure() override { return false; }
	bool set_fullscreen(int32_t, int32_t, int32_t) override { return false; }
	bool set_windowed() override { return false; }
	void clear(uint8_t, const ColorC*, float, int32_t) override {}
	void begin_frame() override {}
	void end_frame() override {}
	void push_state() override {}
	void pop_state() override {}
	void set_size(int32_t, int32_t, int32_t, int32_t) override {}
	GraphicsBufferC* create_buffer() override { return nullptr; }
	GraphicsBufferC* set_render_target(GraphicsBufferC*) override { return nullptr; }

protected:
	// The interfaces a device hands out by family.
	static DeviceInterfaceC* pick(const SuperClassIdC* pSuper, DeviceInterfaceC* pViewport, DeviceInterfaceC* pGui)
	{
		// Chosen by family alone; a family other than these two, or a null interface passed in,
		// yields null.
		if (*pSuper == SUPERCLASS_VIEWPORT)
			return pViewport;
		if (*pSuper == SUPERCLASS_GUIDRAWINTERFACE)
			return pGui;
		return nullptr;
	}
};
