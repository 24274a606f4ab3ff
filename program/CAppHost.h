/*
 * Declares the host that joins CDocumentHost and CAppServices in one object over a CVilkoretApp
 * reference. The document-side overrides drive dialogs, the main frame and the layout view's
 * window. The service-side overrides read and change application state. The object has no state of
 * its own besides that reference.
 */
#pragma once
#include <string>
#include <vector>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"

// The class is only referenced here, so a forward declaration is enough.
class CVilkoretApp;

// The real host of the document and the application's services: message
// boxes and file dialogs of the window system, the main frame's refresh,
// the layout view's window, and the application's registry and settings.
class CAppHost : public CDocumentHost, public CAppServices
{
public:
	// The host is bound to one application for its whole life.
	explicit CAppHost(CVilkoretApp& rApp);

	// CDocumentHost
	int MessageBox(const char* szText, const char* szCaption, long lStyle) override;
	// Returns false on cancel and leaves rPath unchanged.
	bool PromptSaveFile(const char* szInitialPath, const char* szFilter, std::string& rPath) override;
	bool PromptDocumentPath(bool bSave, const char* szInitialPath, std::string& rPath) override;
	void RefreshMainFrame(int32_t i32Hint, int32_t i32Skip) override;
	wxWindow* GetViewWindow() override;
	void GetViewClientSize(int32_t& i32Width, int32_t& i32Height) override;
	void ShowWaitCursor(bool bShow) override;
	// The prompt is both input (title, folder, filter, filter index, multiple) and output (paths
	// and the chosen filter index).
	bool PromptOpenFiles(OpenFilesS& rPrompt) override;
	bool ChooseImporter(const char* szMessage, const std::vector<ImporterRowS>& rRows, int32_t& rChosen) override;
	bool EditExportAvi(ExportAviS& rOptions) override;
	bool ChooseVideoEncoder(const std::vector<VideoEncoderS>& rEncoders, int32_t& rChoice) override;
	// The caller owns the returned progress window.
	std::unique_ptr<ProgressIndicator> CreateProgress(const char* szTitle, bool bSmooth) override;
	void EditDemoProperties(CVilkoretDoc* pDoc) override;
	bool EditSceneProperties(ScenePropertiesS& rProperties) override;
	bool EditSceneToImageProperties(SceneToImagePropertiesS& rProperties) override;
	void ShowRecursionError(const char* szText, const std::vector<SceneRefItemS>& rStack) override;

	// CAppServices
	PluginClassRegistryC* GetPluginRegistry() override;
	ClassIdC GetDefaultDeviceId() override;
	void SetDefaultDevice(const char* szName, const ClassIdC& rId) override;
	// Folder kinds follow AppSettings: 0 to 3 are folders and 4 is the swatch file.
	std::string GetCurrentDir(int iKind) override;
	void SetCurrentDir(int iKind, const char* szPath) override;
	std::string GetSwatchPath() override;
	void SetSwatchPath(const char* szPath) override;
	CommonDialogC* CreateColorDialog() override;
	bool IsSoundInitialized() override;
	// Null when the application has no sound system.
	MusicPlayer* CreateMusicPlayer() override;
	SteadyClock* GetSteadyClock() override;
	SoundSettingsS GetSoundSettings() override;
	void CloseSound() override;
	bool SetSoundSettings(const SoundSettingsS& rSettings) override;
	void SetSoundOutput(int32_t i32Output) override;
	int32_t GetSoundDriverCount() override;
	std::string GetSoundDriverName(int32_t i32Driver) override;

private:
	// A reference, so it is never null and never reseated.
	CVilkoretApp& m_rApp;
};
