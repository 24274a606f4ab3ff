#pragma once
// Building nested scenes for the tests of the built-in classes: "Scene"
// files of a file list, layers and effects on for a given span.
#include <cstdint>

#include "app/SceneImportC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/Vector2ParamC.h"

// Active from `from` to `to` (absolute times), starting at `start`.
inline void span(TimeSegmentC* pSegment, int32_t i32Start, int32_t i32From, int32_t i32To)
{
	pSegment->set_segment_start(i32Start);
	pSegment->add_key(i32From);
	pSegment->add_key(i32To);
}

// A "Scene" file of the list whose scene is w x h.
inline FileHandleC* add_scene_file(FileListC& rList, int32_t i32Width, int32_t i32Height, const char* szName = "Sub")
{
	SceneImportC* pImport = new SceneImportC;
	pImport->get_scene()->set_name(szName);
	pImport->get_scene()->set_width(i32Width);
	pImport->get_scene()->set_height(i32Height);
	return rList.add_file(pImport, nullptr);
}

inline SceneC* scene_in(FileHandleC* pFile)
{
	return static_cast<SceneImportC*>(pFile->get_importable())->get_scene();
}

// A layer at the back of the scene, on from 0 to 100000.
inline LayerC* add_back_layer(SceneC* pScene)
{
	LayerC* pLayer = pScene->add_layer();
	pScene->move_layer(0, pScene->get_layer_count());
	span(pLayer->get_time_segment(), 0, 0, 100000);
	return pLayer;
}

// An effect at the back of the layer, on from 0 to 100000.
template <class T> T* add_back_effect(LayerC* pLayer, T* pEffect)
{
	span(pEffect->get_time_segment(), 0, 0, 100000);
	pLayer->insert_effect(pLayer->get_effect_count(), pEffect);
	pEffect->set_layer(pLayer);
	return pEffect;
}

inline void set_vector(Vector2ParamC* pParam, float x, float y)
{
	const Vector2C v(x, y);
	pParam->set_val(0, &v);
}
