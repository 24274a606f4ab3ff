#pragma once
// The program's popup menus as plain data: items of flags, text, command id
// and icon index, with submenus. Menus are built and tested without windows;
// PopupMenu shows them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum
{
	MENU_SEPARATOR = 0x1,
	MENU_NOT_SELECTABLE = 0x2,
	MENU_BOLD = 0x4,
	MENU_GREY = 0x8,
	// Greyed items take both.
	MENU_GREYED = MENU_NOT_SELECTABLE | MENU_GREY
};

class MenuModel;

struct MenuItemS
{
	uint32_t m_ui32Flags = 0;
	std::string m_sText;
	int32_t m_i32Id = 0;
	// Into the menu's icon strip; -1 for none.
	int32_t m_i32Icon = -1;
	std::shared_ptr<MenuModel> m_pSubmenu;

	bool IsSeparator() const { return (m_ui32Flags & MENU_SEPARATOR) != 0; }
	// Neither a separator, nor not selectable, nor grey: a grey item shows
	// disabled.
	bool IsSelectable() const { return !(m_ui32Flags & (MENU_SEPARATOR | MENU_NOT_SELECTABLE | MENU_GREY)); }
};

class MenuModel
{
public:
	void AddItem(uint32_t ui32Flags, const std::string& sText, int32_t i32Id, int32_t i32Icon = -1);
	void AddSeparator();
	// The submenu to fill; its item carries no command.
	MenuModel& AddSubmenu(uint32_t ui32Flags, const std::string& sText, int32_t i32Icon = -1);

	size_t GetCount() const { return m_rItems.size(); }
	bool IsEmpty() const { return m_rItems.empty(); }
	const MenuItemS& GetItem(size_t i) const { return m_rItems[i]; }
	const std::vector<MenuItemS>& GetItems() const { return m_rItems; }

	// The first item with the text, submenus searched in place; null when
	// there is none.
	const MenuItemS* FindText(const std::string& sText) const;
	// Whether the id belongs to an item that can be chosen: selectable, and
	// in no submenu that cannot be opened.
	bool CanChoose(int32_t i32Id) const;

private:
	std::vector<MenuItemS> m_rItems;
};

// A name from data (a class or file name) as item text: an "&" shows as
// itself instead of marking a mnemonic.
std::string MenuLiteral(const std::string& sText);
