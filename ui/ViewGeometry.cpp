/*
 * Computes the layout view's visible area in layout units from viewport sizes in pixels. It covers
 * fixed zoom levels centred on the layout, the pan and zoom drags (both derived from the area
 * saved at the press, so repeated motion events don't compound), resize growth, grid snapping, and
 * the eight hit-test handles of a box.
 */
#include "ui/ViewGeometry.h"

#include <cmath>

BBox2C ZoomedViewRect(int32_t i32Percent, int32_t i32LayoutWidth, int32_t i32LayoutHeight, int32_t i32Width,
	int32_t i32Height)
{
	// The area is always centred on the layout's middle, whatever the level.
	const Vector2C rCentre((float)i32LayoutWidth * 0.5f, (float)i32LayoutHeight * 0.5f);
	// Halves and sizes in whole pixels, the divisions truncating as the
	// levels are defined.
	int32_t i32HalfX = i32Width / 2, i32HalfY = i32Height / 2;
	int32_t i32SizeX = i32Width, i32SizeY = i32Height;
	// Example: 200%, a 640 x 480 layout and an 800 x 600 viewport give centre (320, 240), halves
	// 200 and 150, and size 400 x 300, so the area is (120, 90)-(520, 390). With an odd width such
	// as 801 at 100%, the half is 400 and the size 801, so the area extends one unit more right of
	// the centre than left.
	switch (i32Percent) {
	case ZOOM_50:
		i32HalfX *= 2;
		i32HalfY *= 2;
		i32SizeX = 2 * i32Width;
		i32SizeY = 2 * i32Height;
		break;
	case ZOOM_200:
	case ZOOM_300:
	case ZOOM_400: {
		// 200, 300 and 400 map to factors 2, 3 and 4; halves and sizes are truncated separately.
		const int32_t i32Factor = i32Percent / 100;
		i32HalfX /= i32Factor;
		i32HalfY /= i32Factor;
		i32SizeX = i32Width / i32Factor;
		i32SizeY = i32Height / i32Factor;
		break;
	}
	default:
		break;
	}
	const Vector2C rMin(rCentre.x - (float)i32HalfX, rCentre.y - (float)i32HalfY);
	return BBox2C(rMin, rMin + Vector2C((float)i32SizeX, (float)i32SizeY));
}

BBox2C PannedViewRect(const BBox2C& rAtPress, const Vector2C& rDelta)
{
	return rAtPress + rDelta;
}

BBox2C ZoomDraggedViewRect(const BBox2C& rAtPress, double dDy)
{
	const Vector2C rCentre = rAtPress.center();
	auto scaled = [&](const Vector2C& rCorner) {
		const double dX = (double)rCorner.x - rCentre.x, dY = (double)rCorner.y - rCentre.y;
		// Upward drags divide and downward drags multiply, so the factor stays positive for any
		// dy. For example, dy = -300 divides by 4, while dy = 300 multiplies by 4.
		if (dDy < 0) {
			const double dDiv = 1 + (-dDy) * 0.01;
			return Vector2C((float)(rCentre.x + dX / dDiv), (float)(rCentre.y + dY / dDiv));
		}
		const double dMul = 1 + dDy * 0.01;
		return Vector2C((float)(rCentre.x + dX * dMul), (float)(rCentre.y + dY * dMul));
	};
	return BBox2C(scaled(rAtPress.min), scaled(rAtPress.max));
}

// Example: 400 -> 500 pixels wide gives 100 x 0.5 / 400 = 0.125, an eighth of the old visible
// width added on each side.
bool ResizeGrowth(int32_t i32OldWidth, int32_t i32OldHeight, int32_t i32Cx, int32_t i32Cy, Vector2C& rGrowth)
{
	if (i32OldWidth <= 1 || i32OldHeight <= 1 || i32Cx <= 1 || i32Cy <= 1)
		return false;
	rGrowth = Vector2C((float)(i32Cx - i32OldWidth) * 0.5f / (float)i32OldWidth,
		(float)(i32Cy - i32OldHeight) * 0.5f / (float)i32OldHeight);
	return true;
}

// Examples with g = 10: 15 -> floor(2.0) = 2 -> 20; -3 -> floor(0.2) = 0 -> 0; -7 -> floor(-0.2) =
// -1 -> -10.
float SnapToGrid(float fValue, int32_t i32GridSize)
{
	if (i32GridSize <= 0)
		return fValue;
	const float g = (float)i32GridSize;
	// Rounded down, not toward zero: effects left of or below the layout
	// snap to the nearest line as those on it do.
	const float fSteps = std::floor(fValue / g + 0.5f);
	// A NaN or infinite input gives a non-finite step count, and such input is returned unchanged.
	if (!std::isfinite(fSteps))
		return fValue;
	return fSteps * g;
}

// The test is != 0, so boxes with max below min still count as having extent.
bool HasExtent(const BBox2C& rBox)
{
	return rBox.max.x - rBox.min.x != 0 && rBox.max.y - rBox.min.y != 0;
}

bool IsPointBox(const BBox2C& rBox)
{
	return rBox.max.x - rBox.min.x == 0 && rBox.max.y - rBox.min.y == 0;
}

// pOut must hold eight points.
void BoxHandles(const BBox2C& b, Vector2C* pOut)
{
	const float fMidX = (b.min.x + b.max.x) * 0.5f, fMidY = (b.min.y + b.max.y) * 0.5f;
	pOut[0] = Vector2C(b.min.x, b.min.y);
	pOut[1] = Vector2C(b.max.x, b.min.y);
	pOut[2] = Vector2C(b.max.x, b.max.y);
	pOut[3] = Vector2C(b.min.x, b.max.y);
	pOut[4] = Vector2C(b.min.x, fMidY);
	pOut[5] = Vector2C(b.max.x, fMidY);
	pOut[6] = Vector2C(fMidX, b.min.y);
	pOut[7] = Vector2C(fMidX, b.max.y);
}
