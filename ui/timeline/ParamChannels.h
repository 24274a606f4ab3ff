#pragma once
// Single channels of a parameter's value, as the timeline's curves show and
// drag them, and the offset that turns scene time into a parameter's time.
#include <cstdint>
#include <string>

class ParamC;

// One channel of the value at t: the integer (as a real), the real, a
// vector component or a colour channel (red, green, blue, alpha). 0 for
// other types and for a channel the type does not have.
float GetParamChannel(const ParamC* pParam, int32_t i32Time, int32_t i32Channel);
// Replaces one channel of the value at t and sets the whole value there:
// integers take the value truncated toward zero, vectors and colours keep
// their other channels as they are at t. The parameter's set result; 0, and
// nothing set, for other types and channels.
int32_t SetParamChannel(ParamC* pParam, int32_t i32Time, int32_t i32Channel, float fValue);
// Sets the value at t back unchanged, which makes an animated parameter
// hold a key there: values for types 1 to 5, the file for file parameters.
// The set result; 0 for other types.
int32_t StoreKeyAtTime(ParamC* pParam, int32_t i32Time);
// −(effect start + layer start), the segment starts above the parameter; 0
// without a gizmo or an effect, only the effect's start without a layer.
// A parameter's own time is the scene time plus this.
int32_t GetParamTimeOffset(const ParamC* pParam);

// Takes the zeros a fixed number of decimals leaves off the end of a number,
// and the point when nothing is left after it; a text without a point stays.
void TrimTrailingZeros(std::string& rText);
