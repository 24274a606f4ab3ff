#pragma once
// Handling the window system's events without a running main loop, for the
// tests and benchmarks that drive the program's windows.
#include <chrono>
#include <functional>

#include <wx/app.h>
#include <wx/evtloop.h>

// Handles events, idle time included, until the condition holds; false when
// it did not within the time. Waits on the events, not on a timer.
inline bool PumpUntil(wxEventLoopBase& rLoop, const std::function<bool()>& fDone, int iMilliseconds)
{
	const auto rEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
	while (!fDone()) {
		if (std::chrono::steady_clock::now() > rEnd)
			return false;
		while (rLoop.Pending())
			rLoop.Dispatch();
		wxTheApp->ProcessPendingEvents();
		wxTheApp->ProcessIdle();
		if (!fDone())
			rLoop.DispatchTimeout(5);
	}
	return true;
}
