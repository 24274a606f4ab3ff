/*
 * Builds the timeline's flat list of rows from the current scene's tree of layers, effects, gizmos
 * and parameters, and changes item flags one row or the whole tree at a time. RebuildRows walks
 * the tree depth first and records each shown item's indices, top and height. UpdateRows and the
 * counters rebuild only when m_bRowsValid is false. Every flag change ends in InvalidateRows, so
 * the next GetRowCount or GetRowsHeight rebuilds the list before GetRow is read.
 */
#include "app/CVilkoretDoc.h"

#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/LayerC.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"

// The timeline's outline of the current scene: its rows, what they resolve
// to and the flags set across the whole tree.

void CVilkoretDoc::RebuildRows()
{
	// Each row stores its layer, effect, gizmo and parameter index, with -1 for the levels it lies
	// above, and its top in pixels; y sums the heights. With a row height of 20, a layer, one
	// expanded effect and one collapsed gizmo give tops 0, 20 and 40 and a total of 60.
	m_rRows.clear();
	int32_t y = 0;
	SceneC* pScene = m_pCurrentScene;
	for (int32_t l = 0; pScene && l < pScene->get_layer_count(); l++) {
		LayerC* pLayer = pScene->get_layer(l);
		if (!pLayer)
			continue;
		// ITEM_LAYER is added only to the row's copy of the flags, marking the row as a layer;
		// layers are never skipped as hidden.
		const uint32_t ui32LayerFlags = (uint32_t)pLayer->get_flags() | ITEM_LAYER;
		m_rRows.emplace_back(l, -1, -1, -1, TimelineRow::INDENT_LAYER, y, m_i32RowHeight, ui32LayerFlags);
		y += m_i32RowHeight;
		if (!(ui32LayerFlags & ITEM_EXPANDED))
			continue;
		for (int32_t e = 0; e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			// A hidden item is left out with everything under it; a collapsed one shows its own
			// row but not its children.
			if (!pEffect || (pEffect->get_flags() & ITEM_HIDDEN))
				continue;
			m_rRows.emplace_back(l, e, -1, -1, TimelineRow::INDENT_EFFECT, y, m_i32RowHeight,
				(uint32_t)pEffect->get_flags());
			y += m_i32RowHeight;
			if (!(pEffect->get_flags() & ITEM_EXPANDED))
				continue;
			for (int32_t g = 0; g < pEffect->get_gizmo_count(); g++) {
				GizmoC* pGizmo = pEffect->get_gizmo(g);
				if (!pGizmo || (pGizmo->get_flags() & ITEM_HIDDEN))
					continue;
				m_rRows.emplace_back(l, e, g, -1, TimelineRow::INDENT_GIZMO, y, m_i32RowHeight,
					(uint32_t)pGizmo->get_flags());
				y += m_i32RowHeight;
				if (!(pGizmo->get_flags() & ITEM_EXPANDED))
					continue;
				for (int32_t p = 0; p < pGizmo->get_param_count(); p++) {
					ParamC* pParam = pGizmo->get_param(p);
					if (!pParam || (pParam->get_flags() & ITEM_HIDDEN))
						continue;
					// An expanded parameter takes its own height, so every row below it starts
					// lower.
					const int32_t i32Height =
						(pParam->get_flags() & ITEM_EXPANDED) ? pParam->get_expanded_height() : m_i32RowHeight;
					m_rRows.emplace_back(l, e, g, p, TimelineRow::INDENT_PARAM, y, i32Height,
						(uint32_t)pParam->get_flags());
					y += i32Height;
				}
			}
		}
	}
	m_i32RowsHeight = y;
}

void CVilkoretDoc::UpdateRows()
{
	// While the list is still valid only the rows' caches are dropped; the tree is walked again
	// only after InvalidateRows.
	if (m_bRowsValid) {
		for (TimelineRow& rRow : m_rRows)
			rRow.drop_cache();
		return;
	}
	RebuildRows();
	m_bRowsValid = true;
}

int32_t CVilkoretDoc::GetRowCount()
{
	if (!m_bRowsValid)
		UpdateRows();
	return (int32_t)m_rRows.size();
}

int32_t CVilkoretDoc::GetRowsHeight()
{
	if (!m_bRowsValid)
		UpdateRows();
	return m_i32RowsHeight;
}

// Reads the list as it stands without rebuilding it, so after any change callers call GetRowCount
// first.
TimelineRow* CVilkoretDoc::GetRow(int32_t i)
{
	if (i < 0 || i >= (int32_t)m_rRows.size())
		return nullptr;
	return &m_rRows[i];
}

LayerC* CVilkoretDoc::GetLayer(int32_t i) const
{
	return m_pCurrentScene ? m_pCurrentScene->get_layer(i) : nullptr;
}

LayerC* CVilkoretDoc::GetRowLayer(const TimelineRow& rRow) const
{
	return row_layer(m_pCurrentScene, rRow);
}

EffectC* CVilkoretDoc::GetRowEffect(const TimelineRow& rRow) const
{
	return row_effect(m_pCurrentScene, rRow);
}

GizmoC* CVilkoretDoc::GetRowGizmo(const TimelineRow& rRow) const
{
	return row_gizmo(m_pCurrentScene, rRow);
}

ParamC* CVilkoretDoc::GetRowParam(const TimelineRow& rRow) const
{
	return row_param(m_pCurrentScene, rRow);
}

void CVilkoretDoc::SetRowFlags(const TimelineRow& rRow, uint32_t ui32Flags)
{
	const int32_t i32Flags = (int32_t)ui32Flags;
	// The deepest level whose index is set picks the item; its flags are replaced whole, not
	// merged.
	if (rRow.m_i32Param >= 0) {
		if (ParamC* pParam = GetRowParam(rRow))
			pParam->set_flags(i32Flags);
	} else if (rRow.m_i32Gizmo >= 0) {
		if (GizmoC* pGizmo = GetRowGizmo(rRow))
			pGizmo->set_flags(i32Flags);
	} else if (rRow.m_i32Effect >= 0) {
		if (EffectC* pEffect = GetRowEffect(rRow))
			pEffect->set_flags(i32Flags);
	} else if (LayerC* pLayer = GetRowLayer(rRow)) {
		pLayer->set_flags(i32Flags);
	}
	InvalidateRows();
}

// Unlike RebuildRows this visits hidden and collapsed items too. fChange is called with layer,
// effect, gizmo and parameter pointers, so each lambda passed in must accept all four types.
template <class F> void CVilkoretDoc::for_each_item(uint32_t ui32LevelMask, F fChange)
{
	SceneC* pScene = m_pCurrentScene;
	for (int32_t l = 0; pScene && l < pScene->get_layer_count(); l++) {
		LayerC* pLayer = pScene->get_layer(l);
		if (!pLayer)
			continue;
		if (ui32LevelMask & ITEM_LAYER)
			fChange(pLayer);
		for (int32_t e = 0; e < pLayer->get_effect_count(); e++) {
			EffectC* pEffect = pLayer->get_effect(e);
			if (!pEffect)
				continue;
			if (ui32LevelMask & ITEM_EFFECT)
				fChange(pEffect);
			for (int32_t g = 0; g < pEffect->get_gizmo_count(); g++) {
				GizmoC* pGizmo = pEffect->get_gizmo(g);
				if (!pGizmo)
					continue;
				if (ui32LevelMask & ITEM_GIZMO)
					fChange(pGizmo);
				for (int32_t p = 0; p < pGizmo->get_param_count(); p++) {
					ParamC* pParam = pGizmo->get_param(p);
					if (pParam && (ui32LevelMask & ITEM_PARAM))
						fChange(pParam);
				}
			}
		}
	}
	InvalidateRows();
}

void CVilkoretDoc::AddFlagsAll(uint32_t ui32LevelMask, uint32_t ui32Bits)
{
	for_each_item(ui32LevelMask, [ui32Bits](auto* pItem) { pItem->add_flags((int32_t)ui32Bits); });
}

void CVilkoretDoc::RemoveFlagsAll(uint32_t ui32LevelMask, uint32_t ui32Bits)
{
	for_each_item(ui32LevelMask, [ui32Bits](auto* pItem) { pItem->clear_flags((int32_t)ui32Bits); });
}

void CVilkoretDoc::ToggleFlagsAll(uint32_t ui32LevelMask, uint32_t ui32Bits)
{
	for_each_item(ui32LevelMask, [ui32Bits](auto* pItem) { pItem->toggle_flags((int32_t)ui32Bits); });
}

// Order matters: files are dropped from the clipboard first, row and reference counts are redone
// against the list, and view states are rebuilt last, which may move the current scene to the main
// scene.
void CVilkoretDoc::RefreshAll()
{
	// An undo or redo may have taken files from the list.
	m_rClipboard.drop_files_not_in(m_pFileList);
	InvalidateRows();
	UpdateFileReferences();
	RebuildViewStates();
}
