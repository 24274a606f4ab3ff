#pragma once
// One walk over a scene's tree: scene -> layers -> effects -> gizmos ->
// parameters, in list order, passing over null entries. A visitor may
// return nothing, or bool: false stops the walk, which then returns false.
#include <cstdint>
#include <type_traits>

#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"

namespace scene_walk
{
	template <class F, class T> bool visit(F& fVisit, T* pItem)
	{
		if constexpr (std::is_void_v<std::invoke_result_t<F&, T*>>) {
			fVisit(pItem);
			return true;
		} else {
			return fVisit(pItem);
		}
	}
}

// Every effect of every layer.
template <class F> bool for_each_effect(const SceneC* pScene, F&& fVisit)
{
	for (int32_t l = 0; pScene && l < pScene->get_layer_count(); l++) {
		const LayerC* pLayer = pScene->get_layer(l);
		for (int32_t e = 0; pLayer && e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			if (pEffect && !scene_walk::visit(fVisit, pEffect))
				return false;
		}
	}
	return true;
}

// Every parameter of every gizmo of one effect.
template <class F> bool for_each_param(const EffectC* pEffect, F&& fVisit)
{
	for (int32_t g = 0; pEffect && g < pEffect->get_gizmo_count(); g++) {
		const GizmoC* pGizmo = pEffect->get_gizmo(g);
		for (int32_t p = 0; pGizmo && p < pGizmo->get_param_count(); p++) {
			ParamC* pParam = pGizmo->get_param(p);
			if (pParam && !scene_walk::visit(fVisit, pParam))
				return false;
		}
	}
	return true;
}

// Every parameter of every effect of the scene.
template <class F> bool for_each_param(const SceneC* pScene, F&& fVisit)
{
	return for_each_effect(pScene, [&fVisit](EffectC* pEffect) { return for_each_param(pEffect, fVisit); });
}
