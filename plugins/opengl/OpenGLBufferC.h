#pragma once
#include <GL/gl.h>

#include "plugins/opengl/OpenGLViewportC.h"
#include "sdk/GraphicsBufferC.h"

class OpenGLGraphicsDeviceC;

const ClassIdC OPENGL_BUFFER_CLASS_ID(0, 10003);

// An off-screen buffer: a framebuffer object with colour and depth-stencil
// renderbuffers in its device's context. In texture mode every flush copies
// the picture into a texture of its own that any device window can bind.
// The state word is 1 until init succeeds.
class OpenGLBufferC : public GraphicsBufferC
{
public:
	OpenGLBufferC();
	explicit OpenGLBufferC(OpenGLGraphicsDeviceC* pDevice);
	~OpenGLBufferC() override;

	DataBlockC* create() override { return new OpenGLBufferC(); }
	ClassIdC get_class_id() override { return OPENGL_BUFFER_CLASS_ID; }
	const char* get_class_name() override { return "OpenGLBuffer"; }
	DeviceInterfaceC* get_interface(const SuperClassIdC* pSuperClassId) override;
	uint32_t save(SaveC* pSave) override { return 0; }
	uint32_t load(LoadC* pLoad) override { return 0; }

	void set_device(GraphicsDeviceC* pDevice) override;
	bool init(int32_t i32Mode, int32_t i32Width, int32_t i32Height) override;
	void flush() override;
	void bind_texture(GraphicsDeviceC* pDevice, uint32_t ui32Flags) override;
	void read_pixels(int32_t i32Format, void* pData) override;
	// Drawing goes into the buffer; the device calls it from
	// set_render_target.
	virtual void make_current();

	// The device's context is about to go: delete the GL objects when it is
	// current, else forget them.
	void context_gone(bool bCurrent);
	// The device is gone.
	void device_gone();

	OpenGLViewportC* get_viewport() { return m_pViewport; }
	GLuint get_texture() const { return m_uTexture; }
	GLuint get_framebuffer() const { return m_uFramebuffer; }
	int32_t get_mode() const { return m_i32Mode; }

private:
	OpenGLBufferC(const OpenGLBufferC&) = delete;
	OpenGLBufferC& operator=(const OpenGLBufferC&) = delete;

	void destroy();
	void delete_gl_objects();
	void forget_gl_objects();
	bool create_gl_objects(int32_t i32Mode, int32_t i32Width, int32_t i32Height);

	OpenGLGraphicsDeviceC* m_pDevice;
	OpenGLViewportC* m_pViewport;
	GLuint m_uFramebuffer;
	GLuint m_uColor;
	GLuint m_uDepthStencil;
	GLuint m_uTexture;
	int32_t m_i32Mode;
};
