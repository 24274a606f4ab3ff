/*
 * Wraps ViewportMathC for the GL device. The geometry setters only store values in the math
 * object. Each projection setter computes a ProjectionS, records the mode and loads it into GL at
 * once, together with a scissor box. apply() reloads the stored projection and scissor later.
 * Scissor boxes and glViewport are multiplied by the pixel scale to reach physical pixels.
 */
#include "plugins/opengl/OpenGLViewportC.h"

#include <GL/gl.h>

// With pixel-ortho mode and a scale of 1, a new viewport projects plain window pixels until
// another mode is chosen.
OpenGLViewportC::OpenGLViewportC() : m_i32Mode(MODE_PIXEL_ORTHO), m_dPixelScale(1.0)
{
}

void OpenGLViewportC::set_perspective(const BBox2C* pBBox, float fFOV, float fAspect, float fNearPlane,
	float fFarPlane)
{
	// The box both shapes the frustum and bounds the scissor, and it is dereferenced directly.
	m_rProjection = m_rMath.perspective(*pBBox, fFOV, fAspect, fNearPlane, fFarPlane);
	m_i32Mode = MODE_PERSPECTIVE;
	load_projection();
	set_scissor(*pBBox);
}

void OpenGLViewportC::set_ortho(const BBox2C* pBBox, float fLeft, float fRight, float fTop, float fBottom,
	float fNearPlane, float fFarPlane)
{
	m_rProjection = m_rMath.ortho(*pBBox, fLeft, fRight, fTop, fBottom, fNearPlane, fFarPlane);
	m_i32Mode = MODE_ORTHO;
	load_projection();
	set_scissor(*pBBox);
}

void OpenGLViewportC::set_pixel_ortho(const BBox2C* pBBox, float fNearPlane, float fFarPlane)
{
	// Only near and far are stored. The other bounds keep their old values, which load_projection
	// ignores in this mode.
	m_rProjection.m_dNear = fNearPlane;
	m_rProjection.m_dFar = fFarPlane;
	m_i32Mode = MODE_PIXEL_ORTHO;
	load_projection();
	set_scissor(*pBBox);
}

Vector2C* OpenGLViewportC::client_to_layout(Vector2C* pOut, const Vector2C* pPixels)
{
	*pOut = m_rMath.client_to_layout(*pPixels);
	return pOut;
}

Vector2C* OpenGLViewportC::layout_to_client(Vector2C* pOut, const Vector2C* pLayout)
{
	*pOut = m_rMath.layout_to_client(*pLayout);
	return pOut;
}

Vector2C* OpenGLViewportC::delta_client_to_layout(Vector2C* pOut, const Vector2C* pPixels)
{
	*pOut = m_rMath.delta_client_to_layout(*pPixels);
	return pOut;
}

Vector2C* OpenGLViewportC::delta_layout_to_client(Vector2C* pOut, const Vector2C* pLayout)
{
	*pOut = m_rMath.delta_layout_to_client(*pLayout);
	return pOut;
}

// Only the math object changes, and the stored scissor box is not recomputed.
void OpenGLViewportC::set_viewport(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height)
{
	m_rMath.set_viewport(i32X, i32Y, i32Width, i32Height);
}

void OpenGLViewportC::set_visible_area(const BBox2C* pBBox)
{
	m_rMath.set_visible_area(*pBBox);
}

void OpenGLViewportC::set_layout_rect(const BBox2C* pBBox)
{
	m_rMath.set_layout_rect(*pBBox);
}

void OpenGLViewportC::apply()
{
	// The stored projection is reloaded, not recomputed, so a projection set before a later
	// set_viewport stays as it was. Only pixel-ortho mode reads the width and height afresh.
	load_projection();
	gl_scissor();
}

// The projection of the current mode; the modelview matrix at identity.
void OpenGLViewportC::load_projection()
{
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// Pixel-ortho spans 0 to width and 0 to height in window pixels, with y growing upward.
	if (m_i32Mode == MODE_PERSPECTIVE)
		glFrustum(m_rProjection.m_dLeft, m_rProjection.m_dRight, m_rProjection.m_dBottom, m_rProjection.m_dTop,
			m_rProjection.m_dNear, m_rProjection.m_dFar);
	else if (m_i32Mode == MODE_ORTHO)
		glOrtho(m_rProjection.m_dLeft, m_rProjection.m_dRight, m_rProjection.m_dBottom, m_rProjection.m_dTop,
			m_rProjection.m_dNear, m_rProjection.m_dFar);
	else
		glOrtho(0.0, m_rMath.m_i32Width, 0.0, m_rMath.m_i32Height, m_rProjection.m_dNear, m_rProjection.m_dFar);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
}

void OpenGLViewportC::gl_viewport()
{
	// The origin stays at 0, 0, and sizes are truncated after scaling: a width of 801 at a scale
	// of 1.5 gives 1201.
	glViewport(0, 0, (GLsizei)(m_rMath.m_i32Width * m_dPixelScale), (GLsizei)(m_rMath.m_i32Height * m_dPixelScale));
}

void OpenGLViewportC::set_scissor(const BBox2C& rBox)
{
	m_rScissor = m_rMath.scissor(rBox);
	gl_scissor();
}

void OpenGLViewportC::gl_scissor()
{
	const double s = m_dPixelScale;
	// The box is kept in window pixels and scaled here, so a new pixel scale takes effect at the
	// next apply without recomputing the box.
	glScissor((GLint)(m_rScissor.m_i32X * s), (GLint)(m_rScissor.m_i32Y * s), (GLsizei)(m_rScissor.m_i32Width * s),
		(GLsizei)(m_rScissor.m_i32Height * s));
	// Every call enables the test, so any projection setter or apply leaves scissoring on.
	glEnable(GL_SCISSOR_TEST);
}
