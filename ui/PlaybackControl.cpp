/*
 * Runs playback as a timer loop. Play converts the frame range to ticks and starts both the
 * window's play timer and the clock. Each OnTimer reads the clock's time, loops or stops past the
 * end, then moves the timeline cursor and repaints. A non-zero timer id alone marks playback as
 * running. DocumentPlayClock forwards each clock call to the document.
 */
#include "ui/PlaybackControl.h"

#include "app/CVilkoretDoc.h"

PlayClockPort::~PlayClockPort()
{
}

PlaybackWindowsPort::~PlaybackWindowsPort()
{
}

PlaybackControl::PlaybackControl(PlayClockPort* pClock, PlaybackWindowsPort& rWindows)
	: m_pClock(pClock), m_rWindows(rWindows), m_i32PlayPosition(0), m_i32PlayEnd(0), m_ui32PlayTimer(0)
{
}

void PlaybackControl::SetClock(PlayClockPort* pClock)
{
	if (IsPlaying())
		Stop();
	m_pClock = pClock;
}

void PlaybackControl::Play(int32_t i32StartFrame, int32_t i32EndFrame)
{
	if (IsPlaying())
		return;
	const int32_t i32Ticks = m_pClock->GetTicksPerEditTick();
	// Frames are scaled to ticks: frames 10 to 20 at 160 ticks per edit tick give 1600 and 3200.
	m_i32PlayPosition = i32StartFrame * i32Ticks;
	m_i32PlayEnd = i32EndFrame * i32Ticks;
	m_rWindows.StartPlayTimer();
	m_ui32PlayTimer = PLAY_TIMER_ID;
	m_pClock->StartPlayback(i32StartFrame);
}

void PlaybackControl::Stop()
{
	// The timer is stopped only while playing, but the clock is told to stop in every case.
	if (IsPlaying())
		m_rWindows.StopPlayTimer();
	m_ui32PlayTimer = 0;
	m_pClock->StopPlayback();
}

void PlaybackControl::Seek(int32_t i32Frame)
{
	// Moves the position and the clock without starting or stopping playback.
	m_i32PlayPosition = i32Frame * m_pClock->GetTicksPerEditTick();
	m_pClock->SeekPlayback(i32Frame);
}

void PlaybackControl::OnTimer()
{
	// The low 32 bits of the clock's time.
	m_i32PlayPosition = (int32_t)(uint32_t)(uint64_t)m_pClock->GetPlayTime();
	// Past the end with loop on, the position restarts at 0 and the clock seeks frame 0. Without
	// loop, PlayStop asks the timeline to stop, and this tick still shows the position past the
	// end.
	if (m_i32PlayPosition > m_i32PlayEnd) {
		if (m_pClock->GetLoop()) {
			m_i32PlayPosition = 0;
			m_pClock->SeekPlayback(0);
		} else {
			m_rWindows.PlayStop();
		}
	}
	m_rWindows.SetPlayTime(m_i32PlayPosition);
	m_rWindows.InvalidateView();
}

void DocumentPlayClock::StartPlayback(int32_t i32Frame)
{
	m_rDoc.StartPlayback(i32Frame);
}

void DocumentPlayClock::StopPlayback()
{
	m_rDoc.StopPlayback();
}

void DocumentPlayClock::SeekPlayback(int32_t i32Frame)
{
	m_rDoc.SeekPlayback(i32Frame);
}

int64_t DocumentPlayClock::GetPlayTime()
{
	return m_rDoc.GetPlayTime();
}

bool DocumentPlayClock::GetLoop()
{
	return m_rDoc.GetLoop();
}

int32_t DocumentPlayClock::GetTicksPerEditTick()
{
	return m_rDoc.GetTicksPerEditTick();
}
