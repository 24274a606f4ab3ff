/*
 * Takes file-list entries dragged onto the timeline. TimelineDragOver reports the drop effect and
 * highlights the target row, and TimelineDrop applies the file. Both look up the dragged entry
 * through the document's file list and need the point inside the list rectangle of the host's
 * geometry. They find the target with the input controller's row hit test, which also clears every
 * selection. A file parameter that accepts the importable gets the file in one undo record at its
 * own local time; a layer gets a new effect of the kind the importable suggests.
 */
#include "ui/timeline/TimelineDrops.h"

#include <string>

#include "app/CDocumentHost.h"
#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "app/EditScope.h"
#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/ImportableC.h"
#include "sdk/LayerC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"
#include "ui/dialogs/ParamTypeInDlgs.h"
#include "ui/dock/CWndDropTarget.h"
#include "ui/timeline/TimelineInput.h"

namespace {

// Right and bottom edges are excluded, matching the controller's own point test.
bool in_list(TimelineInputHostC& rHost, int32_t x, int32_t y)
{
	const PaintRect& r = rHost.Geometry().m_rList;
	return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The dragged entry of the file list, null without one.
FileHandleC* dragged_entry(CVilkoretDoc& rDoc, const DropDataView& rData)
{
	FileListC* pList = rDoc.GetFileList();
	// Stays -1 unless GetFileIndex fills it, and it is only used when that call reports success.
	int32_t i32Index = -1;
	return rData.GetFileIndex(pList, i32Index) ? pList->get_file(i32Index) : nullptr;
}

// The row's file parameter; null for other rows.
FileParamC* file_param(CVilkoretDoc& rDoc, const TimelineRow& rRow)
{
	// Only parameter rows are asked for a parameter, and the cast is made only for
	// PARAM_TYPE_FILE.
	ParamC* pParam = rRow.is_param_row() ? rDoc.GetRowParam(rRow) : nullptr;
	return pParam && pParam->get_type() == PARAM_TYPE_FILE ? static_cast<FileParamC*>(pParam) : nullptr;
}

LayerC* layer(CVilkoretDoc& rDoc, const TimelineRow& rRow)
{
	return rRow.is_layer_row() ? rDoc.GetRowLayer(rRow) : nullptr;
}

// The row under the point, every row deselected first; a default row
// (no kind) when there is none.
TimelineRow target_row(CVilkoretDoc& rDoc, TimelineInputController& rInput, int32_t x, int32_t y)
{
	TimelineRow rRow;
	// When nothing is hit, rRow stays default. The deselection below runs either way, so at most
	// the one target shows selected.
	rInput.HitTestRowPart(x, y, &rRow);
	rDoc.RemoveFlagsAll(ITEM_LAYER | ITEM_EFFECT | ITEM_GIZMO | ITEM_PARAM, ITEM_SELECTED);
	rDoc.InvalidateRows();
	return rRow;
}

int32_t segment_start(const TimeSegmentC* pSegment)
{
	return pSegment ? pSegment->get_segment_start() : 0;
}

void warn(CVilkoretDoc& rDoc, const char* szText, const char* szCaption)
{
	if (CDocumentHost* pHost = rDoc.GetHost())
		pHost->MessageBox(szText, szCaption, wxOK | wxICON_WARNING);
}

int32_t current_frame(CVilkoretDoc& rDoc)
{
	const int32_t K = rDoc.GetTicksPerEditTick();
	// The frame is the current time truncated to whole frames; a non-positive tick count gives
	// frame 0 rather than a division by zero.
	return K > 0 ? rDoc.GetCurrentTime() / K : 0;
}

// The file set at the parameter's own time now, under one record.
void drop_on_param(CVilkoretDoc& rDoc, const TimelineRow& rRow, EffectC* pEffect, FileParamC* pParam,
	FileHandleC* pFile)
{
	UndoC* pRecord = new UndoC("Drag and Drop File");
	{
		// Both scopes write into the same record, and the inner block closes them before the
		// record is pushed.
		EditScope rEffectEdit(pEffect, pRecord);
		const LayerC* pLayer = rDoc.GetRowLayer(rRow);
		// The local time is the current frame snapped back to ticks, minus the layer's and the
		// effect's segment starts. For example, with 10 ticks per frame and time 1234, frame 123
		// gives 1230; with a layer start of 200 and an effect start of 30, t = 1000.
		const int32_t t = rDoc.GetTicksPerEditTick() * current_frame(rDoc)
			- segment_start(pLayer ? pLayer->get_time_segment() : nullptr) - segment_start(pEffect->get_time_segment());
		EditScope rParamEdit(pParam, pRecord);
		SetParamFileChecked(&rDoc, pParam, t, pFile);
	}
	rDoc.GetUndoStack()->Push(pRecord);
	// File references are refreshed after the push, so they count the file just set.
	rDoc.UpdateFileReferences();
	rDoc.SetModifiedFlag();
	rDoc.InvalidateRows();
	rDoc.UpdateMainFrame(HINT_REBUILD, 0);
}

}

int32_t TimelineDragOver(CVilkoretDoc& rDoc, TimelineInputHostC& rHost, TimelineInputController& rInput,
	const DropDataView& rData, int32_t x, int32_t y)
{
	// Only the application's internal format is considered; other drag data offers no effect.
	if (!rData.HasInternalFormat())
		return 0;
	FileHandleC* pFile = dragged_entry(rDoc, rData);
	// Folders, entries with no importable, and points outside the list all offer nothing.
	if (!pFile || (pFile->get_flags() & FILEHANDLE_FOLDER) || !pFile->get_importable() || !in_list(rHost, x, y))
		return 0;
	const TimelineRow rRow = target_row(rDoc, rInput, x, y);
	int32_t i32Effect = 0;
	FileParamC* pParam = file_param(rDoc, rRow);
	if (pParam && FileParamAccepts(pParam, pFile->get_importable())) {
		pParam->add_flags(ITEM_SELECTED);
		i32Effect = 1;
	} else if (LayerC* pLayer = layer(rDoc, rRow)) {
		pLayer->add_flags(ITEM_SELECTED);
		i32Effect = 1;
	}
	// Reached on every path past the checks, so the cleared and new selection both show.
	rHost.RepaintList();
	return i32Effect;
}

bool TimelineDrop(CVilkoretDoc& rDoc, TimelineInputHostC& rHost, TimelineInputController& rInput,
	const DropDataView& rData, int32_t x, int32_t y)
{
	if (!rData.HasInternalFormat())
		return false;
	// An index that names no entry is not ours to take.
	FileHandleC* pFile = dragged_entry(rDoc, rData);
	if (!pFile)
		return false;
	// A point beside the list returns true without touching the document.
	if (!in_list(rHost, x, y))
		return true;
	ImportableC* pImportable = pFile->get_importable();
	if (!pImportable)
		return false;
	// Deselects every row and picks the target, as during the drag.
	const TimelineRow rRow = target_row(rDoc, rInput, x, y);
	rHost.RepaintList();
	if (FileParamC* pParam = file_param(rDoc, rRow)) {
		pParam->add_flags(ITEM_SELECTED);
		EffectC* pEffect = rDoc.GetRowEffect(rRow);
		// A parameter without an effect, or one that rejects the file, falls past this chain to
		// the warning below.
		if (pEffect && FileParamAccepts(pParam, pImportable)) {
			drop_on_param(rDoc, rRow, pEffect, pParam, pFile);
			return true;
		}
	} else if (LayerC* pLayer = layer(rDoc, rRow)) {
		pLayer->add_flags(ITEM_SELECTED);
		// The new effect is named after the file's name part of its path and starts at the current
		// frame on this layer.
		const std::string sName = FileNameOfPath(pImportable->get_filename());
		if (!rDoc.AddNewEffect(pImportable->get_default_effect(), sName.c_str(), pLayer, current_frame(rDoc), pFile)) {
			warn(rDoc, "Cannot create the default effect the imported file suggests.\nMaybe a missing DLL?",
				"New Effect Failed");
			return false;
		}
		rDoc.UpdateMainFrame(HINT_REBUILD, 0);
		return true;
	}
	warn(rDoc, "You must drop to a layer or file parameter.", "You Missed it");
	return true;
}
