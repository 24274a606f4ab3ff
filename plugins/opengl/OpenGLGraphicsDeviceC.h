#pragma once
#include <vector>

#include "plugins/opengl/OpenGLViewportC.h"
#include "sdk/BBox2C.h"
#include "sdk/GraphicsDeviceC.h"

class OpenGLBufferC;
class OpenGLDeviceFrameC;
class OpenGLDeviceWindowC;
class OpenGLGUIDrawInterfaceC;
class wxGLContext;
class wxWindow;

const ClassIdC OPENGL_DEVICE_CLASS_ID(0, 10000);

// The OpenGL graphics device: one wxGLCanvas with its own rendering context
// (sharing display lists and textures with the module's main context), its
// viewport and GUI drawing interface, full screen in a borderless top-level
// window, and off-screen buffers drawn as framebuffer objects in its context.
//
// Window handles are wx objects: the parent is a wxWindow*, get_hwnd and
// get_hdc give the canvas drawing currently goes to (a wxGLCanvas*), and
// get_hglrc its wxGLContext*.
class OpenGLGraphicsDeviceC : public GraphicsDeviceC
{
public:
	OpenGLGraphicsDeviceC();
	~OpenGLGraphicsDeviceC() override;

	DataBlockC* create() override { return new OpenGLGraphicsDeviceC(); }
	ClassIdC get_class_id() override { return OPENGL_DEVICE_CLASS_ID; }
	const char* get_class_name() override { return "OpenGL Device Driver"; }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuperClassId) override;
	uint32_t save(SaveC* pSave) override { return 0; }
	uint32_t load(LoadC* pLoad) override { return 0; }

	bool init(void* pInstance, void* pParent, int32_t i32Id, int32_t i32Type, int32_t i32Width, int32_t i32Height,
		int32_t i32BPP, DemoInterfaceC* pDemoInterface) override;
	void destroy_window() override;
	void flush() override;
	void activate() override;
	void* get_hwnd() override;
	bool configure() override;
	bool set_fullscreen(int32_t i32Width, int32_t i32Height, int32_t i32BPP) override;
	bool set_windowed() override;
	void clear(uint8_t ui8Flags, const ColorC* pColor, float fDepth, int32_t i32Stencil) override;
	void begin_frame() override {}
	void end_frame() override {}
	void push_state() override;
	void pop_state() override;
	void set_size(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) override;
	GraphicsBufferC* create_buffer() override;
	GraphicsBufferC* set_render_target(GraphicsBufferC* pBuffer) override;
	virtual void* get_hdc();
	virtual void* get_hglrc();

	// The driver's own operations, used by its buffers, its GUI interface and
	// the tests.

	// Makes the device's context current on the window drawing goes to;
	// false without a window, a context or a realised window.
	bool make_current();
	// True when the device's context is current, making it so if needed.
	bool ensure_current();
	OpenGLViewportC* get_viewport() { return m_pViewport; }
	int32_t get_window_type() const { return m_i32Type; }
	bool is_fullscreen() const { return m_pFullWindow != nullptr; }
	void add_buffer(OpenGLBufferC* pBuffer);
	void remove_buffer(OpenGLBufferC* pBuffer);
	// Called by the device's windows as they are destroyed, however that
	// happens.
	void window_destroyed(OpenGLDeviceWindowC* pWindow);

	// Module-wide state.
	static wxGLContext* get_main_context();
	static int32_t get_context_users();
	static int32_t get_title_counter();

private:
	OpenGLGraphicsDeviceC(const OpenGLGraphicsDeviceC&) = delete;
	OpenGLGraphicsDeviceC& operator=(const OpenGLGraphicsDeviceC&) = delete;

	OpenGLDeviceWindowC* draw_window() const;
	bool create_contexts();
	void release_contexts();
	void destroy_fullscreen_window();

	OpenGLDeviceWindowC* m_pWindow;    // the device window, null until init
	OpenGLDeviceFrameC* m_pFrame;      // its top-level window for types 2 and 3
	wxGLContext* m_pContext;           // the window's rendering context
	void* m_pGLXContext;               // the same, as GLX knows it once current
	uint8_t m_ui8Counted;              // the context counts as a user of the main one
	// Full screen: a borderless window of its own that the device's context
	// draws into while the device window waits hidden.
	OpenGLDeviceWindowC* m_pFullWindow;
	OpenGLDeviceFrameC* m_pFullFrame;
	int32_t m_i32SavedType;
	wxWindow* m_pSavedParent;
	BBox2C m_rSavedVisibleArea;
	int32_t m_i32Type;
	uint8_t m_ui8DisplayModeChanged;
	OpenGLViewportC* m_pViewport;
	OpenGLGUIDrawInterfaceC* m_pGUI;
	DemoInterfaceC* m_pDemoInterface;
	GraphicsBufferC* m_pRenderTarget;
	std::vector<OpenGLBufferC*> m_rBuffers;
};
