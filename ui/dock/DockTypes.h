#pragma once
// Plain geometry and the fixed numbers of the dock site: the areas' ids, the
// hit codes of a bar's border, the sizing-style bits and the bar styles the
// frame passes when it creates its bars. Rectangles follow the convention
// the layout rules are written in: right and bottom are exclusive.
#include <algorithm>
#include <cstdint>

#include "app/CommandIds.h"

struct DockPointS
{
	int32_t x = 0;
	int32_t y = 0;
};

struct DockSizeS
{
	int32_t cx = 0;
	int32_t cy = 0;
	bool operator==(const DockSizeS& r) const { return cx == r.cx && cy == r.cy; }
	bool operator!=(const DockSizeS& r) const { return !(*this == r); }
};

struct DockRectS
{
	int32_t left = 0;
	int32_t top = 0;
	int32_t right = 0;
	int32_t bottom = 0;

	DockRectS() = default;
	DockRectS(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
	DockRectS(DockPointS rAt, DockSizeS rSize) : left(rAt.x), top(rAt.y), right(rAt.x + rSize.cx), bottom(rAt.y + rSize.cy) {}

	int32_t Width() const { return right - left; }
	int32_t Height() const { return bottom - top; }
	DockSizeS Size() const { return { Width(), Height() }; }
	DockPointS TopLeft() const { return { left, top }; }
	bool IsEmpty() const { return right <= left || bottom <= top; }
	bool Contains(DockPointS r) const { return r.x >= left && r.x < right && r.y >= top && r.y < bottom; }
	void Offset(int32_t dx, int32_t dy)
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
	}
	void Deflate(int32_t l, int32_t t, int32_t r, int32_t b)
	{
		left += l;
		top += t;
		right -= r;
		bottom -= b;
	}
	bool operator==(const DockRectS& r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
	bool operator!=(const DockRectS& r) const { return !(*this == r); }
};

// Hit codes of a bar's border and close button.
enum
{
	DOCK_HT_NOWHERE = 0,
	DOCK_HT_CLIENT = 1,
	DOCK_HT_LEFT = 10,
	DOCK_HT_RIGHT = 11,
	DOCK_HT_TOP = 12,
	DOCK_HT_TOPLEFT = 13,
	DOCK_HT_TOPRIGHT = 14,
	DOCK_HT_BOTTOM = 15,
	DOCK_HT_BOTTOMLEFT = 16,
	DOCK_HT_BOTTOMRIGHT = 17,
	DOCK_HT_CLOSE = 20
};

// Sizing style of a sizing bar: the edges that can be dragged, and two
// variants no bar of the program uses.
enum
{
	SCBS_EDGELEFT = 0x1,
	SCBS_EDGERIGHT = 0x2,
	SCBS_EDGETOP = 0x4,
	SCBS_EDGEBOTTOM = 0x8,
	SCBS_EDGEALL = 0xF,
	SCBS_SHOWEDGES = 0x10,  // framed edges, their width kept out of the client area
	SCBS_SIZECHILD = 0x20   // the client window's first child fills it
};

// Bar and window styles the frame creates its bars with.
enum : uint32_t
{
	CBRS_TOOLTIPS = 0x0010,
	CBRS_FLYBY = 0x0020,
	CBRS_BORDER_BOTTOM = 0x0200,
	CBRS_SIZE_DYNAMIC = 0x0400,
	CBRS_ALIGN_LEFT = 0x1000,
	CBRS_ALIGN_TOP = 0x2000,
	CBRS_ALIGN_RIGHT = 0x4000,
	CBRS_ALIGN_BOTTOM = 0x8000,
	CBRS_ALIGN_ANY = 0xF000,
	CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
	CBRS_GRIPPER = 0x00400000,
	CBRS_ALL = 0x0040FFFF,
	WS_VISIBLE = 0x10000000,
	WS_CHILD = 0x40000000
};

// Layout modes a dock area asks its bars' sizes with.
enum : uint32_t
{
	LM_STRETCH = 0x01,
	LM_HORZ = 0x02,
	LM_MRUWIDTH = 0x04,
	LM_HORZDOCK = 0x08,
	LM_VERTDOCK = 0x10,
	LM_LENGTHY = 0x20,
	LM_COMMIT = 0x40
};

// The sides a dock style allows and their areas, in the order a bar without
// a chosen side docks on the first it may.
struct DockSideS
{
	uint32_t m_ui32Align;
	uint32_t m_ui32Area;
};
inline constexpr DockSideS g_aDockSides[4] = {
	{ CBRS_ALIGN_TOP, ID_DOCKBAR_TOP },
	{ CBRS_ALIGN_BOTTOM, ID_DOCKBAR_BOTTOM },
	{ CBRS_ALIGN_LEFT, ID_DOCKBAR_LEFT },
	{ CBRS_ALIGN_RIGHT, ID_DOCKBAR_RIGHT },
};

// Whether an area lays its rows out along x.
inline bool IsHorizontalArea(uint32_t ui32AreaId)
{
	return ui32AreaId == ID_DOCKBAR_TOP || ui32AreaId == ID_DOCKBAR_BOTTOM;
}

inline bool IsVerticalArea(uint32_t ui32AreaId)
{
	return ui32AreaId == ID_DOCKBAR_LEFT || ui32AreaId == ID_DOCKBAR_RIGHT;
}
