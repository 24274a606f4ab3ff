#pragma once
// Whether every key list of a scene is in time order: the segments of its
// layers and effects and the controllers of every parameter.
#include <cstdint>

#include "sdk/ControllerC.h"
#include "sdk/KeyC.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"
#include "sdk/SceneWalk.h"
#include "sdk/TimeSegmentC.h"

template <class L> bool keys_in_order(const L* pList)
{
	for (int32_t i = 1; pList && i < pList->get_key_count(); i++) {
		if (pList->get_key(i)->get_time() < pList->get_key(i - 1)->get_time())
			return false;
	}
	return true;
}

inline bool key_lists_in_order(const SceneC* pScene)
{
	for (int32_t l = 0; pScene && l < pScene->get_layer_count(); l++) {
		if (!keys_in_order(pScene->get_layer(l)->get_time_segment()))
			return false;
	}
	return for_each_effect(pScene, [](EffectC* pEffect) {
		return keys_in_order(pEffect->get_time_segment())
			&& for_each_param(pEffect, [](ParamC* pParam) { return keys_in_order(pParam->get_controller()); });
	});
}
