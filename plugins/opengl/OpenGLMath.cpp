/*
 * Holds the viewport geometry that needs no GL context. ViewportMathC keeps a pixels-per-unit and
 * units-per-pixel pair for each axis. set_viewport and set_visible_area recompute that pair, and
 * every conversion, projection and scissor box reads it. set_layout_rect leaves the scales alone,
 * but scissor trims against whatever layout rectangle was set last. Free functions size the
 * visible area of a free or resized window, test a full-screen request against the desktop mode,
 * place circle points and build the configuration text.
 */
#include "plugins/opengl/OpenGLMath.h"

#include <cmath>

void ViewportMathC::set_viewport(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height)
{
	m_i32X = i32X;
	m_i32Y = i32Y;
	m_i32Width = i32Width;
	m_i32Height = i32Height;
	// The scales are recomputed only after all four fields are stored, because they depend on the
	// new width and height.
	update_scales();
}

void ViewportMathC::set_visible_area(const BBox2C& rBox)
{
	m_rVisible.min = rBox.min;
	m_rVisible.max = rBox.max;
	update_scales();
}

// A viewport of a single pixel or a flat visible area has no scale: every
// conversion then yields 0 or the visible minimum.
void ViewportMathC::update_scales()
{
	// fabs gives a box whose min lies above its max the same positive scale, while the conversions
	// still use min as the origin.
	const double dVW = std::fabs((double)m_rVisible.max.x - m_rVisible.min.x);
	const double dVH = std::fabs((double)m_rVisible.max.y - m_rVisible.min.y);
	// Example: a width of 800 pixels over 400 visible units gives 2 pixels per unit and 0.5 units
	// per pixel.
	if (m_i32Width > 1 && m_i32Height > 1 && dVW != 0.0 && dVH != 0.0) {
		m_dPixelsPerUnitX = m_i32Width / dVW;
		m_dPixelsPerUnitY = m_i32Height / dVH;
		m_dUnitsPerPixelX = dVW / m_i32Width;
		m_dUnitsPerPixelY = dVH / m_i32Height;
	} else {
		m_dPixelsPerUnitX = m_dPixelsPerUnitY = 0.0;
		m_dUnitsPerPixelX = m_dUnitsPerPixelY = 0.0;
	}
}

Vector2C ViewportMathC::client_to_layout(const Vector2C& p) const
{
	// Pixel 0 maps to the visible minimum. With 0.5 units per pixel and min.x 100, pixel x 40
	// gives 120.
	return Vector2C((float)(m_dUnitsPerPixelX * p.x + m_rVisible.min.x),
		(float)(m_dUnitsPerPixelY * p.y + m_rVisible.min.y));
}

Vector2C ViewportMathC::layout_to_client(const Vector2C& p) const
{
	// This is the inverse of client_to_layout: layout x 120 with min 100 and 2 pixels per unit
	// gives pixel 40. The viewport's offset in the window is not added here.
	return Vector2C((float)(((double)p.x - m_rVisible.min.x) * m_dPixelsPerUnitX),
		(float)(((double)p.y - m_rVisible.min.y) * m_dPixelsPerUnitY));
}

Vector2C ViewportMathC::delta_client_to_layout(const Vector2C& d) const
{
	// Deltas skip the visible-minimum offset, so they suit sizes and movements rather than
	// positions.
	return Vector2C((float)(m_dUnitsPerPixelX * d.x), (float)(m_dUnitsPerPixelY * d.y));
}

Vector2C ViewportMathC::delta_layout_to_client(const Vector2C& d) const
{
	return Vector2C((float)(m_dPixelsPerUnitX * d.x), (float)(m_dPixelsPerUnitY * d.y));
}

ProjectionS ViewportMathC::ortho(const BBox2C& rBox, float fLeft, float fRight, float fTop, float fBottom,
	float fNear, float fFar) const
{
	// dSX is projection units per layout unit of the box. Example: left -1 and right 1 over a box
	// 200 units wide give 0.01.
	const double dSX = ((double)fRight - fLeft) / std::fabs((double)rBox.max.x - rBox.min.x);
	const double dSY = ((double)fTop - fBottom) / std::fabs((double)rBox.max.y - rBox.min.y);
	ProjectionS r;
	// Each edge moves by how far the visible area reaches past the box. With the scale above, a
	// visible min.x 50 units below the box's min.x moves the left edge from -1 to -1.5.
	r.m_dLeft = fLeft + dSX * ((double)m_rVisible.min.x - rBox.min.x);
	r.m_dRight = fRight + dSX * ((double)m_rVisible.max.x - rBox.max.x);
	r.m_dBottom = fBottom + dSY * ((double)m_rVisible.min.y - rBox.min.y);
	r.m_dTop = fTop + dSY * ((double)m_rVisible.max.y - rBox.max.y);
	r.m_dNear = fNear;
	r.m_dFar = fFar;
	return r;
}

ProjectionS ViewportMathC::perspective(const BBox2C& rBox, float fFOV, float fAspect, float fNear, float fFar) const
{
	// The box's centre and size in viewport pixels drive the frustum.
	const Vector2C c = layout_to_client((rBox.min + rBox.max) * 0.5f);
	const Vector2C s = delta_layout_to_client(rBox.max - rBox.min);
	// The tangent term gives the near-plane half-width. The ratio of the viewport's pixel span
	// (width - 1) to the box's pixel width widens it, so the box alone spans the field of view.
	const double dL = std::tan(fFOV * 0.5 * 0.01745329252) * fNear * (m_i32Width - 1) / s.x;
	// dM turns horizontal extents into vertical ones: the requested aspect times the viewport's
	// height-to-width ratio.
	const double dM = (double)fAspect * m_i32Height / m_i32Width;
	// The offsets shift the frustum toward the box centre. A centre at pixel 0 gives +dL, at width
	// - 1 gives -dL, and at the middle 0.
	const double dOX = (1.0 - 2.0 * c.x / (m_i32Width - 1)) * dL;
	const double dOY = (1.0 - 2.0 * c.y / (m_i32Height - 1)) * dL * dM;
	ProjectionS r;
	r.m_dLeft = -dL + dOX;
	r.m_dRight = dL + dOX;
	r.m_dBottom = -dL * dM + dOY;
	r.m_dTop = dL * dM + dOY;
	r.m_dNear = fNear;
	r.m_dFar = fFar;
	return r;
}

PixelRectS ViewportMathC::scissor(const BBox2C& rBox) const
{
	// The box is trimmed to the layout rectangle first. The result is then moved by the viewport's
	// own position in the window.
	const BBox2C rTrimmed = rBox.trim(m_rLayout);
	const Vector2C p = layout_to_client(rTrimmed.min);
	const Vector2C s = delta_layout_to_client(rTrimmed.max - rTrimmed.min);
	PixelRectS r;
	// Adding 0.5 before the truncating cast rounds non-negative values to the nearest pixel, so
	// 12.6 becomes 13.
	r.m_i32X = (int32_t)(p.x + 0.5) + m_i32X;
	r.m_i32Y = (int32_t)(p.y + 0.5) + m_i32Y;
	r.m_i32Width = (int32_t)(s.x + 0.5);
	r.m_i32Height = (int32_t)(s.y + 0.5);
	return r;
}

BBox2C fit_layout(int32_t i32Width, int32_t i32Height, const BBox2C& rLayout)
{
	const float fA = std::fabs(rLayout.max.x - rLayout.min.x);
	const float fB = std::fabs(rLayout.max.y - rLayout.min.y);
	float fW, fH;
	// The axis with fewer pixels per unit limits the fit and keeps the layout's extent, and the
	// other axis gets the extra room. Example: 800x400 for a 100x100 layout gives 8 >= 4, so fW =
	// 800*100/400 = 200 and fH = 100.
	if ((float)i32Width / fA >= (float)i32Height / fB) {
		fW = (float)i32Width * fB / (float)i32Height;
		fH = fB;
	} else {
		fW = fA;
		fH = (float)i32Height * fA / (float)i32Width;
	}
	// Half the extra room goes on each side. In the example above, fMX = 50, so x runs from -50 to
	// 150.
	const float fMX = (fW - fA) / 2.0f;
	const float fMY = (fH - fB) / 2.0f;
	return BBox2C(Vector2C(-fMX, -fMY), Vector2C(fW - fMX, fH - fMY));
}

BBox2C grow_visible_area(const ViewportMathC& rViewport, int32_t i32Width, int32_t i32Height)
{
	// Half the change in pixels goes on each side, converted at the current scale. Growing from
	// 800 to 1000 pixels at 0.5 units per pixel widens each side by 50 units, and shrinking gives
	// a negative d.
	const Vector2C d = rViewport.delta_client_to_layout(Vector2C(
		(float)((i32Width - rViewport.m_i32Width) * 0.5), (float)((i32Height - rViewport.m_i32Height) * 0.5)));
	return BBox2C(rViewport.m_rVisible.min - d, rViewport.m_rVisible.max + d);
}

bool fullscreen_mode_fits(const DisplayModeS& rDesktop, int32_t i32Width, int32_t i32Height, int32_t i32BPP)
{
	// A depth of 0 takes the desktop's depth, so only the size decides then.
	if (i32BPP == 0)
		i32BPP = rDesktop.m_i32BitsPerPixel;
	return rDesktop.m_i32BitsPerPixel == i32BPP && rDesktop.m_i32Width >= i32Width &&
		   rDesktop.m_i32Height >= i32Height;
}

void circle_points(const Vector2C& rCenter, float fRadius, Vector2C aOut[16])
{
	float fA = 0.0f;
	// The angle starts at 0, so the first point is at centre.y + radius. sin feeds x and cos feeds
	// y, and the angle grows by the same step each time.
	for (int k = 0; k < 16; k++) {
		aOut[k] = Vector2C(rCenter.x + fRadius * std::sin(fA), rCenter.y + fRadius * std::cos(fA));
		fA += 0.3926991f;
	}
}

std::string config_text(const char* szVendor, const char* szRenderer, const char* szVersion,
	const char* szExtensions)
{
	// One extension per line.
	std::string sExtensions;
	// A null extension list reads as empty. Each space becomes CRLF, so two spaces in a row give
	// an empty line.
	for (const char* p = szExtensions ? szExtensions : ""; *p; p++) {
		if (*p == ' ')
			sExtensions += "\r\n";
		else
			sExtensions += *p;
	}
	// Blank CRLF lines separate the sections, and a null string leaves its section empty under its
	// heading.
	std::string s = "VENDOR:\r\n";
	s += szVendor ? szVendor : "";
	s += "\r\n\r\nRENDERER:\r\n";
	s += szRenderer ? szRenderer : "";
	s += "\r\n\r\nVERSION:\r\n";
	s += szVersion ? szVersion : "";
	s += "\r\n\r\nEXTENSIONS:\r\n";
	s += sExtensions;
	return s;
}
