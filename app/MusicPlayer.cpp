/*
 * StreamMusicPlayer hands each call to the sound system together with its one stream, and keeps
 * the channel of the last Play, where -1 means nothing plays.
 */
#include "app/MusicPlayer.h"

#include "app/SoundStream.h"
#include "app/SoundSystem.h"

MusicPlayer::~MusicPlayer()
{
}

StreamMusicPlayer::StreamMusicPlayer(SoundSystem* pSystem) : m_pSystem(pSystem), m_pStream(nullptr), m_i32Channel(-1)
{
}

StreamMusicPlayer::~StreamMusicPlayer()
{
	Close();
}

bool StreamMusicPlayer::Open(const char* szPath)
{
	// The new stream opens before the old one closes, so a failed open leaves the old stream in
	// place.
	SoundStream* pStream = m_pSystem->OpenStream(szPath);
	if (!pStream)
		return false;
	Close();
	m_pStream = pStream;
	return true;
}

void StreamMusicPlayer::Close()
{
	m_pSystem->CloseStream(m_pStream);
	m_pStream = nullptr;
	// Until Play sets a channel again, SetMute does nothing.
	m_i32Channel = -1;
}

MusicFile* StreamMusicPlayer::GetFile()
{
	return m_pStream ? &m_pStream->GetFile() : nullptr;
}

int32_t StreamMusicPlayer::Play()
{
	if (!m_pStream)
		return -1;
	m_i32Channel = m_pSystem->PlayStream(m_pStream);
	return m_i32Channel;
}

void StreamMusicPlayer::Stop()
{
	m_pSystem->StopStream(m_pStream);
	// The stream stays open; only the channel is dropped.
	m_i32Channel = -1;
}

void StreamMusicPlayer::SetTime(int64_t i64Milliseconds)
{
	m_pSystem->SetStreamTime(m_pStream, i64Milliseconds);
}

int64_t StreamMusicPlayer::GetTime()
{
	return m_pSystem->GetStreamTime(m_pStream);
}

void StreamMusicPlayer::SetMute(bool bMute)
{
	if (m_i32Channel >= 0)
		m_pSystem->SetMute(m_pStream, bMute);
}
