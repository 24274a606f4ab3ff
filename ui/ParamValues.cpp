/*
 * Reads and writes 2-D vector and real parameter values as an array of four floats, choosing the
 * cast by the parameter's type id. Other types read as zeros and write nothing.
 */
#include "ui/ParamValues.h"

#include "sdk/FloatParamC.h"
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
		static_cast<const FloatParamC*>(pParam)->get_val(i32Time, &fValue);
	return fValue;
}

void ReadParamValues(const ParamC* pParam, int32_t i32Time, float* pValues)
{
	// Cleared first, so a null or other-typed parameter still leaves all four channels defined.
	pValues[0] = pValues[1] = pValues[2] = pValues[3] = 0;
	if (!pParam)
		return;
	if (pParam->get_type() == PARAM_TYPE_VECTOR2) {
		const Vector2C rValue = Vector2At(pParam, i32Time);
		pValues[0] = rValue.x;
		pValues[1] = rValue.y;
	} else if (pParam->get_type() == PARAM_TYPE_FLOAT) {
		pValues[0] = RealAt(pParam, i32Time);
	}
}

int32_t WriteParamValues(ParamC* pParam, int32_t i32Time, const float* pValues)
{
	if (!pParam)
		return 0;
	if (pParam->get_type() == PARAM_TYPE_VECTOR2) {
		const Vector2C rValue(pValues[0], pValues[1]);
		// A vector takes only channels 0 and 1, and a real only channel 0; channels 2 and 3 are
		// never written back.
		return static_cast<Vector2ParamC*>(pParam)->set_val(i32Time, &rValue);
	}
	if (pParam->get_type() == PARAM_TYPE_FLOAT)
		return static_cast<FloatParamC*>(pParam)->set_val(i32Time, pValues);
	return 0;
}
