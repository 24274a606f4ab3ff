#pragma once
// The driver's arithmetic that needs no window and no GL: viewport scales,
// conversions, projections, scissor boxes, the fit of a layout into a free
// window, the full-screen mode check and the overlay shapes.
#include <cstdint>
#include <string>

#include "sdk/BBox2C.h"
#include "sdk/Vector2C.h"

// Values handed to glOrtho or glFrustum.
struct ProjectionS
{
	double m_dLeft = 0.0;
	double m_dRight = 1.0;
	double m_dBottom = 0.0;
	double m_dTop = 1.0;
	double m_dNear = -1.0;
	double m_dFar = 1.0;
};

// A rectangle in window pixels.
struct PixelRectS
{
	int32_t m_i32X = 0;
	int32_t m_i32Y = 0;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
};

// Where a viewport sits in its window and which part of the layout plane it
// shows. Pixels grow in the same direction as layout units on both axes.
class ViewportMathC
{
public:
	void set_viewport(int32_t i32X, int32_t i32Y, int32_t i32Width, int32_t i32Height);
	void set_visible_area(const BBox2C& rBox);
	void set_layout_rect(const BBox2C& rBox) { m_rLayout = rBox; }

	Vector2C client_to_layout(const Vector2C& rPixels) const;
	Vector2C layout_to_client(const Vector2C& rLayout) const;
	Vector2C delta_client_to_layout(const Vector2C& rPixels) const;
	Vector2C delta_layout_to_client(const Vector2C& rLayout) const;

	// The box maps to [left, right] x [bottom, top]; the projection goes on
	// linearly over the rest of the visible area.
	ProjectionS ortho(const BBox2C& rBox, float fLeft, float fRight, float fTop, float fBottom, float fNear,
		float fFar) const;
	// A frustum whose axis passes through the box's centre and whose field of
	// view the box fills horizontally.
	ProjectionS perspective(const BBox2C& rBox, float fFOV, float fAspect, float fNear, float fFar) const;
	// The window pixels of the box's part inside the layout rectangle.
	PixelRectS scissor(const BBox2C& rBox) const;

	BBox2C m_rVisible;
	BBox2C m_rLayout;
	int32_t m_i32X = 0;
	int32_t m_i32Y = 0;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	double m_dUnitsPerPixelX = 0.0;
	double m_dUnitsPerPixelY = 0.0;
	double m_dPixelsPerUnitX = 0.0;
	double m_dPixelsPerUnitY = 0.0;

private:
	void update_scales();
};

// The visible area of a free window of the given size: the layout (taken to
// start at 0, 0) fitted in whole and centred, the margins on the long side.
BBox2C fit_layout(int32_t i32Width, int32_t i32Height, const BBox2C& rLayout);

// The visible area of an embedded window resized to the given size: widened
// by half the growth on every side, so the scale stays and the picture stays
// centred.
BBox2C grow_visible_area(const ViewportMathC& rViewport, int32_t i32Width, int32_t i32Height);

struct DisplayModeS
{
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	int32_t m_i32BitsPerPixel = 0;
};

// There is no mode switching: the desktop's mode is the only one, and it
// serves when its depth equals the wanted one (0: the desktop's) and it is
// at least as large as asked.
bool fullscreen_mode_fits(const DisplayModeS& rDesktop, int32_t i32Width, int32_t i32Height, int32_t i32BPP);

// Sixteen points on the circle, the first straight above the centre, running
// clockwise seen with y up.
void circle_points(const Vector2C& rCenter, float fRadius, Vector2C aOut[16]);

// Calls f(x, y) for the inner points of a grid over width x height, row by
// row, placed by repeated addition of the spacing; nothing on the edges and
// nothing when there are fewer than two rows or columns, or no positive
// spacing (a division by it would give no count).
template <class F> void for_each_grid_point(float fWidth, float fHeight, float fSpacing, F f)
{
	if (!(fSpacing > 0) || !(fWidth / fSpacing < 2147483520.0f) || !(fHeight / fSpacing < 2147483520.0f))
		return;
	const int iColumns = (int)(fWidth / fSpacing);
	const int iRows = (int)(fHeight / fSpacing);
	if (iRows <= 1 || iColumns <= 1)
		return;
	float fY = fSpacing;
	for (int j = 1; j < iRows; j++) {
		float fX = fSpacing;
		for (int i = 1; i < iColumns; i++) {
			f(fX, fY);
			fX += fSpacing;
		}
		fY += fSpacing;
	}
}

// The configuration dialog's text; a string GL could not give is empty.
std::string config_text(const char* szVendor, const char* szRenderer, const char* szVersion,
	const char* szExtensions);
