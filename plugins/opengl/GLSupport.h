#pragma once
// GL entry points beyond OpenGL 1.1 that the driver needs, the GL error
// report, and a guard that keeps the current context across a switch.
#include <GL/gl.h>
#include <GL/glext.h>

// Framebuffer objects (GL 3.0): the driver's off-screen buffers.
struct FramebufferFunctionsS
{
	PFNGLGENFRAMEBUFFERSPROC m_pfnGenFramebuffers;
	PFNGLDELETEFRAMEBUFFERSPROC m_pfnDeleteFramebuffers;
	PFNGLBINDFRAMEBUFFERPROC m_pfnBindFramebuffer;
	PFNGLFRAMEBUFFERRENDERBUFFERPROC m_pfnFramebufferRenderbuffer;
	PFNGLCHECKFRAMEBUFFERSTATUSPROC m_pfnCheckFramebufferStatus;
	PFNGLGENRENDERBUFFERSPROC m_pfnGenRenderbuffers;
	PFNGLDELETERENDERBUFFERSPROC m_pfnDeleteRenderbuffers;
	PFNGLBINDRENDERBUFFERPROC m_pfnBindRenderbuffer;
	PFNGLRENDERBUFFERSTORAGEPROC m_pfnRenderbufferStorage;
};

// Fetched once for the module; needs a current context the first time.
// Null while the context offers no framebuffer objects (asked again next
// time).
const FramebufferFunctionsS* load_framebuffer_functions();
// The table once loaded, else null; never asks GL.
const FramebufferFunctionsS* framebuffer_functions();

// Writes "text error\n" to the debugger output when GL has an error
// pending; true when it had one.
bool log_gl_error(const char* szText);

// Remembers the current context and drawable and makes them current again
// when it goes out of scope.
class KeepCurrentContextC
{
public:
	KeepCurrentContextC();
	~KeepCurrentContextC();

private:
	KeepCurrentContextC(const KeepCurrentContextC&) = delete;
	KeepCurrentContextC& operator=(const KeepCurrentContextC&) = delete;

	void* m_pDisplay;
	unsigned long m_ulDraw;
	unsigned long m_ulRead;
	void* m_pContext;
};

// The context current on this thread, or null.
void* current_glx_context();
// The GLX context and drawable current on this thread.
bool is_current(void* pContext, unsigned long ulDrawable);
// Makes no context current.
void release_current_context();
