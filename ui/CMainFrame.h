#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include "ui/CommandRules.h"

class CDockSite;
class KeyboardHome;
class CFileInspectorBar;
class CRecentFileHistory;
class ClassIdC;
class CSizingControlBarG;
class CTimelineBar;
class CVilkoretDoc;
class CVilkoretView;
class wxToolBar;

// The main window: menus, the three toolbars, the status bar with the
// graphics-device pane, the layout view, and the refresh entry through which
// every edit repaints what shows the document.
class CMainFrame : public wxDocParentFrame
{
public:
	CMainFrame(wxDocManager* pManager, const wxString& sTitle, const wxPoint& rPos, const wxSize& rSize);
	~CMainFrame() override;

	// The application's main window, null while there is none.
	static CMainFrame* Get();

	using wxDocParentFrame::Refresh;
	// The refresh protocol: a hint (16, 32, 64, 128) and skip flags (1
	// timeline, 2 views, 4 file inspector). The keyboard focus is kept.
	void Refresh(int32_t i32Hint, int32_t i32Skip);

	// The timeline's play/stop and time cursor, as far as the program has a
	// timeline: playback of the layout view and the scene's current time.
	void PlayStop();
	void SetPlayTime(int32_t i32Ticks);

	void AttachLayoutView(CVilkoretView* pView);
	CVilkoretView* GetLayoutView() const { return m_pView; }
	wxToolBar* GetToolbar(int32_t i32Id) const;
	CDockSite* GetDockSite() const { return m_pDockSite.get(); }
	// The docking bars by id (61204 timeline, 61205 file inspector).
	CSizingControlBarG* GetDockingBar(int32_t i32Id) const;
	// Null until the layout view is attached, or when it failed.
	CTimelineBar* GetTimelineBar() const { return m_pTimelineBar; }
	CFileInspectorBar* GetInspectorBar() const { return m_pInspectorBar; }
	// The state the command rules are decided from.
	FrameStateS CollectState() const;
	// Whether the layout saved in the section names only bars the frame has.
	bool VerifyBarState(const wxString& sSection);
	// The help window shows the page of the registry's first class with the
	// id; nothing happens for an unknown class.
	void ShowPluginHelp(const ClassIdC* pClassId);
	// The Transform (32822), Align (32823) and help (32824) windows: null
	// until first used.
	wxDialog* GetToolWindow(int32_t i32Command) const;
	// Saves the bars' sizes and layout before the window goes.
	bool Destroy() override;

private:
	void build_menus();
	void build_toolbars();
	void build_docking();
	void build_status_bar();
	void build_accelerators();
	void bind_commands();
	// The document manager's recent-file list, when it tells its changes.
	CRecentFileHistory* recent_history() const;
	// The File menu's entries of the recent-file list, made again.
	void rebuild_recent_files();
	CVilkoretDoc* document() const;

	void OnUpdateCommand(wxUpdateUIEvent& rEvent);
	void OnIdleUpdate(wxIdleEvent& rEvent);
	// GTK sizes a menu as it opens, before wx updates its items there: the
	// texts, which change its size, are set in idle time beforehand.
	void update_menu_texts(const FrameStateS& rState);
	void OnNew(wxCommandEvent& rEvent);
	void OnOpen(wxCommandEvent& rEvent);
	void OnSave(wxCommandEvent& rEvent);
	void OnSaveAs(wxCommandEvent& rEvent);
	void OnRecentFile(wxCommandEvent& rEvent);
	void OnExit(wxCommandEvent& rEvent);
	// Undo and Redo.
	void OnUndo(wxCommandEvent& rEvent);
	void OnPurgeUndoStack(wxCommandEvent& rEvent);
	// The ASCII and AVI exports.
	void OnExport(wxCommandEvent& rEvent);
	void OnPlayPreview(wxCommandEvent& rEvent);
	void OnToggleLayout(wxCommandEvent& rEvent);
	void OnTool(wxCommandEvent& rEvent);
	void OnToggleBar(wxCommandEvent& rEvent);
	void OnToggleDockingBar(wxCommandEvent& rEvent);
	void OnPlay(wxCommandEvent& rEvent);
	void OnNothing(wxCommandEvent& rEvent);
	// The tool windows and the plug-in information.
	void OnToolWindow(wxCommandEvent& rEvent);
	void OnPluginInfo(wxCommandEvent& rEvent);
	void show_tool_window(int32_t i32Command, bool bToggle);
	void destroy_tool_windows();
	void OnDropFiles(wxDropFilesEvent& rEvent);
	// Demo Properties, Grid Settings and the about box.
	void bind_property_commands();
	void OnEditDemoProperties(wxCommandEvent& rEvent);
	void OnGridSettings(wxCommandEvent& rEvent);
	void OnAbout(wxCommandEvent& rEvent);

	CVilkoretView* m_pView;
	std::unique_ptr<CDockSite> m_pDockSite;
	CFileInspectorBar* m_pInspectorBar;
	CTimelineBar* m_pTimelineBar;
	wxToolBar* m_pStandardBar;
	wxToolBar* m_pToolsBar;
	wxToolBar* m_pPlayBar;
	wxMenu* m_pFileMenu;
	std::string m_sDevicePane;
	bool m_bStateSaved;
	// The layout view takes the keyboard whenever the window would be left
	// without one.
	std::unique_ptr<KeyboardHome> m_pKeyboardHome;
	// Top-level windows of their own, made on first use.
	wxWeakRef<wxDialog> m_apToolWindows[3];
};

// A file name's default extension: added when the name has none.
std::string WithDefaultExtension(const std::string& sPath, const char* szExtension);
