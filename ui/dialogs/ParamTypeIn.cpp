/*
 * Picks and runs the type-in dialog for a parameter, and runs any modal dialog under a single undo
 * record. CreateParamTypeIn chooses the dialog class from the parameter's type and style and
 * copies the increment and optional range into it; SetParam then gives it the parameter, time and
 * label. RunParamTypeIn sends colours to the colour picker instead. RunUndoableDialog opens a
 * record, lets the dialog change the objects, pushes the record, and on any end but OK undoes the
 * record and drops it again.
 */
#include "ui/dialogs/ParamTypeIn.h"

#include "app/CUndoStack.h"
#include "app/CVilkoretDoc.h"
#include "sdk/ColorParamC.h"
#include "sdk/ParamC.h"
#include "ui/color/CColorPickerDlg.h"
#include "sdk/UndoC.h"
#include "ui/dialogs/ParamTypeInDlgs.h"

namespace {

// The range and increment of a real-valued dialog from the parameter.
void fill_reals(CRealTypeInDlg* pDialog, const ParamC* pParam)
{
	// Four slots let get_min_max write every channel it has; only the first three are copied, the
	// most the real dialogs build.
	float afMin[4] = { 0, 0, 0, 0 };
	float afMax[4] = { 0, 0, 0, 0 };
	pDialog->m_fIncrement = pParam->get_increment();
	// When there is no range, m_bHasRange and the dialog's minimum and maximum keep the values
	// they already had.
	if (pParam->get_min_max(afMin, afMax)) {
		pDialog->m_bHasRange = true;
		for (int c = 0; c < 3; c++) {
			pDialog->m_afMin[c] = afMin[c];
			pDialog->m_afMax[c] = afMax[c];
		}
	}
}

}

CParamTypeInDlg* CreateParamTypeIn(wxWindow* pParent, ParamC* pParam, int32_t i32Time, FileListC* pFileList)
{
	if (!pParam)
		return nullptr;
	CParamTypeInDlg* pDialog = nullptr;
	switch (pParam->get_type()) {
	case PARAM_TYPE_INT:
		// A labelled int gets the choice dialog, with no increment or range.
		if (pParam->get_style() == PARAM_STYLE_LABELS) {
			pDialog = new CEnumTypeInDlg(pParent);
		} else {
			CIntTypeInDlg* pInt = new CIntTypeInDlg(pParent);
			pInt->m_i32Increment = (int32_t)pParam->get_increment();
			float afMin[4] = { 0, 0, 0, 0 };
			float afMax[4] = { 0, 0, 0, 0 };
			if (pParam->get_min_max(afMin, afMax)) {
				pInt->m_bHasRange = true;
				// Casting the float range cuts toward zero, so a minimum of -2.5 becomes -2.
				pInt->m_i32Min = (int32_t)afMin[0];
				pInt->m_i32Max = (int32_t)afMax[0];
			}
			pDialog = pInt;
		}
		break;
	case PARAM_TYPE_FLOAT: {
		CFloatTypeInDlg* pFloat = new CFloatTypeInDlg(pParent);
		fill_reals(pFloat, pParam);
		pDialog = pFloat;
		break;
	}
	case PARAM_TYPE_VECTOR2: {
		CVector2TypeInDlg* pVector = new CVector2TypeInDlg(pParent);
		fill_reals(pVector, pParam);
		pDialog = pVector;
		break;
	}
	case PARAM_TYPE_FILE: {
		CFileTypeInDlg* pFile = new CFileTypeInDlg(pParent);
		pFile->m_pFileList = pFileList;
		pDialog = pFile;
		break;
	}
	// Every other type, colours included, yields null and skips SetParam.
	default:
		return nullptr;
	}
	pDialog->SetParam(pParam, i32Time, std::string(pParam->get_name()) + ":");
	return pDialog;
}

int RunParamTypeIn(wxWindow* pParent, ParamC* pParam, int32_t i32Time, FileListC* pFileList)
{
	// Colours are tested first because CreateParamTypeIn returns null for them.
	if (pParam && pParam->get_type() == PARAM_TYPE_COLOR) {
		// Colours are typed in the colour picker, attached to the parameter.
		CColorPickerDlg rPicker(pParent);
		rPicker.m_pParam = static_cast<ColorParamC*>(pParam);
		rPicker.m_i32Time = i32Time;
		// The picker lives on the stack, so it needs no Destroy.
		return rPicker.ShowModal();
	}
	CParamTypeInDlg* pDialog = CreateParamTypeIn(pParent, pParam, i32Time, pFileList);
	if (!pDialog)
		return 0;
	const int iCode = pDialog->ShowModal();
	pDialog->Destroy();
	return iCode;
}

int RunUndoableDialog(CVilkoretDoc* pDoc, EditableC* pObject, const char* szName, const std::function<int()>& fDialog)
{
	// Without a document or object, the dialog runs with no undo record.
	if (!pDoc || !pObject)
		return fDialog();
	// Both lambdas capture pPrevious by reference; this works because the inner call runs them
	// before it returns: fBegin saves the object's earlier undo record and fEnd puts it back.
	UndoC* pPrevious = nullptr;
	return RunUndoableDialog(
		pDoc, szName, [&](UndoC* pRecord) { pPrevious = pObject->begin_edit(pRecord); },
		[&] { pObject->set_undo(pPrevious); }, fDialog);
}

int RunUndoableDialog(CVilkoretDoc* pDoc, const char* szName, const std::function<void(UndoC*)>& fBegin,
	const std::function<void()>& fEnd, const std::function<int()>& fDialog)
{
	if (!pDoc)
		return fDialog();
	// Kept so that a cancelled dialog leaves the modified flag as it was.
	const bool bWasModified = pDoc->IsModified();
	UndoC* pRecord = new UndoC(szName);
	fBegin(pRecord);
	const int iCode = fDialog();
	fEnd();
	// The record is pushed only after fEnd, so Undo below reverts everything the dialog changed.
	pDoc->GetUndoStack()->Push(pRecord);
	pDoc->SetModifiedFlag();
	// Undo reverts the dialog's changes and DropTop removes the record, so no Redo step is left.
	if (iCode != wxID_OK) {
		pDoc->GetUndoStack()->Undo();
		pDoc->GetUndoStack()->DropTop();
		pDoc->SetModifiedFlag(bWasModified);
	}
	// The main frame is repainted on both paths.
	pDoc->UpdateMainFrame(HINT_REPAINT, 0);
	return iCode;
}
