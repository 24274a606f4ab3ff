#pragma once
// A document on the test host with helpers that lay out a scene by hand
// (layers and effects appended in order, segments, animated parameters) and
// make timeline rows, for the tests of the outline, the key selection, the
// edit commands, the cycle check and the clipboard.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "DocumentTestSupport.h"
#include "app/EditScope.h"
#include "app/KeySelectionC.h"
#include "app/TimelineRow.h"
#include "sdk/EffectC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/KeyC.h"
#include "sdk/TimeSegmentC.h"

// A row of this path, flagged with the level bit its object carries.
inline TimelineRow path_row(int32_t l, int32_t e = -1, int32_t g = -1, int32_t p = -1)
{
	const uint32_t ui32Level = p >= 0 ? ITEM_PARAM : g >= 0 ? ITEM_GIZMO : e >= 0 ? ITEM_EFFECT : ITEM_LAYER;
	return TimelineRow(l, e, g, p, 0, 0, 16, ui32Level);
}

inline TimelineRow selected(TimelineRow rRow)
{
	rRow.m_ui32Flags |= ITEM_SELECTED;
	return rRow;
}

// The stored times of the keys of a segment or a controller.
template <class T> std::vector<int32_t> key_times(const T* pKeys)
{
	std::vector<int32_t> rTimes;
	for (int32_t i = 0; i < pKeys->get_key_count(); i++)
		rTimes.push_back(pKeys->get_key(i)->get_time());
	return rTimes;
}

// The indices of the selected keys.
template <class T> std::vector<int32_t> selected_keys(const T* pKeys)
{
	std::vector<int32_t> rKeys;
	for (int32_t i = 0; i < pKeys->get_key_count(); i++) {
		if (pKeys->get_key(i)->get_flags() & KeyC::Selected)
			rKeys.push_back(i);
	}
	return rKeys;
}

inline std::vector<std::string> effect_names(const LayerC* pLayer)
{
	std::vector<std::string> rNames;
	for (int32_t i = 0; i < pLayer->get_effect_count(); i++)
		rNames.push_back(pLayer->get_effect(i)->get_name());
	return rNames;
}

class SceneEditTest : public DocTest
{
protected:
	SceneEditTest() : m_rDoc(&m_rHost, &m_rHost) { m_rDoc.OnNewDocument(); }

	SceneC* scene() { return m_rDoc.GetCurrentScene(); }
	CUndoStack* undo() { return m_rDoc.GetUndoStack(); }
	KeySelectionC* selection() { return m_rDoc.GetKeySelection(); }

	// A layer appended after the others, with its segment at the start.
	LayerC* push_layer(const char* szName, int32_t i32Start = 0)
	{
		LayerC* pLayer = scene()->add_layer();
		scene()->move_layer(0, scene()->get_layer_count());
		pLayer->set_name(szName);
		pLayer->get_time_segment()->set_segment_start(i32Start);
		m_rDoc.InvalidateRows();
		return pLayer;
	}
	// An effect appended after the layer's others.
	template <class E = TestEffectC> E* push_effect(LayerC* pLayer, const char* szName, int32_t i32Start = 0)
	{
		E* pEffect = new E;
		pEffect->set_name(szName);
		pEffect->get_time_segment()->set_segment_start(i32Start);
		pLayer->insert_effect(pLayer->get_effect_count(), pEffect);
		m_rDoc.InvalidateRows();
		return pEffect;
	}
	// Keys at these stored times.
	static void add_keys(TimeSegmentC* pSegment, std::initializer_list<int32_t> rTimes)
	{
		for (int32_t t : rTimes)
			pSegment->add_key(pSegment->get_segment_start() + t);
	}
	static ControllerC* animate(ParamC* pParam, std::initializer_list<int32_t> rTimes)
	{
		pParam->add_flags(PARAM_ANIMATED);
		for (int32_t t : rTimes)
			pParam->get_controller()->add_key(t);
		return pParam->get_controller();
	}
	// Runs key selection operations under one pushed record.
	void select_under(const char* szName, const std::function<void(KeySelectionC*)>& fOperations)
	{
		UndoC* pRecord = new UndoC(szName);
		{
			EditScope rEdit(selection(), pRecord);
			fOperations(selection());
		}
		undo()->Push(pRecord);
	}
	// A scene file in the file list, with its view state.
	FileHandleC* add_scene_file(const char* szName)
	{
		SceneImportC* pImport = new SceneImportC;
		pImport->get_scene()->set_name(szName);
		FileHandleC* pHandle = m_rDoc.GetFileList()->add_file(pImport, nullptr);
		m_rDoc.RebuildViewStates();
		return pHandle;
	}
	static SceneC* scene_in(FileHandleC* pHandle) { return static_cast<SceneImportC*>(pHandle->get_importable())->get_scene(); }

	CVilkoretDoc m_rDoc;
};
