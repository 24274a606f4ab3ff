/*
 * SteadyClock::System returns one SystemClock that reads std::chrono::steady_clock in
 * microseconds; the function-local static is built on the first call.
 */
#include "app/SteadyClock.h"

#include <chrono>

namespace {

class SystemClock : public SteadyClock
{
public:
	int64_t NowMicroseconds() override
	{
		return std::chrono::duration_cast<std::chrono::microseconds>(
			std::chrono::steady_clock::now().time_since_epoch())
			.count();
	}
};

}

SteadyClock::~SteadyClock()
{
}

SteadyClock* SteadyClock::System()
{
	static SystemClock s_rClock;
	return &s_rClock;
}
