/*
 * Declares the viewport device interface as pure virtual methods. Implementations set perspective,
 * orthographic or pixel-based projections against a box and convert positions and deltas between
 * client pixels and layout units through output pointers. They also read or set the visible area,
 * the layout rectangle and the pixel viewport. Every method must be supplied except
 * get_super_class_id.
 */
#pragma once
#include "sdk/BBox2C.h"
#include "sdk/DeviceInterfaceC.h"
#include "sdk/Vector2C.h"

// The viewport (family 0x3000002): projections and conversions between
// window pixels and layout units. Every projection leaves the modelview
// matrix at identity.
class ViewportInterfaceC : public DeviceInterfaceC
{
public:
	// Fixed here for implementations that do not override it again, tagging them with the viewport
	// superclass.
	SuperClassIdC get_super_class_id() override { return SUPERCLASS_VIEWPORT; }

	virtual void set_perspective(const BBox2C* pBBox, float fFOV, float fAspect, float fNearPlane,
		float fFarPlane) = 0;
	virtual void set_ortho(const BBox2C* pBBox, float fLeft, float fRight, float fTop, float fBottom,
		float fNearPlane, float fFarPlane) = 0;
	virtual void set_pixel_ortho(const BBox2C* pBBox, float fNearPlane, float fFarPlane) = 0;
	virtual Vector2C* client_to_layout(Vector2C* pOut, const Vector2C* pPixels) = 0;
	virtual Vector2C* layout_to_client(Vector2C* pOut, const Vector2C* pLayout) = 0;
	virtual Vector2C* delta_client_to_layout(Vector2C* pOut, const Vector2C* pPixels) = 0;
	virtual Vector2C* delta_layout_to_client(Vector2C* pOut, const Vector2C* pLayout) = 0;
	virtual BBox2C* get_visible_area() = 0;
	virtual BBox2C* get_layout_rect() = 0;
	virtual int32_t get_width() = 0;
	virtual int32_t get_height() = 0;
	virtual void set_viewport(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height) = 0;
	virtual void set_visible_area(const BBox2C* pBBox) = 0;
	virtual void set_layout_rect(const BBox2C* pBBox) = 0;
	virtual void apply() = 0;
};
