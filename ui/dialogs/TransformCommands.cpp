/*
 * Applies the Transform window's move, rotate and scale as changes relative to each target
 * effect's current position, rotation or scale parameter. Each command finds the targets and hands
 * them to RecordParamEdits under one named record. A flag tells whether the amounts change
 * anything, so a zero move, a zero angle or a scale of 1 by 1 marks no target as changing.
 */
#include "ui/dialogs/TransformCommands.h"

#include <vector>

#include "sdk/EffectC.h"
#include "sdk/FloatParamC.h"
#include "sdk/Vector2ParamC.h"
#include "ui/dialogs/EffectTargets.h"

namespace {

// Every target changes, or none when the amounts change nothing.
bool apply(CVilkoretDoc& rDoc, const char* szName, int32_t i32Kind, bool bChanges, const ParamEditF& fEdit)
{
	const std::vector<EffectTargetS> rTargets = GetTargetEffects(rDoc);
	// Every target gets the same flag, so the vector is either all true or all false.
	return RecordParamEdits(rDoc, szName, i32Kind, rTargets, std::vector<bool>(rTargets.size(), bChanges), fEdit);
}

}

bool ApplyMove(CVilkoretDoc& rDoc, float fX, float fY)
{
	return apply(rDoc, "Transform Move", DEFAULT_PARAM_POSITION, fX != 0.0f || fY != 0.0f,
		[&](size_t, ParamC* pParam, int32_t i32Time) {
			return ChangeVectorParam(pParam, i32Time, [&](Vector2C v) { return Vector2C(v.x + fX, v.y + fY); });
		});
}

bool ApplyRotate(CVilkoretDoc& rDoc, float fAngle)
{
	return apply(rDoc, "Transform Rotate", DEFAULT_PARAM_ROTATION, fAngle != 0.0f,
		[&](size_t, ParamC* pParam, int32_t i32Time) {
			// The rotation is read at the effect's time, shifted by the angle and written back;
			// set_val's result is the edit's result.
			FloatParamC* p = static_cast<FloatParamC*>(pParam);
			float f = 0;
			p->get_val(i32Time, &f);
			f += fAngle;
			return p->set_val(i32Time, &f);
		});
}

bool ApplyScale(CVilkoretDoc& rDoc, float fX, float fY)
{
	return apply(rDoc, "Transform Scale", DEFAULT_PARAM_SCALE, fX != 1.0f || fY != 1.0f,
		[&](size_t, ParamC* pParam, int32_t i32Time) {
			return ChangeVectorParam(pParam, i32Time, [&](Vector2C v) { return Vector2C(v.x * fX, v.y * fY); });
		});
}
