/*
 * Builds item lists and answers queries over them by recursing into submenus. FindText searches
 * each submenu right after its own item, so the first match in that order wins. CanChoose accepts
 * an id only on a selectable leaf that is reached through selectable submenu items.
 */
#include "ui/menu/MenuModel.h"

void MenuModel::AddItem(uint32_t ui32Flags, const std::string& sText, int32_t i32Id, int32_t i32Icon)
{
	MenuItemS rItem;
	rItem.m_ui32Flags = ui32Flags;
	rItem.m_sText = sText;
	rItem.m_i32Id = i32Id;
	rItem.m_i32Icon = i32Icon;
	m_rItems.push_back(rItem);
}

void MenuModel::AddSeparator()
{
	// A separator carries empty text and command id 0.
	AddItem(MENU_SEPARATOR, std::string(), 0);
}

MenuModel& MenuModel::AddSubmenu(uint32_t ui32Flags, const std::string& sText, int32_t i32Icon)
{
	AddItem(ui32Flags, sText, 0, i32Icon);
	// The reference points into the shared submenu, not into m_rItems, so later AddItem calls that
	// grow the vector leave it valid.
	m_rItems.back().m_pSubmenu = std::make_shared<MenuModel>();
	return *m_rItems.back().m_pSubmenu;
}

const MenuItemS* MenuModel::FindText(const std::string& sText) const
{
	for (const MenuItemS& rItem : m_rItems) {
		if (!rItem.IsSeparator() && rItem.m_sText == sText)
			return &rItem;
		if (rItem.m_pSubmenu) {
			if (const MenuItemS* pFound = rItem.m_pSubmenu->FindText(sText))
				return pFound;
		}
	}
	return nullptr;
}

bool MenuModel::CanChoose(int32_t i32Id) const
{
	for (const MenuItemS& rItem : m_rItems) {
		// Skipping a greyed submenu item here hides every id inside it.
		if (!rItem.IsSelectable())
			continue;
		if (rItem.m_pSubmenu) {
			if (rItem.m_pSubmenu->CanChoose(i32Id))
				return true;
		} else if (rItem.m_i32Id == i32Id) {
			return true;
		}
	}
	return false;
}

std::string MenuLiteral(const std::string& sText)
{
	std::string sOut;
	sOut.reserve(sText.size());
	for (char c : sText) {
		// Doubling marks the ampersand as literal: "a&b" becomes "a&&b".
		if (c == '&')
			sOut += '&';
		sOut += c;
	}
	return sOut;
}
