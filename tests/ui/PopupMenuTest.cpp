// The popup menu kit: models as data, their wx form (ids through the table,
// greyed items disabled, bold ones checked, names from data kept literal),
// an injected chooser, and one real menu dismissed under the display.
#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/menu.h>

#include "ControlTestSupport.h"
#include "GtkMenuSupport.h"
#include "ui/menu/PopupMenu.h"

namespace {

// Ids wx cannot carry as they are, beside plain ones.
MenuModel sample_menu()
{
	MenuModel rMenu;
	rMenu.AddItem(0, "Import...", 1, 0);
	rMenu.AddItem(MENU_GREYED, "Delete", 2, 1);
	rMenu.AddSeparator();
	rMenu.AddItem(MENU_BOLD, "Linear", -1);
	MenuModel& rSub = rMenu.AddSubmenu(0, "Create", 2);
	rSub.AddItem(0, MenuLiteral("Sound & Vision"), (int32_t)0x80000003u);
	rSub.AddItem(0, "Shown", (int32_t)0x40000001u);
	rSub.AddItem(0, "Effect", (int32_t)0x20000002u);
	rSub.AddItem(0, "Param", (int32_t)0x10000004u);
	MenuModel& rGreySub = rMenu.AddSubmenu(MENU_GREYED, "Empty");
	rGreySub.AddItem(0, "Hidden", 77);
	return rMenu;
}

std::unique_ptr<wxImageList> sample_icons()
{
	std::unique_ptr<wxImageList> pList(new wxImageList(16, 16, true, 3));
	for (int i = 0; i < 3; i++) {
		wxImage rImage(16, 16);
		rImage.SetRGB(wxRect(0, 0, 16, 16), 40 * i, 0, 0);
		pList->Add(wxBitmap(rImage));
	}
	return pList;
}

}

TEST(MenuModelTest, OnlySelectableItemsInOpenableSubmenusCanBeChosen)
{
	const MenuModel rMenu = sample_menu();
	const struct
	{
		int32_t m_i32Id;
		bool m_bCan;
	} aCases[] = {
		{ 1, true },
		{ 2, false },                     // greyed
		{ 0, false },                     // the separator's and submenus' id
		{ -1, true },                     // bold stays selectable
		{ (int32_t)0x80000003u, true },   // inside "Create"
		{ (int32_t)0x10000004u, true },
		{ 77, false },                    // inside a greyed submenu
		{ 5, false },                     // not in the menu
	};
	for (const auto& c : aCases)
		EXPECT_EQ(rMenu.CanChoose(c.m_i32Id), c.m_bCan) << c.m_i32Id;
	ASSERT_NE(rMenu.FindText("Sound && Vision"), nullptr);
	EXPECT_EQ(rMenu.FindText("Sound && Vision")->m_i32Id, (int32_t)0x80000003u);
	EXPECT_EQ(MenuLiteral("a&b&&"), "a&&b&&&&");
}

TEST(PopupMenuTest, TheWxMenuMapsEveryIdBackAndShowsFlagsAsGtkCan)
{
	const MenuModel rModel = sample_menu();
	std::unique_ptr<wxImageList> pIcons = sample_icons();
	WxPopupMenu rMenu(rModel, pIcons.get());
	wxMenu& rWx = rMenu.GetMenu();
	ASSERT_EQ(rWx.GetMenuItemCount(), rModel.GetCount());

	const struct
	{
		size_t m_i;
		const char* m_szLabel;
		int32_t m_i32Id;
		bool m_bEnabled;
		bool m_bChecked;
		bool m_bBitmap;
	} aRows[] = {
		{ 0, "Import...", 1, true, false, true },
		{ 1, "Delete", 2, false, false, true },
		{ 3, "Linear", -1, true, true, false },  // a check item has no picture on GTK
	};
	for (const auto& r : aRows) {
		wxMenuItem* pItem = rWx.FindItemByPosition(r.m_i);
		EXPECT_EQ(pItem->GetItemLabelText(), r.m_szLabel);
		EXPECT_EQ(rMenu.ModelId(pItem->GetId()), r.m_i32Id) << r.m_szLabel;
		EXPECT_EQ(pItem->IsEnabled(), r.m_bEnabled) << r.m_szLabel;
		EXPECT_EQ(pItem->IsCheckable() && pItem->IsChecked(), r.m_bChecked) << r.m_szLabel;
		EXPECT_EQ(pItem->GetBitmap().IsOk(), r.m_bBitmap) << r.m_szLabel;
	}
	EXPECT_TRUE(rWx.FindItemByPosition(2)->IsSeparator());

	wxMenu* pSub = rWx.FindItemByPosition(4)->GetSubMenu();
	ASSERT_NE(pSub, nullptr);
	const int32_t aSubIds[] = { (int32_t)0x80000003u, (int32_t)0x40000001u, (int32_t)0x20000002u,
		(int32_t)0x10000004u };
	for (size_t i = 0; i < 4; i++)
		EXPECT_EQ(rMenu.ModelId(pSub->FindItemByPosition(i)->GetId()), aSubIds[i]);
	// The "&" of a name shows as itself.
	EXPECT_EQ(pSub->FindItemByPosition(0)->GetItemLabelText(), "Sound & Vision");
	EXPECT_FALSE(rWx.FindItemByPosition(5)->IsEnabled());
	// Submenu items and unknown ids give no command.
	EXPECT_EQ(rMenu.ModelId(rWx.FindItemByPosition(4)->GetId()), 0);
	EXPECT_EQ(rMenu.ModelId(wxID_NONE), 0);
}

TEST(PopupMenuTest, AnInjectedChooserAnswersOnlyWithItemsThatCanBeChosen)
{
	const MenuModel rModel = sample_menu();
	std::string sPick;
	wxPoint rSeen;
	MenuChooserScope rScope([&](const MenuModel& rMenu, const wxPoint& rPoint) -> int32_t {
		rSeen = rPoint;
		const MenuItemS* pItem = rMenu.FindText(sPick);
		return pItem ? pItem->m_i32Id : 0;
	});
	const struct
	{
		const char* m_szPick;
		int32_t m_i32Id;
	} aCases[] = {
		{ "Shown", (int32_t)0x40000001u },
		{ "Linear", -1 },
		{ "Delete", 0 },   // greyed
		{ "Hidden", 0 },   // in a greyed submenu
		{ "nothing", 0 },  // dismissed
	};
	for (const auto& c : aCases) {
		sPick = c.m_szPick;
		EXPECT_EQ(ShowPopupMenu(rModel, nullptr, wxPoint(7, 9)), c.m_i32Id) << c.m_szPick;
	}
	EXPECT_EQ(rSeen, wxPoint(7, 9));
}

class PopupMenuWindowTest : public ControlWindowTest
{
};

TEST_F(PopupMenuWindowTest, ARealMenuDismissedGivesZero)
{
	show();
	MenuModel rModel;
	rModel.AddItem(0, "Import...", 1);
	rModel.AddItem(0, "Create Scene", 7);
	bool bClosed = false;
	// The menu runs its own loop; it is closed from inside it, as Escape
	// would close it.
	m_pPanel->CallAfter([&bClosed]() { bClosed = PopDownShownMenus(); });
	EXPECT_EQ(ShowPopupMenu(rModel, m_pPanel, wxPoint(10, 10)), 0);
	EXPECT_TRUE(bClosed);
}
