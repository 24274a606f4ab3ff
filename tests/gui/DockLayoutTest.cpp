// The main frame's docking layout across runs, and the View commands that
// show and hide the docking bars.
#include <fstream>
#include <sstream>

#include <wx/menu.h>
#include <wx/uiaction.h>

#include "DockSession.h"
#include "ui/dock/CDockSite.h"
#include "ui/dock/CMiniDockFrame.h"
#include "ui/dock/CSizingControlBar.h"

namespace {

CSizingControlBarG* timeline()
{
	return frame()->GetDockingBar(ID_TIMELINE_BAR);
}

// The lines of a section of the configuration file.
std::string section_text(const std::string& sFile, const std::string& sSection)
{
	// Only a line starting with '[' switches sections, and only an exact "[name]" match turns
	// collection on; each following line is kept with a trailing newline, so a missing file or
	// section yields an empty string.
	std::ifstream rIn(sFile);
	std::string sLine, sText;
	bool bIn = false;
	while (std::getline(rIn, sLine)) {
		if (!sLine.empty() && sLine[0] == '[')
			bIn = sLine == "[" + sSection + "]";
		else if (bIn)
			sText += sLine + "\n";
	}
	return sText;
}

}

// Each test starts the program, changes or reads the saved docking layout, and may run the program
// a second time.
class DockLayout : public DockSession
{
protected:
	// The timeline docked right, 300 wide, then the program closed.
	void run_with_timeline_right()
	{
		ASSERT_TRUE(start());
		ASSERT_TRUE(site()->DockControlBar(timeline(), ID_DOCKBAR_RIGHT));
		// The width goes into the bar's model first; RecalcLayout applies it, which the assertion
		// then checks.
		timeline()->GetModel().m_rVert.cx = 300;
		site()->RecalcLayout();
		ASSERT_EQ(timeline()->GetSize().GetWidth(), 300);
		// Closing and exiting the instance lets the layout be saved, so the next start reads it.
		close();
		ASSERT_EQ(frame(), nullptr);
		app().ExitInstance();
	}
	bool timeline_at_default()
	{
		return timeline()->GetParent() == site()->GetAreaWindow(ID_DOCKBAR_BOTTOM)
			&& timeline()->GetSize().GetHeight() == 300;
	}
};

TEST_F(DockLayout, TheTimelineDockedRightComesBackAtTheNextStart)
{
	run_with_timeline_right();
	// Flushed so the file on disk holds the section before it is read as text.
	m_pConfig->Flush();
	// The trailing newline in the search makes the match exact, so 3000 would not pass.
	EXPECT_NE(section_text(file("vilkoret.conf"), "BarStates-SCBar-61204").find("sizeVertCX=300\n"), std::string::npos);

	ASSERT_TRUE(restart());
	EXPECT_EQ(timeline()->GetParent(), site()->GetAreaWindow(ID_DOCKBAR_RIGHT));
	EXPECT_EQ(timeline()->GetSize().GetWidth(), 300);
	EXPECT_EQ(frame()->GetDockingBar(ID_FILE_INSPECTOR_BAR)->GetParent(), site()->GetAreaWindow(ID_DOCKBAR_LEFT));
}

TEST_F(DockLayout, ALayoutNamingABarTheFrameLacksIsIgnoredWhole)
{
	run_with_timeline_right();
	// The right area's list names a further bar; its sizes say 250 high.
	long lCount = 0;
	// Each saved entry is scanned for the right dock area; 61300 is appended to that area's bar
	// list as an id the frame has no bar for.
	ASSERT_TRUE(m_pConfig->Read("/BarStates/Count", &lCount));
	bool bFound = false;
	for (long i = 0; i < lCount; i++) {
		const wxString sGroup = wxString::Format("/BarStates/Bar%ld/", i);
		if (m_pConfig->Read(sGroup + "Id", 0L) != ID_DOCKBAR_RIGHT)
			continue;
		m_pConfig->Write(sGroup + "Bars", m_pConfig->Read(sGroup + "Bars", wxString()) + " 61300 0");
		bFound = true;
	}
	ASSERT_TRUE(bFound);
	// If any part of this layout were applied, the timeline would be 250 high instead of the 300
	// that timeline_at_default expects.
	m_pConfig->Write("/BarStates-SCBar-61204/sizeHorzCY", 250L);

	ASSERT_TRUE(start());
	EXPECT_FALSE(frame()->VerifyBarState("BarStates"));
	EXPECT_TRUE(timeline_at_default());
}

TEST_F(DockLayout, ViewTimelineHidesAndShowsTheSameBar)
{
	ASSERT_TRUE(start());
	CSizingControlBarG* pBar = timeline();
	// Menu updates run first so the check mark reflects the bar's current state.
	auto checked = [] {
		frame()->DoMenuUpdates();
		return frame()->GetMenuBar()->IsChecked(ID_VIEW_TIMELINE);
	};
	EXPECT_TRUE(checked());
	command(ID_VIEW_TIMELINE);
	EXPECT_FALSE(pBar->IsShown());
	EXPECT_FALSE(checked());
	command(ID_VIEW_TIMELINE);
	// The command must show the same bar object again, not make a new one.
	EXPECT_EQ(timeline(), pBar);
	EXPECT_TRUE(pBar->IsShown());
	EXPECT_TRUE(checked());
	EXPECT_TRUE(timeline_at_default());

	// Hidden by its close box while floating, View shows it again there.
	ASSERT_TRUE(site()->ToggleDocking(pBar));
	ASSERT_NE(site()->GetFloatingFrame(pBar), nullptr);
	site()->GetFloatingFrame(pBar)->Close();
	EXPECT_FALSE(pBar->IsShown());
	EXPECT_FALSE(checked());
	command(ID_VIEW_TIMELINE);
	EXPECT_TRUE(pBar->IsShown());
	EXPECT_TRUE(site()->GetFloatingFrame(pBar)->IsShown());
	// The file inspector's command works the same way.
	command(ID_VIEW_FILE_INSPECTOR);
	EXPECT_FALSE(frame()->GetDockingBar(ID_FILE_INSPECTOR_BAR)->IsShown());
}

TEST_F(DockLayout, TheFramesShortcutsWorkWhileAFloatingBarHasTheFocus)
{
	ASSERT_TRUE(start());
	for (int32_t i32Bar : { ID_TIMELINE_BAR, ID_FILE_INSPECTOR_BAR }) {
		SCOPED_TRACE(i32Bar);
		CSizingControlBarG* pBar = frame()->GetDockingBar(i32Bar);
		ASSERT_NE(pBar, nullptr);
		ASSERT_TRUE(site()->ToggleDocking(pBar));
		CMiniDockFrame* pFloating = site()->GetFloatingFrame(pBar);
		ASSERT_NE(pFloating, nullptr);
		wxWindow* pClient = pBar->GetClientWindow();
		pFloating->Raise();
		pClient->SetFocus();
		// Without the floating frame active and the focus in its client window, the Ctrl+G would
		// not come from the floating bar.
		ASSERT_TRUE(pump_until([&] { return IsActiveOnScreen(pFloating) && wxWindow::FindFocus() == pClient; }));
		const bool bGrid = doc()->GetShowGrid();
		wxUIActionSimulator().Char('G', wxMOD_CONTROL);
		EXPECT_TRUE(pump_until([&] { return doc()->GetShowGrid() != bGrid; }));
	}
}
