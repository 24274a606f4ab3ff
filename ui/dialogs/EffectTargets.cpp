/*
 * Finds the selected effects that take part at the document's current time, and records edits of
 * their default parameters as one undo step. GetTargetEffects walks the current scene's layers and
 * effects, turning scene time into layer time and then effect time by subtracting each segment
 * start. RecordParamEdits filters the targets by rChanges and parameter type before it creates a
 * record. ChangeVectorParam is a ready-made fEdit body for 2-D values.
 */
#include "ui/dialogs/EffectTargets.h"

#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "sdk/EffectC.h"
#include "sdk/ItemFlags.h"
#include "sdk/LayerC.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"
#include "sdk/Vector2ParamC.h"

namespace {

// The value a default parameter of a kind holds; one of another type is
// treated as missing rather than cast blindly.
int32_t kind_type(int32_t i32Kind)
{
	// Only rotation is a float; every other kind is taken as a 2-D vector, which is the type
	// ChangeVectorParam's cast expects of what passes this check.
	return i32Kind == DEFAULT_PARAM_ROTATION ? PARAM_TYPE_FLOAT : PARAM_TYPE_VECTOR2;
}

bool takes_part(int32_t i32Flags, TimeSegmentC* pSegment, int32_t i32Time)
{
	// Visible and not locked, with a segment active at the time; an item without a segment never
	// takes part.
	return (i32Flags & (ITEM_VISIBLE | ITEM_LOCKED)) == ITEM_VISIBLE && pSegment && pSegment->is_active(i32Time);
}

}

std::vector<EffectTargetS> GetTargetEffects(CVilkoretDoc& rDoc)
{
	std::vector<EffectTargetS> rTargets;
	SceneC* pScene = rDoc.GetCurrentScene();
	// The document's current time is in ticks already.
	const int32_t t = rDoc.GetCurrentTime();
	for (int32_t l = 0; pScene && l < pScene->get_layer_count(); l++) {
		LayerC* pLayer = pScene->get_layer(l);
		if (!pLayer || !takes_part(pLayer->get_flags(), pLayer->get_time_segment(), t))
			continue;
		// Scene tick 1000 in a layer whose segment starts at 400 gives layer time 600; the effects
		// are tested against that.
		const int32_t i32LayerTime = t - pLayer->get_time_segment()->get_segment_start();
		for (int32_t e = 0; e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			if (!pEffect || !takes_part(pEffect->get_flags(), pEffect->get_time_segment(), i32LayerTime) ||
				!(pEffect->get_flags() & ITEM_SELECTED))
				continue;
			rTargets.push_back(
				EffectTargetS{ pEffect, i32LayerTime - pEffect->get_time_segment()->get_segment_start() });
		}
	}
	return rTargets;
}

bool RecordParamEdits(CVilkoretDoc& rDoc, const char* szName, int32_t i32Kind,
	const std::vector<EffectTargetS>& rTargets, const std::vector<bool>& rChanges, const ParamEditF& fEdit)
{
	std::vector<ParamC*> rParams(rTargets.size(), nullptr);
	bool bAny = false;
	for (size_t i = 0; i < rTargets.size(); i++) {
		// Entries past the end of rChanges count as unchanged.
		if (i < rChanges.size() && rChanges[i])
			rParams[i] = rTargets[i].m_pEffect->get_default_param(i32Kind);
		if (rParams[i] && rParams[i]->get_type() != kind_type(i32Kind))
			rParams[i] = nullptr;
		bAny = bAny || rParams[i];
	}
	// A step that changes nothing would only clutter the Edit menu.
	if (!bAny) {
		rDoc.UpdateMainFrame(HINT_REPAINT, 0);
		return false;
	}
	UndoC* pRecord = new UndoC(szName);
	for (size_t i = 0; i < rTargets.size(); i++) {
		ParamC* pParam = rParams[i];
		if (!pParam)
			continue;
		// The pointer begin_edit returns is handed back through set_undo once fEdit has run, so
		// each begin has its own end.
		UndoC* pPrevious = pParam->begin_edit(pRecord);
		rDoc.OnParamChanged(fEdit(i, pParam, rTargets[i].m_i32Time));
		pParam->set_undo(pPrevious);
	}
	rDoc.GetUndoStack()->Push(pRecord);
	rDoc.SetModifiedFlag();
	rDoc.UpdateMainFrame(HINT_REPAINT, 0);
	return true;
}

int32_t ChangeVectorParam(ParamC* pParam, int32_t i32Time, const std::function<Vector2C(Vector2C)>& f)
{
	Vector2ParamC* pVector = static_cast<Vector2ParamC*>(pParam);
	// Starts at (0, 0), so f sees that if get_val writes nothing.
	Vector2C v(0, 0);
	pVector->get_val(i32Time, &v);
	v = f(v);
	return pVector->set_val(i32Time, &v);
}
