/*
 * Runs the in-place rename the timeline bar shows: Begin records a layer or effect row, and Commit
 * gives that row's object the typed name as one undoable step. Commit does anything only after a
 * successful Begin, and it closes the rename whether or not a record is pushed. Two free functions
 * place the edit and size it as the text grows.
 */
#include "ui/timeline/TimelineRename.h"

#include <algorithm>
#include <memory>

#include "app/CVilkoretDoc.h"
#include "app/EditScope.h"
#include "sdk/EffectC.h"
#include "sdk/LayerC.h"
#include "sdk/UndoC.h"

bool TimelineRename::Begin(const TimelineRow& rRow)
{
	// Cancelling first means a refused row leaves no earlier rename open.
	Cancel();
	if (!rRow.is_layer_row() && !rRow.is_effect_row())
		return false;
	m_rRow = rRow;
	m_bOpen = true;
	return true;
}

bool TimelineRename::Commit(const std::string& sName)
{
	if (!m_bOpen)
		return false;
	m_bOpen = false;
	LayerC* pLayer = m_rRow.is_layer_row() ? m_rDoc.GetRowLayer(m_rRow) : nullptr;
	EffectC* pEffect = pLayer ? nullptr : m_rDoc.GetRowEffect(m_rRow);
	EditableC* pObject = pLayer ? static_cast<EditableC*>(pLayer) : pEffect;
	const char* szOld = pLayer ? pLayer->get_name() : pEffect ? pEffect->get_name() : nullptr;
	// An Enter on the name as it was would leave an empty step to undo.
	if (!pObject || sName == (szOld ? szOld : ""))
		return false;
	std::unique_ptr<UndoC> pRecord(new UndoC(pLayer ? "Rename Layer" : "Rename Effect"));
	{
		// The inner block ends this scope before the record is pushed.
		EditScope rEdit(pObject, pRecord.get());
		if (pLayer)
			pLayer->set_name(sName.c_str());
		else
			pEffect->set_name(sName.c_str());
	}
	// Ownership of the record passes to the undo stack only here.
	m_rDoc.GetUndoStack()->Push(pRecord.release());
	m_rDoc.SetModifiedFlag(true);
	m_rDoc.InvalidateRows();
	return true;
}

RenameEditRectS RenameEditRect(int32_t i32ListLeft, int32_t i32ListTop, int32_t i32Indent, int32_t i32RowTop,
	int32_t V, int32_t cx, int32_t cy)
{
	RenameEditRectS r;
	r.x = i32ListLeft + i32Indent + 40;
	// With list top 20, row top 100 and V 30: 20 + 8 + 100 - 30 - 5 = 93.
	r.y = i32ListTop + 8 + i32RowTop - V - 5;
	r.cx = cx + cy;
	r.cy = cy;
	return r;
}

int32_t RenameEditWidth(int32_t cx, int32_t cy, int32_t i32ListLeft, int32_t i32ListRight, int32_t i32ValueWidth,
	int32_t i32Indent)
{
	// With cx 80 and cy 16 the wish is 112; with list 0..500, value width 150 and indent 20 the
	// cap is 286, so 112 is returned.
	return std::min(cx + 2 * cy, i32ListRight - i32ValueWidth - i32Indent - i32ListLeft - 44);
}
