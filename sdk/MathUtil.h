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

// A 64-bit time or difference of times brought back into 32 bits: values
// beyond the range saturate.
inline int32_t clamp_to_i32(int64_t i64Value)
{
	if (i64Value > INT32_MAX)
		return INT32_MAX;
	if (i64Value < INT32_MIN)
		return INT32_MIN;
	return (int32_t)i64Value;
}
