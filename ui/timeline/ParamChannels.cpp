/*
 * Reads and writes a parameter's value one channel at a time by switching on its type and casting
 * to the matching parameter class; vectors and colours go through two small helpers that map a
 * channel index to a field. Writing one channel reads the whole value at t first and sets it back
 * whole. Storing a key is the same read-then-set with nothing changed, so the parameter's own set
 * decides what a key means.
 */
#include "ui/timeline/ParamChannels.h"

#include "sdk/ColorParamC.h"
#include "sdk/EffectC.h"
#include "sdk/FileParamC.h"
#include "sdk/FloatParamC.h"
#include "sdk/GizmoC.h"
#include "sdk/IntParamC.h"
#include "sdk/LayerC.h"
#include "sdk/MathUtil.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/Vector2ParamC.h"

// A parameter made by a plug-in is that module's copy of its class; it is
// reached through the virtual slots, which every copy lays out alike.

namespace {

// Channel 0 to 3 maps to red, green, blue and alpha; any other index, negative ones included,
// gives null, which the callers turn into a 0 read or a refused set.
float* color_channel(ColorC& rColor, int32_t i32Channel)
{
	switch (i32Channel) {
	case 0:
		return &rColor.m_fR;
	case 1:
		return &rColor.m_fG;
	case 2:
		return &rColor.m_fB;
	case 3:
		return &rColor.m_fA;
	default:
		return nullptr;
	}
}

// Index 0 is x and 1 is y; null for any other, handled as for colours.
float* vector2_channel(Vector2C& rVector, int32_t i32Channel)
{
	switch (i32Channel) {
	case 0:
		return &rVector.x;
	case 1:
		return &rVector.y;
	default:
		return nullptr;
	}
}

}

float GetParamChannel(const ParamC* pParam, int32_t i32Time, int32_t i32Channel)
{
	if (!pParam)
		return 0;
	switch (pParam->get_type()) {
	// An integer has only channel 0: asking for channel 1 of a value 7 gives 0, not 7.
	case PARAM_TYPE_INT: {
		int32_t i32Value = 0;
		static_cast<const IntParamC*>(pParam)->get_val(i32Time, &i32Value);
		return i32Channel == 0 ? (float)i32Value : 0;
	}
	case PARAM_TYPE_FLOAT: {
		float fValue = 0;
		static_cast<const FloatParamC*>(pParam)->get_val(i32Time, &fValue);
		return i32Channel == 0 ? fValue : 0;
	}
	case PARAM_TYPE_VECTOR2: {
		Vector2C rValue;
		static_cast<const Vector2ParamC*>(pParam)->get_val(i32Time, &rValue);
		const float* pChannel = vector2_channel(rValue, i32Channel);
		return pChannel ? *pChannel : 0;
	}
	case PARAM_TYPE_COLOR: {
		// The colour starts all zero, so it holds a defined value before get_val fills it.
		ColorC rValue(0, 0, 0, 0);
		static_cast<const ColorParamC*>(pParam)->get_val(i32Time, &rValue);
		const float* pChannel = color_channel(rValue, i32Channel);
		return pChannel ? *pChannel : 0;
	}
	default:
		return 0;
	}
}

int32_t SetParamChannel(ParamC* pParam, int32_t i32Time, int32_t i32Channel, float fValue)
{
	if (!pParam)
		return 0;
	switch (pParam->get_type()) {
	case PARAM_TYPE_INT: {
		if (i32Channel != 0)
			return 0;
		const int32_t i32Value = trunc_to_i32(fValue);
		return static_cast<IntParamC*>(pParam)->set_val(i32Time, &i32Value);
	}
	case PARAM_TYPE_FLOAT:
		if (i32Channel != 0)
			return 0;
		return static_cast<FloatParamC*>(pParam)->set_val(i32Time, &fValue);
	// Read before writing so the other component survives: setting channel 1 to 3 on (2, 5) at t
	// sets (2, 3).
	case PARAM_TYPE_VECTOR2: {
		Vector2ParamC* pVector = static_cast<Vector2ParamC*>(pParam);
		Vector2C rValue;
		pVector->get_val(i32Time, &rValue);
		float* pChannel = vector2_channel(rValue, i32Channel);
		if (!pChannel)
			return 0;
		*pChannel = fValue;
		return pVector->set_val(i32Time, &rValue);
	}
	case PARAM_TYPE_COLOR: {
		ColorParamC* pColor = static_cast<ColorParamC*>(pParam);
		ColorC rValue(0, 0, 0, 0);
		pColor->get_val(i32Time, &rValue);
		float* pChannel = color_channel(rValue, i32Channel);
		if (!pChannel)
			return 0;
		*pChannel = fValue;
		return pColor->set_val(i32Time, &rValue);
	}
	default:
		return 0;
	}
}

int32_t StoreKeyAtTime(ParamC* pParam, int32_t i32Time)
{
	if (!pParam)
		return 0;
	switch (pParam->get_type()) {
	case PARAM_TYPE_INT: {
		IntParamC* pInt = static_cast<IntParamC*>(pParam);
		int32_t i32Value = 0;
		pInt->get_val(i32Time, &i32Value);
		return pInt->set_val(i32Time, &i32Value);
	}
	case PARAM_TYPE_FLOAT: {
		FloatParamC* pFloat = static_cast<FloatParamC*>(pParam);
		float fValue = 0;
		pFloat->get_val(i32Time, &fValue);
		return pFloat->set_val(i32Time, &fValue);
	}
	case PARAM_TYPE_VECTOR2: {
		Vector2ParamC* pVector = static_cast<Vector2ParamC*>(pParam);
		Vector2C rValue;
		pVector->get_val(i32Time, &rValue);
		return pVector->set_val(i32Time, &rValue);
	}
	case PARAM_TYPE_COLOR: {
		ColorParamC* pColor = static_cast<ColorParamC*>(pParam);
		ColorC rValue(0, 0, 0, 0);
		pColor->get_val(i32Time, &rValue);
		return pColor->set_val(i32Time, &rValue);
	}
	// A file parameter has no numeric channels; its file read at t is set back at t.
	case PARAM_TYPE_FILE: {
		FileParamC* pFile = static_cast<FileParamC*>(pParam);
		return pFile->set_file(i32Time, pFile->get_file(i32Time));
	}
	default:
		return 0;
	}
}

// Both starts are summed in 64 bits so two large starts cannot overflow before the negation, and
// clamp_to_i32 brings the result back into range. With an effect starting at 100 on a layer
// starting at 50 the offset is −150, so scene time 200 is parameter time 50.
int32_t GetParamTimeOffset(const ParamC* pParam)
{
	const GizmoC* pGizmo = pParam ? pParam->get_gizmo() : nullptr;
	const EffectC* pEffect = pGizmo ? pGizmo->get_parent() : nullptr;
	if (!pEffect)
		return 0;
	int64_t i64Start = 0;
	if (const TimeSegmentC* pSegment = pEffect->get_time_segment())
		i64Start += pSegment->get_segment_start();
	const LayerC* pLayer = pEffect->get_layer();
	if (const TimeSegmentC* pSegment = pLayer ? pLayer->get_time_segment() : nullptr)
		i64Start += pSegment->get_segment_start();
	return clamp_to_i32(-i64Start);
}

// The point check keeps integers whole: without it "100" would lose its zeros. With a point, the
// text ends at its last character that is not '0', and the point guarantees there is one: "2.500"
// becomes "2.5", and "3.000" becomes "3." and then "3".
void TrimTrailingZeros(std::string& rText)
{
	if (rText.find('.') == std::string::npos)
		return;
	rText += '0';
	const size_t iLast = rText.find_last_not_of('0');
	rText.erase(iLast + 1);
	if (!rText.empty() && rText.back() == '.')
		rText.pop_back();
}
