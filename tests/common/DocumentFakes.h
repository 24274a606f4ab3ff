#pragma once
// Stand-ins the document is run with: a graphics device class that counts
// its initialisations (with its viewport and GUI drawing), and an importable
// that keeps its data in the document file.
#include <cstdint>
#include <string>

#include "app/CVilkoretDoc.h"
#include "common/TestImportableC.h"
#include "sdk/BBox2C.h"
#include "sdk/GUIDrawInterfaceC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/Vector2C.h"
#include "sdk/ViewportInterfaceC.h"

// ---------------------------------------------------------------------------
// The graphics device

class FakeViewportC : public ViewportInterfaceC
{
public:
	DataBlockC* create() override { return new FakeViewportC; }
	ClassIdC get_class_id() override { return CLASS_OPENGL_VIEWPORT; }
	const char* get_class_name() override { return "OpenGL Viewport"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	void set_perspective(const BBox2C*, float, float, float, float) override {}
	void set_ortho(const BBox2C*, float, float, float, float, float, float) override {}
	void set_pixel_ortho(const BBox2C*, float, float) override {}
	Vector2C* client_to_layout(Vector2C* pOut, const Vector2C* pIn) override { return &(*pOut = *pIn); }
	Vector2C* layout_to_client(Vector2C* pOut, const Vector2C* pIn) override { return &(*pOut = *pIn); }
	Vector2C* delta_client_to_layout(Vector2C* pOut, const Vector2C* pIn) override { return &(*pOut = *pIn); }
	Vector2C* delta_layout_to_client(Vector2C* pOut, const Vector2C* pIn) override { return &(*pOut = *pIn); }
	BBox2C* get_visible_area() override { return &m_rVisible; }
	BBox2C* get_layout_rect() override { return &m_rLayout; }
	int32_t get_width() override { return m_i32Width; }
	int32_t get_height() override { return m_i32Height; }
	void set_viewport(int32_t, int32_t, int32_t i32Width, int32_t i32Height) override
	{
		m_i32Width = i32Width;
		m_i32Height = i32Height;
	}
	void set_visible_area(const BBox2C* pBox) override
	{
		m_rVisible = *pBox;
		m_iVisibleSets++;
	}
	void set_layout_rect(const BBox2C* pBox) override
	{
		m_rLayout = *pBox;
		m_iLayoutSets++;
	}
	void apply() override {}

	BBox2C m_rVisible;
	BBox2C m_rLayout;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	int m_iVisibleSets = 0;
	int m_iLayoutSets = 0;
};

class FakeGuiC : public GUIDrawInterfaceC
{
public:
	DataBlockC* create() override { return new FakeGuiC; }
	ClassIdC get_class_id() override { return CLASS_OPENGL_GUIDRAW; }
	const char* get_class_name() override { return "OpenGL GUIDI"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }
	void fill_layout_rect(const ColorC*) override {}
	void begin_draw() override {}
	void end_draw() override {}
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

// Registered as (0, 10000). Its settings are one number, so a file shows
// which device chunk was read. Instances and initialisations are counted.
class FakeDeviceC : public GraphicsDeviceC
{
public:
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}
	static int& inits()
	{
		static int s_iInits = 0;
		return s_iInits;
	}
	static bool& init_result()
	{
		static bool s_bResult = true;
		return s_bResult;
	}

	FakeDeviceC() { live()++; }
	~FakeDeviceC() override { live()--; }

	DataBlockC* create() override { return new FakeDeviceC; }
	ClassIdC get_class_id() override { return CLASS_OPENGL_DEVICE; }
	const char* get_class_name() override { return "OpenGL Device Driver"; }
	uint32_t save(SaveC* pSave) override { return pSave->write_u32(m_ui32Setting); }
	uint32_t load(LoadC* pLoad) override { return pLoad->read_u32(m_ui32Setting); }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuper) override
	{
		if (*pSuper == SUPERCLASS_VIEWPORT)
			return &m_rViewport;
		if (*pSuper == SUPERCLASS_GUIDRAWINTERFACE)
			return &m_rGui;
		return nullptr;
	}
	bool init(void* pInstance, void* pParent, int32_t i32Id, int32_t i32Type, int32_t i32Width, int32_t i32Height,
		int32_t i32BPP, DemoInterfaceC* pDemo) override
	{
		inits()++;
		m_iInits++;
		m_pParent = pParent;
		m_i32Id = i32Id;
		m_i32Type = i32Type;
		m_i32InitSize = i32Width | i32Height | i32BPP;
		m_pDemo = pDemo;
		return init_result();
	}
	void destroy_window() override {}
	void flush() override {}
	void activate() override {}
	void* get_hwnd() override { return nullptr; }
	bool configure() override { return false; }
	bool set_fullscreen(int32_t, int32_t, int32_t) override { return false; }
	bool set_windowed() override { return false; }
	void clear(uint8_t, const ColorC*, float, int32_t) override {}
	void begin_frame() override {}
	void end_frame() override {}
	void push_state() override {}
	void pop_state() override {}
	void set_size(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) override
	{
		m_iSizeSets++;
		m_rViewport.set_viewport(i32X, i32Y, i32Width, i32Height);
	}
	GraphicsBufferC* create_buffer() override { return nullptr; }
	GraphicsBufferC* set_render_target(GraphicsBufferC*) override { return nullptr; }

	uint32_t m_ui32Setting = 0;
	int m_iInits = 0;
	void* m_pParent = nullptr;
	int32_t m_i32Id = 0;
	int32_t m_i32Type = 0;
	int32_t m_i32InitSize = -1;
	DemoInterfaceC* m_pDemo = nullptr;
	int m_iSizeSets = 0;
	FakeViewportC m_rViewport;
	FakeGuiC m_rGui;
};

inline FakeDeviceC* fake_device(CVilkoretDoc& rDoc)
{
	return static_cast<FakeDeviceC*>(rDoc.GetGraphicsDevice());
}

// ---------------------------------------------------------------------------
// Files

// The test importable with its data kept in the document: the file name and
// the setting, as it saves them.
class StoredImportableC : public TestImportableC
{
public:
	static ClassIdC image_class() { return ClassIdC(0x7e57, 2); }

	using TestImportableC::TestImportableC;

	DataBlockC* create() override { return new StoredImportableC(m_rClass, m_rSuper); }
	EditableC* create(EditableC* pSource) override { return new StoredImportableC(pSource); }
	uint32_t load(LoadC* pLoad) override
	{
		char szName[256];
		uint32_t r = pLoad->read_str(szName, sizeof(szName));
		if (r == IO_OK)
			r = pLoad->read_i32(m_i32Setting);
		if (r == IO_OK)
			m_sFileName = szName;
		return r;
	}
};

class StoredImportDescC : public TestImportDescC
{
public:
	using TestImportDescC::TestImportDescC;
	DataBlockC* create() override { return new StoredImportableC(get_class_id(), get_super_class_id()); }
};
