#pragma once
#include <cstdint>

#include "sdk/BBox2C.h"
#include "sdk/Vector2C.h"

// The layout view's visible area without a window: zoom levels, the pan and
// zoom drags and the growth on a resize. Areas are in layout units, sizes in
// pixels.

// Zoom levels of the zoom commands, in percent.
enum { ZOOM_50 = 50, ZOOM_100 = 100, ZOOM_200 = 200, ZOOM_300 = 300, ZOOM_400 = 400 };

// The visible area that shows a layout of the given size centred at the
// zoom level in a viewport of W x H pixels; at 100% a layout unit is a pixel.
BBox2C ZoomedViewRect(int32_t i32Percent, int32_t i32LayoutWidth, int32_t i32LayoutHeight, int32_t i32Width,
	int32_t i32Height);

// The pan drag: the area at the press moved by d (layout units).
BBox2C PannedViewRect(const BBox2C& rAtPress, const Vector2C& rDelta);

// The zoom drag about the centre of the area at the press, with dy = press y
// - current y in pixels counted from the bottom: the mouse 100 pixels up
// (dy = -100) halves the area, 100 pixels down doubles it.
BBox2C ZoomDraggedViewRect(const BBox2C& rAtPress, double dDy);

// The growth factor of a resize from w x h to cx x cy pixels, per side and as
// a share of the visible size, so that the zoom and the centre stay. False
// when either size has no extent yet (0 or 1 pixel): nothing is rescaled.
bool ResizeGrowth(int32_t i32OldWidth, int32_t i32OldHeight, int32_t i32Cx, int32_t i32Cy, Vector2C& rGrowth);

// A layout coordinate snapped to the nearest grid line: floor(v / g + 0.5) x g,
// so a half step rounds up. A grid size of 0 or less snaps nothing.
float SnapToGrid(float fValue, int32_t i32GridSize);

// A box with both a width and a height.
bool HasExtent(const BBox2C& rBox);
// A box that is a single point (no width and no height).
bool IsPointBox(const BBox2C& rBox);

// The eight handles of a box in the order they are drawn and hit-tested:
// the corners (min.x, min.y), (max.x, min.y), (max.x, max.y), (min.x, max.y),
// then the edge middles left, right, bottom, top.
void BoxHandles(const BBox2C& rBox, Vector2C* pOut);
