/*
 * Declares the GL viewport that implements ViewportInterfaceC. It overrides the interface's
 * projection setters, conversions and geometry accessors, and adds read-only accessors for its
 * math, mode, projection and scissor. It owns its ViewportMathC, mode, last projection, last
 * scissor box and pixel scale by value.
 */
#pragma once
#include "plugins/opengl/OpenGLMath.h"
#include "sdk/ViewportInterfaceC.h"

const ClassIdC OPENGL_VIEWPORT_CLASS_ID(0, 10001);

// The viewport of a device window or an off-screen buffer: the geometry of
// ViewportMathC and the GL projections and scissor box made from it.
class OpenGLViewportC : public ViewportInterfaceC
{
public:
	// These values pick the GL call in load_projection: glFrustum for perspective, glOrtho with
	// the stored bounds for ortho, and glOrtho over the viewport's pixels for pixel ortho.
	enum
	{
		MODE_ORTHO = 0,
		MODE_PERSPECTIVE = 1,
		MODE_PIXEL_ORTHO = 2
	};

	OpenGLViewportC();

	// Returns a newly constructed viewport in its default state, not a copy of this one.
	DataBlockC* create() override { return new OpenGLViewportC(); }
	ClassIdC get_class_id() override { return OPENGL_VIEWPORT_CLASS_ID; }
	const char* get_class_name() override { return "OpenGL Viewport"; }
	// Nothing is written or read; both report 0, so a loaded viewport keeps its defaults.
	uint32_t save(SaveC* pSave) override { return 0; }
	uint32_t load(LoadC* pLoad) override { return 0; }

	void set_perspective(const BBox2C* pBBox, float fFOV, float fAspect, float fNearPlane, float fFarPlane) override;
	void set_ortho(const BBox2C* pBBox, float fLeft, float fRight, float fTop, float fBottom, float fNearPlane,
		float fFarPlane) override;
	void set_pixel_ortho(const BBox2C* pBBox, float fNearPlane, float fFarPlane) override;
	Vector2C* client_to_layout(Vector2C* pOut, const Vector2C* pPixels) override;
	Vector2C* layout_to_client(Vector2C* pOut, const Vector2C* pLayout) override;
	Vector2C* delta_client_to_layout(Vector2C* pOut, const Vector2C* pPixels) override;
	Vector2C* delta_layout_to_client(Vector2C* pOut, const Vector2C* pLayout) override;
	// These return pointers into the math object. Writing the visible area through them skips the
	// scale update that set_visible_area performs.
	BBox2C* get_visible_area() override { return &m_rMath.m_rVisible; }
	BBox2C* get_layout_rect() override { return &m_rMath.m_rLayout; }
	int32_t get_width() override { return m_rMath.m_i32Width; }
	int32_t get_height() override { return m_rMath.m_i32Height; }
	void set_viewport(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) override;
	void set_visible_area(const BBox2C* pBBox) override;
	void set_layout_rect(const BBox2C* pBBox) override;
	void apply() override;

	// glViewport over the whole viewport, in physical pixels.
	void gl_viewport();
	// Physical pixels per window pixel of the window this viewport draws in.
	void set_pixel_scale(double dScale) { m_dPixelScale = dScale > 0.0 ? dScale : 1.0; }

	// These give read-only access to the stored state without touching GL.
	const ViewportMathC& get_math() const { return m_rMath; }
	int32_t get_mode() const { return m_i32Mode; }
	const ProjectionS& get_projection() const { return m_rProjection; }
	const PixelRectS& get_scissor() const { return m_rScissor; }

private:
	void load_projection();
	void set_scissor(const BBox2C& rBox);
	void gl_scissor();

	ViewportMathC m_rMath;
	int32_t m_i32Mode;
	ProjectionS m_rProjection;
	PixelRectS m_rScissor;
	double m_dPixelScale;
};
