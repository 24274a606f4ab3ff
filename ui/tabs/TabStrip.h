#pragma once
// The window-free side of a tab strip: the tabs (caption, image, client
// data), the selection and the geometry of a single row of fixed-width tabs
// with the display area below it.
#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

#include "ui/paint/Painter.h"

class TabStrip
{
public:
	// The classic fixed tab width.
	enum
	{
		DEFAULT_TAB_WIDTH = 96
	};
	// Room left of the first tab and above the row, so that the selected tab
	// can be drawn larger than its place.
	enum
	{
		MARGIN = 2
	};

	struct Item
	{
		wxString m_sText;
		int m_iImage;
		wxUIntPtr m_uData;
	};

	TabStrip();

	int GetCount() const { return (int)m_rItems.size(); }
	// Inserts before i; past the end (or below 0) appends. The first tab of
	// an empty strip becomes the selection. Returns the new tab's index.
	int Insert(int i, const wxString& sText, int iImage, wxUIntPtr uData);
	// Removing the selected tab leaves none selected.
	bool Remove(int i);
	void RemoveAll();
	// Null for an index out of range.
	const Item* GetItem(int i) const;
	Item* GetItem(int i);

	int GetSelection() const { return m_iSelection; }
	// i in range, or -1 for none; returns the previous selection, or -1 and
	// changes nothing for an index out of range.
	int SetSelection(int i);

	int GetTabWidth() const { return m_iTabWidth; }
	void SetTabWidth(int i) { m_iTabWidth = i > 0 ? i : DEFAULT_TAB_WIDTH; }
	int GetTabHeight() const { return m_iTabHeight; }
	void SetTabHeight(int i) { m_iTabHeight = i > 0 ? i : 1; }

	// The place of tab i (also past the last tab).
	PaintRect GetItemRect(int i) const;
	// The area below the tabs in a client area of that size.
	PaintRect GetDisplayRect(int iClientWidth, int iClientHeight) const;
	// The tab under the point, or -1.
	int HitTest(int x, int y) const;

private:
	std::vector<Item> m_rItems;
	int m_iSelection;
	int m_iTabWidth;
	int m_iTabHeight;
};
