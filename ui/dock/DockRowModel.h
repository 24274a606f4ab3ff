#pragma once
// The window-free side of a dock area: the bars it holds, in rows, and how
// it lays those rows out. The windows only copy the rectangles computed here.
#include <cstdint>
#include <vector>

#include "ui/dock/DockTypes.h"

class DockRowModel;
class DockSiteModel;
class SizingBarModel;

// A bar as its dock area sees it.
class DockItem
{
public:
	explicit DockItem(int32_t i32Id = 0);
	virtual ~DockItem();
	DockItem(const DockItem&) = delete;
	DockItem& operator=(const DockItem&) = delete;

	// Null for a bar of fixed size (a toolbar).
	virtual SizingBarModel* AsSizing() { return nullptr; }
	// The size the bar wants in a layout of the given mode (LM_ bits);
	// length −1 asks for the docked size.
	virtual DockSizeS CalcDynamicLayout(int32_t i32Length, uint32_t ui32Mode) = 0;

	// The id of the area the bar is docked in, 0 when it is in none.
	uint32_t GetAreaId() const;
	// The bar's window rectangle in site coordinates (the frame's client
	// area): its rectangle moved by its area's position.
	DockRectS GetWindowRect() const;

	int32_t m_i32Id;
	bool m_bVisible;
	// The sides it may dock on (CBRS_ALIGN_ bits).
	uint32_t m_ui32DockStyle;
	// The window rectangle relative to its area's top-left corner.
	DockRectS m_rRect;
	DockRowModel* m_pArea;
	// Where it was docked last (area and window rectangle in site
	// coordinates) and where it floated last (screen), so that toggling
	// takes it back.
	uint32_t m_ui32MruDockId;
	DockRectS m_rMruDockRect;
	DockPointS m_rMruFloatPos;
	bool m_bHasFloatPos;
};

// A bar whose size does not depend on its row: a toolbar. Its size is its
// window's with a 2-pixel margin all round (the room the rows' overlap
// takes); docked, a gripper band comes before the window at the leading end
// (left in a top or bottom area, top in a left or right one).
class FixedDockItem : public DockItem
{
public:
	// Width of the band: border, the 3-pixel line, border.
	enum { GRIPPER_BAND = 7, GRIPPER_LINE = 3 };

	FixedDockItem(int32_t i32Id, DockSizeS rSize, bool bGripper = false);
	DockSizeS CalcDynamicLayout(int32_t i32Length, uint32_t ui32Mode) override;

	// While docked, in area coordinates: where the window lies in the
	// bar's rectangle, and the gripper's line (empty without a gripper).
	DockRectS GetWindowPlace() const;
	DockRectS GetGripperLine() const;

	DockSizeS m_rSize;
	bool m_bGripper;
};

// One entry of an area's list: a bar, a row break (no bar, id 0) or the id
// of a hidden bar that keeps its place (no bar, nonzero id).
struct DockEntryS
{
	DockItem* m_pItem = nullptr;
	int32_t m_i32Id = 0;

	bool IsBreak() const { return !m_pItem && m_i32Id == 0; }
	// A bar that takes part in layouts: ids and hidden bars are skipped.
	bool IsShownBar() const { return m_pItem && m_pItem->m_bVisible; }
};

// A dock area (top, left, right or bottom of the frame's client area): its
// entry list and its row layout. The list always starts with a break and
// ends with one once it holds a bar.
class DockRowModel
{
public:
	DockRowModel(DockSiteModel* pSite, uint32_t ui32Id);

	uint32_t GetId() const { return m_ui32Id; }
	bool IsHorizontal() const { return IsHorizontalArea(m_ui32Id); }
	DockSiteModel* GetSite() const { return m_pSite; }

	// The entry of the bar, −1 when it is not in this area.
	int32_t Find(const DockItem* pItem) const;
	// The row around entry i32Pos: entries [rFirst, rEnd), rEnd being the
	// break after it.
	void GetRowRange(int32_t i32Pos, int32_t& rFirst, int32_t& rEnd) const;
	// The shown sizing bars of the bar's row in list order, and the bar's
	// index among them (−1 when it is none of them).
	std::vector<SizingBarModel*> GetRowSizingBars(const DockItem* pItem, int32_t* pIndex = nullptr) const;
	void InsertBreak(int32_t i32Pos);

	// A new last row holding the bar, which starts off the area's edge.
	void Add(DockItem* pItem);
	// Into the row under the rectangle's middle, after the bars that start
	// before it, or into a new row; the bar takes the rectangle (area
	// coordinates). Answers the bar's entry.
	int32_t Insert(DockItem* pItem, const DockRectS& rRect);
	// Takes the bar out; a row it leaves empty goes with it. With a place
	// holder, its id stays in its entry instead, so that it can come back.
	bool Remove(DockItem* pItem, bool bKeepPlace = false);
	// The entry of a place-holding id, −1 when there is none.
	int32_t FindPlaceHolder(int32_t i32Id) const;
	// Drops the place-holding id; false when there was none.
	bool RemovePlaceHolder(int32_t i32Id);
	// Puts the bar into the place its id holds.
	bool TakePlace(DockItem* pItem);
	bool IsEmpty() const;

	// Lays the rows out in the space the frame leaves the area (site
	// coordinates) and answers the extent of the rows: along the area and
	// across it. Bars are asked their sizes, placed one after another from
	// −2 with a 2-pixel overlap, kept further on where they already are,
	// pulled back when they run off the end and wrapped into a new row when
	// they would start beyond it.
	DockSizeS LayoutRows(const DockRectS& rSpace);

	std::vector<DockEntryS> m_rEntries;
	// The area's rectangle in site coordinates.
	DockRectS m_rWindowRect;
	// The space the frame leaves it, while a layout runs; empty otherwise.
	DockRectS m_rLayoutRect;

private:
	bool layout_pass(DockSizeS& rExtent);
	// Erases the entry; a row it leaves empty goes with it.
	void erase_entry(int32_t i32Pos);

	DockSiteModel* m_pSite;
	uint32_t m_ui32Id;
};
