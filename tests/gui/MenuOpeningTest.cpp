// The menus as the user opens them, with the pointer on their titles: GTK
// sizes a menu's pop-up as it opens, so what a menu shows has to be in place
// before, the first opening after the start as much as any later one.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "AppSession.h"
#include "common/GtkComplaints.h"

namespace fs = std::filesystem;

namespace {

// A menu's pop-up as the display shows it, and what GTK asks for it.
struct OpenedS
{
	WindowPlaceS m_rShown;
	int m_iNaturalWidth = 0;
	int m_iNaturalHeight = 0;
	// The last item lies inside the pop-up, not behind a scroll arrow.
	bool m_bLastItemShown = false;
};

bool shown_popup(WindowPlaceS& rPlace)
{
	return ShownPopupWindow((long)getpid(), rPlace);
}

// The File menu's recent-file entries in order. They sit together between
// the separators above Exit, numbered from the list's first id.
std::vector<std::string> recent_entries()
{
	wxMenu* pFile = frame()->GetMenuBar()->GetMenu(0);
	size_t uiExit = 0;
	if (!pFile->FindChildItem(ID_APP_EXIT, &uiExit) || uiExit < 3
		|| !pFile->FindItemByPosition(uiExit - 1)->IsSeparator())
		return { "<no separator above Exit>" };
	size_t uiFirst = uiExit - 1;
	while (uiFirst > 0 && !pFile->FindItemByPosition(uiFirst - 1)->IsSeparator())
		uiFirst--;
	std::vector<std::string> rEntries;
	for (size_t i = uiFirst; i < uiExit - 1; i++) {
		wxMenuItem* pItem = pFile->FindItemByPosition(i);
		if (pItem->GetId() != ID_FILE_MRU_FILE1 + (int)(i - uiFirst))
			rEntries.push_back("<id " + std::to_string(pItem->GetId()) + ">");
		rEntries.push_back(std::string(pItem->GetItemLabel().utf8_str()) + (pItem->IsEnabled() ? "" : " (greyed)"));
	}
	return rEntries;
}

class MenuOpening : public AppSession
{
protected:
	MenuOpening()
	{
		// Two demos in one folder, deep among the user's folders.
		const fs::path rFolder = m_rDir.path() / "Demoscene Productions" / "Party Releases 2024"
			/ "Revision Submission" / "trial";
		m_rRecent = { (rFolder / "demo_one_final_version.vkt").string(),
			(rFolder / "demo_two_final_version.vkt").string() };
		m_pConfig->Write("/Recent File List/file1", wxString::FromUTF8(m_rRecent[0]));
		m_pConfig->Write("/Recent File List/file2", wxString::FromUTF8(m_rRecent[1]));
	}

	// Clicks the menu's title in the menu bar and reads the pop-up shown.
	bool open(wxMenu* pMenu, OpenedS& rOpened)
	{
		frame()->Raise();
		if (!pump_until([] { return IsActiveOnScreen(frame()); }))
			return false;
		// The title is drawn in its menu bar's window.
		GtkWidget* pTitle = pMenu->m_owner;
		GtkAllocation rTitle;
		gtk_widget_get_allocation(pTitle, &rTitle);
		int x = 0, y = 0;
		gdk_window_get_origin(gtk_widget_get_window(pTitle), &x, &y);
		if (!m_rMouse.MouseMove(x + rTitle.x + rTitle.width / 2, y + rTitle.y + rTitle.height / 2))
			return false;
		settle();
		WindowPlaceS rPlace;
		if (!m_rMouse.MouseClick() || !pump_until([&] { return shown_popup(rPlace); }))
			return false;
		// Whatever follows the opening is done.
		settle();
		if (!shown_popup(rOpened.m_rShown))
			return false;
		GtkWidget* pPopup = gtk_widget_get_toplevel(pMenu->m_menu);
		GtkRequisition rNatural;
		gtk_widget_get_preferred_size(pPopup, nullptr, &rNatural);
		rOpened.m_iNaturalWidth = rNatural.width;
		rOpened.m_iNaturalHeight = rNatural.height;
		GtkWidget* pLast = pMenu->FindItemByPosition(pMenu->GetMenuItemCount() - 1)->GetMenuItem();
		GtkAllocation rLast;
		gtk_widget_get_allocation(pLast, &rLast);
		int iLastX = 0, iLastY = 0;
		rOpened.m_bLastItemShown = gtk_widget_translate_coordinates(pLast, pPopup, 0, 0, &iLastX, &iLastY)
			&& iLastY >= 0 && iLastY + rLast.height <= rOpened.m_rShown.m_iHeight;
		return true;
	}
	// Escape closes the menu.
	bool close_menu()
	{
		WindowPlaceS rPlace;
		return m_rMouse.Char(WXK_ESCAPE) && pump_until([&] { return !shown_popup(rPlace); });
	}

	std::vector<std::string> m_rRecent;
	wxUIActionSimulator m_rMouse;
};

}

// The File menu with recent demos named at start, and the Edit menu after
// an edit: opened a first and a second time, each shows every entry whole.
TEST_F(MenuOpening, AMenuOpensWholeTheFirstTimeAsEveryTime)
{
	ASSERT_TRUE(start());
	struct CaseS
	{
		const char* m_szName;
		size_t m_uiMenu;
		std::function<void()> m_fBefore;
	};
	const CaseS aCases[] = {
		{ "File with the recent demos", 0, [] {} },
		// A step whose name is wider than the menu's other entries.
		{ "Edit after an edit", 1, [] {
			 doc()->AddNewLayer(0);
			 doc()->DeleteLayersEffects(false);
		 } },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		c.m_fBefore();
		settle();
		wxMenu* pMenu = frame()->GetMenuBar()->GetMenu(c.m_uiMenu);
		OpenedS rFirst, rSecond;
		ASSERT_TRUE(open(pMenu, rFirst));
		ASSERT_TRUE(close_menu());
		ASSERT_TRUE(open(pMenu, rSecond));
		ASSERT_TRUE(close_menu());
		// No entry is cut and no scroll arrow hides one.
		EXPECT_GE(rFirst.m_rShown.m_iWidth, rFirst.m_iNaturalWidth);
		EXPECT_GE(rFirst.m_rShown.m_iHeight, rFirst.m_iNaturalHeight);
		EXPECT_TRUE(rFirst.m_bLastItemShown);
		EXPECT_EQ(rFirst.m_rShown.m_iWidth, rSecond.m_rShown.m_iWidth);
		EXPECT_EQ(rFirst.m_rShown.m_iHeight, rSecond.m_rShown.m_iHeight);
		EXPECT_TRUE(rSecond.m_bLastItemShown);
	}
	EXPECT_EQ(frame()->GetMenuBar()->FindItem(ID_FILE_MRU_FILE1)->GetItemLabel(),
		wxString::FromUTF8("&1 " + m_rRecent[0]));
	EXPECT_EQ(frame()->GetMenuBar()->FindItem(ID_FILE_MRU_FILE1 + 1)->GetItemLabel(),
		wxString::FromUTF8("&2 " + m_rRecent[1]));
	EXPECT_EQ(frame()->GetMenuBar()->FindItem(ID_EDIT_UNDO)->GetItemLabel(), "Undo Delete Layers/Effects");
}

// With no menu open, the File menu's entries follow the recent-file list:
// through Open, a recent demo that is gone, and New. (Save As tells the list
// as Open does: the document manager's tests.)
TEST_F(MenuOpening, TheRecentFileEntriesFollowTheList)
{
	ASSERT_TRUE(start());
	const std::string sOpened = file("Tom & Jerry.vkt");
	ASSERT_TRUE(doc()->OnSaveDocument(wxString::FromUTF8(sOpened)));
	command(ID_FILE_NEW);
	// A path's ampersand shows as itself.
	const std::string sOpenedEntry = file("Tom && Jerry.vkt");
	const std::string &sOne = m_rRecent[0], &sTwo = m_rRecent[1];
	struct CaseS
	{
		const char* m_szName;
		std::function<void()> m_fRun;
		std::vector<std::string> m_rEntries;
	};
	const CaseS aCases[] = {
		{ "Start", [] {}, { "&1 " + sOne, "&2 " + sTwo } },
		// What Open does with the file chosen in its dialog.
		{ "Open", [&] { app().GetDocManager()->CreateDocument(wxString::FromUTF8(sOpened), 0); },
			{ "&1 " + sOpenedEntry, "&2 " + sOne, "&3 " + sTwo } },
		// The recent demos of the settings are not on the disk.
		{ "A recent demo that is gone", [this] { command(ID_FILE_MRU_FILE1 + 2); },
			{ "&1 " + sOpenedEntry, "&2 " + sOne } },
		{ "New", [this] { command(ID_FILE_NEW); }, { "&1 " + sOpenedEntry, "&2 " + sOne } },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		c.m_fRun();
		EXPECT_EQ(recent_entries(), c.m_rEntries);
	}
	EXPECT_EQ(m_rAnswers.count("Load Error"), 1);
}

// An empty list shows the greyed placeholder.
TEST_F(MenuOpening, AnEmptyListShowsTheGreyedPlaceholder)
{
	m_pConfig->DeleteGroup("/Recent File List");
	ASSERT_TRUE(start());
	EXPECT_EQ(recent_entries(), std::vector<std::string>{ "Recent File (greyed)" });
}

// Every menu of the bar opened as the user opens it: GTK draws the theme's
// check marks, radio bullets and submenu arrows from its SVG images, which a
// machine without GTK's SVG image loader cannot read.
TEST_F(MenuOpening, EveryMenuOpensWithoutGtkComplaints)
{
	ASSERT_TRUE(start());
	settle();
	GtkComplaintsC rComplaints;
	wxMenuBar* pBar = frame()->GetMenuBar();
	for (size_t i = 0; i < pBar->GetMenuCount(); i++) {
		SCOPED_TRACE(pBar->GetMenuLabelText(i).ToStdString());
		OpenedS rOpened;
		ASSERT_TRUE(open(pBar->GetMenu(i), rOpened));
		ASSERT_TRUE(close_menu());
		EXPECT_EQ(rComplaints.Messages(), std::vector<std::string>{});
		rComplaints.Clear();
	}
}
