#pragma once
#include <cstdint>

#include "sdk/ParamC.h"
#include "sdk/Vector2C.h"

// Reading and writing parameter values by type id. A real parameter made
// by a plug-in is that module's own copy of the class: it is reached through
// the virtual slots, which every copy lays out alike.

// The value of a 2-D vector parameter at t; (0, 0) for none or another type.
Vector2C Vector2At(const ParamC* pParam, int32_t i32Time);
// The value of a real parameter at t; 0 for none or another type.
float RealAt(const ParamC* pParam, int32_t i32Time);

// The channels of a 2-D vector (x, y) or real parameter (one value) at t,
// the rest zero; all zero for other types.
void ReadParamValues(const ParamC* pParam, int32_t i32Time, float* pValues);
// Writes them back through the parameter's set_val; its result, 0 for a
// type that is neither.
int32_t WriteParamValues(ParamC* pParam, int32_t i32Time, const float* pValues);
