#pragma once
#include <cstdint>

// Real to integer, truncated toward zero. A plain cast is undefined outside
// the int range, so values beyond it saturate and NaN gives 0.
inline int32_t trunc_to_i32(double dValue)
{
	if (!(dValue == dValue))
		return 0;
	if (dValue >= 2147483647.0)
		return INT32_MAX;
	if (dValue <= -2147483648.0)
		return INT32_MIN;
	return (int32_t)dValue;
}
