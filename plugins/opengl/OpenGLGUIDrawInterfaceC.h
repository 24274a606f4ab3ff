#pragma once
#include <GL/gl.h>

#include <wx/font.h>

#include "sdk/GUIDrawInterfaceC.h"

class OpenGLGraphicsDeviceC;

const ClassIdC OPENGL_GUIDI_CLASS_ID(0, 10002);

// The layout view's overlays, drawn in layout units over the visible area of
// whatever viewport the device draws into. Text uses bitmap display lists
// for the bytes 0 to 254, made from a wx font.
class OpenGLGUIDrawInterfaceC : public GUIDrawInterfaceC
{
public:
	explicit OpenGLGUIDrawInterfaceC(OpenGLGraphicsDeviceC* pDevice);

	DataBlockC* create() override { return new OpenGLGUIDrawInterfaceC(m_pDevice); }
	ClassIdC get_class_id() override { return OPENGL_GUIDI_CLASS_ID; }
	const char* get_class_name() override { return "OpenGL GUIDI"; }
	uint32_t save(SaveC* pSave) override { return 0; }
	uint32_t load(LoadC* pLoad) override { return 0; }

	void fill_layout_rect(const ColorC* pColor) override;
	void begin_draw() override;
	void end_draw() override {}
	// The font is a const wxFont*.
	void set_font(const void* pFont) override;
	void draw_text(const Vector2C* pPos, const char* szText) override;
	void set_color(const ColorC* pColor) override;
	void set_point_size(float fSize) override;
	void draw_line(const Vector2C* pA, const Vector2C* pB) override;
	void draw_point(const Vector2C* pPos) override;
	void draw_grid(float fWidth, float fHeight, float fSpacing) override;
	void draw_selection_rect(const Vector2C* pA, const Vector2C* pB) override;
	void draw_rect(const Vector2C* pA, const Vector2C* pB) override;
	void draw_circle(const Vector2C* pCenter, float fRadius) override;

	GLuint get_font_base() const { return m_uFontBase; }
	// The device's context has just become current: a font set before then
	// gets its lists now.
	void context_ready();
	// The device's context goes; its lists with it when it is current.
	void context_gone(bool bCurrent);

private:
	class ViewportInterfaceC* current_viewport();

	OpenGLGraphicsDeviceC* m_pDevice;
	GLuint m_uFontBase;
	wxFont m_rFont;
	// The font's lists wait for a current context.
	bool m_bFontPending;
};

// Builds bitmap display lists base .. base + 254 for the Latin-1 characters
// of the font; the raster position is each glyph's baseline origin.
void make_font_lists(const wxFont& rFont, GLuint uBase);
