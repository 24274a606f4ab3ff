#pragma once
#include <string>
#include <vector>

#include "app/SoundSetup.h"
#include "sdk/ClassIdC.h"

class CommonDialogC;
class MusicPlayer;
class PluginClassRegistryC;
class SteadyClock;

// What the document needs from the application: the class registry, the
// default graphics device, the remembered swatch file and the stored
// configuration. The base class serves a document without an application:
// no registry, the OpenGL driver as device, nothing remembered, and the
// configuration read from wxConfig.
class CAppServices
{
public:
	virtual ~CAppServices();

	virtual PluginClassRegistryC* GetPluginRegistry();
	virtual ClassIdC GetDefaultDeviceId();
	virtual void SetDefaultDevice(const char* szName, const ClassIdC& rId);
	// The remembered folders: 0 open, 1 save, 2 import, 3 export, and 4 the
	// colour swatch file as a whole path. Empty for any other kind.
	enum { DIR_OPEN = 0, DIR_SAVE = 1, DIR_IMPORT = 2, DIR_EXPORT = 3, DIR_SWATCH = 4, DIR_KINDS = 5 };
	virtual std::string GetCurrentDir(int iKind);
	// Kinds 0 to 3 keep the folder of the path, kind 4 the whole path.
	virtual void SetCurrentDir(int iKind, const char* szPath);
	// The remembered colour swatch file.
	virtual std::string GetSwatchPath();
	virtual void SetSwatchPath(const char* szPath);
	// The common directories importables search, in order.
	virtual std::vector<std::string> GetCommonDirs();
	// The colour dialog lent to an import interface, owned by the caller;
	// null without windows.
	virtual CommonDialogC* CreateColorDialog();

	// Sound. The base services have no sound system and give the system's
	// steady clock.
	// Whether the sound system runs; music does nothing while it does not.
	virtual bool IsSoundInitialized();
	// A new player for the document's music, owned by the caller; null when
	// there is no sound system.
	virtual MusicPlayer* CreateMusicPlayer();
	// The clock the play clock runs on while no music plays.
	virtual SteadyClock* GetSteadyClock();
	// The sound settings the demo properties edit: those in use, closing the
	// sound system while they are edited, the output whose drivers are
	// listed, and the settings set again (which restarts the sound system
	// and stores them).
	virtual SoundSettingsS GetSoundSettings();
	virtual void CloseSound();
	virtual bool SetSoundSettings(const SoundSettingsS& rSettings);
	virtual void SetSoundOutput(int32_t i32Output);
	virtual int32_t GetSoundDriverCount();
	virtual std::string GetSoundDriverName(int32_t i32Driver);

	// The services of the running application; the base services until the
	// application sets its own.
	static CAppServices* GetApplicationServices();
	static void SetApplicationServices(CAppServices* pServices);
};
