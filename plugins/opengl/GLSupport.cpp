/*
 * Loads the framebuffer-object entry points once per module through GLX, reports pending GL
 * errors, and saves and restores the thread's current GLX context. The pointer table and its
 * loaded flag are module state shared by the two lookups: load_framebuffer_functions must succeed
 * once under a current context before framebuffer_functions returns anything but null.
 */
#include "plugins/opengl/GLSupport.h"

#include <cstdlib>
#include <cstring>

#include <GL/glu.h>
#include <GL/glx.h>

#include "sdk/DebugOutput.h"

namespace {

FramebufferFunctionsS g_rFramebuffer;
bool g_bFramebufferLoaded = false;

template <class T> bool fetch(T& rPointer, const char* szName)
{
	rPointer = reinterpret_cast<T>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(szName)));
	return rPointer != nullptr;
}

bool has_framebuffer_objects()
{
	const char* szVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
	if (!szVersion)
		return false;
	// atoi reads only the leading major number, so "4.6.0" gives 4; any version from 3 on has
	// framebuffer objects in core, and the extension list is not checked.
	if (std::atoi(szVersion) >= 3)
		return true;
	const char* szExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
	// strstr matches the name anywhere in the space-separated extension list.
	return szExtensions && std::strstr(szExtensions, "GL_ARB_framebuffer_object");
}

}

const FramebufferFunctionsS* load_framebuffer_functions()
{
	if (g_bFramebufferLoaded)
		return &g_rFramebuffer;
	if (!has_framebuffer_objects())
		return nullptr;
	FramebufferFunctionsS& f = g_rFramebuffer;
	// && stops at the first name that cannot be fetched; the flag stays false, so the next call
	// tries the whole table again.
	const bool bAll = fetch(f.m_pfnGenFramebuffers, "glGenFramebuffers") &&
					  fetch(f.m_pfnDeleteFramebuffers, "glDeleteFramebuffers") &&
					  fetch(f.m_pfnBindFramebuffer, "glBindFramebuffer") &&
					  fetch(f.m_pfnFramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
					  fetch(f.m_pfnCheckFramebufferStatus, "glCheckFramebufferStatus") &&
					  fetch(f.m_pfnGenRenderbuffers, "glGenRenderbuffers") &&
					  fetch(f.m_pfnDeleteRenderbuffers, "glDeleteRenderbuffers") &&
					  fetch(f.m_pfnBindRenderbuffer, "glBindRenderbuffer") &&
					  fetch(f.m_pfnRenderbufferStorage, "glRenderbufferStorage");
	if (!bAll)
		return nullptr;
	// Set only when every pointer was fetched, so framebuffer_functions never hands out a partly
	// filled table.
	g_bFramebufferLoaded = true;
	return &g_rFramebuffer;
}

const FramebufferFunctionsS* framebuffer_functions()
{
	return g_bFramebufferLoaded ? &g_rFramebuffer : nullptr;
}

bool log_gl_error(const char* szText)
{
	// glGetError returns and clears one error flag; any other pending flags are left for later
	// calls.
	const GLenum eError = glGetError();
	if (eError == GL_NO_ERROR)
		return false;
	const GLubyte* szError = gluErrorString(eError);
	debug_printf("%s %s\n", szText, szError ? reinterpret_cast<const char*>(szError) : "unknown");
	return true;
}

KeepCurrentContextC::KeepCurrentContextC()
	: m_pDisplay(glXGetCurrentDisplay()), m_ulDraw(glXGetCurrentDrawable()),
	  m_ulRead(glXGetCurrentReadDrawable()), m_pContext(glXGetCurrentContext())
{
}

KeepCurrentContextC::~KeepCurrentContextC()
{
	Display* pDisplay = static_cast<Display*>(m_pDisplay);
	// When nothing was current at construction, the display current now is used; with no display
	// at all, nothing can be made current.
	if (!pDisplay)
		pDisplay = glXGetCurrentDisplay();
	if (!pDisplay)
		return;
	// Context and drawable unchanged since construction, so no switch is made.
	if (glXGetCurrentContext() == m_pContext && glXGetCurrentDrawable() == m_ulDraw)
		return;
	if (m_pContext)
		glXMakeContextCurrent(pDisplay, m_ulDraw, m_ulRead, static_cast<GLXContext>(m_pContext));
	else
		glXMakeContextCurrent(pDisplay, None, None, nullptr);
}

void* current_glx_context()
{
	return glXGetCurrentContext();
}

bool is_current(void* pContext, unsigned long ulDrawable)
{
	return pContext && glXGetCurrentContext() == pContext && glXGetCurrentDrawable() == ulDrawable;
}

void release_current_context()
{
	if (Display* pDisplay = glXGetCurrentDisplay())
		glXMakeContextCurrent(pDisplay, None, None, nullptr);
}
