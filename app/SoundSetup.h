#pragma once
#include <cstdint>
#include <string>

class CDocumentHost;
class SoundSystem;
class wxConfigBase;

// The sound settings the program keeps in the "FMOD" group of its
// configuration: output type, driver, mixer and mixing rate.
struct SoundSettingsS
{
	int32_t m_i32Output = 2;
	int32_t m_i32Driver = 0;
	int32_t m_i32Mixer = 4;
	int32_t m_i32Rate = 44100;
};

// The sound system's part of the application: the version check that opens
// start-up, starting the sound system from the stored settings as start-up's
// last step, closing it at exit, and the settings the demo properties
// change. Failures are shown in "Sound Error" boxes through the host; the
// program then runs without music.
class SoundSetup
{
public:
	enum { CHANNELS = 32 };

	// Neither is owned.
	SoundSetup(SoundSystem* pSystem, CDocumentHost* pHost);

	// False, after the box, when the sound layer is older than required;
	// the box names the music types it cannot read.
	bool CheckVersion(float fVersion, const std::string& sMissingTypes);
	// The stored settings, with their defaults where none is stored.
	static SoundSettingsS ReadSettings(wxConfigBase* pConfig);
	// Takes the settings and starts the sound system with them; a failure is
	// shown and leaves sound off.
	bool Start(const SoundSettingsS& rSettings);
	// Closes the sound system when it runs (at exit, and while the demo
	// properties change the settings).
	void Close();

	bool IsSoundInitialized() const;
	const SoundSettingsS& GetSoundSettings() const { return m_rSettings; }
	// Starts the sound system again with the settings (the caller closed it),
	// keeps them and writes them to the configuration, whether or not it
	// starts.
	bool SetSoundSettings(const SoundSettingsS& rSettings);
	// The output type whose drivers the demo properties list.
	void SetSoundOutput(int32_t i32Output);
	int32_t GetSoundDriverCount();
	std::string GetSoundDriverName(int32_t i32Driver);

	// The text shown for a sound error code.
	static const char* ErrorText(int32_t i32Code);

private:
	bool start();

	SoundSystem* m_pSystem;
	CDocumentHost* m_pHost;
	SoundSettingsS m_rSettings;
};
