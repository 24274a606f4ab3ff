#include "app/CVilkoretDoc.h"

#include <algorithm>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/MusicFile.h"
#include "app/SteadyClock.h"
#include "sdk/SceneC.h"

// The document's music and play clock: the music file's stream and
// waveform, and the clock that playback reads, from the music's position
// while there is music, else from the steady clock.

namespace {

// The file name and extension of a path, whichever separator it was
// written with (documents made on Windows hold backslashes).
std::string bare_name(const std::string& sPath)
{
	const size_t uSlash = sPath.find_last_of("/\\");
	return uSlash == std::string::npos ? sPath : sPath.substr(uSlash + 1);
}

}

bool CVilkoretDoc::sound_on()
{
	if (!m_pServices->IsSoundInitialized())
		return false;
	if (!m_pMusic)
		m_pMusic.reset(m_pServices->CreateMusicPlayer());
	return m_pMusic != nullptr;
}

SteadyClock* CVilkoretDoc::steady_clock()
{
	return m_pServices->GetSteadyClock();
}

bool CVilkoretDoc::LoadMusic(const char* szPath)
{
	if (!sound_on())
		return true;
	const std::string sPath = szPath ? szPath : "";
	if (!m_pMusic->Open(sPath.c_str())) {
		// Then by its name in the working directory, for a document moved
		// with its music.
		const std::string sName = bare_name(sPath);
		// The music before, and its waveform, stay.
		if (sName.empty() || sName == sPath || !m_pMusic->Open(sName.c_str()))
			return false;
	}
	m_i32MusicChannel = -1;
	m_pHost->ShowWaitCursor(true);
	// The waveform is read from the stream's own file, then the stream goes
	// back to its start. A file that plays but does not decode whole gets
	// no waveform.
	m_rWaveform.Clear();
	MusicFile* pFile = m_pMusic->GetFile();
	if (pFile && m_rWaveform.Load(*pFile))
		m_i32WaveformChannel = m_rWaveform.IsStereo() ? 1 : 0;
	m_pMusic->SetTime(0);
	m_pHost->ShowWaitCursor(false);
	return true;
}

void CVilkoretDoc::UnloadMusic()
{
	if (m_pMusic)
		m_pMusic->Close();
	m_i32MusicChannel = -1;
	m_rWaveform.Clear();
}

void CVilkoretDoc::ApplyMusicPath(const char* szPreviousPath)
{
	const std::string& sPath = GetMusicPath();
	if (sPath.empty()) {
		UnloadMusic();
		return;
	}
	if (szPreviousPath && sPath == szPreviousPath)
		return;
	if (LoadMusic(sPath.c_str()))
		return;
	// The music that was there plays on, under its own path.
	SetMusicPath(szPreviousPath);
	m_pHost->MessageBox("The music file specified in the file could not be loaded.", "Error loading music",
		kErrorBox);
}

int64_t CVilkoretDoc::music_milliseconds(int32_t i32EditTicks) const
{
	const TimeBase rTime = GetTimeBase();
	const int32_t i32TicksPerEditTick = rTime.GetTicksPerEditTick();
	const double dEditTicksPerSecond = rTime.GetEditTicksPerSecond();
	if (dEditTicksPerSecond <= 0)
		return 0;
	// The ruler start in whole edit ticks.
	const int64_t i64Ruler = i32TicksPerEditTick && m_pCurrentScene
		? m_pCurrentScene->get_time_ruler_start() / i32TicksPerEditTick
		: 0;
	const double dMilliseconds = (double)((int64_t)i32EditTicks + i64Ruler) / dEditTicksPerSecond * 1000.0;
	return std::max<int64_t>(0, (int64_t)dMilliseconds);
}

void CVilkoretDoc::set_clock(int32_t i32EditTicks)
{
	m_dClockRate = GetTimeBase().GetEditTicksPerSecond();
	m_i64ClockElapsed = m_dClockRate > 0 ? (int64_t)((double)i32EditTicks * 1000.0 / m_dClockRate) : 0;
	m_i64ClockOrigin = steady_clock()->NowMilliseconds() - m_i64ClockElapsed;
}

void CVilkoretDoc::StartPlayback(int32_t i32EditTicks)
{
	if (sound_on() && m_pMusic->IsOpen()) {
		m_pMusic->SetTime(music_milliseconds(i32EditTicks));
		m_i32MusicChannel = m_pMusic->Play();
		m_pMusic->SetMute(!m_bMusicOn);
		return;
	}
	set_clock(i32EditTicks);
}

void CVilkoretDoc::StopPlayback()
{
	if (sound_on() && m_pMusic->IsOpen()) {
		m_pMusic->Stop();
		m_i32MusicChannel = -1;
	}
}

void CVilkoretDoc::SeekPlayback(int32_t i32EditTicks)
{
	if (sound_on() && m_pMusic->IsOpen())
		m_pMusic->SetTime(music_milliseconds(i32EditTicks));
	else
		set_clock(i32EditTicks);
}

int64_t CVilkoretDoc::GetPlayTime()
{
	const double dTicksPerSecond = GetTimeBase().GetTicksPerSecond();
	if (sound_on() && m_pMusic->IsOpen()) {
		const int64_t i64Ruler = m_pCurrentScene ? m_pCurrentScene->get_time_ruler_start() : 0;
		return (int64_t)(dTicksPerSecond * (double)m_pMusic->GetTime() * 0.001) - i64Ruler;
	}
	m_i64ClockElapsed = steady_clock()->NowMilliseconds() - m_i64ClockOrigin;
	return (int64_t)(dTicksPerSecond * (double)m_i64ClockElapsed * 0.001);
}

void CVilkoretDoc::OnPlayMusic(wxCommandEvent&)
{
	m_bMusicOn = !m_bMusicOn;
	if (sound_on() && m_pMusic->IsOpen() && m_i32MusicChannel >= 0)
		m_pMusic->SetMute(!m_bMusicOn);
}
