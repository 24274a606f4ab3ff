// Parsing a typed time from any text under any timing values. The result
// stays inside the parser's limit, a time typed with frame lies on the edit
// grid, and the same text always gives the same time.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "app/TimeBase.h"

namespace {

int32_t value_of(const uint8_t* p)
{
	return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

}

// Bytes 0-15: beats per minute, quarter-notes per beat, beats per measure
// and edit accuracy, 32 bits each; byte 16 bit 0: with frame; then the text.
// Small timing values are the common case: each field is cut to a byte
// unless the top bit of its first byte is set.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
	if (uSize < 17)
		return 0;
	int32_t aValues[4];
	for (int i = 0; i < 4; i++) {
		const int32_t v = value_of(pData + 4 * i);
		aValues[i] = (pData[4 * i] & 0x80) ? v : (int32_t)(pData[4 * i + 1]);
	}
	const bool bWithFrame = (pData[16] & 1) != 0;
	const std::string sText(reinterpret_cast<const char*>(pData + 17), uSize - 17);
	const TimeBase rTime(aValues[0], aValues[1], aValues[2], aValues[3], 20480);

	const int32_t i32Ticks = rTime.ParseTimeString(sText.c_str(), bWithFrame);
	FUZZ_CHECK(rTime.ParseTimeString(sText.c_str(), bWithFrame) == i32Ticks);
	const int64_t i64Limit = TimeBase::TIME_LIMIT;
	if (bWithFrame) {
		const int32_t k = rTime.GetTicksPerEditTick();
		if (k == 0) {
			FUZZ_CHECK(i32Ticks == 0);
		} else {
			FUZZ_CHECK(i32Ticks % k == 0);
			FUZZ_CHECK(std::llabs((int64_t)i32Ticks / k) <= i64Limit);
		}
	} else {
		FUZZ_CHECK(std::llabs((int64_t)i32Ticks) <= i64Limit);
	}
	// The text forms of the result never overrun their buffers.
	FUZZ_CHECK(!rTime.FormatTime(i32Ticks).empty());
	FUZZ_CHECK(!rTime.FormatRulerLabel(rTime.TicksToEditTicks(i32Ticks)).empty());
	return 0;
}
