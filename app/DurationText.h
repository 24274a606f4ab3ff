#pragma once
// A duration shown in an edit as "h:mm:ss" and read back from it.
#include <cstdint>
#include <string>

#include "app/TimeBase.h"

// The text that i32Shown is shown as gives back i32Shown itself, which the
// text cuts to whole seconds; any other text is parsed.
inline int32_t ReadDurationText(const TimeBase& rTime, const std::string& sText, int32_t i32Shown)
{
	return sText == rTime.FormatDuration(i32Shown) ? i32Shown : rTime.ParseTimeString(sText.c_str(), false);
}
