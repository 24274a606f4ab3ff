#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/AudioOutput.h"

class SoundStream;
class SteadyClock;

// The error codes of the sound layer, one for each of the texts the user
// may be shown (SoundSetup::ErrorText).
enum SoundError
{
	SOUND_ERR_NONE = 0,
	SOUND_ERR_BUSY = 1,           // a setting changed while initialised
	SOUND_ERR_UNINITIALIZED = 2,
	SOUND_ERR_INIT = 3,           // the output device did not start
	SOUND_ERR_ALLOCATED = 4,
	SOUND_ERR_PLAY = 5,
	SOUND_ERR_OUTPUT_FORMAT = 6,
	SOUND_ERR_COOPERATIVE_LEVEL = 7,
	SOUND_ERR_CREATE_BUFFER = 8,
	SOUND_ERR_FILE_NOTFOUND = 9,
	SOUND_ERR_FILE_FORMAT = 10,
	SOUND_ERR_FILE_BAD = 11,
	SOUND_ERR_MEMORY = 12,
	SOUND_ERR_VERSION = 13,
	SOUND_ERR_INVALID_PARAM = 14,
	SOUND_ERR_NO_EAX = 15,
	SOUND_ERR_NO_EAX2 = 16,
	SOUND_ERR_CHANNEL_ALLOC = 17,
	SOUND_ERR_RECORD = 18,
	SOUND_ERR_MEDIAPLAYER = 19
};

// Output types, as stored in the settings.
enum SoundOutputType
{
	SOUND_OUTPUT_NOSOUND = 0,
	SOUND_OUTPUT_WINMM = 1,
	SOUND_OUTPUT_DSOUND = 2,
	SOUND_OUTPUT_A3D = 3,
	SOUND_OUTPUT_OSS = 4,
	SOUND_OUTPUT_ESD = 5,
	SOUND_OUTPUT_ALSA = 6,
	SOUND_OUTPUT_ASIO = 7,
	SOUND_OUTPUT_NOSOUND_NONREALTIME = 12
};

// The program's sound library: an output type, a driver (an output device
// of that type) and a mixing rate chosen before Init; streams that are
// opened, played on one of the channels, muted, sought and timed in
// milliseconds. The sound goes to an AudioOutput; the play positions are
// read against a steady clock. Single-threaded apart from the output's
// thread, which only mixes.
class SoundSystem : private AudioRenderer
{
public:
	// Neither is owned; both must outlive the sound system.
	SoundSystem(AudioOutput* pOutput, SteadyClock* pClock);
	~SoundSystem() override;

	// The level of the sound interface the libraries found at run time give:
	// kFullVersion when libsndfile reads Ogg Vorbis and MPEG audio, lower
	// otherwise.
	static float GetVersion();
	static const float kFullVersion;
	// The music types the libsndfile found at run time cannot read, for a
	// message ("MP3", "Ogg Vorbis", "MP3 and Ogg Vorbis"); empty when it
	// reads them all.
	static std::string MissingMusicTypes();
	// The SDL audio driver of an output type (null: SDL's own choice);
	// false for a type that has none here.
	static bool GetOutputDriver(int32_t i32Output, const char*& rDriver);

	// Settings; each fails with SOUND_ERR_BUSY while initialised.
	bool SetOutput(int32_t i32Output);
	int32_t GetOutput() const { return m_i32Output; }
	// A driver index outside the list stands for the default device.
	bool SetDriver(int32_t i32Driver);
	// Stored; the mixing is the same whatever its value.
	bool SetMixer(int32_t i32Mixer);
	int32_t GetMixer() const { return m_i32Mixer; }
	// The drivers of the current output type.
	int32_t GetDriverCount();
	std::string GetDriverName(int32_t i32Driver);

	// Starts the output at the rate with the given number of channels.
	bool Init(int32_t i32Rate, int32_t i32Channels);
	// Stops every channel and the output. Open streams stay open and can be
	// played after the next Init.
	void Close();
	bool IsInitialized() const { return m_bInitialized; }
	int32_t GetRate() const { return m_i32Rate; }
	// The code of the last failure.
	int32_t GetError() const { return m_i32Error; }

	// Streams. Opening needs the system initialised.
	SoundStream* OpenStream(const char* szPath);
	// Stops the stream under the output's lock, then closes it.
	void CloseStream(SoundStream* pStream);
	// Plays from the stream's position on a free channel; the channel, or -1.
	int32_t PlayStream(SoundStream* pStream);
	void StopStream(SoundStream* pStream);
	// Positions in milliseconds of the file; negative times count as 0.
	void SetStreamTime(SoundStream* pStream, int64_t i64Milliseconds);
	int64_t GetStreamTime(SoundStream* pStream);
	// Mutes the channel the stream plays on; false when it is not playing.
	bool SetMute(SoundStream* pStream, bool bMute);

private:
	SoundSystem(const SoundSystem&) = delete;
	SoundSystem& operator=(const SoundSystem&) = delete;

	struct ChannelS
	{
		SoundStream* m_pStream;
		bool m_bMute;
	};

	void Render(int16_t* pFrames, int32_t i32Frames) override;
	// Takes the stream off its channel; the output must be locked.
	void detach(SoundStream* pStream);
	bool fail(int32_t i32Error);
	bool set_while_closed(int32_t& rSetting, int32_t i32Value);

	AudioOutput* m_pOutput;
	SteadyClock* m_pClock;
	int32_t m_i32Output;
	int32_t m_i32Driver;
	int32_t m_i32Mixer;
	int32_t m_i32Rate;
	bool m_bInitialized;
	int32_t m_i32Error;
	// Read by the output's thread under its lock.
	std::vector<ChannelS> m_rChannels;
	std::vector<float> m_rMix;
};
