/*
 * Connects the host to the sound system: the version check at start-up, starting sound from
 * settings, closing it, and the device lists the demo properties show. Start and SetSoundSettings
 * both copy the settings and go through start(), the only place that starts sound. Failures there
 * and in the version check are shown through the host in a box.
 */
#include "app/SoundSetup.h"

#include <wx/config.h>
#include <wx/string.h>

#include "app/CDocumentHost.h"
#include "app/SoundSystem.h"

namespace {

const char* const kszErrorCaption = "Sound Error";
const float kRequiredVersion = 3.4f;

// Indexed directly by error code: entry 0 is code 0, and the 20 entries cover codes 0 to 19.
const char* const kaszErrorTexts[] = {
	"No errors",
	"Cannot change a sound setting while sound is running.  Close sound first.",
	"This command failed because sound was not started",
	"Error initializing output device.",
	"The output device is already in use and cannot be reused.",
	"Playing the sound failed.",
	"Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
	"Error setting cooperative level for hardware.",
	"Error creating hardware sound buffer.",
	"File not found",
	"Unknown file format",
	"Error loading file",
	"Not enough memory ",
	"The version number of this file format is not supported",
	"An invalid parameter was passed to this function",
	"Tried to use an EAX command on a non EAX enabled channel or output.",
	"Tried to use an advanced EAX2 command on a non EAX2 enabled channel or output.",
	"Failed to allocate a new channel",
	"Recording not supported on this device",
	"Required Mediaplayer codec is not installed",
};

}

SoundSetup::SoundSetup(SoundSystem* pSystem, CDocumentHost* pHost) : m_pSystem(pSystem), m_pHost(pHost)
{
}

const char* SoundSetup::ErrorText(int32_t i32Code)
{
	const int32_t i32Count = (int32_t)(sizeof(kaszErrorTexts) / sizeof(kaszErrorTexts[0]));
	// So code 20, like -1, reads "Unknown error".
	if (i32Code < 0 || i32Code >= i32Count)
		return "Unknown error";
	return kaszErrorTexts[i32Code];
}

bool SoundSetup::CheckVersion(float fVersion, const std::string& sMissingTypes)
{
	if (fVersion >= kRequiredVersion)
		return true;
	// An empty list still names both types.
	const std::string sTypes = sMissingTypes.empty() ? "MP3 and Ogg Vorbis" : sMissingTypes;
	const std::string sText = "The installed libsndfile cannot read " + sTypes
		+ " files, which Vilkoret plays as music.\nInstall libsndfile 1.1 or later, built with MP3 and Ogg Vorbis.\n";
	m_pHost->MessageBox(sText.c_str(), kszErrorCaption, kErrorBox);
	return false;
}

SoundSettingsS SoundSetup::ReadSettings(wxConfigBase* pConfig)
{
	SoundSettingsS rSettings;
	if (!pConfig)
		return rSettings;
	// Each read falls back to the field's default when the key is absent; the keys are the ones
	// SetSoundSettings writes.
	rSettings.m_i32Output = (int32_t)pConfig->ReadLong("/FMOD/Driver", rSettings.m_i32Output);
	rSettings.m_i32Driver = (int32_t)pConfig->ReadLong("/FMOD/Device", rSettings.m_i32Driver);
	rSettings.m_i32Mixer = (int32_t)pConfig->ReadLong("/FMOD/Mixer", rSettings.m_i32Mixer);
	rSettings.m_i32Rate = (int32_t)pConfig->ReadLong("/FMOD/Rate", rSettings.m_i32Rate);
	return rSettings;
}

bool SoundSetup::start()
{
	// The setters are refused while sound runs, so they come before Init. If sound still runs,
	// they fail unnoticed and Init refuses with the busy error, whose text the box then shows.
	m_pSystem->SetOutput(m_rSettings.m_i32Output);
	m_pSystem->SetDriver(m_rSettings.m_i32Driver);
	m_pSystem->SetMixer(m_rSettings.m_i32Mixer);
	if (m_pSystem->Init(m_rSettings.m_i32Rate, CHANNELS))
		return true;
	m_pHost->MessageBox(ErrorText(m_pSystem->GetError()), kszErrorCaption, kErrorBox);
	return false;
}

bool SoundSetup::Start(const SoundSettingsS& rSettings)
{
	m_rSettings = rSettings;
	return start();
}

void SoundSetup::Close()
{
	if (m_pSystem->IsInitialized())
		m_pSystem->Close();
}

bool SoundSetup::IsSoundInitialized() const
{
	return m_pSystem->IsInitialized();
}

bool SoundSetup::SetSoundSettings(const SoundSettingsS& rSettings)
{
	m_rSettings = rSettings;
	const bool bStarted = start();
	// Written even when start failed, so the next start-up uses these settings again.
	if (wxConfigBase* pConfig = wxConfigBase::Get()) {
		pConfig->Write("/FMOD/Driver", (long)m_rSettings.m_i32Output);
		pConfig->Write("/FMOD/Device", (long)m_rSettings.m_i32Driver);
		pConfig->Write("/FMOD/Mixer", (long)m_rSettings.m_i32Mixer);
		pConfig->Write("/FMOD/Rate", (long)m_rSettings.m_i32Rate);
		pConfig->Flush();
	}
	return bStarted;
}

void SoundSetup::SetSoundOutput(int32_t i32Output)
{
	// Refused while sound runs; otherwise it picks whose devices the two calls below list.
	m_pSystem->SetOutput(i32Output);
}

int32_t SoundSetup::GetSoundDriverCount()
{
	return m_pSystem->GetDriverCount();
}

// Each call lists the devices anew.
std::string SoundSetup::GetSoundDriverName(int32_t i32Driver)
{
	return m_pSystem->GetDriverName(i32Driver);
}
