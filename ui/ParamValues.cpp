#include "ui/ParamValues.h"

#include "sdk/Vector2ParamC.h"

Vector2C Vector2At(const ParamC* pParam, int32_t i32Time)
{
	Vector2C rValue(0, 0);
	if (pParam && pParam->get_type() == PARAM_TYPE_VECTOR2)
		static_cast<const Vector2ParamC*>(pParam)->get_val(i32Time, &rValue);
	return rValue;
}

float RealAt(const ParamC* pParam, int32_t i32Time)
{
	float fValue = 0;
	if (pParam && pParam->get_type() == PARAM_TYPE_FLOAT)
		static_cast<const RealParamSlotsC*>(pParam)->get_val(i32Time, &fValue);
	return fValue;
}
