/*
 * Builds the main window from the program's tables of menu entries, toolbars and accelerators, and
 * routes menu, toolbar, idle and drop events to the active document. CollectState gathers the
 * document's undo, clipboard, tool and layout flags together with which bars and tool windows are
 * shown. CommandUpdateRule turns that state into enabled, checked and text values for each
 * command. The docking site, with its timeline and inspector bars, is built only when the first
 * layout view is attached, and its layout is saved when the frame is destroyed. Refresh passes a
 * hint through PlanRefresh to choose which bars and views to update.
 */
#include "ui/CMainFrame.h"

#include <wx/accel.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "sdk/GraphicsDeviceC.h"
#include "ui/CVilkoretView.h"
#include "ui/ExportCommands.h"
#include "ui/KeyboardHome.h"
#include "ui/MainFrameFileCommands.h"
#include "ui/FrameResources.h"
#include "ui/MenuText.h"
#include "ui/RecentFileHistory.h"
#include "ui/RefreshPlan.h"
#include "ui/ToolbarImages.h"
#include "ui/dock/CDockSite.h"
#include "ui/dock/CSizingControlBar.h"
#include "ui/dock/DefaultDocking.h"
#include "ui/inspector/CFileInspectorBar.h"
#include "ui/timeline/CTimelineBar.h"

namespace {

// The frame that Get returns. It is set on construction and cleared by the destructor only while
// it still points at that frame.
CMainFrame* s_pMainFrame = nullptr;

// Ids ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE1 + 9 are reserved for recent-file entries, both when
// handlers are bound and when the File menu is rebuilt.
const int32_t kRecentFiles = 10;

// Where the docking layout and the bars' sizes are kept.
const char* const kBarStates = "BarStates";

// The status text of a string-table entry: its part before the newline.
wxString status_text(int32_t i32Id)
{
	// A command with no string gives empty text. A string with no newline is status text as a
	// whole.
	const char* sz = CommandString(i32Id);
	return sz ? wxString(sz).BeforeFirst('\n') : wxString();
}

// The tooltip of a string-table entry: its part after the newline.
wxString tooltip_text(int32_t i32Id)
{
	const char* sz = CommandString(i32Id);
	// With no newline in the string, the tooltip is empty.
	return sz ? wxString(sz).AfterFirst('\n') : wxString();
}

// Every command the frame decides the state of.
const int32_t kaRuledCommands[] = { ID_EDIT_UNDO, ID_EDIT_REDO, ID_HELP_PLUGINS, ID_PURGE_UNDO_STACK, ID_FILE_IMPORT,
	ID_VIEW_TIMELINE, ID_VIEW_FILE_INSPECTOR, ID_EDIT_DEMO_PROPERTIES, ID_VIEW_GRID, ID_VIEW_SNAP_TO_GRID,
	ID_VIEW_GRID_SETTINGS, ID_PLAY, ID_PLAY_PREVIEW, ID_FILE_MERGE, ID_TOOL_ARROW, ID_TOOL_ROTATE, ID_TOOL_SCALE,
	ID_TOOL_KEY_ADJUST_ARROW, ID_TOOL_HAND, ID_TOOL_ZOOM, ID_VIEW_TOOLS_TOOLBAR, ID_VIEW_PLAY_TOOLBAR,
	ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_TRANSFORM_DIALOG, ID_VIEW_ALIGN_DIALOG, ID_VIEW_HELP_DIALOG,
	ID_VIEW_LAYOUT_RULERS, ID_EDIT_COMMON_DIRECTORIES, ID_FILE_EXPORT_AVI, ID_ZOOM_50, ID_ZOOM_100, ID_ZOOM_200,
	ID_ZOOM_300, ID_ZOOM_400, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_APP_ABOUT };

// A menu item with one of the program's ids. wx refuses ids above 32767 when
// an item is made (Windows keeps command ids in 16 bits), not afterwards; on
// GTK they work.
wxMenuItem* make_item(wxMenu* pMenu, int32_t i32Id, const wxString& sLabel, const wxString& sHelp = wxString(),
	wxItemKind eKind = wxITEM_NORMAL)
{
	// Constructing with wxID_ANY lets the item be made at all; SetId then gives it the real id, so
	// ids above 32767 survive.
	wxMenuItem* pItem = new wxMenuItem(pMenu, wxID_ANY, sLabel, sHelp, eKind);
	pItem->SetId(i32Id);
	return pItem;
}

}

std::string WithDefaultExtension(const std::string& sPath, const char* szExtension)
{
	const wxFileName rName(wxString::FromUTF8(sPath));
	// A path that already has an extension, or an empty path, is returned unchanged. Otherwise the
	// extension is appended as given: "out" with ".txt" gives "out.txt".
	if (!rName.GetExt().empty() || sPath.empty())
		return sPath;
	return sPath + szExtension;
}

CMainFrame::CMainFrame(wxDocManager* pManager, const wxString& sTitle, const wxPoint& rPos, const wxSize& rSize)
	: wxDocParentFrame(pManager, nullptr, wxID_ANY, sTitle, rPos, rSize), m_pView(nullptr), m_pInspectorBar(nullptr),
	  m_pTimelineBar(nullptr), m_pStandardBar(nullptr), m_pToolsBar(nullptr), m_pPlayBar(nullptr),
	  m_pFileMenu(nullptr), m_bStateSaved(false)
{
	// Set before the build steps, so Get already returns this frame while they run.
	s_pMainFrame = this;
	build_menus();
	build_toolbars();
	build_status_bar();
	// The docking bars come with the view: the timeline is built on the
	// document, which does not exist before.
	build_accelerators();
	bind_commands();
	// The lambda asks for the view's keyboard window on each call. It therefore follows views
	// attached later and gives null while there is none.
	m_pKeyboardHome.reset(new KeyboardHome(this, [this] { return m_pView ? m_pView->GetKeyboardWindow() : nullptr; }));
	DragAcceptFiles(true);
	// The entries follow the list as it changes, so that the File menu is
	// whole when GTK sizes it on opening.
	if (CRecentFileHistory* pHistory = recent_history())
		pHistory->SetChangeHandler([this] { rebuild_recent_files(); });
	// Fills the menu once from the history as it stands now, before any change fires the handler.
	rebuild_recent_files();
}

CMainFrame::~CMainFrame()
{
	// The handler captures this frame, so it is removed before the frame goes.
	if (CRecentFileHistory* pHistory = recent_history())
		pHistory->SetChangeHandler(nullptr);
	// Before the windows go, which leaves no window with the keyboard.
	m_pKeyboardHome.reset();
	// The bars are destroyed with the frame's children, after the site.
	m_pDockSite.reset();
	destroy_tool_windows();
	if (s_pMainFrame == this)
		s_pMainFrame = nullptr;
}

CMainFrame* CMainFrame::Get()
{
	return s_pMainFrame;
}

CVilkoretDoc* CMainFrame::document() const
{
	return GetActiveDoc();
}

// ---------------------------------------------------------------------------
// Building

void CMainFrame::build_menus()
{
	int32_t i32Count = 0;
	const MenuEntryS* pEntries = MainMenuEntries(i32Count);
	wxMenuBar* pBar = new wxMenuBar;
	std::vector<wxMenu*> rStack;
	std::vector<wxString> rTitles;
	// The entries form a nested list. SUBMENU pushes a new menu; END pops it and appends it to the
	// menu below it, or to the bar at the top level. The first top-level menu closed is kept as
	// the File menu for the recent-file list.
	for (int32_t i = 0; i < i32Count; i++) {
		const MenuEntryS& rEntry = pEntries[i];
		switch (rEntry.m_eKind) {
		case MenuEntryS::SUBMENU:
			rStack.push_back(new wxMenu);
			rTitles.push_back(rEntry.m_szText);
			break;
		case MenuEntryS::END: {
			wxMenu* pMenu = rStack.back();
			const wxString sTitle = rTitles.back();
			rStack.pop_back();
			rTitles.pop_back();
			if (rStack.empty())
				pBar->Append(pMenu, sTitle);
			else
				rStack.back()->AppendSubMenu(pMenu, sTitle);
			if (rStack.empty() && !m_pFileMenu)
				m_pFileMenu = pMenu;
			break;
		}
		case MenuEntryS::SEPARATOR:
			// Separators and items go into the innermost open menu, so each must come after a
			// SUBMENU entry in the table.
			rStack.back()->AppendSeparator();
			break;
		case MenuEntryS::ITEM: {
			// Created without the shortcut, so that no label binds a key.
			wxMenuItem* pItem = rStack.back()->Append(make_item(rStack.back(), rEntry.m_i32Id,
				MenuLabelPart(rEntry.m_szText), status_text(rEntry.m_i32Id),
				rEntry.m_bCheck ? wxITEM_CHECK : wxITEM_NORMAL));
			// The full table text goes through SetMenuItemText, the same path used later for
			// changing menu texts.
			SetMenuItemText(pItem, rEntry.m_szText);
			break;
		}
		}
	}
	SetMenuBar(pBar);
	// A table entry with the first recent-file id is greyed. rebuild_recent_files, run later in
	// the constructor, replaces it in any case.
	if (wxMenuItem* pPlaceholder = pBar->FindItem(ID_FILE_MRU_FILE1))
		pPlaceholder->Enable(false);
}

void CMainFrame::build_toolbars()
{
	int32_t i32Count = 0;
	const ToolbarS* pBars = Toolbars(i32Count);
	for (int32_t b = 0; b < i32Count; b++) {
		const ToolbarS& rDesc = pBars[b];
		wxToolBar* pBar = new wxToolBar(this, rDesc.m_i32Id, wxDefaultPosition, wxDefaultSize,
			wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
		pBar->SetName(rDesc.m_szTitle);
		pBar->SetToolBitmapSize(wxSize(TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT));
		for (int32_t i = 0; i < rDesc.m_i32Buttons; i++) {
			const int32_t i32Id = rDesc.m_pButtons[i];
			if (i32Id == 0) {
				pBar->AddSeparator();
				continue;
			}
			// Every button on the tools toolbar is a check item. On the other bars, only the grid,
			// rulers, loop and music buttons toggle.
			const bool bCheck = rDesc.m_i32Id == ID_TOOLBAR_TOOLS || i32Id == ID_VIEW_GRID
				|| i32Id == ID_VIEW_LAYOUT_RULERS || i32Id == ID_LOOP || i32Id == ID_PLAY_MUSIC;
			// Buttons carry no label. The part of the command string before the newline becomes
			// the long help, and the part after it becomes the tooltip.
			pBar->AddTool(i32Id, wxString(), ToolbarImage(i32Id), tooltip_text(i32Id),
				bCheck ? wxITEM_CHECK : wxITEM_NORMAL);
			pBar->SetToolLongHelp(i32Id, status_text(i32Id));
		}
		pBar->Realize();
		// Any bar that is neither standard nor tools is stored as the play bar. If the table lists
		// several such bars, the last one is kept.
		if (rDesc.m_i32Id == ID_TOOLBAR_STANDARD)
			m_pStandardBar = pBar;
		else if (rDesc.m_i32Id == ID_TOOLBAR_TOOLS)
			m_pToolsBar = pBar;
		else
			m_pPlayBar = pBar;
	}
}

void CMainFrame::build_docking()
{
	// Called only from AttachLayoutView for the first non-null view. It hands over the toolbars
	// built in the constructor, so build_toolbars must have run first.
	m_pDockSite.reset(new CDockSite(this));
	m_pInspectorBar = new CFileInspectorBar;
	m_pTimelineBar = new CTimelineBar;
	DockingBarsS rBars;
	rBars.m_pStandardToolbar = m_pStandardBar;
	rBars.m_pToolsToolbar = m_pToolsBar;
	rBars.m_pPlayToolbar = m_pPlayBar;
	rBars.m_pInspector = m_pInspectorBar;
	rBars.m_pTimeline = m_pTimelineBar;
	if (CreateDefaultDocking(this, *m_pDockSite, rBars)) {
		// A saved layout that names a bar the frame does not have is
		// ignored whole; the default stays.
		RestoreSavedDocking(*m_pDockSite, rBars, kBarStates);
	} else {
		// A bar that was never created belongs to no window.
		if (!m_pInspectorBar->GetParent()) {
			// Nulling matters: Refresh, PlayStop, SetPlayTime, CollectState and Destroy all test
			// these pointers before use.
			delete m_pInspectorBar;
			m_pInspectorBar = nullptr;
		}
		if (!m_pTimelineBar->GetParent()) {
			delete m_pTimelineBar;
			m_pTimelineBar = nullptr;
		}
	}
}

void CMainFrame::build_status_bar()
{
	// Its id given after creation, as for the menu items.
	wxStatusBar* pBar = CreateStatusBar(2, wxSTB_DEFAULT_STYLE);
	pBar->SetId(ID_VIEW_STATUS_BAR);
	const wxString sPane = CommandString(ID_INDICATOR_DEVICE);
	// Pane 0 stretches. Pane 1 is as wide as the device indicator's string plus 16 pixels.
	const int aiWidths[] = { -1, pBar->GetTextExtent(sPane).GetWidth() + 16 };
	pBar->SetStatusWidths(2, aiWidths);
	// Menu and tool help goes to pane 0, leaving pane 1 to the device name that OnIdleUpdate
	// writes.
	SetStatusBarPane(0);
}

void CMainFrame::build_accelerators()
{
	int32_t i32Count = 0;
	const AcceleratorS* pKeys = Accelerators(i32Count);
	std::vector<wxAcceleratorEntry> rEntries;
	for (int32_t i = 0; i < i32Count; i++)
		rEntries.emplace_back(pKeys[i].m_iFlags, pKeys[i].m_iKeyCode, pKeys[i].m_i32Id);
	// Each entry maps flags and a key code to a command id. That id then arrives as a menu event
	// and reaches the handlers bound in bind_commands.
	SetAcceleratorTable(wxAcceleratorTable((int)rEntries.size(), rEntries.data()));
}

void CMainFrame::bind_commands()
{
	Bind(wxEVT_MENU, &CMainFrame::OnNew, this, ID_FILE_NEW);
	Bind(wxEVT_MENU, &CMainFrame::OnOpen, this, ID_FILE_OPEN);
	Bind(wxEVT_MENU, &CMainFrame::OnSave, this, ID_FILE_SAVE);
	Bind(wxEVT_MENU, &CMainFrame::OnSaveAs, this, ID_FILE_SAVE_AS);
	// One handler for the ten ids of the recent-file range; OnRecentFile turns the id back into an
	// index.
	Bind(wxEVT_MENU, &CMainFrame::OnRecentFile, this, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFiles - 1);
	Bind(wxEVT_MENU, &CMainFrame::OnExit, this, ID_APP_EXIT);
	Bind(wxEVT_MENU, &CMainFrame::OnUndo, this, ID_EDIT_UNDO);
	// Undo and redo share a handler that branches on the id.
	Bind(wxEVT_MENU, &CMainFrame::OnUndo, this, ID_EDIT_REDO);
	Bind(wxEVT_MENU, &CMainFrame::OnPurgeUndoStack, this, ID_PURGE_UNDO_STACK);
	Bind(wxEVT_MENU, &CMainFrame::OnExport, this, ID_FILE_EXPORT);
	Bind(wxEVT_MENU, &CMainFrame::OnExport, this, ID_FILE_EXPORT_AVI);
	Bind(wxEVT_MENU, &CMainFrame::OnPlayPreview, this, ID_PLAY_PREVIEW);
	for (int32_t i32Id : { ID_VIEW_GRID, ID_VIEW_SNAP_TO_GRID, ID_VIEW_LAYOUT_RULERS })
		Bind(wxEVT_MENU, &CMainFrame::OnToggleLayout, this, i32Id);
	for (int32_t i32Id : { ID_TOOL_ARROW, ID_TOOL_ROTATE, ID_TOOL_SCALE, ID_TOOL_KEY_ADJUST_ARROW, ID_TOOL_HAND,
			 ID_TOOL_ZOOM })
		Bind(wxEVT_MENU, &CMainFrame::OnTool, this, i32Id);
	for (int32_t i32Id : { ID_VIEW_TOOLBAR, ID_VIEW_TOOLS_TOOLBAR, ID_VIEW_PLAY_TOOLBAR, ID_VIEW_STATUS_BAR })
		Bind(wxEVT_MENU, &CMainFrame::OnToggleBar, this, i32Id);
	Bind(wxEVT_MENU, &CMainFrame::OnPlay, this, ID_PLAY);
	for (int32_t i32Id : { ID_VIEW_TIMELINE, ID_VIEW_FILE_INSPECTOR })
		Bind(wxEVT_MENU, &CMainFrame::OnToggleDockingBar, this, i32Id);
	for (int32_t i32Id : { ID_VIEW_TRANSFORM_DIALOG, ID_VIEW_ALIGN_DIALOG, ID_VIEW_HELP_DIALOG })
		Bind(wxEVT_MENU, &CMainFrame::OnToolWindow, this, i32Id);
	Bind(wxEVT_MENU, &CMainFrame::OnPluginInfo, this, ID_HELP_PLUGINS);
	for (int32_t i32Id : { ID_VIEW_PARAMETERS, ID_NEXT_PANE, ID_PREV_PANE })
		Bind(wxEVT_MENU, &CMainFrame::OnNothing, this, i32Id);
	// Update events are bound only for kaRuledCommands, and any other id keeps wx's default state.
	// The same list drives update_menu_texts at idle time.
	for (int32_t i32Id : kaRuledCommands) {
		Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, i32Id);
	}
	Bind(wxEVT_IDLE, &CMainFrame::OnIdleUpdate, this);
	Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
	bind_property_commands();
	BindFileCommands(this);
}

void CMainFrame::AttachLayoutView(CVilkoretView* pView)
{
	m_pView = pView;
	// The site is built once, on the first non-null view, and kept afterwards. A later null view
	// only detaches the canvas from the site, and the bars stay.
	if (!m_pDockSite && pView)
		build_docking();
	if (!m_pDockSite)
		return;
	m_pDockSite->SetView(pView ? pView->GetCanvas() : nullptr);
	m_pDockSite->RecalcLayout();
}

bool CMainFrame::VerifyBarState(const wxString& sSection)
{
	// False while no docking site exists yet.
	return m_pDockSite && m_pDockSite->VerifyBarState(sSection);
}

bool CMainFrame::Destroy()
{
	// Only once the document agreed to close does the frame go.
	if (!m_bStateSaved && m_pDockSite && m_pTimelineBar && m_pInspectorBar) {
		// The flag makes repeated Destroy calls save only once. Nothing is saved when the site or
		// either docking bar is missing.
		m_bStateSaved = true;
		DockingBarsS rBars;
		rBars.m_pInspector = m_pInspectorBar;
		rBars.m_pTimeline = m_pTimelineBar;
		SaveDocking(*m_pDockSite, rBars, kBarStates);
	}
	return wxDocParentFrame::Destroy();
}

CSizingControlBarG* CMainFrame::GetDockingBar(int32_t i32Id) const
{
	if (i32Id == ID_TIMELINE_BAR)
		return m_pTimelineBar;
	if (i32Id == ID_FILE_INSPECTOR_BAR)
		return m_pInspectorBar;
	return nullptr;
}

wxToolBar* CMainFrame::GetToolbar(int32_t i32Id) const
{
	if (i32Id == ID_TOOLBAR_STANDARD)
		return m_pStandardBar;
	if (i32Id == ID_TOOLBAR_TOOLS)
		return m_pToolsBar;
	if (i32Id == ID_TOOLBAR_PLAY)
		return m_pPlayBar;
	return nullptr;
}

// ---------------------------------------------------------------------------
// Refresh

void CMainFrame::Refresh(int32_t i32Hint, int32_t i32Skip)
{
	// The focused window is recorded first, because updating the bars and views can move the
	// focus. It is given back at the end if it changed.
	wxWindow* pFocus = wxWindow::FindFocus();
	// PlanRefresh turns the hint and skip into flags for each part. Bars that are not yet created
	// are passed over.
	const RefreshPlanS rPlan = PlanRefresh(i32Hint, i32Skip);
	// The timeline and the file inspector come with the docking bars; the
	// views are told here.
	if (m_pTimelineBar && m_pTimelineBar->IsCreated()) {
		if (rPlan.m_bTimelineSyncTabs)
			m_pTimelineBar->SyncSceneTabs();
		if (rPlan.m_bTimelineScrollBars) {
			m_pTimelineBar->UpdateScrollBars();
			m_pTimelineBar->ShowCurrentTime();
		}
		if (rPlan.m_bTimelineRepaint)
			m_pTimelineBar->GetClientWindow()->Refresh(false);
	}
	if (m_pInspectorBar && m_pInspectorBar->IsCreated() && rPlan.m_bInspectorRebuild)
		m_pInspectorBar->RefreshInspector(rPlan.m_bInspectorRepaint);
	// A view hint of 0 means the views are not told.
	if (rPlan.m_i32ViewHint)
		SendViewHint(document(), rPlan.m_i32ViewHint);
	if (pFocus && pFocus != wxWindow::FindFocus())
		pFocus->SetFocus();
}

// ---------------------------------------------------------------------------
// Command states

FrameStateS CMainFrame::CollectState() const
{
	// Without a document, every document field keeps its FrameStateS default. The bar and
	// tool-window fields are filled either way.
	FrameStateS s;
	if (CVilkoretDoc* pDoc = document()) {
		CUndoStack* pStack = pDoc->GetUndoStack();
		s.m_bCanUndo = pStack->CanUndo();
		// Names are read only when the action is possible, so an empty stack is never asked for
		// one.
		s.m_sUndoName = s.m_bCanUndo ? pStack->GetUndoName() : "";
		s.m_bCanRedo = pStack->CanRedo();
		s.m_sRedoName = s.m_bCanRedo ? pStack->GetRedoName() : "";
		s.m_bCanCut = pDoc->CanCut();
		s.m_bCanPaste = pDoc->CanPaste();
		s.m_i32Tool = pDoc->GetTool();
		s.m_bGrid = pDoc->GetShowGrid();
		s.m_bSnap = pDoc->GetSnapToGrid();
		s.m_bRulers = pDoc->GetShowRulers();
		if (GraphicsDeviceC* pDevice = pDoc->GetGraphicsDevice())
			s.m_sDeviceName = pDevice->get_class_name();
	}
	s.m_bStandardBar = m_pStandardBar && m_pStandardBar->IsShown();
	s.m_bToolsBar = m_pToolsBar && m_pToolsBar->IsShown();
	s.m_bPlayBar = m_pPlayBar && m_pPlayBar->IsShown();
	s.m_bStatusBar = GetStatusBar() && GetStatusBar()->IsShown();
	s.m_bTimelineShown = m_pTimelineBar && m_pTimelineBar->IsShown();
	s.m_bInspectorShown = m_pInspectorBar && m_pInspectorBar->IsShown();
	wxDialog* pTransform = GetToolWindow(ID_VIEW_TRANSFORM_DIALOG);
	wxDialog* pAlign = GetToolWindow(ID_VIEW_ALIGN_DIALOG);
	s.m_bTransformShown = pTransform && pTransform->IsShown();
	s.m_bAlignShown = pAlign && pAlign->IsShown();
	return s;
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& rEvent)
{
	const int32_t i32Id = rEvent.GetId();
	// A rule without m_bRule leaves the item as wx has it: not enabled, checked or renamed here.
	const CommandUiS rRule = CommandUpdateRule(i32Id, CollectState());
	if (!rRule.m_bRule)
		return;
	rEvent.Enable(rRule.m_bEnable);
	if (rRule.m_bSetCheck)
		rEvent.Check(rRule.m_bCheck);
	// Menu texts are set here rather than through the event, so that a
	// shown shortcut binds no key.
	if (rRule.m_bSetText && GetMenuBar())
		SetMenuItemText(GetMenuBar()->FindItem(i32Id), wxString::FromUTF8(rRule.m_sText));
}

void CMainFrame::OnIdleUpdate(wxIdleEvent& rEvent)
{
	// Skipping lets other idle handlers run too.
	rEvent.Skip();
	const FrameStateS rState = CollectState();
	const CommandUiS rRule = CommandUpdateRule(ID_INDICATOR_DEVICE, rState);
	// The pane is written only when its text changed, since idle events arrive repeatedly.
	if (rRule.m_sText != m_sDevicePane && GetStatusBar()) {
		m_sDevicePane = rRule.m_sText;
		GetStatusBar()->SetStatusText(wxString::FromUTF8(m_sDevicePane), 1);
	}
	// Menu texts are pushed at idle for every ruled command, not only when an update event reaches
	// an item.
	update_menu_texts(rState);
}

void CMainFrame::update_menu_texts(const FrameStateS& rState)
{
	wxMenuBar* pBar = GetMenuBar();
	if (!pBar)
		return;
	for (int32_t i32Id : kaRuledCommands) {
		const CommandUiS rRule = CommandUpdateRule(i32Id, rState);
		if (rRule.m_bSetText)
			SetMenuItemText(pBar->FindItem(i32Id), wxString::FromUTF8(rRule.m_sText));
	}
}

// ---------------------------------------------------------------------------
// File commands

void CMainFrame::OnNew(wxCommandEvent&)
{
	if (wxDocManager* pManager = GetDocumentManager())
		pManager->CreateDocument(wxString(), wxDOC_NEW);
}

void CMainFrame::OnOpen(wxCommandEvent&)
{
	// With no path and without wxDOC_NEW, the document manager asks the user for a file.
	if (wxDocManager* pManager = GetDocumentManager())
		pManager->CreateDocument(wxString(), 0);
}

void CMainFrame::OnSave(wxCommandEvent&)
{
	if (CVilkoretDoc* pDoc = document())
		pDoc->Save();
}

void CMainFrame::OnSaveAs(wxCommandEvent&)
{
	if (CVilkoretDoc* pDoc = document())
		pDoc->SaveAs();
}

CRecentFileHistory* CMainFrame::recent_history() const
{
	wxDocManager* pManager = GetDocumentManager();
	// Null when the manager's history is of another class, so the change handler is set only on a
	// CRecentFileHistory.
	return pManager ? dynamic_cast<CRecentFileHistory*>(pManager->GetFileHistory()) : nullptr;
}

void CMainFrame::rebuild_recent_files()
{
	wxDocManager* pManager = GetDocumentManager();
	wxFileHistory* pHistory = pManager ? pManager->GetFileHistory() : nullptr;
	if (!m_pFileMenu || !pHistory)
		return;
	// All ten recent ids are removed first, the greyed placeholder included, so repeated rebuilds
	// never duplicate entries.
	for (int32_t i = 0; i < kRecentFiles; i++) {
		if (wxMenuItem* pItem = m_pFileMenu->FindChildItem(ID_FILE_MRU_FILE1 + i))
			m_pFileMenu->Destroy(pItem);
	}
	// The list sits in the separators before "Exit".
	size_t uiExit = 0;
	m_pFileMenu->FindChildItem(ID_APP_EXIT, &uiExit);
	// Entries go before the separator above Exit. With Exit at position 9, they are inserted from
	// 8 on and push the separator down behind them.
	const size_t uiAt = uiExit > 0 ? uiExit - 1 : 0;
	const int32_t i32Files = (int32_t)pHistory->GetCount();
	if (i32Files == 0) {
		// An empty history shows one greyed entry with the first id, which the next rebuild
		// removes again.
		m_pFileMenu->Insert(uiAt, make_item(m_pFileMenu, ID_FILE_MRU_FILE1, "Recent File"))->Enable(false);
		return;
	}
	// At most ten files are shown, even if the history holds more.
	for (int32_t i = 0; i < i32Files && i < kRecentFiles; i++) {
		wxString sPath = pHistory->GetHistoryFile(i);
		// Doubling & stops a path such as a&b.txt from being read as a mnemonic. The leading &1
		// makes the digit the mnemonic.
		sPath.Replace("&", "&&");
		m_pFileMenu->Insert(uiAt + i, make_item(m_pFileMenu, ID_FILE_MRU_FILE1 + i, wxString::Format("&%d %s", (int)i + 1, sPath)));
	}
}

void CMainFrame::OnRecentFile(wxCommandEvent& rEvent)
{
	wxDocManager* pManager = GetDocumentManager();
	wxFileHistory* pHistory = pManager ? pManager->GetFileHistory() : nullptr;
	// The id gives the index: ID_FILE_MRU_FILE1 + 2 opens the third file. An index past the
	// history's count does nothing.
	const size_t uiIndex = (size_t)(rEvent.GetId() - ID_FILE_MRU_FILE1);
	if (!pHistory || uiIndex >= pHistory->GetCount())
		return;
	const wxString sPath = pHistory->GetHistoryFile(uiIndex);
	// A file that cannot be opened leaves the list.
	if (!pManager->CreateDocument(sPath, wxDOC_SILENT))
		pHistory->RemoveFileFromHistory(uiIndex);
}

void CMainFrame::OnExit(wxCommandEvent&)
{
	Close();
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& rEvent)
{
	wxDocManager* pManager = GetDocumentManager();
	// Each dropped path is opened in turn through the document manager, with the same flag a
	// recent file uses. Unlike a recent file, a failure touches no list.
	for (int i = 0; pManager && i < rEvent.GetNumberOfFiles(); i++)
		pManager->CreateDocument(rEvent.GetFiles()[i], wxDOC_SILENT);
}

void CMainFrame::OnExport(wxCommandEvent& rEvent)
{
	RunExportCommand(this, rEvent.GetId());
}

void CMainFrame::OnPlayPreview(wxCommandEvent&)
{
	CVilkoretDoc* pDoc = document();
	// The current time is in ticks; dividing by ticks per edit tick gives the start in edit ticks,
	// so 4800 / 480 = 10. A missing document or a non-positive divisor returns before the
	// division.
	const int32_t i32PerEditTick = pDoc ? pDoc->GetTicksPerEditTick() : 0;
	if (!pDoc || i32PerEditTick <= 0)
		return;
	FullscreenPreview(pDoc->GetCurrentTime() / i32PerEditTick, pDoc->GetDuration(), false);
	// After FullscreenPreview returns, the frame takes the focus and everything refreshes with
	// HINT_RESET.
	SetFocus();
	Refresh(HINT_RESET, 0);
}

// ---------------------------------------------------------------------------
// Edit commands

void CMainFrame::OnUndo(wxCommandEvent& rEvent)
{
	CVilkoretDoc* pDoc = document();
	CUndoStack* pStack = pDoc ? pDoc->GetUndoStack() : nullptr;
	const bool bRedo = rEvent.GetId() == ID_EDIT_REDO;
	// The command does nothing when there is nothing to undo or redo, whatever the item's enabled
	// state.
	if (!pStack || !(bRedo ? pStack->CanRedo() : pStack->CanUndo()))
		return;
	if (bRedo)
		pStack->Redo();
	else
		pStack->Undo();
	// After the stack changes the document, the document refreshes itself and the frame refreshes
	// with HINT_REBUILD.
	pDoc->RefreshAll();
	Refresh(HINT_REBUILD, 0);
}

void CMainFrame::OnPurgeUndoStack(wxCommandEvent&)
{
	CVilkoretDoc* pDoc = document();
	if (!pDoc)
		return;
	// The stack is cleared only on OK. Cancel leaves it as it is.
	if (CDocumentHost::GetApplicationHost()->MessageBox(
			"All modifications so far will be made non-undoable.\nThis command cannot be undone. Proceed?", "Warning",
			wxOK | wxCANCEL | wxICON_QUESTION)
		== wxOK)
		pDoc->GetUndoStack()->Clear();
}

// ---------------------------------------------------------------------------
// View and tool commands

void CMainFrame::OnToggleLayout(wxCommandEvent& rEvent)
{
	CVilkoretDoc* pDoc = document();
	if (!pDoc)
		return;
	switch (rEvent.GetId()) {
	case ID_VIEW_GRID:
		pDoc->SetShowGrid(!pDoc->GetShowGrid());
		break;
	case ID_VIEW_SNAP_TO_GRID:
		pDoc->SetSnapToGrid(!pDoc->GetSnapToGrid());
		break;
	// Covers ID_VIEW_LAYOUT_RULERS, the only other id bound to this handler.
	default:
		pDoc->SetShowRulers(!pDoc->GetShowRulers());
		break;
	}
	Refresh(HINT_REPAINT, 0);
}

void CMainFrame::OnTool(wxCommandEvent& rEvent)
{
	CVilkoretDoc* pDoc = document();
	if (!pDoc)
		return;
	switch (rEvent.GetId()) {
	case ID_TOOL_ROTATE:
		pDoc->SetTool(LayoutToolRotate);
		break;
	case ID_TOOL_SCALE:
		pDoc->SetTool(LayoutToolScale);
		break;
	case ID_TOOL_KEY_ADJUST_ARROW:
		pDoc->SetTool(LayoutToolKeyAdjustArrow);
		break;
	case ID_TOOL_HAND:
		pDoc->SetTool(LayoutToolHand);
		break;
	case ID_TOOL_ZOOM:
		pDoc->SetTool(LayoutToolZoom);
		break;
	// ID_TOOL_ARROW, and any id not listed above, selects the arrow tool.
	default:
		pDoc->SetTool(LayoutToolArrow);
		break;
	}
}

void CMainFrame::OnToggleBar(wxCommandEvent& rEvent)
{
	wxWindow* pBar = nullptr;
	switch (rEvent.GetId()) {
	case ID_VIEW_TOOLBAR:
		pBar = m_pStandardBar;
		break;
	case ID_VIEW_TOOLS_TOOLBAR:
		pBar = m_pToolsBar;
		break;
	case ID_VIEW_PLAY_TOOLBAR:
		pBar = m_pPlayBar;
		break;
	// ID_VIEW_STATUS_BAR, the only other id bound here.
	default:
		pBar = GetStatusBar();
		break;
	}
	if (!pBar)
		return;
	// A toolbar goes through the dock site, as the docking bars do: floating,
	// its frame comes and goes with it, and the saved layout holds it.
	if (m_pDockSite && m_pDockSite->FindItem(pBar)) {
		m_pDockSite->ShowControlBar(pBar, !m_pDockSite->IsBarShown(pBar), false);
		return;
	}
	// Bars outside the site are shown or hidden directly. These are the status bar, and every
	// toolbar before the first view is attached.
	pBar->Show(!pBar->IsShown());
	// The status bar changes the client area: the site lays out on the size event.
	SendSizeEvent();
	if (m_pDockSite)
		m_pDockSite->RecalcLayout();
}

void CMainFrame::OnToggleDockingBar(wxCommandEvent& rEvent)
{
	// The view command id is mapped to the bar id. Nothing happens before the docking site and its
	// bars exist.
	wxWindow* pBar = GetDockingBar(rEvent.GetId() == ID_VIEW_TIMELINE ? ID_TIMELINE_BAR : ID_FILE_INSPECTOR_BAR);
	if (pBar && m_pDockSite)
		m_pDockSite->ShowControlBar(pBar, !pBar->IsShown(), false);
}

void CMainFrame::OnNothing(wxCommandEvent&)
{
}

// ---------------------------------------------------------------------------
// Play

void CMainFrame::OnPlay(wxCommandEvent&)
{
	PlayStop();
}

void CMainFrame::PlayStop()
{
	// A created timeline owns play and stop. The view is driven directly only without one,
	// starting at the current time in edit ticks, or at frame 0 when ticks per edit tick is not
	// positive.
	if (m_pTimelineBar && m_pTimelineBar->IsCreated()) {
		m_pTimelineBar->OnPlayStop();
		return;
	}
	CVilkoretDoc* pDoc = document();
	if (m_pView && pDoc) {
		if (m_pView->IsPlaying()) {
			m_pView->Stop();
		} else {
			const int32_t i32Ticks = pDoc->GetTicksPerEditTick();
			const int32_t i32Frame = i32Ticks > 0 ? pDoc->GetCurrentTime() / i32Ticks : 0;
			m_pView->Play(i32Frame, pDoc->GetDuration());
		}
	}
	// Reached only without a created timeline; the document then asks the frame to repaint.
	if (pDoc)
		pDoc->UpdateMainFrame(HINT_REPAINT, 0);
}

void CMainFrame::SetPlayTime(int32_t i32Ticks)
{
	CVilkoretDoc* pDoc = document();
	if (!pDoc)
		return;
	// The timeline moves its cursor and tells the views.
	if (m_pTimelineBar && m_pTimelineBar->IsCreated()) {
		m_pTimelineBar->SetPlayTime(i32Ticks);
		return;
	}
	// Without a timeline, the document's time is set here and only the views are told to repaint.
	pDoc->SetCurrentTime(i32Ticks);
	SendViewHint(pDoc, VIEW_HINT_REPAINT);
}
