#pragma once
#include <cstdint>

class CVilkoretDoc;

// The document's play clock as playback in the layout view uses it. Frames
// are edit ticks of the current scene; the play time is in ticks.
class PlayClockPort
{
public:
	virtual ~PlayClockPort();
	virtual void StartPlayback(int32_t i32Frame) = 0;
	virtual void StopPlayback() = 0;
	virtual void SeekPlayback(int32_t i32Frame) = 0;
	virtual int64_t GetPlayTime() = 0;
	virtual bool GetLoop() = 0;
	virtual int32_t GetTicksPerEditTick() = 0;
};

// What playback drives in the windows: the view's play timer (id 100, every
// millisecond), the timeline's play/stop command and time cursor, and the
// view's repaint.
class PlaybackWindowsPort
{
public:
	virtual ~PlaybackWindowsPort();
	virtual void StartPlayTimer() = 0;
	virtual void StopPlayTimer() = 0;
	virtual void PlayStop() = 0;
	virtual void SetPlayTime(int32_t i32Ticks) = 0;
	virtual void InvalidateView() = 0;
};

// Playback of the layout view: the played range and the timer ticks that
// follow the play clock, loop to 0 or stop at the end of the range.
class PlaybackControl
{
public:
	enum { PLAY_TIMER_ID = 100, PLAY_TIMER_MS = 1 };

	PlaybackControl(PlayClockPort* pClock, PlaybackWindowsPort& rWindows);

	// Another clock; playback is stopped first.
	void SetClock(PlayClockPort* pClock);

	// Frames in edit ticks. A second Play while playing is ignored.
	void Play(int32_t i32StartFrame, int32_t i32EndFrame);
	void Stop();
	void Seek(int32_t i32Frame);
	bool IsPlaying() const { return m_ui32PlayTimer != 0; }
	// One tick of the play timer.
	void OnTimer();

	int32_t GetPlayPosition() const { return m_i32PlayPosition; }
	int32_t GetPlayEnd() const { return m_i32PlayEnd; }

private:
	PlayClockPort* m_pClock;
	PlaybackWindowsPort& m_rWindows;
	int32_t m_i32PlayPosition;
	int32_t m_i32PlayEnd;
	uint32_t m_ui32PlayTimer;
};

// The document's play clock: the music's position while music plays, else
// the document's steady clock.
class DocumentPlayClock : public PlayClockPort
{
public:
	explicit DocumentPlayClock(CVilkoretDoc& rDoc) : m_rDoc(rDoc) {}

	void StartPlayback(int32_t i32Frame) override;
	void StopPlayback() override;
	void SeekPlayback(int32_t i32Frame) override;
	int64_t GetPlayTime() override;
	bool GetLoop() override;
	int32_t GetTicksPerEditTick() override;

private:
	CVilkoretDoc& m_rDoc;
};
