#pragma once
#include "sdk/ColorC.h"
#include "sdk/DeviceInterfaceC.h"
#include "sdk/Vector2C.h"

// 2-D drawing of the editor's overlays in layout units (family 0x3000003),
// between begin_draw and end_draw. The font is an opaque const wxFont*.
class GUIDrawInterfaceC : public DeviceInterfaceC
{
public:
	SuperClassIdC get_super_class_id() override { return SUPERCLASS_GUIDRAWINTERFACE; }

	virtual void fill_layout_rect(const ColorC* pColor) = 0;
	virtual void begin_draw() = 0;
	virtual void end_draw() = 0;
	virtual void set_font(const void* pFont) = 0;
	virtual void draw_text(const Vector2C* pPos, const char* szText) = 0;
	virtual void set_color(const ColorC* pColor) = 0;
	virtual void set_point_size(float fSize) = 0;
	virtual void draw_line(const Vector2C* pA, const Vector2C* pB) = 0;
	virtual void draw_point(const Vector2C* pPos) = 0;
	virtual void draw_grid(float fWidth, float fHeight, float fSpacing) = 0;
	virtual void draw_selection_rect(const Vector2C* pA, const Vector2C* pB) = 0;
	virtual void draw_rect(const Vector2C* pA, const Vector2C* pB) = 0;
	virtual void draw_circle(const Vector2C* pCenter, float fRadius) = 0;
};
