#pragma once
#include <cstdint>
#include <functional>

class CParamTypeInDlg;
class CVilkoretDoc;
class EditableC;
class FileListC;
class ParamC;
class UndoC;
class wxWindow;

// The type-in dialog that fits the parameter's type id and style, filled as
// its callers fill it (label, increment, and the range when the parameter
// clamps); null for a type without one. The caller destroys it.
CParamTypeInDlg* CreateParamTypeIn(wxWindow* pParent, ParamC* pParam, int32_t i32Time, FileListC* pFileList);

// Runs that dialog modally (a colour: the colour picker attached to the
// parameter): its end code, 0 when the type has none.
int RunParamTypeIn(wxWindow* pParent, ParamC* pParam, int32_t i32Time, FileListC* pFileList);

// A modal type-in on an object under a new undo record named szName: the
// object is under edit with the record while fDialog runs; the record is
// pushed and the document marked modified. Any end but wxID_OK undoes the
// record and drops it, so no Redo step is left, and the modified flag is
// as before. Returns fDialog's end code.
int RunUndoableDialog(CVilkoretDoc* pDoc, EditableC* pObject, const char* szName, const std::function<int()>& fDialog);
// The same for an edit of several objects: fBegin puts them under the
// record before the dialog runs, fEnd ends their edits after it.
int RunUndoableDialog(CVilkoretDoc* pDoc, const char* szName, const std::function<void(UndoC*)>& fBegin,
	const std::function<void()>& fEnd, const std::function<int()>& fDialog);
