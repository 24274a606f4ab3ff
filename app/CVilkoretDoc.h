#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/docview.h>
#include <wx/event.h>
#include <wx/font.h>

#include "app/CUndoStack.h"
#include "app/CommandIds.h"
#include "app/ColorSwatchSet.h"
#include "app/InternalClipboard.h"
#include "app/MusicPlayer.h"
#include "app/PeakTable.h"
#include "app/SceneViewState.h"
#include "app/TimelineRow.h"
#include "app/TimeBase.h"
#include "app/VktFile.h"
#include "sdk/BBox2C.h"
#include "sdk/ClassIdC.h"
#include "sdk/DemoInterfaceC.h"

class CAppServices;
class CDocumentHost;
class DeviceContextC;
class EffectC;
class FileHandleC;
class FileListC;
class GizmoC;
class GraphicsDeviceC;
class ImportInterfaceC;
class ImportableC;
class KeySelectionC;
class LayerC;
class LoadC;
class ParamC;
class PluginClassRegistryC;
class SaveC;
class SceneC;
class UndoC;
class SteadyClock;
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

	// Exports. The video renders the main scene frame by frame into an AVI
	// file, asking for its options, size and encoder through the host; true
	// when the whole file was written. Cancelled or failed part-way, it
	// leaves the path as it was. The ASCII export has no writer:
	// it tells the user and returns false.
	bool RenderToAvi(const char* szPath);
	bool ExportAscii(const char* szPath);

	// Initialisation broadcast to the main scene's effects and every file.
	void InitializeAll(uint32_t ui32Reason);
	void EditDemoProperties();
	// Makes the class the application's graphics device and replaces the
	// document's device by a new one of it; the old device keeps working
	// when the new one cannot be made or has no view to live in.
	void ChangeGraphicsDevice(const ClassIdC& rClass);

	CDocumentHost* GetHost() const { return m_pHost; }
	CAppServices* GetServices() const { return m_pServices; }
	DeviceContextC* GetDeviceContext() const { return m_pDeviceContext; }
	SceneC* GetMainScene() const { return m_pMainScene; }
	FileListC* GetFileList() const { return m_pFileList; }
	CUndoStack* GetUndoStack() { return &m_rUndoStack; }
	KeySelectionC* GetKeySelection() const { return m_pKeySelection; }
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

	// Music and the play clock. Without a running sound system the music
	// operations do nothing and the clock runs on the steady clock.
	// Opens the music and builds its waveform; false when it does not open
	// (the document is then without music).
	bool LoadMusic(const char* szPath);
	void UnloadMusic();
	bool IsMusicOpen() const { return m_pMusic && m_pMusic->IsOpen(); }
	// After the music path was edited: unloads for an empty path, loads a path
	// that differs from szPreviousPath and shows the box when it fails.
	void ApplyMusicPath(const char* szPreviousPath);
	// Times in edit ticks of the current scene.
	void StartPlayback(int32_t i32EditTicks);
	void StopPlayback();
	void SeekPlayback(int32_t i32EditTicks);
	// Ticks of the current scene.
	int64_t GetPlayTime();
	const uint8_t* GetWaveform() const { return m_rWaveform.GetData(); }
	int64_t GetWaveformSize() const { return m_rWaveform.GetSize(); }
	bool IsWaveformStereo() const { return m_rWaveform.IsStereo(); }
	// 0 mono, 1 stereo, 2 left, 3 right.
	int32_t GetWaveformChannel() const { return m_i32WaveformChannel; }
	void SetWaveformChannel(int32_t i32Channel) { m_i32WaveformChannel = i32Channel; }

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

	// The timeline's outline of the current scene, rebuilt when asked for
	// after an edit invalidated it.
	void RebuildRows();
	void InvalidateRows() { m_bRowsValid = false; }
	// A valid outline only drops its rows' caches; else it is rebuilt.
	void UpdateRows();
	int32_t GetRowCount();
	int32_t GetRowsHeight();
	// Null when i is outside the list; no rebuild.
	TimelineRow* GetRow(int32_t i);
	int32_t GetRowHeight() const { return m_i32RowHeight; }
	// Layer i of the current scene, null outside the list.
	LayerC* GetLayer(int32_t i) const;
	// The objects a row shows; null for a path that leads nowhere.
	LayerC* GetRowLayer(const TimelineRow& rRow) const;
	EffectC* GetRowEffect(const TimelineRow& rRow) const;
	GizmoC* GetRowGizmo(const TimelineRow& rRow) const;
	ParamC* GetRowParam(const TimelineRow& rRow) const;
	// Replaces the flags word of the row's object.
	void SetRowFlags(const TimelineRow& rRow, uint32_t ui32Flags);
	// On every layer (mask 0x10), effect (0x20), gizmo (0x40) and parameter
	// (0x80) of the current scene, hidden ones included.
	void AddFlagsAll(uint32_t ui32LevelMask, uint32_t ui32Bits);
	void RemoveFlagsAll(uint32_t ui32LevelMask, uint32_t ui32Bits);
	void ToggleFlagsAll(uint32_t ui32LevelMask, uint32_t ui32Bits);
	void RefreshAll();

	// Undoable edits of the current scene's layers and effects; the caller
	// refreshes the windows.
	void AddNewLayer(int32_t i32EditTime);
	// Null, and nothing changed, when there is no layer or the class makes
	// no effect.
	EffectC* AddNewEffect(const ClassIdC& rClass, const char* szName, LayerC* pLayer, int32_t i32EditTime,
		FileHandleC* pDroppedFile);
	void DeleteLayers(bool bCut);
	// 0 when the scene has no layers.
	int32_t DeleteLayersEffects(bool bCut);
	void DeleteEffects(bool bCut);
	void MoveLayerAfter(const TimelineRow& rRow, const TimelineRow& rTarget);
	void MoveLayerTo(const TimelineRow& rRow, const TimelineRow& rTarget);
	void MoveEffect(const TimelineRow& rRow, const TimelineRow& rTarget);
	void MoveEffectAfter(const TimelineRow& rRow, const TimelineRow& rTarget);
	// True when a scene would draw itself (or a "Scene to Image" file sits
	// inside another); the user has been told then.
	bool CheckSceneFileCycles();

	// The internal clipboard; what cut and copy take depends on the edit
	// focus.
	void Copy();
	void Cut();
	void Paste();
	// Also enables Copy.
	bool CanCut() const;
	bool CanPaste();
	void ClearClipboard() { m_rClipboard.clear(); }
	const InternalClipboard& GetClipboard() const { return m_rClipboard; }

	// Undoable commands on the file list (entries by their index in the
	// list). Boxes and dialogs go through the host; the caller refreshes the
	// windows. A creation or import that fails leaves no entry and no step.
	// Imports the first chosen file that is not listed yet and whose type is
	// known; null when there is none or its load failed.
	FileHandleC* ImportFiles(FileHandleC* pFolder);
	FileHandleC* CreateFile(const ClassIdC& rClass, FileHandleC* pFolder);
	// Also sends hint 64 after a creation, and when the class is missing.
	FileHandleC* CreateScene(FileHandleC* pFolder);
	// The folder colour bits (0xFF0) come from i32Flags.
	FileHandleC* CreateFolder(const char* szName, FileHandleC* pParent, int32_t i32Flags);
	void RenameFolder(int32_t i, const char* szName, int32_t i32Flags);
	// False for a folder into itself or below itself, and for no entry.
	bool CanMoveFile(int32_t i, FileHandleC* pFolder);
	// Refused (nothing changes) where CanMoveFile is false.
	void MoveFile(int32_t i, FileHandleC* pFolder);
	void DeleteFile(int32_t i);
	void ReloadFile(int32_t i);
	void ReplaceFile(int32_t i);
	void ChangeFileProperties(int32_t i);
	// Lets every file parameter of the scene that uses the entry read it
	// again, under the record; at most one deferred refresh.
	void ReinitFileParams(FileHandleC* pEntry, SceneC* pScene, UndoC* pRecord);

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
	// A new demo's graphics device, of the application's default class, when
	// the device context holds none; false when its set-up failed (the
	// failure shown).
	bool create_default_device();
	void show_load_failure(const LoadC& rLoad);
	// The box of a load that went on past damage, with all its messages.
	void show_load_damage(const LoadC& rLoad, bool bMerge);
	// Opens the file for a load; false (and the box said) when it cannot.
	bool open_for_load(LoadC& rLoad, const char* szPath);
	// Sets up what a load added: devices in the view, initialisation, file
	// references and the music.
	void finish_load(LoadC* pLoad, int32_t i32FirstNewDevice);
	void find_viewport_size(int32_t& i32Width, int32_t& i32Height) const;
	// What a new or opened document must not inherit from the previous one.
	void forget_previous_demo();
	// The end of every add and delete: push, modified, file references, rows.
	void finish_edit(UndoC* pRecord);
	// The end of every move: push, modified, rows.
	void finish_move(UndoC* pRecord);
	// Adds a new importable under the folder with a pushed record, lets it
	// load or create its content and shows its properties; rolled back on
	// failure (szFailure shown, unless null) and when the properties are
	// cancelled with bCancelRollsBack.
	FileHandleC* add_importable(ImportableC* pImportable, FileHandleC* pFolder, const char* szRecord,
		const char* szLoadPath, const char* szFailure, bool bCancelRollsBack);
	// ReinitFileParams for the main scene and every scene file.
	void reinit_all_file_params(FileHandleC* pEntry, UndoC* pRecord);
	// Puts new content into the entry by fLoad (run on the list under a new
	// record): kept with its step when fLoad reports success, else taken back
	// without a step and the reload error shown.
	void load_entry_content(FileHandleC* pEntry, const char* szRecord, const std::function<bool()>& fLoad);
	// Shared walk of the three flag operations.
	template <class F> void for_each_item(uint32_t ui32LevelMask, F fChange);
	bool copy_keys();
	void cut_keys();
	void paste_objects();
	void paste_keys();
	// Pushes a key paste and leaves the row's pasted keys selected.
	void finish_key_paste(UndoC* pRecord, const TimelineRow& rRow);
	bool sound_on();
	SteadyClock* steady_clock();
	// The music position of a time in edit ticks, in milliseconds (>= 0).
	int64_t music_milliseconds(int32_t i32EditTicks) const;
	void set_clock(int32_t i32EditTicks);

	CDocumentHost* m_pHost;
	CAppServices* m_pServices;
	std::vector<SceneViewState> m_rViewStates;
	int32_t m_i32CurrentViewState;
	SceneC* m_pMainScene;
	SceneC* m_pCurrentScene;
	std::vector<TimelineRow> m_rRows;
	int32_t m_i32RowsHeight;
	int32_t m_i32RowHeight;
	bool m_bRowsValid;
	CUndoStack m_rUndoStack;
	FileListC* m_pFileList;
	// Comments, music path and the layout settings the file keeps.
	VktSettingsS m_rFileSettings;
	bool m_bFirstNew;
	int32_t m_i32EditFocus;
	KeySelectionC* m_pKeySelection;
	InternalClipboard m_rClipboard;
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
	// The music: its player (made on first use), the channel it plays on
	// (-1: none), the waveform and the play clock while no music plays.
	std::unique_ptr<MusicPlayer> m_pMusic;
	int32_t m_i32MusicChannel = -1;
	PeakTable m_rWaveform;
	int32_t m_i32WaveformChannel = 0;
	int64_t m_i64ClockElapsed = 0;
	int64_t m_i64ClockOrigin = 0;
	double m_dClockRate = 0;

	wxDECLARE_DYNAMIC_CLASS(CVilkoretDoc);
	wxDECLARE_EVENT_TABLE();
};

// The one document; null while there is none.
CVilkoretDoc* GetActiveDoc();
