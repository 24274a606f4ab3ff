#pragma once
// The main frame's docking bars at creation: the file inspector and the
// timeline made with their titles, default sizes and ids, docking allowed on
// every side, and the default layout: the three toolbars side by side in
// one top row, the inspector on the left, the timeline at the bottom.
#include <wx/string.h>

class CDockSite;
class CSizingControlBar;
class wxFrame;
class wxWindow;

struct DockingBarsS
{
	// Made by the frame already.
	wxWindow* m_pStandardToolbar = nullptr;
	wxWindow* m_pToolsToolbar = nullptr;
	wxWindow* m_pPlayToolbar = nullptr;
	// Constructed by the frame, created here.
	CSizingControlBar* m_pInspector = nullptr;
	CSizingControlBar* m_pTimeline = nullptr;
};

// False when a bar cannot be created: the frame's creation fails then.
bool CreateDefaultDocking(wxFrame* pFrame, CDockSite& rSite, const DockingBarsS& rBars);

// The layout saved under the section over the default one: when it names
// only bars the site has, the timeline's sizes, the inspector's and then the
// layout are read. False when it was ignored (none saved, damaged, or
// naming a bar the site lacks).
bool RestoreSavedDocking(CDockSite& rSite, const DockingBarsS& rBars, const wxString& sSection);
// The timeline's sizes, the inspector's and the layout, under the section.
void SaveDocking(CDockSite& rSite, const DockingBarsS& rBars, const wxString& sSection);
