/*
 * Mixes music streams into the audio output, acting as the output's renderer. Output type, device
 * index and mixer can change only while closed. Init maps the output type to a driver and opens
 * the output, and Close undoes it. Stream calls change the channel table under the output's lock
 * because Render reads it on the output's thread. Failures leave their code in m_i32Error.
 */
#include "app/SoundSystem.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "app/SoundStream.h"
#include "app/SteadyClock.h"

namespace {

// The output types and the SDL audio drivers that stand for them. The
// system's preferred output (the default) lets SDL choose, which also
// honours SDL_AUDIODRIVER.
struct OutputDriverS
{
	int32_t m_i32Output;
	const char* m_szDriver;
};
// An output type missing from this table cannot be initialised and lists no devices; a null driver
// lets the output choose.
const OutputDriverS kaOutputDrivers[] = {
	{ SOUND_OUTPUT_NOSOUND, "dummy" },
	{ SOUND_OUTPUT_WINMM, "alsa" },
	{ SOUND_OUTPUT_DSOUND, nullptr },
	{ SOUND_OUTPUT_A3D, "pulseaudio" },
	{ SOUND_OUTPUT_OSS, "dsp" },
	{ SOUND_OUTPUT_ESD, "esd" },
	{ SOUND_OUTPUT_ALSA, "alsa" },
	{ SOUND_OUTPUT_ASIO, "jack" },
	{ SOUND_OUTPUT_NOSOUND_NONREALTIME, "dummy" },
};

}

const float SoundSystem::kFullVersion = 3.4f;

std::string SoundSystem::MissingMusicTypes()
{
	int iCount = 0;
	// Asked of libsndfile with no file open: first the count of major formats, then each format by
	// index.
	sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &iCount, sizeof(iCount));
	bool bOgg = false, bMpeg = false;
	for (int i = 0; i < iCount; i++) {
		SF_FORMAT_INFO rInfo;
		rInfo.format = i;
		if (sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &rInfo, sizeof(rInfo)) != 0)
			continue;
		bOgg = bOgg || (rInfo.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG;
		bMpeg = bMpeg || (rInfo.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
	}
	if (!bMpeg && !bOgg)
		return "MP3 and Ogg Vorbis";
	return !bMpeg ? "MP3" : !bOgg ? "Ogg Vorbis" : "";
}

SoundSystem::SoundSystem(AudioOutput* pOutput, SteadyClock* pClock)
	: m_pOutput(pOutput), m_pClock(pClock), m_i32Output(SOUND_OUTPUT_DSOUND), m_i32Driver(0), m_i32Mixer(0),
	  m_i32Rate(0), m_bInitialized(false), m_i32Error(SOUND_ERR_NONE)
{
}

SoundSystem::~SoundSystem()
{
	Close();
}

float SoundSystem::GetVersion()
{
	// Any missing type reports 3.0, below kFullVersion.
	return MissingMusicTypes().empty() ? kFullVersion : 3.0f;
}

bool SoundSystem::GetOutputDriver(int32_t i32Output, const char*& rDriver)
{
	for (const OutputDriverS& rEntry : kaOutputDrivers) {
		if (rEntry.m_i32Output == i32Output) {
			rDriver = rEntry.m_szDriver;
			return true;
		}
	}
	rDriver = nullptr;
	return false;
}

bool SoundSystem::fail(int32_t i32Error)
{
	m_i32Error = i32Error;
	return false;
}

bool SoundSystem::set_while_closed(int32_t& rSetting, int32_t i32Value)
{
	// Every setter goes through here; a refusal leaves SOUND_ERR_BUSY.
	if (m_bInitialized)
		return fail(SOUND_ERR_BUSY);
	rSetting = i32Value;
	return true;
}

bool SoundSystem::SetOutput(int32_t i32Output)
{
	return set_while_closed(m_i32Output, i32Output);
}

bool SoundSystem::SetDriver(int32_t i32Driver)
{
	return set_while_closed(m_i32Driver, i32Driver);
}

bool SoundSystem::SetMixer(int32_t i32Mixer)
{
	return set_while_closed(m_i32Mixer, i32Mixer);
}

int32_t SoundSystem::GetDriverCount()
{
	const char* szDriver = nullptr;
	if (!GetOutputDriver(m_i32Output, szDriver))
		return 0;
	return (int32_t)m_pOutput->ListDevices(szDriver).size();
}

std::string SoundSystem::GetDriverName(int32_t i32Driver)
{
	const char* szDriver = nullptr;
	if (!GetOutputDriver(m_i32Output, szDriver))
		return std::string();
	const std::vector<std::string> rNames = m_pOutput->ListDevices(szDriver);
	if (i32Driver < 0 || i32Driver >= (int32_t)rNames.size())
		return std::string();
	return rNames[i32Driver];
}

bool SoundSystem::Init(int32_t i32Rate, int32_t i32Channels)
{
	if (m_bInitialized)
		return fail(SOUND_ERR_BUSY);
	if (i32Rate <= 0 || i32Channels <= 0)
		return fail(SOUND_ERR_INVALID_PARAM);
	const char* szDriver = nullptr;
	if (!GetOutputDriver(m_i32Output, szDriver))
		return fail(SOUND_ERR_INIT);
	const std::vector<std::string> rDevices = m_pOutput->ListDevices(szDriver);
	// A device index outside the list opens with no device name rather than failing.
	const bool bListed = m_i32Driver >= 0 && m_i32Driver < (int32_t)rDevices.size();
	// Channels and rate are set before Open because the output may call Render as soon as it
	// opens, and Render reads both; a failed Open clears them again.
	m_rChannels.assign((size_t)i32Channels, ChannelS{ nullptr, false });
	m_i32Rate = i32Rate;
	// Room for the output's usual buffer, so that mixing allocates nothing.
	m_rMix.resize(8192);
	if (!m_pOutput->Open(szDriver, bListed ? rDevices[m_i32Driver].c_str() : nullptr, i32Rate, this)) {
		m_rChannels.clear();
		m_i32Rate = 0;
		return fail(SOUND_ERR_INIT);
	}
	m_bInitialized = true;
	m_i32Error = SOUND_ERR_NONE;
	return true;
}

void SoundSystem::Close()
{
	if (!m_bInitialized)
		return;
	{
		// Emptied under the lock and before the output closes, so a running callback never sees
		// the table change.
		AudioLock rLock(m_pOutput);
		m_rChannels.clear();
	}
	m_pOutput->Close();
	m_bInitialized = false;
}

SoundStream* SoundSystem::OpenStream(const char* szPath)
{
	if (!m_bInitialized) {
		fail(SOUND_ERR_UNINITIALIZED);
		return nullptr;
	}
	int32_t i32Error = SOUND_ERR_NONE;
	SoundStream* pStream = SoundStream::Open(szPath, i32Error);
	if (!pStream)
		fail(i32Error);
	return pStream;
}

void SoundSystem::detach(SoundStream* pStream)
{
	for (ChannelS& rChannel : m_rChannels) {
		if (rChannel.m_pStream == pStream)
			rChannel = ChannelS{ nullptr, false };
	}
}

void SoundSystem::CloseStream(SoundStream* pStream)
{
	if (!pStream)
		return;
	// Off the mixer before it goes: the output's thread never reads a
	// closed stream.
	{
		// The output is handed to the lock only while it is open; when closed, there is no running
		// output to hold off.
		AudioLock rLock(m_bInitialized ? m_pOutput : nullptr);
		detach(pStream);
	}
	delete pStream;
}

int32_t SoundSystem::PlayStream(SoundStream* pStream)
{
	if (!m_bInitialized) {
		fail(SOUND_ERR_UNINITIALIZED);
		return -1;
	}
	if (!pStream) {
		fail(SOUND_ERR_INVALID_PARAM);
		return -1;
	}
	AudioLock rLock(m_pOutput);
	// Detached first so a stream never holds two channels; it then takes the lowest free channel,
	// unmuted, and that index is returned.
	detach(pStream);
	for (size_t i = 0; i < m_rChannels.size(); i++) {
		if (!m_rChannels[i].m_pStream) {
			m_rChannels[i] = ChannelS{ pStream, false };
			return (int32_t)i;
		}
	}
	fail(SOUND_ERR_CHANNEL_ALLOC);
	return -1;
}

void SoundSystem::StopStream(SoundStream* pStream)
{
	if (!pStream)
		return;
	AudioLock rLock(m_bInitialized ? m_pOutput : nullptr);
	bool bPlaying = false;
	for (const ChannelS& rChannel : m_rChannels)
		bPlaying = bPlaying || rChannel.m_pStream == pStream;
	if (!bPlaying)
		return;
	detach(pStream);
	// Freeze keeps the heard position, so a later PlayStream resumes from what was heard rather
	// than from what was decoded ahead.
	pStream->Freeze(m_pClock->NowMicroseconds());
}

void SoundSystem::SetStreamTime(SoundStream* pStream, int64_t i64Milliseconds)
{
	if (!pStream)
		return;
	AudioLock rLock(m_bInitialized ? m_pOutput : nullptr);
	// The first frame at or after the time, so that the time reads back as
	// it was set.
	pStream->Seek((std::max<int64_t>(0, i64Milliseconds) * pStream->GetRate() + 999) / 1000);
}

int64_t SoundSystem::GetStreamTime(SoundStream* pStream)
{
	if (!pStream)
		return 0;
	AudioLock rLock(m_bInitialized ? m_pOutput : nullptr);
	const double dFrames = pStream->GetPosition(m_pClock->NowMicroseconds());
	// Example at 44100 Hz: 1 ms sets (44100 + 999) / 1000 = 45 frames, read back as floor(45000 /
	// 44100) = 1 ms; 44 frames would read back as 0.
	return (int64_t)std::floor(dFrames * 1000.0 / (double)pStream->GetRate());
}

bool SoundSystem::SetMute(SoundStream* pStream, bool bMute)
{
	if (!m_bInitialized)
		return fail(SOUND_ERR_UNINITIALIZED);
	AudioLock rLock(m_pOutput);
	for (ChannelS& rChannel : m_rChannels) {
		// A null stream, or one on no channel, is refused as an invalid parameter.
		if (pStream && rChannel.m_pStream == pStream) {
			rChannel.m_bMute = bMute;
			return true;
		}
	}
	return fail(SOUND_ERR_INVALID_PARAM);
}

void SoundSystem::Render(int16_t* pFrames, int32_t i32Frames)
{
	// Init's 8192 floats hold 4096 stereo frames; a larger request grows the buffer here, on the
	// output's thread.
	if (m_rMix.size() < (size_t)i32Frames * 2)
		m_rMix.resize((size_t)i32Frames * 2);
	std::fill(m_rMix.begin(), m_rMix.begin() + (size_t)i32Frames * 2, 0.0f);
	// One clock reading serves every stream, so all their positions refer to the same moment.
	const int64_t i64Now = m_pClock->NowMicroseconds();
	for (const ChannelS& rChannel : m_rChannels) {
		if (rChannel.m_pStream)
			rChannel.m_pStream->Mix(m_rMix.data(), i32Frames, m_i32Rate, rChannel.m_bMute, i64Now);
	}
	for (int32_t i = 0; i < i32Frames * 2; i++) {
		// Streams are summed, so the mix can pass full scale: two streams at 0.8 give 1.6, which
		// is clamped to 1.0 and written as 32767.
		const float f = std::clamp(m_rMix[i], -1.0f, 1.0f);
		pFrames[i] = (int16_t)std::lrint(f * 32767.0f);
	}
}
