/*
 * Walks a scene's layers and their effects back to front and renders each active effect at its
 * local time. That time is the scene time minus the layer's segment start, then minus the effect's
 * segment start.
 */
#include "app/SceneRender.h"

#include "sdk/EffectC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"

void render_scene(SceneC* pScene, int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime)
{
	if (!pScene)
		return;
	for (int32_t l = pScene->get_layer_count() - 1; l >= 0; l--) {
		LayerC* pLayer = pScene->get_layer(l);
		TimeSegmentC* pLayerSegment = pLayer ? pLayer->get_time_segment() : nullptr;
		if (!pLayerSegment || !pLayerSegment->is_active(i32Time))
			continue;
		// Wide, so far-off segment starts cannot overflow.
		const int32_t i32LayerTime = (int32_t)((int64_t)i32Time - pLayerSegment->get_segment_start());
		for (int32_t e = pLayer->get_effect_count() - 1; e >= 0; e--) {
			EffectC* pEffect = pLayer->get_effect(e);
			TimeSegmentC* pSegment = pEffect ? pEffect->get_time_segment() : nullptr;
			if (!pSegment || !pSegment->is_active(i32LayerTime))
				continue;
			// E.g. scene time 500 in a layer starting at 100 gives layer time 400, and an effect
			// starting at 50 renders at 350.
			pEffect->render((int32_t)((int64_t)i32LayerTime - pSegment->get_segment_start()), pDevice, pTime);
		}
	}
}
