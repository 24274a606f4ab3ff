#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <wx/docview.h>
#include <wx/event.h>
#include <wx/font.h>

#include "app/CUndoStack.h"
#include "app/CommandIds.h"
#include "app/ColorSwatchSet.h"
#include "app/SceneViewState.h"
#include "app/TimeBase.h"
#include "app/VktFile.h"
#include "sdk/BBox2C.h"
#include "sdk/ClassIdC.h"
#include "sdk/DemoInterfaceC.h"

class CAppServices;
class CDocumentHost;
class DeviceContextC;
class FileHandleC;
class FileListC;
class GraphicsDeviceC;
class ImportInterfaceC;
class ImportableC;
class LoadC;
class PluginClassRegistryC;
class SaveC;
class SceneC;
class Vector2C;

// The one document of the program: the demo being edited (main scene, file
// list, device context with the graphics device) and the editing state
// around it. One instance lives for the whole run; New and Open
// re-initialise it. It reaches windows and the application only through its
// host.
class CVilkoretDoc : public wxDocument
{
public:
	// The native file's signature.
	static const uint8_t* const kaui8Signature;
	enum { SIGNATURE_LENGTH = VktFile::SIGNATURE_LENGTH };

	// With the application's host and services.
	CVilkoretDoc();
	// Null stands for the application's host or services.
	CVilkoretDoc(CDocumentHost* pHost, CAppServices* pServices);
	~CVilkoretDoc() override;

	// Lifecycle.
	bool OnNewDocument() override;
	bool DeleteContents() override;
	bool OnCloseDocument() override;
	bool OnOpenDocument(const wxString& rPath) override;
	bool OnSaveDocument(const wxString& rPath) override;
	// Writes whenever the document has a file, modified or not.
	bool Save() override;
	// Asks for a name through the host, then writes.
	bool SaveAs() override;
	// Asks through the host whether a modified document is saved first;
	// false when the user cancels or the save fails.
	bool OnSaveModified() override;
	void SetModifiedFlag(bool bModified = true) { Modify(bModified); }

	// The native file.
	bool MergeFile(const char* szPath, FileHandleC* pTargetFolder, bool bSkipDuplicates, bool bAsSceneFile);
	// The writer: 0 on success.
	int SaveDemo(SaveC* pSave);
	// The reader: 0 on success, else the code that aborted the load.
	// With pMerge, adds the file to the document instead.
	int LoadDemo(LoadC* pLoad, const VktMergeS* pMerge);
	int LoadSettingsChunk(LoadC* pLoad);
	// The messages recorded by the last open or merge.
	const std::vector<std::string>& GetLoadMessages() const { return m_rLoadMessages; }

	// Initialisation broadcast to the main scene's effects and every file.
	void InitializeAll(uint32_t ui32Reason);
	void EditDemoProperties();

	CDocumentHost* GetHost() const { return m_pHost; }
	CAppServices* GetServices() const { return m_pServices; }
	DeviceContextC* GetDeviceContext() const { return m_pDeviceContext; }
	SceneC* GetMainScene() const { return m_pMainScene; }
	FileListC* GetFileList() const { return m_pFileList; }
	CUndoStack* GetUndoStack() { return &m_rUndoStack; }
	ColorSwatchSet* GetSwatchSet() { return &m_rSwatchSet; }
	DemoInterfaceC* GetDemoInterface() { return &m_rDemoInterface; }
	// The graphics device of the device context, or null.
	GraphicsDeviceC* GetGraphicsDevice() const;
	const wxFont* GetGuiFont();

	const std::string& GetComments() const { return m_rFileSettings.m_sComments; }
	void SetComments(const char* szComments) { m_rFileSettings.m_sComments = szComments ? szComments : ""; }
	const std::string& GetMusicPath() const { return m_rFileSettings.m_sMusicPath; }
	void SetMusicPath(const char* szPath) { m_rFileSettings.m_sMusicPath = szPath ? szPath : ""; }

	bool GetLoop() const { return m_bLoop; }
	bool GetMusicOn() const { return m_bMusicOn; }
	bool GetShowWaveform() const { return m_rFileSettings.m_bShowWaveform; }
	void SetShowWaveform(bool bShow) { m_rFileSettings.m_bShowWaveform = bShow; }

	// The scene being edited and the view states.
	SceneC* GetCurrentScene() const { return m_pCurrentScene; }
	int32_t GetLayoutWidth() const;
	int32_t GetLayoutHeight() const;
	void SetCurrentTime(int32_t i32Ticks);
	int32_t GetCurrentTime() const;
	void RebuildViewStates();
	int32_t GetViewStateCount() const { return (int32_t)m_rViewStates.size(); }
	int32_t GetCurrentViewState() const { return m_i32CurrentViewState; }
	SceneC* GetViewStateScene(int32_t i) const;
	void SelectViewState(int32_t i);
	int32_t GetTimelineScroll() const;
	void SetTimelineScroll(int32_t i32Scroll);
	BBox2C GetViewRect() const;
	void SetViewRect(const BBox2C& rRect);
	void ResizeViewRects(const Vector2C& rFactor);

	// Layout settings.
	void SetShowRulers(bool bShow) { m_rFileSettings.m_bShowRulers = bShow; }
	bool GetShowRulers() const { return m_rFileSettings.m_bShowRulers; }
	void SetShowGrid(bool bShow) { m_rFileSettings.m_bShowGrid = bShow; }
	bool GetShowGrid() const { return m_rFileSettings.m_bShowGrid; }
	void SetGridSize(int32_t i32Size) { m_rFileSettings.m_i32GridSize = i32Size; }
	int32_t GetGridSize() const { return m_rFileSettings.m_i32GridSize; }
	void SetSnapToGrid(bool bSnap) { m_rFileSettings.m_bSnapToGrid = bSnap; }
	bool GetSnapToGrid() const { return m_rFileSettings.m_bSnapToGrid; }
	void SetTool(int32_t i32Tool);
	int32_t GetTool() const { return m_i32Tool; }
	void SetEditFocus(int32_t i32Focus) { m_i32EditFocus = i32Focus; }
	int32_t GetEditFocus() const { return m_i32EditFocus; }

	// Refreshing the windows.
	void UpdateMainFrame(int32_t i32Hint, int32_t i32Skip);
	void NotifySelectionChanged();
	void OnParamChanged(int32_t i32Result);
	void BeginUpdateBatch();
	void EndUpdateBatch();
	void InvalidateRows() { m_bRowsValid = false; }
	void SetRowsValid() { m_bRowsValid = true; }
	bool AreRowsValid() const { return m_bRowsValid; }

	void UpdateFileReferences();
	void SetupImportInterface(ImportInterfaceC* pInterface);
	uint32_t GetFrameCounter() const { return m_ui32FrameCounter; }
	void IncrementFrameCounter() { m_ui32FrameCounter++; }

	// Time values of the current scene; 0 without one.
	TimeBase GetTimeBase() const;
	int32_t GetTicksPerEditTick() const { return GetTimeBase().GetTicksPerEditTick(); }
	int32_t GetEditAccuracy() const { return GetTimeBase().GetEditAccuracy(); }
	int32_t GetBeatsPerMinute() const { return GetTimeBase().GetBeatsPerMinute(); }
	int32_t GetQuarterNotesPerBeat() const { return GetTimeBase().GetQuarterNotesPerBeat(); }
	int32_t GetBeatsPerMeasure() const { return GetTimeBase().GetBeatsPerMeasure(); }
	int32_t GetDuration() const { return GetTimeBase().GetDuration(); }
	int32_t ParseTimeString(const char* szText, bool bWithFrame) const
	{
		return GetTimeBase().ParseTimeString(szText, bWithFrame);
	}

	// Commands.
	void OnLoop(wxCommandEvent& rEvent);
	void OnUpdateLoop(wxUpdateUIEvent& rEvent);
	void OnPlayMusic(wxCommandEvent& rEvent);
	void OnUpdatePlayMusic(wxUpdateUIEvent& rEvent);

private:
	CVilkoretDoc(const CVilkoretDoc&) = delete;
	CVilkoretDoc& operator=(const CVilkoretDoc&) = delete;

	enum { SETUP_OK = 0, SETUP_NO_VIEW = 1, SETUP_INIT_FAILED = 2 };

	void make_contents();
	void release_contents();
	// Parents the device in the view and hands it font, visible area, layout
	// rectangle and size. With bInitFailureStops a failed init ends the
	// set-up. Returns 0, SETUP_NO_VIEW or SETUP_INIT_FAILED.
	int setup_device(GraphicsDeviceC* pDevice, bool bInitFailureStops, bool bTestClientSize);
	void show_load_failure(const LoadC& rLoad);
	// Opens the file for a load; false (and the box said) when it cannot.
	bool open_for_load(LoadC& rLoad, const char* szPath);
	// Sets up what a load added: devices in the view, initialisation, file
	// references and the music.
	void finish_load(LoadC* pLoad, int32_t i32FirstNewDevice);
	void find_viewport_size(int32_t& i32Width, int32_t& i32Height) const;

	CDocumentHost* m_pHost;
	CAppServices* m_pServices;
	std::vector<SceneViewState> m_rViewStates;
	int32_t m_i32CurrentViewState;
	SceneC* m_pMainScene;
	SceneC* m_pCurrentScene;
	bool m_bRowsValid;
	CUndoStack m_rUndoStack;
	FileListC* m_pFileList;
	// Comments, music path and the layout settings the file keeps.
	VktSettingsS m_rFileSettings;
	bool m_bFirstNew;
	int32_t m_i32EditFocus;
	int32_t m_i32Tool;
	DeviceContextC* m_pDeviceContext;
	DemoInterfaceC m_rDemoInterface;
	bool m_bLoop;
	bool m_bMusicOn;
	wxFont m_rGuiFont;
	ColorSwatchSet m_rSwatchSet;
	bool m_bUpdateBatchOpen;
	bool m_bUpdateBatchPending;
	uint32_t m_ui32FrameCounter;
	std::vector<std::string> m_rLoadMessages;

	wxDECLARE_DYNAMIC_CLASS(CVilkoretDoc);
	wxDECLARE_EVENT_TABLE();
};

// The one document; null while there is none.
CVilkoretDoc* GetActiveDoc();
