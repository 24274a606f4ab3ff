#pragma once
#include <cstdint>
#include <string>

#include "sdk/ClassIdC.h"

class CVilkoretDoc;
class PluginClassRegistryC;
class wxWindow;

// Refresh hints of the main frame.
enum
{
	HINT_REPAINT = 16,    // the timeline and the views
	HINT_REBUILD = 32,    // as 16, and the file inspector is rebuilt
	HINT_RESET = 64,      // as 32, and the views' zoom is reset
	HINT_RELOAD = 128     // the timeline's scene list and the inspector, not the views
};

// Skip flags of a refresh.
enum
{
	SKIP_TIMELINE = 1,
	SKIP_VIEWS = 2,
	SKIP_INSPECTOR = 4
};

// Everything the document needs from the windows and from the application:
// message boxes, the modal dialogs it opens, the main frame's refresh, the
// window that parents the graphics device and the application's services.
// The base class is a quiet host with no windows: boxes answer as if
// dismissed, dialogs are cancelled and nothing is refreshed, so a document
// never blocks on a window it does not have.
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
	// The modal Demo Properties sheet on the document.
	virtual void EditDemoProperties(CVilkoretDoc* pDoc);

	// The main frame's refresh; nothing while there is no main frame.
	virtual void RefreshMainFrame(int32_t i32Hint, int32_t i32Skip);
	// The layout view's window, which parents the graphics device; null while
	// the document has no view.
	virtual wxWindow* GetViewWindow();
	virtual void GetViewClientSize(int32_t& i32Width, int32_t& i32Height);

	// The application's services.
	virtual PluginClassRegistryC* GetPluginRegistry();
	virtual ClassIdC GetDefaultDeviceId();
	virtual void SetDefaultDevice(const char* szName, const ClassIdC& rId);
	// The remembered colour swatch file.
	virtual std::string GetSwatchPath();
	virtual void SetSwatchPath(const char* szPath);
	// The music of the document; a load that fails returns false.
	virtual bool LoadMusic(const char* szPath);
	virtual void UnloadMusic();
	// Mutes or unmutes the playing music, when sound works and music is open.
	virtual void MuteMusic(bool bMute);

	// The host the document made by the document template uses; the quiet
	// host until the application sets its own.
	static CDocumentHost* GetApplicationHost();
	static void SetApplicationHost(CDocumentHost* pHost);
};
