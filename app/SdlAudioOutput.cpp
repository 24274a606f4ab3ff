#include "app/SdlAudioOutput.h"

#include <SDL.h>

#include "sdk/DebugOutput.h"

namespace {

// Frames per callback: about 23 ms at 44.1 kHz, so the play clock gets a
// fresh position often enough to stay close to what is heard.
const Uint16 kBufferFrames = 1024;

}

SdlAudioOutput::SdlAudioOutput() : m_ui32Device(0), m_bDriverStarted(false), m_pRenderer(nullptr)
{
}

SdlAudioOutput::~SdlAudioOutput()
{
	Close();
}

bool SdlAudioOutput::Open(const char* szDriver, const char* szDevice, int32_t i32Rate, AudioRenderer* pRenderer)
{
	Close();
	if (SDL_AudioInit(szDriver) != 0) {
		debug_printf("Sound: driver %s: %s\n", szDriver ? szDriver : "(default)", SDL_GetError());
		return false;
	}
	m_bDriverStarted = true;
	m_pRenderer = pRenderer;
	SDL_AudioSpec rWant;
	SDL_zero(rWant);
	rWant.freq = i32Rate;
	rWant.format = AUDIO_S16SYS;
	rWant.channels = 2;
	rWant.samples = kBufferFrames;
	rWant.callback = &SdlAudioOutput::callback;
	rWant.userdata = this;
	SDL_AudioSpec rHave;
	// No changes allowed: SDL converts to what the device takes, so the
	// renderer always fills stereo 16-bit at the mixing rate.
	m_ui32Device = SDL_OpenAudioDevice(szDevice, 0, &rWant, &rHave, 0);
	if (!m_ui32Device) {
		debug_printf("Sound: device %s: %s\n", szDevice ? szDevice : "(default)", SDL_GetError());
		Close();
		return false;
	}
	SDL_PauseAudioDevice(m_ui32Device, 0);
	return true;
}

void SdlAudioOutput::Close()
{
	if (m_ui32Device) {
		// Returns once the callback has finished and will not run again.
		SDL_CloseAudioDevice(m_ui32Device);
		m_ui32Device = 0;
	}
	if (m_bDriverStarted) {
		SDL_AudioQuit();
		m_bDriverStarted = false;
	}
	m_pRenderer = nullptr;
}

void SdlAudioOutput::Lock()
{
	if (m_ui32Device)
		SDL_LockAudioDevice(m_ui32Device);
}

void SdlAudioOutput::Unlock()
{
	if (m_ui32Device)
		SDL_UnlockAudioDevice(m_ui32Device);
}

std::vector<std::string> SdlAudioOutput::ListDevices(const char* szDriver)
{
	std::vector<std::string> rNames;
	// A running driver is asked as it is; otherwise it is started for the
	// question only.
	const bool bStart = !m_bDriverStarted;
	if (bStart && SDL_AudioInit(szDriver) != 0)
		return rNames;
	const int iCount = SDL_GetNumAudioDevices(0);
	for (int i = 0; i < iCount; i++) {
		const char* szName = SDL_GetAudioDeviceName(i, 0);
		rNames.emplace_back(szName ? szName : "");
	}
	if (bStart)
		SDL_AudioQuit();
	return rNames;
}

void SdlAudioOutput::callback(void* pUser, uint8_t* pStream, int iBytes)
{
	SdlAudioOutput* pThis = static_cast<SdlAudioOutput*>(pUser);
	const int32_t i32Frames = iBytes / (int)(2 * sizeof(int16_t));
	if (pThis->m_pRenderer)
		pThis->m_pRenderer->Render(reinterpret_cast<int16_t*>(pStream), i32Frames);
	else
		SDL_memset(pStream, 0, (size_t)iBytes);
}
