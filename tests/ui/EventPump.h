#pragma once
// Waiting on the window system in tests: the event loop runs until a
// condition holds. The limit only turns a hang into a failure.
#include <chrono>
#include <functional>

#include <wx/evtloop.h>

inline bool PumpUntil(const std::function<bool()>& fnDone, int iLimitMs = 10000)
{
	wxEventLoop rLoop;
	wxEventLoopActivator rActive(&rLoop);
	auto rEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iLimitMs);
	while (!fnDone()) {
		if (std::chrono::steady_clock::now() > rEnd)
			return false;
		rLoop.DispatchTimeout(20);
	}
	return true;
}
