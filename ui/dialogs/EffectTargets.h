#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class CVilkoretDoc;
class EffectC;
class ParamC;
class Vector2C;

// The effects the Align and Transform windows act on: selected, visible and
// unlocked effects on at the current time, in visible and unlocked layers
// on at that time, each with its local time.
struct EffectTargetS
{
	EffectC* m_pEffect;
	int32_t m_i32Time;
};

std::vector<EffectTargetS> GetTargetEffects(CVilkoretDoc& rDoc);

// One change of one target's parameter: sets the new value at the target's
// time and gives set_val's result.
using ParamEditF = std::function<int32_t(size_t uTarget, ParamC* pParam, int32_t i32Time)>;

// The command's one record: fEdit runs on the parameter of the kind of each
// target whose rChanges entry is true, between begin_edit and set_undo,
// and each result goes to the document. Nothing is set and no record is
// pushed when no such target has the parameter; the views are refreshed
// either way. True when a record was pushed.
bool RecordParamEdits(CVilkoretDoc& rDoc, const char* szName, int32_t i32Kind,
	const std::vector<EffectTargetS>& rTargets, const std::vector<bool>& rChanges, const ParamEditF& fEdit);

// A 2-D parameter's value at the time replaced by f of it; set_val's result.
int32_t ChangeVectorParam(ParamC* pParam, int32_t i32Time, const std::function<Vector2C(Vector2C)>& f);
