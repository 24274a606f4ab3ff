#pragma once
#include <memory>
#include <string>

#include <wx/app.h>

#include "program/AppSettings.h"
#include "sdk/ClassIdC.h"

class AudioOutput;
class CAppHost;
class CFolderDocManager;
class CMainFrame;
class PluginClassRegistryC;
class SoundSetup;
class SoundSystem;
class SteadyClock;

// The application: start-up in a fixed order (the sound library's check, the
// class registry with the built-in classes and the plug-ins, the settings,
// the default graphics device, the document manager and template, the sound
// system, the document named on the command line or a new one, and the main
// window), and shut-down (the sound system closed, the document and
// every plug-in object gone before the plug-ins are unloaded, the settings
// written back).
class CVilkoretApp : public wxApp
{
public:
	CVilkoretApp();
	~CVilkoretApp() override;

	static CVilkoretApp* Get();

	// wx's start and end: the command line's first argument is a document.
	bool OnInit() override;
	int OnExit() override;

	// The start-up steps; false ends the program (everything made is undone).
	bool InitInstance(const wxString& sDocument);
	// The shut-down once the main window is gone.
	int ExitInstance();

	PluginClassRegistryC* GetPluginRegistry() { return m_pRegistry.get(); }
	const std::string& GetPluginDir() const { return m_sPluginDir; }
	// Kinds 0-4; empty for any other kind.
	std::string GetCurrentDir(int iKind) const;
	void SetCurrentDir(int iKind, const char* szPath);
	ClassIdC GetDefaultDeviceId() const { return m_rSettings.GetDefaultDeviceId(); }
	void SetDefaultDeviceId(const ClassIdC& rId) { m_rSettings.SetDefaultDeviceId(rId); }
	void SetDefaultDeviceName(const char* szName) { m_rSettings.SetDefaultDeviceName(szName); }
	const std::string& GetDefaultDeviceName() const { return m_rSettings.GetDefaultDeviceName(); }
	bool IsSoundInitialized() const;
	SoundSystem* GetSoundSystem() { return m_pSound.get(); }
	// The sound settings and their changes (the demo properties' music page).
	SoundSetup* GetSoundSetup() { return m_pSoundSetup.get(); }

	// The clock the play clock and the sound system read; set before the
	// start (tests set their own), std::chrono::steady_clock by default.
	void SetSteadyClock(SteadyClock* pClock) { m_pClock = pClock; }
	SteadyClock* GetSteadyClock() const { return m_pClock; }

	// Plays the current scene full screen from start to end (edit ticks),
	// once or looping; 0 without a document or graphics device.
	int FullscreenPreview(int32_t i32Start, int32_t i32End, bool bStopAtEnd);

	CFolderDocManager* GetDocManager() { return m_pDocManager; }
	CAppHost* GetHost() { return m_pHost.get(); }

private:
	void open_config();
	void register_shell_file_types();
	// Undoes what a failed start-up made.
	void tear_down();

	std::unique_ptr<PluginClassRegistryC> m_pRegistry;
	std::string m_sPluginDir;
	AppSettings m_rSettings;
	std::unique_ptr<CAppHost> m_pHost;
	std::unique_ptr<AudioOutput> m_pAudio;
	std::unique_ptr<SoundSystem> m_pSound;
	std::unique_ptr<SoundSetup> m_pSoundSetup;
	CFolderDocManager* m_pDocManager;
	bool m_bOwnConfig;
	bool m_bRunning;
	SteadyClock* m_pClock;
};
