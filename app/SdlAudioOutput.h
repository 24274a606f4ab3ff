#pragma once
#include <cstdint>

#include "app/AudioOutput.h"

// The system's audio through SDL2: a driver started with SDL_AudioInit and a
// device whose callback renders.
class SdlAudioOutput : public AudioOutput
{
public:
	SdlAudioOutput();
	~SdlAudioOutput() override;

	bool Open(const char* szDriver, const char* szDevice, int32_t i32Rate, AudioRenderer* pRenderer) override;
	void Close() override;
	void Lock() override;
	void Unlock() override;
	std::vector<std::string> ListDevices(const char* szDriver) override;

private:
	SdlAudioOutput(const SdlAudioOutput&) = delete;
	SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

	static void callback(void* pUser, uint8_t* pStream, int iBytes);

	uint32_t m_ui32Device;
	bool m_bDriverStarted;
	AudioRenderer* m_pRenderer;
};
