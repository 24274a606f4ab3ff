#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/defs.h>

#include "app/CommandIds.h"
#include "app/SceneCycleCheck.h"
#include "sdk/ColorC.h"

class CVilkoretDoc;
class ProgressIndicator;
struct VideoEncoderS;
class FileHandleC;
class FileListC;

// What the Scene Properties dialog shows and, on OK, hands back.
struct ScenePropertiesS
{
	std::string m_sName;
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	ColorC m_rColor = ColorC(0, 0, 0, 1);
	// "hours:mins:secs".
	std::string m_sDuration;
};

// What the Scene to Image Properties dialog shows and, on OK, hands back:
// the entry's name and the scene file it renders (null for none), chosen
// among the scene files of the file list.
struct SceneToImagePropertiesS
{
	std::string m_sName;
	FileHandleC* m_pScene = nullptr;
	FileListC* m_pFileList = nullptr;
};

// What the Export AVI dialog shows and, on OK, hands back: the frame size
// and rate, and the time range in ticks. The scene's timing values are for
// its time display.
struct ExportAviS
{
	int32_t m_i32Width = 0;
	int32_t m_i32Height = 0;
	int32_t m_i32FramesPerSecond = 30;
	int32_t m_i32Start = 0;
	int32_t m_i32End = 0;
	int32_t m_i32BeatsPerMinute = 0;
	int32_t m_i32QuarterNotesPerBeat = 0;
	int32_t m_i32EditAccuracy = 0;
};

// What an open-file dialog (files must exist) shows and, on OK, hands back.
struct OpenFilesS
{
	std::string m_sTitle;
	// In wx form.
	std::string m_sFilter;
	// Counted from 0, as wx counts; on OK the filter then chosen.
	int32_t m_i32FilterIndex = 0;
	std::string m_sInitialDir;
	bool m_bMultiple = false;
	// On OK: the chosen files, in the dialog's order.
	std::vector<std::string> m_rPaths;
};

// One row of the "Choose Importer" dialog: its text and the number the
// caller gets back for it.
struct ImporterRowS
{
	std::string m_sText;
	int32_t m_i32Data = -1;
};

// The style of the document's error boxes.
const long kErrorBox = wxOK | wxICON_ERROR;
class wxWindow;

// What the document needs from the windows: message boxes, the modal
// dialogs it opens, the main frame's refresh and the window that parents
// the graphics device. The base class is a quiet host with no windows:
// boxes answer as if dismissed, dialogs are cancelled and nothing is
// refreshed, so a document never blocks on a window it does not have.
class CDocumentHost
{
public:
	virtual ~CDocumentHost();

	// A modal box with wx style flags (buttons and icon), no owner; the
	// answer is wxOK, wxYES, wxNO or wxCANCEL.
	virtual int MessageBox(const char* szText, const char* szCaption, long lStyle);
	// A save-file dialog that asks before overwriting; true and the chosen
	// path on OK. The filter is in wx form.
	virtual bool PromptSaveFile(const char* szInitialPath, const char* szFilter, std::string& rPath);
	// The document manager's file dialog for a document to open or save as;
	// true and the chosen path on OK.
	virtual bool PromptDocumentPath(bool bSave, const char* szInitialPath, std::string& rPath);
	// The modal Demo Properties sheet on the document.
	virtual void EditDemoProperties(CVilkoretDoc* pDoc);
	// The modal properties dialogs of the built-in scene files; true and the
	// edited values on OK.
	virtual bool EditSceneProperties(ScenePropertiesS& rProperties);
	virtual bool EditSceneToImageProperties(SceneToImagePropertiesS& rProperties);
	// The modal "Recursion Error" dialog: the text and the chain of
	// references, its last item the one that closes the chain.
	virtual void ShowRecursionError(const char* szText, const std::vector<SceneRefItemS>& rStack);

	// An open-file dialog; true on OK with at least one file.
	virtual bool PromptOpenFiles(OpenFilesS& rPrompt);
	// The modal "Choose Importer" dialog with the message line and the rows;
	// true on OK, with the chosen row's data (-1 when no row was selected).
	virtual bool ChooseImporter(const char* szMessage, const std::vector<ImporterRowS>& rRows, int32_t& rChosen);

	// The modal Export AVI dialog; true and the values on OK.
	virtual bool EditExportAvi(ExportAviS& rOptions);
	// The choice of the AVI file's encoder among the given ones; true and
	// the index of the chosen one on OK.
	virtual bool ChooseVideoEncoder(const std::vector<VideoEncoderS>& rEncoders, int32_t& rChoice);
	// A progress window with the title, shown at once; never null. The quiet
	// host's has no window and is never cancelled.
	virtual std::unique_ptr<ProgressIndicator> CreateProgress(const char* szTitle, bool bSmooth);

	// The main frame's refresh; nothing while there is no main frame.
	virtual void RefreshMainFrame(int32_t i32Hint, int32_t i32Skip);
	// The layout view's window, which parents the graphics device; null while
	// the document has no view.
	virtual wxWindow* GetViewWindow();
	virtual void GetViewClientSize(int32_t& i32Width, int32_t& i32Height);

	// The wait cursor while the document works (a long music load).
	virtual void ShowWaitCursor(bool bShow);

	// The host the document made by the document template uses; the quiet
	// host until the application sets its own.
	static CDocumentHost* GetApplicationHost();
	static void SetApplicationHost(CDocumentHost* pHost);
};
