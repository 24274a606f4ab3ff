#pragma once
#include <cstdint>

// The monotonic clock that the play clock and the sound layer read, in
// microseconds from an arbitrary start. Tests put a clock of their own in
// its place so that playback times can be checked exactly.
class SteadyClock
{
public:
	virtual ~SteadyClock();

	virtual int64_t NowMicroseconds() = 0;
	int64_t NowMilliseconds() { return NowMicroseconds() / 1000; }

	// std::chrono::steady_clock; lives for the whole run.
	static SteadyClock* System();
};
