/*
 * Copies, cuts and pastes the current scene's layers, effects or keys through the document's
 * clipboard, choosing what to take from the edit focus. Copy clears the clipboard, records the
 * source scene and sets a kind (layer, effects, parameter keys or segment keys). Paste and
 * CanPaste read that kind back. Cut is Copy followed by the matching delete. Each paste runs
 * inside an EditScope under a new UndoC that is pushed onto m_rUndoStack. Keys are stored relative
 * to the first copied key and pasted at the scene's current time, shifted by the target's segment
 * starts.
 */
#include "app/CVilkoretDoc.h"

#include <string>

#include <wx/defs.h>

#include "app/CDocumentHost.h"
#include "app/EditScope.h"
#include "app/KeySelectionC.h"
#include "sdk/ControllerC.h"
#include "sdk/EffectC.h"
#include "sdk/FileParamC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/MathUtil.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"

// Cut, copy and paste through the document's own clipboard.

namespace {

// Added to the name of every pasted layer or effect.
const char* const kszDuplicateSuffix = " Duplicate";

std::string duplicate_name(const char* szName)
{
	// A null name yields the suffix alone.
	return std::string(szName ? szName : "") + kszDuplicateSuffix;
}

// Deep copies of the layer's selected effects, last to first.
void copy_selected_effects(LayerC* pLayer, InternalClipboard& rClipboard)
{
	// Walks from the last effect to the first; paste_objects adds each copy to the front, which
	// restores the source order.
	for (int32_t e = pLayer->get_effect_count() - 1; e >= 0; e--) {
		EffectC* pEffect = pLayer->get_effect(e);
		if (pEffect && (pEffect->get_flags() & ITEM_SELECTED))
			rClipboard.add_effect(static_cast<EffectC*>(pEffect->duplicate()));
	}
}

// Copies of the selected keys of a controller or a time segment, in key
// order, timed from the first of them.
template <class T> void copy_selected_keys(const T* pKeys, InternalClipboard& rClipboard)
{
	// Set from the first selected key, and only while the clipboard holds no keys. This relies on
	// Copy having cleared it: with keys already present the base stays 0 and times stay absolute.
	int32_t i32Base = 0;
	for (int32_t i = 0; i < pKeys->get_key_count(); i++) {
		KeyC* pKey = pKeys->get_key(i);
		if (!pKey || !(pKey->get_flags() & KeyC::Selected))
			continue;
		if (rClipboard.get_keys().empty())
			i32Base = pKey->get_time();
		KeyC* pCopy = static_cast<KeyC*>(pKey->duplicate());
		// Subtracted in 64 bits and then clamped, so keys at the far ends of the int32 range
		// cannot overflow. Example: selected keys at 100 and 250 are stored as 0 and 150.
		pCopy->set_time(clamp_to_i32((int64_t)pKey->get_time() - i32Base));
		rClipboard.add_key(pCopy);
	}
}

// A key's stored time from the start of its segment.
int32_t segment_start(const TimeSegmentC* pSegment)
{
	// A missing segment counts as starting at 0.
	return pSegment ? pSegment->get_segment_start() : 0;
}

}

void CVilkoretDoc::Copy()
{
	SceneC* pScene = m_pCurrentScene;
	// An empty scene leaves the previous clipboard untouched.
	if (!pScene || pScene->get_layer_count() == 0)
		return;
	m_rClipboard.clear();
	m_rClipboard.set_source_scene(pScene);

	if (m_i32EditFocus == EditFocusLayerList) {
		for (int32_t l = 0; l < pScene->get_layer_count(); l++) {
			LayerC* pLayer = pScene->get_layer(l);
			if (!pLayer)
				continue;
			// Takes the first selected layer only if no effects have been gathered yet, then
			// stops. Once an earlier layer has given selected effects, later selected layers add
			// only their selected effects.
			if ((pLayer->get_flags() & ITEM_SELECTED) && m_rClipboard.get_effects().empty()) {
				LayerC* pCopy = static_cast<LayerC*>(pLayer->duplicate());
				// The stored copy is marked selected.
				pCopy->add_flags(ITEM_SELECTED);
				m_rClipboard.set_layer(pCopy);
				m_rClipboard.set_kind(InternalClipboard::KIND_LAYER);
				break;
			}
			copy_selected_effects(pLayer, m_rClipboard);
		}
		// Only set when effects were gathered. After a layer copy the effect list is empty, so
		// KIND_LAYER stands.
		if (!m_rClipboard.get_effects().empty())
			m_rClipboard.set_kind(InternalClipboard::KIND_EFFECTS);
	} else if (m_i32EditFocus == EditFocusLayout) {
		for (int32_t l = 0; l < pScene->get_layer_count(); l++) {
			if (LayerC* pLayer = pScene->get_layer(l))
				copy_selected_effects(pLayer, m_rClipboard);
		}
		if (!m_rClipboard.get_effects().empty())
			m_rClipboard.set_kind(InternalClipboard::KIND_EFFECTS);
	} else if (m_i32EditFocus == EditFocusKeyArea) {
		// Its result is dropped; on failure the clipboard stays cleared.
		copy_keys();
	}
}

bool CVilkoretDoc::copy_keys()
{
	// Any count other than one, zero included, shows this warning and copies nothing.
	if (m_pKeySelection->get_entry_count() != 1) {
		m_pHost->MessageBox(
			"Cannot copy keys from multiple sources.\nSelect keys from only one parameter or time segment.",
			"Copy Warning", wxOK | wxICON_WARNING);
		return false;
	}
	const TimelineRow& rRow = *m_pKeySelection->get_entry(0);
	if (rRow.is_param_row()) {
		ParamC* pParam = GetRowParam(rRow);
		ControllerC* pController = pParam ? pParam->get_controller() : nullptr;
		if (!pController)
			return false;
		copy_selected_keys(pController, m_rClipboard);
		m_rClipboard.set_kind(InternalClipboard::KIND_PARAM_KEYS);
		// Recorded so that CanPaste and paste_keys accept only a parameter of the same type.
		m_rClipboard.set_param_type(pParam->get_type());
		// File parameters also carry their class and super-class filters, which paste_keys
		// compares against the target.
		if (pParam->get_type() == PARAM_TYPE_FILE) {
			FileParamC* pFileParam = static_cast<FileParamC*>(pParam);
			m_rClipboard.set_filters(pFileParam->get_class_filter(), pFileParam->get_super_class_filter());
		}
		return true;
	}
	// Only layer and effect rows have a segment; any other row copies nothing.
	TimeSegmentC* pSegment = nullptr;
	if (rRow.is_layer_row()) {
		LayerC* pLayer = GetRowLayer(rRow);
		pSegment = pLayer ? pLayer->get_time_segment() : nullptr;
	} else if (rRow.is_effect_row()) {
		EffectC* pEffect = GetRowEffect(rRow);
		pSegment = pEffect ? pEffect->get_time_segment() : nullptr;
	}
	if (!pSegment)
		return false;
	copy_selected_keys(pSegment, m_rClipboard);
	m_rClipboard.set_kind(InternalClipboard::KIND_SEGMENT_KEYS);
	return true;
}

void CVilkoretDoc::Cut()
{
	// Copies before deleting, so the removed items survive on the clipboard. The deletes get true
	// so their records are named as cuts.
	Copy();
	if (m_i32EditFocus == EditFocusLayerList)
		DeleteLayersEffects(true);
	else if (m_i32EditFocus == EditFocusLayout)
		DeleteEffects(true);
	else if (m_i32EditFocus == EditFocusKeyArea)
		cut_keys();
	// The rebuild runs for every focus, even when nothing was cut.
	UpdateMainFrame(HINT_REBUILD, 0);
}

void CVilkoretDoc::cut_keys()
{
	// Segment keys go too: a cut that leaves what it copied would be a copy.
	if (m_pKeySelection->get_entry_count() != 1)
		return;
	// The deletion runs inside the scope, and the scope closes before the record is pushed.
	UndoC* pRecord = new UndoC("Cut Keys");
	{
		EditScope rEdit(m_pKeySelection, pRecord);
		m_pKeySelection->delete_selected();
	}
	m_rUndoStack.Push(pRecord);
	SetModifiedFlag(true);
}

bool CVilkoretDoc::CanCut() const
{
	// True for these focuses even when nothing is selected.
	if (m_i32EditFocus == EditFocusLayout || m_i32EditFocus == EditFocusLayerList)
		return true;
	if (m_i32EditFocus == EditFocusKeyArea)
		return m_pKeySelection->get_entry_count() == 1;
	return false;
}

bool CVilkoretDoc::CanPaste()
{
	const int32_t i32Kind = m_rClipboard.get_kind();
	if (m_i32EditFocus == EditFocusLayerList)
		return i32Kind == InternalClipboard::KIND_EFFECTS || i32Kind == InternalClipboard::KIND_LAYER;
	if (m_i32EditFocus == EditFocusLayout)
		return i32Kind == InternalClipboard::KIND_EFFECTS;
	if (m_i32EditFocus != EditFocusKeyArea)
		return false;
	const int32_t i32Rows = GetRowCount();
	// The first selected row of a matching kind decides. A parameter row of the wrong type returns
	// false at once, without looking at later rows.
	for (int32_t i = 0; i < i32Rows; i++) {
		const TimelineRow& rRow = m_rRows[i];
		if (!rRow.is_selected())
			continue;
		if (i32Kind == InternalClipboard::KIND_PARAM_KEYS && rRow.is_param_row()) {
			ParamC* pParam = GetRowParam(rRow);
			return pParam && pParam->get_type() == m_rClipboard.get_param_type();
		}
		if (i32Kind == InternalClipboard::KIND_SEGMENT_KEYS && (rRow.is_layer_row() || rRow.is_effect_row()))
			return true;
	}
	return false;
}

void CVilkoretDoc::Paste()
{
	// With no source scene, nothing has been copied since the clipboard was last cleared.
	if (!m_rClipboard.get_source_scene() || !m_pCurrentScene)
		return;
	// Before the paste's record is pushed: the push frees the redo history,
	// and with it an undone import's entry the copies may still name.
	m_rClipboard.drop_files_not_in(m_pFileList);
	// Any other focus pastes nothing, but file references and the frame are still refreshed.
	if (m_i32EditFocus == EditFocusLayout || m_i32EditFocus == EditFocusLayerList)
		paste_objects();
	else if (m_i32EditFocus == EditFocusKeyArea)
		paste_keys();
	// Run after the paste so that files named by the pasted copies are counted.
	UpdateFileReferences();
	UpdateMainFrame(HINT_REBUILD, 0);
}

void CVilkoretDoc::paste_objects()
{
	SceneC* pScene = m_pCurrentScene;
	LayerC* pSelectedLayer = nullptr;
	for (int32_t l = 0; l < pScene->get_layer_count() && !pSelectedLayer; l++) {
		LayerC* pLayer = pScene->get_layer(l);
		if (pLayer && (pLayer->get_flags() & ITEM_SELECTED))
			pSelectedLayer = pLayer;
	}
	RemoveFlagsAll(ITEM_LAYER | ITEM_EFFECT | ITEM_GIZMO | ITEM_PARAM, ITEM_SELECTED);
	m_pKeySelection->clear();

	if (m_rClipboard.get_kind() == InternalClipboard::KIND_EFFECTS && !m_rClipboard.get_effects().empty()) {
		// With no selected layer, effects go to the first layer.
		LayerC* pTarget = pSelectedLayer ? pSelectedLayer : pScene->get_layer(0);
		if (pTarget) {
			UndoC* pRecord = new UndoC("Paste Effects");
			{
				EditScope rEdit(pTarget, pRecord);
				// Each goes to the front, so the copies (taken last to
				// first) come back in their source order.
				for (EffectC* pEffect : m_rClipboard.get_effects()) {
					EffectC* pCopy = static_cast<EffectC*>(pEffect->duplicate());
					pCopy->set_name(duplicate_name(pEffect->get_name()).c_str());
					pTarget->add_effect(pCopy);
				}
			}
			m_rUndoStack.Push(pRecord);
		}
	} else if (m_rClipboard.get_kind() == InternalClipboard::KIND_LAYER && m_rClipboard.get_layer()) {
		UndoC* pRecord = new UndoC("Paste Layer");
		{
			EditScope rEdit(pScene, pRecord);
			// Adds an empty layer and copies the clipboard layer into it.
			LayerC* pLayer = pScene->add_layer();
			LayerC* pSource = m_rClipboard.get_layer();
			pLayer->copy(pSource);
			pLayer->set_name(duplicate_name(pSource->get_name()).c_str());
			// Set after copy, so the layer names the scene it was pasted into.
			pLayer->set_scene(pScene);
		}
		m_rUndoStack.Push(pRecord);
	}
	// Marked modified even when the kind matched neither branch.
	SetModifiedFlag(true);
	InvalidateRows();
}

void CVilkoretDoc::finish_key_paste(UndoC* pRecord, const TimelineRow& rRow)
{
	m_rUndoStack.Push(pRecord);
	// The pasted keys keep the copied keys' flags, so they arrive selected.
	m_pKeySelection->clear();
	// The target row becomes the key selection's only entry.
	m_pKeySelection->add_row(rRow);
	SetModifiedFlag(true);
}

void CVilkoretDoc::paste_keys()
{
	if (m_pCurrentScene->get_layer_count() == 0)
		return;
	const int32_t i32Kind = m_rClipboard.get_kind();
	const int32_t i32Cursor = m_pCurrentScene->get_current_time();
	const int32_t i32Rows = GetRowCount();
	// Pastes into the first selected row that fits the clipboard kind, then returns.
	for (int32_t i = 0; i < i32Rows; i++) {
		// A copy: the selection and the rows may be rebuilt below.
		const TimelineRow rRow = m_rRows[i];
		if (!rRow.is_selected())
			continue;
		LayerC* pLayer = GetRowLayer(rRow);
		if (!pLayer)
			continue;
		const int32_t i32LayerStart = segment_start(pLayer->get_time_segment());

		if (i32Kind == InternalClipboard::KIND_PARAM_KEYS && rRow.is_param_row()) {
			ParamC* pParam = GetRowParam(rRow);
			EffectC* pEffect = GetRowEffect(rRow);
			if (!pParam || !pEffect || pParam->get_type() != m_rClipboard.get_param_type())
				continue;
			if (pParam->get_type() == PARAM_TYPE_FILE) {
				FileParamC* pFileParam = static_cast<FileParamC*>(pParam);
				const ClassIdC& rClass = m_rClipboard.get_class_filter();
				const SuperClassIdC& rSuper = m_rClipboard.get_super_class_filter();
				const bool bClassDiffers = rClass != NULL_CLASSID && rClass != pFileParam->get_class_filter();
				const bool bSuperDiffers = rSuper != NULL_SUPERCLASS && rSuper != pFileParam->get_super_class_filter();
				// A non-null clipboard class must equal the target's class. Only when the class is
				// null does a non-null super-class have to match. With both null, any file
				// parameter is accepted.
				if (bClassDiffers || (rClass == NULL_CLASSID && bSuperDiffers)) {
					m_pHost->MessageBox(
						"Cannot paste keyframes to file parameter\nwith dirrent file type requirements.",
						"Paste Error", kErrorBox);
					// Ends the whole paste; no other row is tried.
					return;
				}
			}
			// Wide sums: segment starts from a file may lie anywhere.
			const int64_t i64Base =
				(int64_t)i32Cursor - i32LayerStart - segment_start(pEffect->get_time_segment());
			ControllerC* pController = pParam->get_controller();
			if (!(pParam->get_flags() & PARAM_ANIMATED) || !pController) {
				m_pHost->MessageBox("Cannot paste keyframes to non-animated parameter.", "Paste Error", kErrorBox);
				return;
			}
			m_pKeySelection->clear();
			UndoC* pRecord = new UndoC("Paste Keys");
			{
				EditScope rEdit(pController, pRecord);
				// File controllers take only keys flagged FileKey; other controllers take only
				// keys without that flag.
				const bool bFileKeys = pController->get_type() == ControllerC::TYPE_FILE;
				for (KeyC* pKey : m_rClipboard.get_keys()) {
					// Only a key of the controller's own class can be copied
					// into the key it makes.
					if (bFileKeys != ((pKey->get_flags() & KeyC::FileKey) != 0))
						continue;
					// Clamped, because the offset plus a stored time can leave the int32 range.
					const int32_t i32Time = clamp_to_i32(pKey->get_time() + i64Base);
					KeyC* pNew = pController->add_key(i32Time);
					if (!pNew)
						continue;
					pNew->copy(pKey);
					// Set again after copy, so the key ends at i32Time whatever copy carried over.
					pNew->set_time(i32Time);
				}
				// Sorted once and tangents computed once, after all keys are in.
				pController->sort_keys();
				pController->compute_tangents();
			}
			finish_key_paste(pRecord, rRow);
			return;
		}

		if (i32Kind == InternalClipboard::KIND_SEGMENT_KEYS && (rRow.is_layer_row() || rRow.is_effect_row())) {
			TimeSegmentC* pSegment = pLayer->get_time_segment();
			// Layer rows paste relative to the layer start. Effect rows also subtract the effect's
			// own segment start and paste into the effect's segment.
			int64_t i64Base = (int64_t)i32Cursor - i32LayerStart;
			if (rRow.is_effect_row()) {
				EffectC* pEffect = GetRowEffect(rRow);
				if (!pEffect)
					continue;
				pSegment = pEffect->get_time_segment();
				i64Base -= segment_start(pSegment);
			}
			if (!pSegment)
				continue;
			m_pKeySelection->clear();
			UndoC* pRecord = new UndoC("Paste Keys");
			{
				EditScope rEdit(pSegment, pRecord);
				for (KeyC* pKey : m_rClipboard.get_keys()) {
					const int32_t i32Time = clamp_to_i32(pKey->get_time() + i64Base);
					// add_key takes the absolute time while the key stores time from the segment
					// start. Example: start 300 and i32Time 650 give add_key(950), and the key
					// keeps 650.
					KeyC* pNew = pSegment->add_key(clamp_to_i32((int64_t)i32Time + pSegment->get_segment_start()));
					pNew->copy(pKey);
					pNew->set_time(i32Time);
				}
				// Segments are sorted but get no tangent pass.
				pSegment->sort_keys();
			}
			finish_key_paste(pRecord, rRow);
			return;
		}
	}
}
