#pragma once
// The window-free side of a sizing bar: its sizes, the negotiation of its
// row's lengths, its border (client rectangle, edges, hit test, gripper and
// close button) and the dragging of its edges. Points and window
// rectangles are in site coordinates (the frame's client area), which do
// not move while a bar does.
#include <cstdint>

#include "ui/dock/DockRowModel.h"

// The small close button of a bar with a gripper.
struct CloseButtonS
{
	bool m_bPushed = false;
	bool m_bHot = false;
	// Top-left of its 11 x 11 square, relative to the bar window's top-left.
	DockPointS m_rPos;

	enum { SIZE = 11 };
};

class SizingBarModel : public DockItem
{
public:
	explicit SizingBarModel(int32_t i32Id = 0);

	SizingBarModel* AsSizing() override { return this; }
	DockSizeS CalcDynamicLayout(int32_t i32Length, uint32_t ui32Mode) override;

	uint32_t GetDockBarId() const { return GetAreaId(); }
	bool IsHorzDocked() const { return IsHorizontalArea(GetDockBarId()); }
	bool IsVertDocked() const { return IsVerticalArea(GetDockBarId()); }
	bool IsDocked() const { return IsHorzDocked() || IsVertDocked(); }
	bool IsFloating() const { return !IsDocked(); }

	// Length along a row and thickness across it, docked along x or y.
	int32_t GetLength(bool bHorz) const { return bHorz ? m_rHorz.cx : m_rVert.cy; }
	int32_t GetMinLength(bool bHorz) const { return bHorz ? m_rMinHorz.cx : m_rMinVert.cy; }
	int32_t GetThickness(bool bHorz) const { return bHorz ? m_rHorz.cy : m_rVert.cx; }
	int32_t GetMinThickness(bool bHorz) const { return bHorz ? m_rMinHorz.cy : m_rMinVert.cx; }
	void SetLength(bool bHorz, int32_t i32Length) { (bHorz ? m_rHorz.cx : m_rVert.cy) = i32Length; }
	void SetThickness(bool bHorz, int32_t i32Thickness) { (bHorz ? m_rHorz.cy : m_rVert.cx) = i32Thickness; }

	// The docked size (stretched: the whole row's room); the first sizing
	// bar of a row negotiates the row's lengths first when the area asked.
	DockSizeS CalcFixedLayout(bool bStretch, bool bHorz);
	// Shares the total length of the row among its bars; false when the
	// row was broken before this bar (it is no longer the row's first).
	bool ShareRowLength(int32_t i32Total, bool bHorz);
	// Moves the row's bars next to each other with their stored sizes.
	void LineUpRow();

	// Edge flags from the bar's place in its row: none at the row's ends.
	void UpdateEdgeFlags();
	// The client rectangle of a window rectangle docked in that area; the
	// edge facing the frame's centre can be dragged.
	void ComputeClientRect(DockRectS& rRect, uint32_t ui32DockBarId);
	// The gripper's band and the close button's place (bars with a
	// gripper, while it shows), after ComputeClientRect.
	void PlaceGripper(DockRectS& rClient, const DockRectS& rWindow);
	// The rectangle of an edge (hit code) of the window rectangle; false
	// for an edge the bar does not have.
	bool EdgeRect(const DockRectS& rWindow, uint32_t ui32Hit, DockRectS& rEdge) const;
	// Edge 0 left, 1 top, 2 right, 3 bottom; 0 for any other number.
	static uint32_t EdgeHitCode(int32_t i32Edge);
	// The edge under the point, or client (1); a floating bar is all client.
	uint32_t NcHitTest(DockPointS rPoint) const;
	// Whether the point is on the close button (bars with a gripper).
	bool IsOnCloseButton(DockPointS rPoint) const;
	// New close-button states from the mouse; true when they changed.
	bool UpdateCloseButton(bool bOver, bool bDown);
	// The first of the gripper's two strips (client rectangle relative to
	// the window); the second lies 3 pixels further across.
	DockRectS GripperStrip(const DockRectS& rClient) const;

	bool IsRowEdgeDrag() const;
	void BeginEdgeDrag(uint32_t ui32Hit, DockPointS rPoint);
	// False when the clamped position did not move.
	bool MoveEdgeDrag(DockPointS rPoint);
	void EndEdgeDrag();

	// The six stored sizes in their stored order: horizontal, vertical and
	// floating, each cx then cy.
	void GetSizeValues(int32_t aValues[6]) const;
	// Sets them, each raised to its minimum.
	void SetSizeValues(const int32_t aValues[6]);
	static const char* const s_aszSizeKeys[6];

	uint32_t m_ui32SizingStyle;
	uint32_t m_ui32TrackedEdge;
	DockSizeS m_rHorz;
	DockSizeS m_rVert;
	DockSizeS m_rFloat;
	DockSizeS m_rMinHorz;
	DockSizeS m_rMinVert;
	DockSizeS m_rMinFloat;
	int32_t m_i32TrackPosMin;
	int32_t m_i32TrackPosMax;
	int32_t m_i32TrackPosOld;
	int32_t m_i32TrackEdgeOfs;
	bool m_bTracking;
	bool m_bKeepSize;
	bool m_bParentSizing;
	bool m_bDragShowContent;
	int32_t m_i32EdgeWidth;

	// Bars with a gripper.
	int32_t m_i32GripperSize;
	CloseButtonS m_rCloseButton;

private:
	DockSiteModel* site() const;
};
