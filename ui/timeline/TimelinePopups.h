#pragma once
// The value column's popups: the value labels of an integer and the files a
// file parameter can take. The menus are built and their choices applied
// without windows; the host shows them.
#include <cstdint>

#include "ui/menu/MenuModel.h"

class CVilkoretDoc;
class FileListC;
class FileParamC;
class IntParamC;
class ParamC;
class TimelineInputHostC;

// One item per value label: its text, id = label index + 1.
MenuModel IntLabelPopupMenu(const IntParamC& rParam);
// Sets the value of the label the id names at t, the result to the
// document; false, and nothing set, for an id that names no label.
bool ApplyIntLabelChoice(CVilkoretDoc& rDoc, IntParamC& rParam, int32_t i32Time, int32_t i32Id);

enum { FILE_POPUP_EMPTY = -1 };
// "<Empty>" (id -1), then every entry the parameter's filters pass, shown
// by its file name, id = list index + 1.
MenuModel FileParamPopupMenu(const FileParamC& rParam, FileListC* pList);
// Sets the chosen file at t (none for "<Empty>"), back to none when a scene
// would show itself through it; false, and nothing set, for an id that
// names no entry the parameter takes.
bool ApplyFileParamChoice(CVilkoretDoc& rDoc, FileParamC& rParam, int32_t i32Time, int32_t i32Id);

// Shows the popup one pixel below the point (client pixels) and applies
// the choice: the chosen id, 0 when dismissed, when nothing was applied or
// for a parameter of another type.
int32_t ShowIntLabelPopup(CVilkoretDoc& rDoc, TimelineInputHostC& rHost, int32_t x, int32_t y, ParamC* pParam,
	int32_t i32Time);
int32_t ShowFileParamPopup(CVilkoretDoc& rDoc, TimelineInputHostC& rHost, int32_t x, int32_t y, ParamC* pParam,
	int32_t i32Time);
