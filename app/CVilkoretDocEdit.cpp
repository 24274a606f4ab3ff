#include "app/CVilkoretDoc.h"

#include <string>

#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/DocumentClasses.h"
#include "app/EditScope.h"
#include "app/SceneCycleCheck.h"
#include "sdk/EffectC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"

// The undoable edits of the current scene's layers and effects, and the
// check that keeps scenes from drawing themselves.

namespace {

const char* const kszNewLayerName = "New Layer";

// Which record name a delete gets.
const char* delete_name(bool bCut, const char* szDelete, const char* szCut)
{
	return bCut ? szCut : szDelete;
}

// A segment on from its start for one measure.
void open_for_one_measure(TimeSegmentC* pSegment, int32_t i32Start, int64_t i64Measure)
{
	pSegment->set_segment_start(i32Start);
	pSegment->add_key(i32Start);
	pSegment->add_key((int32_t)(i32Start + i64Measure));
}

// Removes the selected effects of every layer, and with bLayers the
// selected layers too, last to first, under the record.
void delete_selected(SceneC* pScene, UndoC* pRecord, bool bLayers)
{
	EditScope rEdit(pScene, pRecord);
	for (int32_t l = pScene->get_layer_count() - 1; l >= 0; l--) {
		LayerC* pLayer = pScene->get_layer(l);
		if (!pLayer)
			continue;
		{
			EditScope rLayerEdit(pLayer, pRecord);
			for (int32_t e = pLayer->get_effect_count() - 1; e >= 0; e--) {
				EffectC* pEffect = pLayer->get_effect(e);
				if (pEffect && (pEffect->get_flags() & ITEM_SELECTED))
					pLayer->remove_effect(e);
			}
		}
		if (bLayers && (pLayer->get_flags() & ITEM_SELECTED))
			pScene->delete_layer(l);
	}
}

}

void CVilkoretDoc::finish_edit(UndoC* pRecord)
{
	m_rUndoStack.Push(pRecord);
	SetModifiedFlag(true);
	UpdateFileReferences();
	InvalidateRows();
}

void CVilkoretDoc::finish_move(UndoC* pRecord)
{
	m_rUndoStack.Push(pRecord);
	// A move is an edit like any other: closing after one must ask.
	SetModifiedFlag(true);
	InvalidateRows();
}

void CVilkoretDoc::AddNewLayer(int32_t i32EditTime)
{
	if (!m_pCurrentScene)
		return;
	const TimeBase rTime = GetTimeBase();
	UndoC* pRecord = new UndoC("Add New Layer");
	{
		EditScope rEdit(m_pCurrentScene, pRecord);
		LayerC* pLayer = m_pCurrentScene->add_layer();
		pLayer->set_name(kszNewLayerName);
		open_for_one_measure(pLayer->get_time_segment(), (int32_t)rTime.EditTicksToTicks(i32EditTime),
			rTime.GetTicksPerMeasure());
	}
	finish_edit(pRecord);
}

EffectC* CVilkoretDoc::AddNewEffect(const ClassIdC& rClass, const char* szName, LayerC* pLayer, int32_t i32EditTime,
	FileHandleC* pDroppedFile)
{
	if (!pLayer || rClass == NULL_CLASSID || !m_pCurrentScene)
		return nullptr;
	// Made before the record, so a class that cannot be made leaves nothing
	// behind.
	EffectC* pEffect = create_effect(m_pServices->GetPluginRegistry(), rClass);
	if (!pEffect)
		return nullptr;
	TimeContextC rTimeContext(m_pCurrentScene->get_bpm(), m_pCurrentScene->get_quarter_notes_per_beat(),
		m_pCurrentScene->get_edit_accuracy());
	rTimeContext.set_frame_id((int32_t)m_ui32FrameCounter);
	const TimeBase rTime = GetTimeBase();
	const TimeSegmentC* pLayerSegment = pLayer->get_time_segment();
	const int32_t i32Time = (int32_t)(rTime.EditTicksToTicks(i32EditTime)
		- (pLayerSegment ? pLayerSegment->get_segment_start() : 0));

	UndoC* pRecord = new UndoC("Add New Effect");
	{
		EditScope rEdit(pLayer, pRecord);
		if (TimeSegmentC* pSegment = pEffect->get_time_segment())
			open_for_one_measure(pSegment, i32Time, rTime.GetTicksPerMeasure());
		pLayer->add_effect(pEffect);
		pEffect->set_name(szName);
		pEffect->set_layer(pLayer);
		if (pDroppedFile)
			pEffect->set_default_file(i32Time, pDroppedFile);
		pEffect->initialize(INIT_LOADED, m_pDeviceContext, &rTimeContext);
	}
	if (CheckSceneFileCycles())
		pEffect->set_default_file(i32Time, nullptr);
	finish_edit(pRecord);
	return pEffect;
}

void CVilkoretDoc::DeleteLayers(bool bCut)
{
	if (!m_pCurrentScene)
		return;
	UndoC* pRecord = new UndoC(delete_name(bCut, "Delete Layers", "Cut Layers"));
	{
		EditScope rEdit(m_pCurrentScene, pRecord);
		for (int32_t l = m_pCurrentScene->get_layer_count() - 1; l >= 0; l--) {
			LayerC* pLayer = m_pCurrentScene->get_layer(l);
			if (pLayer && (pLayer->get_flags() & ITEM_SELECTED))
				m_pCurrentScene->delete_layer(l);
		}
	}
	finish_edit(pRecord);
}

int32_t CVilkoretDoc::DeleteLayersEffects(bool bCut)
{
	if (!m_pCurrentScene || m_pCurrentScene->get_layer_count() == 0)
		return 0;
	UndoC* pRecord = new UndoC(delete_name(bCut, "Delete Layers/Effects", "Cut Layers/Effects"));
	delete_selected(m_pCurrentScene, pRecord, true);
	finish_edit(pRecord);
	return 1;
}

void CVilkoretDoc::DeleteEffects(bool bCut)
{
	if (!m_pCurrentScene || m_pCurrentScene->get_layer_count() == 0)
		return;
	UndoC* pRecord = new UndoC(delete_name(bCut, "Delete Effects", "Cut Effects"));
	delete_selected(m_pCurrentScene, pRecord, false);
	finish_edit(pRecord);
}

void CVilkoretDoc::MoveLayerAfter(const TimelineRow& rRow, const TimelineRow& rTarget)
{
	TimelineRow rAfter(rTarget);
	rAfter.m_i32Layer = rTarget.m_i32Layer + 1;
	MoveLayerTo(rRow, rAfter);
}

void CVilkoretDoc::MoveLayerTo(const TimelineRow& rRow, const TimelineRow& rTarget)
{
	// Rows may be older than the scene: a layer that is gone is not moved.
	if (!GetRowLayer(rRow))
		return;
	UndoC* pRecord = new UndoC("Move Layer");
	{
		EditScope rEdit(m_pCurrentScene, pRecord);
		m_pCurrentScene->move_layer(rRow.m_i32Layer, rTarget.m_i32Layer);
	}
	finish_move(pRecord);
}

void CVilkoretDoc::MoveEffect(const TimelineRow& rRow, const TimelineRow& rTarget)
{
	LayerC* pSource = GetRowLayer(rRow);
	LayerC* pTarget = GetRowLayer(rTarget);
	EffectC* pEffect = GetRowEffect(rRow);
	if (!pSource || !pTarget || !pEffect)
		return;
	UndoC* pRecord = new UndoC("Move Layer");
	if (pSource == pTarget) {
		// The record keeps the state before the move; the state after is
		// taken when it is first undone.
		EditScope(pSource, pRecord).end();
		if (rRow.m_i32Effect == rTarget.m_i32Effect) {
			delete pRecord;
			return;
		}
		pSource->detach_effect(rRow.m_i32Effect);
		int32_t i32To = rTarget.m_i32Effect;
		if (rRow.m_i32Effect < i32To)
			i32To--;
		pSource->insert_effect(i32To < 0 ? 0 : i32To, pEffect);
	} else {
		EditScope(pSource, pRecord).end();
		EditScope(pTarget, pRecord).end();
		// The effect changes its layer too; undo must give the old one back.
		EditScope(pEffect, pRecord).end();
		pSource->detach_effect(rRow.m_i32Effect);
		pTarget->insert_effect(rTarget.m_i32Effect, pEffect);
	}
	finish_move(pRecord);
}

void CVilkoretDoc::MoveEffectAfter(const TimelineRow& rRow, const TimelineRow& rTarget)
{
	TimelineRow rAfter(rTarget);
	rAfter.m_i32Effect = rTarget.m_i32Effect + 1;
	MoveEffect(rRow, rAfter);
}

bool CVilkoretDoc::CheckSceneFileCycles()
{
	SceneCycleCheck rCheck(m_pHost);
	for (const SceneViewState& rState : m_rViewStates) {
		if (rCheck.check(rState.m_pScene))
			return true;
	}
	return false;
}
