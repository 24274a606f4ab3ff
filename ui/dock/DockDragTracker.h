#pragma once
// Moving a bar with the mouse, without windows: from the pointer to the
// place the bar would take if it were let go there. Over a side's area (or
// the strip along an empty side) the bar docks there, in the form that side
// lays it out in; anywhere else it floats. The windows draw the place as an
// outline and carry the move out at the release.
#include <cstdint>

#include "ui/dock/DockSiteModel.h"

struct DockPlaceS
{
	// The area the bar would dock in, 59423 for floating.
	uint32_t m_ui32Area = 0;
	// Site coordinates when docked, screen coordinates when floating.
	DockRectS m_rRect;

	bool IsFloating() const { return m_ui32Area == ID_DOCKBAR_FLOAT; }
	bool operator==(const DockPlaceS& r) const { return m_ui32Area == r.m_ui32Area && m_rRect == r.m_rRect; }
	bool operator!=(const DockPlaceS& r) const { return !(*this == r); }
};

class DockDragTracker
{
public:
	// How far into the view a side's area reaches for a drop, so that a bar
	// can be dropped as a new row and onto an empty side.
	enum { DOCK_ZONE = 16 };

	// The bar's three forms: laid out along x, along y, and floating.
	struct FormsS
	{
		DockSizeS m_rHorz;
		DockSizeS m_rVert;
		DockSizeS m_rFloat;
	};

	// A press at the pointer (site coordinates) on the bar whose window
	// rectangle (site coordinates) is given; the site's client area has
	// its top-left at the origin on screen.
	void Begin(DockSiteModel* pSite, DockItem* pItem, const FormsS& rForms, const DockRectS& rWindow,
		DockPointS rPointer, DockPointS rOrigin);
	// The place under the pointer; the last place is kept.
	const DockPlaceS& Move(DockPointS rPointer);
	// Ends the move; true with the place to carry out when the pointer
	// moved at all.
	bool End(DockPlaceS& rPlace);
	void Cancel();

	bool IsTracking() const { return m_pItem != nullptr; }
	bool HasMoved() const { return m_bMoved; }
	DockItem* GetItem() const { return m_pItem; }
	const DockPlaceS& GetPlace() const { return m_rPlace; }

	// The area whose drop zone holds the point, 0 for none: top, bottom,
	// left and right in turn, only the sides the bar may dock on.
	uint32_t AreaAt(DockPointS rPointer) const;

private:
	DockSiteModel* m_pSite = nullptr;
	DockItem* m_pItem = nullptr;
	FormsS m_rForms;
	// The grab point's offset from the bar's top-left.
	DockPointS m_rGrab;
	DockPointS m_rStart;
	DockPointS m_rOrigin;
	DockPlaceS m_rPlace;
	bool m_bMoved = false;
};
