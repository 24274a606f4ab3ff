#pragma once
#include <cstdint>

#include "sdk/ParamC.h"
#include "sdk/Vector2C.h"

// Reading parameter values by type id. The real-number parameter class is
// compiled into the effect plug-ins only; the program reaches it through its
// virtual slots, which follow ParamC's: 37 set_min_max, 38 get_min,
// 39 get_max, 40 set_val, 41 get_val.
class RealParamSlotsC : public ParamC
{
public:
	virtual void set_min_max(float fMin, float fMax) = 0;
	virtual float get_min() const = 0;
	virtual float get_max() const = 0;
	virtual int32_t set_val(int32_t i32Time, const float* pValue) = 0;
	virtual void get_val(int32_t i32Time, float* pValue) const = 0;
};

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
