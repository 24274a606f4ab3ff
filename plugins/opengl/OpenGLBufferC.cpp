/*
 * Manages an off-screen render target: a framebuffer object with an RGBA8 colour renderbuffer and
 * a packed depth-stencil renderbuffer, plus a texture in texture mode. The buffer registers with
 * its OpenGL device on construction or set_device and unregisters on destruction or a device
 * change, while context_gone and device_gone let the device drop the objects when its context or
 * itself goes. init removes old objects, makes the device current and loads the framebuffer entry
 * points before create_gl_objects builds new ones; make_current, flush and read_pixels then work
 * on them. m_i32State is 0 only after a successful init.
 */
#include "plugins/opengl/OpenGLBufferC.h"

#include "plugins/opengl/GLSupport.h"
#include "plugins/opengl/OpenGLGraphicsDeviceC.h"

namespace {

// The buffer's texture always modulates, filters linearly and repeats.
void set_texture_parameters()
{
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}

// With no device, init fails until set_device supplies one.
OpenGLBufferC::OpenGLBufferC() : OpenGLBufferC(nullptr)
{
}

OpenGLBufferC::OpenGLBufferC(OpenGLGraphicsDeviceC* pDevice)
	: m_pDevice(nullptr), m_pViewport(new OpenGLViewportC()), m_uFramebuffer(0), m_uColor(0), m_uDepthStencil(0),
	  m_uTexture(0), m_i32Mode(GRAPHICSBUFFER_INIT_READBACK)
{
	// Set in the body because the state word belongs to the base class.
	m_i32State = 1;
	if (pDevice) {
		m_pDevice = pDevice;
		m_pDevice->add_buffer(this);
	}
}

OpenGLBufferC::~OpenGLBufferC()
{
	// Objects are destroyed while m_pDevice is still set, so they can be deleted in its context
	// before the buffer unregisters.
	destroy();
	if (m_pDevice)
		m_pDevice->remove_buffer(this);
	m_pViewport->release();
}

DeviceInterfaceC* OpenGLBufferC::get_interface(const SuperClassIdC* pSuperClassId)
{
	if (pSuperClassId && *pSuperClassId == SUPERCLASS_VIEWPORT)
		return m_pViewport;
	return nullptr;
}

// Only the OpenGL device can hold the buffer's GL objects.
void OpenGLBufferC::set_device(GraphicsDeviceC* pDevice)
{
	// Null or any other device class counts as no device, so the buffer detaches.
	OpenGLGraphicsDeviceC* pNew = (pDevice && pDevice->get_class_id() == OPENGL_DEVICE_CLASS_ID)
									  ? static_cast<OpenGLGraphicsDeviceC*>(pDevice)
									  : nullptr;
	// Same device keeps its objects; otherwise they belong to the old context and must be removed
	// before switching.
	if (pNew == m_pDevice)
		return;
	destroy();
	if (m_pDevice)
		m_pDevice->remove_buffer(this);
	m_pDevice = pNew;
	if (m_pDevice)
		m_pDevice->add_buffer(this);
}

bool OpenGLBufferC::init(int32_t i32Mode, int32_t i32Width, int32_t i32Height)
{
	m_i32State = 1;
	if (!m_pDevice)
		return false;
	// Done before any check can fail, so a failed init leaves no objects and state 1.
	destroy();
	m_pDevice->activate();
	// load_framebuffer_functions needs a current context, so ensure_current comes first.
	if (!m_pDevice->ensure_current() || !load_framebuffer_functions())
		return false;
	// create_gl_objects can stop half-way; delete_gl_objects frees whatever was generated and
	// zeroes the names.
	if (!create_gl_objects(i32Mode, i32Width, i32Height)) {
		delete_gl_objects();
		return false;
	}
	m_pViewport->set_viewport(0, 0, i32Width, i32Height);
	log_gl_error("OpenGLBufferC::init() [done]");
	m_i32Mode = i32Mode;
	m_i32State = 0;
	return true;
}

bool OpenGLBufferC::create_gl_objects(int32_t i32Mode, int32_t i32Width, int32_t i32Height)
{
	if (i32Width <= 0 || i32Height <= 0)
		return false;
	// With a renderbuffer limit of 4096, a 4096 x 8192 request is refused here before any object
	// exists.
	GLint iMaxRenderbuffer = 0, iMaxTexture = 0, aiMaxViewport[2] = {0, 0};
	glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &iMaxRenderbuffer);
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &iMaxTexture);
	glGetIntegerv(GL_MAX_VIEWPORT_DIMS, aiMaxViewport);
	if (i32Width > iMaxRenderbuffer || i32Height > iMaxRenderbuffer || i32Width > aiMaxViewport[0] ||
		i32Height > aiMaxViewport[1])
		return false;
	if (i32Mode == GRAPHICSBUFFER_INIT_TEXTURE && (i32Width > iMaxTexture || i32Height > iMaxTexture))
		return false;

	// Errors from before are not ours.
	while (glGetError() != GL_NO_ERROR) {
	}
	// Never null here: init loaded the table just before calling.
	const FramebufferFunctionsS& f = *framebuffer_functions();
	f.m_pfnGenRenderbuffers(1, &m_uColor);
	f.m_pfnBindRenderbuffer(GL_RENDERBUFFER, m_uColor);
	f.m_pfnRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, i32Width, i32Height);
	f.m_pfnGenRenderbuffers(1, &m_uDepthStencil);
	f.m_pfnBindRenderbuffer(GL_RENDERBUFFER, m_uDepthStencil);
	f.m_pfnRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, i32Width, i32Height);
	f.m_pfnBindRenderbuffer(GL_RENDERBUFFER, 0);
	f.m_pfnGenFramebuffers(1, &m_uFramebuffer);
	f.m_pfnBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
	f.m_pfnFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_uColor);
	// The same renderbuffer serves as depth and stencil attachment because its storage is packed
	// GL_DEPTH24_STENCIL8.
	f.m_pfnFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_uDepthStencil);
	f.m_pfnFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_uDepthStencil);
	const GLenum eStatus = f.m_pfnCheckFramebufferStatus(GL_FRAMEBUFFER);
	// Unbound after the check; make_current binds it again when drawing should go into the buffer.
	f.m_pfnBindFramebuffer(GL_FRAMEBUFFER, 0);
	if (eStatus != GL_FRAMEBUFFER_COMPLETE || log_gl_error("OpenGLBufferC::init() [framebuffer]"))
		return false;

	if (i32Mode == GRAPHICSBUFFER_INIT_TEXTURE) {
		glBindTexture(GL_TEXTURE_1D, 0);
		glGenTextures(1, &m_uTexture);
		glBindTexture(GL_TEXTURE_2D, m_uTexture);
		set_texture_parameters();
		// A null data pointer only allocates; the contents stay undefined until the first flush
		// copies into the texture.
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, i32Width, i32Height, 0, GL_RGB, GL_FLOAT, nullptr);
		glBindTexture(GL_TEXTURE_2D, 0);
		if (log_gl_error("OpenGLBufferC::init() [texture]"))
			return false;
	}
	return true;
}

void OpenGLBufferC::make_current()
{
	// Before a successful init there is no framebuffer, and drawing stays where it was.
	if (!m_uFramebuffer || !m_pDevice || !m_pDevice->ensure_current())
		return;
	glBindTexture(GL_TEXTURE_2D, 0);
	glBindTexture(GL_TEXTURE_1D, 0);
	framebuffer_functions()->m_pfnBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
	m_pViewport->gl_viewport();
	m_pViewport->apply();
}

void OpenGLBufferC::flush()
{
	if (!m_uFramebuffer || !m_pDevice)
		return;
	// Whatever context was current before is made current again when the guard leaves scope.
	KeepCurrentContextC rKeep;
	if (!m_pDevice->ensure_current())
		return;
	glFlush();
	if (m_i32Mode != GRAPHICSBUFFER_INIT_TEXTURE || !m_uTexture)
		return;
	const FramebufferFunctionsS& f = *framebuffer_functions();
	GLint iRead = 0;
	// The caller's read binding is saved and restored around the copy.
	glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &iRead);
	f.m_pfnBindFramebuffer(GL_READ_FRAMEBUFFER, m_uFramebuffer);
	glBindTexture(GL_TEXTURE_2D, m_uTexture);
	log_gl_error("OpenGLBufferC::flush() [bind]");
	// Copies from the origin the viewport's width and height, which init set to the full buffer
	// size.
	glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_pViewport->get_width(), m_pViewport->get_height());
	log_gl_error("OpenGLBufferC::flush() [copy]");
	glBindTexture(GL_TEXTURE_2D, 0);
	f.m_pfnBindFramebuffer(GL_READ_FRAMEBUFFER, iRead);
}

// The flags are not used: the buffer's texture always filters linearly and
// repeats.
void OpenGLBufferC::bind_texture(GraphicsDeviceC* pDevice, uint32_t ui32Flags)
{
	// Only an OpenGL device can bind, and only when texture mode created a texture.
	if (!pDevice || pDevice->get_class_id() != OPENGL_DEVICE_CLASS_ID || !m_uTexture)
		return;
	log_gl_error("OpenGLBufferC::bind_texture [has tex ID]");
	glBindTexture(GL_TEXTURE_2D, m_uTexture);
	log_gl_error("OpenGLBufferC::bind_texture [bind]");
	set_texture_parameters();
}

// Reads the buffer's own pixels whichever framebuffer is bound for drawing.
void OpenGLBufferC::read_pixels(int32_t i32Format, void* pData)
{
	if (!m_uFramebuffer || !m_pDevice || !pData)
		return;
	// Format and type of glReadPixels for the formats 1 to 5.
	static const GLenum s_aeFormats[5][2] = {
		{GL_RGB, GL_UNSIGNED_BYTE},
		{GL_RGBA, GL_UNSIGNED_BYTE},
		{GL_ALPHA, GL_UNSIGNED_BYTE},
		{GL_DEPTH_COMPONENT, GL_FLOAT},
		{GL_STENCIL_INDEX, GL_UNSIGNED_BYTE},
	};
	if (i32Format < GRAPHICSBUFFER_FORMAT_RGB || i32Format > GRAPHICSBUFFER_FORMAT_STENCIL)
		return;
	// The row is the format less one, so format 3 reads row 2, alpha as unsigned bytes.
	const GLenum eFormat = s_aeFormats[i32Format - 1][0], eType = s_aeFormats[i32Format - 1][1];
	KeepCurrentContextC rKeep;
	if (!m_pDevice->ensure_current())
		return;
	const FramebufferFunctionsS& f = *framebuffer_functions();
	GLint iRead = 0;
	glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &iRead);
	f.m_pfnBindFramebuffer(GL_READ_FRAMEBUFFER, m_uFramebuffer);
	glReadBuffer(GL_COLOR_ATTACHMENT0);
	glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
	glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
	glPixelStorei(GL_PACK_ROW_LENGTH, 0);
	glPixelStorei(GL_PACK_SKIP_ROWS, 0);
	glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
	// Rows are packed tightly: a 3-pixel RGB row takes 9 bytes, not 12, so pData must hold width x
	// height x bytes per pixel, for example 640 x 480 x 4 for RGBA.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, m_pViewport->get_width(), m_pViewport->get_height(), eFormat, eType, pData);
	f.m_pfnBindFramebuffer(GL_READ_FRAMEBUFFER, iRead);
}

void OpenGLBufferC::destroy()
{
	m_i32State = 1;
	// With no names held there is nothing to delete and no context switch is needed.
	if (!m_uFramebuffer && !m_uColor && !m_uDepthStencil && !m_uTexture)
		return;
	KeepCurrentContextC rKeep;
	// Without the device's context current the names cannot be deleted here, so they are only
	// forgotten.
	if (m_pDevice && m_pDevice->ensure_current())
		delete_gl_objects();
	else
		forget_gl_objects();
}

void OpenGLBufferC::delete_gl_objects()
{
	// Without a loaded table, the framebuffer and renderbuffer names are only dropped by
	// forget_gl_objects; the texture is deleted through core GL either way.
	if (const FramebufferFunctionsS* f = framebuffer_functions()) {
		GLint iDraw = 0;
		glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &iDraw);
		// If it is the current draw target, the default framebuffer is bound before the
		// framebuffer is deleted.
		if (m_uFramebuffer && (GLuint)iDraw == m_uFramebuffer)
			f->m_pfnBindFramebuffer(GL_FRAMEBUFFER, 0);
		if (m_uFramebuffer)
			f->m_pfnDeleteFramebuffers(1, &m_uFramebuffer);
		if (m_uColor)
			f->m_pfnDeleteRenderbuffers(1, &m_uColor);
		if (m_uDepthStencil)
			f->m_pfnDeleteRenderbuffers(1, &m_uDepthStencil);
	}
	if (m_uTexture)
		glDeleteTextures(1, &m_uTexture);
	forget_gl_objects();
}

void OpenGLBufferC::forget_gl_objects()
{
	// Zero names are what the other methods test to see whether objects exist.
	m_uFramebuffer = m_uColor = m_uDepthStencil = m_uTexture = 0;
	m_i32State = 1;
}

void OpenGLBufferC::context_gone(bool bCurrent)
{
	// Deletion can reach the dying context only while it is current.
	if (bCurrent)
		delete_gl_objects();
	else
		forget_gl_objects();
}

void OpenGLBufferC::device_gone()
{
	// With no device, no context can be made current to delete the objects, so they are only
	// forgotten.
	forget_gl_objects();
	m_pDevice = nullptr;
}
