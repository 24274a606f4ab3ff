#pragma once
#include <cstdint>

// The power of two a texture side of the given size is rounded to. Not the
// nearest one: starting from the size's lowest set bit, the first power of
// two at or above the size is taken unless the size lies closer to its half
// than half the distance to it (integer halves), so 5 gives 8, 10 gives 8,
// 11 gives 16, 682 gives 512 and 683 gives 1024. Stored textures and buffer
// sizes depend on exactly this rule. 0 gives 0.
inline int32_t nearest_power_of_two(int32_t i32Size)
{
	// In 64 bits, so the doubling cannot overflow for any 32-bit size.
	const int64_t a = i32Size;
	int64_t p = a & -a;
	while (p < a)
		p *= 2;
	const int64_t r = (a - p / 2 < (p - a) / 2) ? p / 2 : p;
	// Only sizes above 2^30 round to 2^31, which no buffer can have anyway.
	return r > INT32_MAX ? INT32_MAX : (int32_t)r;
}
