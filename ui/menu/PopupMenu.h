#pragma once
// Shows a MenuModel as a wx popup menu and gives back the chosen item's id,
// 0 when the menu is dismissed. GTK menus take no fonts of their own and
// cannot bold an item: a bold item shows checked instead, a greyed one
// disabled. Every item gets a wx id of its own and a table maps it back, so
// ids wx cannot carry (-1, ids with the high bits set) come back intact.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <wx/gdicmn.h>

#include "ui/menu/MenuModel.h"

class wxImageList;
class wxMenu;
class wxWindow;

// Picks an id from a menu in place of the user: 0 for none. The point is
// where the menu would show, in the window's client coordinates.
typedef std::function<int32_t(const MenuModel& rMenu, const wxPoint& rPoint)> MenuChooser;

// While it lives, menus are answered by the chooser instead of shown.
class MenuChooserScope
{
public:
	explicit MenuChooserScope(MenuChooser fChooser);
	~MenuChooserScope();
	MenuChooserScope(const MenuChooserScope&) = delete;
	MenuChooserScope& operator=(const MenuChooserScope&) = delete;

private:
	MenuChooser m_fPrevious;
};

// A model made into a wxMenu, with the ids' table.
class WxPopupMenu
{
public:
	// Icons index the strip; a null strip shows none.
	WxPopupMenu(const MenuModel& rModel, const wxImageList* pIcons);
	~WxPopupMenu();

	wxMenu& GetMenu() { return *m_pMenu; }
	// The model's id of a wx id; 0 for one the menu does not hold.
	int32_t ModelId(int iWxId) const;

private:
	void fill(wxMenu& rMenu, const MenuModel& rModel, const wxImageList* pIcons);

	std::unique_ptr<wxMenu> m_pMenu;
	std::map<int, int32_t> m_rIds;
	int m_iNextId;
};

// Shows the menu at the point of the window (client coordinates), modally.
// An injected chooser's answer counts only for an item that could be chosen.
int32_t ShowPopupMenu(const MenuModel& rModel, wxWindow* pWindow, const wxPoint& rPoint,
	const wxImageList* pIcons = nullptr);
