#pragma once
// The context menus of the time ruler and the key area as plain data. The
// input controller shows them through its host and runs the chosen entry.
#include <cstdint>

#include "ui/menu/MenuModel.h"

class ControllerC;
class SceneC;
struct KeySummary;

// The program's bitmap ids of the menus' icon strips.
enum
{
	RULER_MENU_STRIP = 253,
	RULER_SCALE_STRIP = 167,
	RULER_MARKER_STRIP = 252,
	SEGMENT_KEY_MENU_STRIP = 152,
	CURVE_KEY_MENU_STRIP = 162,
	KEY_VALUE_MENU_STRIP = 163,
	OUT_OF_RANGE_MENU_STRIP = 173
};

// Ruler menu ids; the scale items' ids are their frame widths.
enum
{
	RULER_ADD_MARKER = 101,
	RULER_DELETE_MARKER = 102,
	RULER_EDIT_MARKER = 103,
	// | the marker's index.
	RULER_GO_TO = 0x10000000
};

// Key menu ids.
enum
{
	KEY_MENU_ADD = 1,
	KEY_MENU_DELETE = 2,
	// A layer or effect row's "Select All Keys".
	KEY_MENU_SELECT_ROW = 3,
	KEY_MENU_SMOOTH = 3,
	KEY_MENU_LINEAR = 4,
	KEY_MENU_HOLD = 5,
	KEY_MENU_SELECT_ALL = 6,
	// + 1, 2 or 3: the out-of-range mode.
	KEY_MENU_START_ORT = 9,
	KEY_MENU_END_ORT = 19,
	// + i (0 … 10) for the item "5 × i".
	KEY_MENU_TENSION = 100,
	KEY_MENU_CONTINUITY = 200,
	KEY_MENU_BIAS = 300,
	KEY_MENU_EASE_IN = 400,
	KEY_MENU_EASE_OUT = 500
};

// The ruler band's menu: the scale with the frame width bold, the marker
// entries (delete and edit greyed off a label) and the scene's markers to
// go to (greyed without any).
MenuModel BuildRulerMenu(const SceneC& rScene, int32_t i32FrameWidth, bool bOnMarker);

// A layer or effect row's menu; bOnKey with a switch key under the pointer.
MenuModel BuildSegmentKeyMenu(bool bOnKey);

// An animated parameter row's menu: with a key under the pointer the
// interpolation and value entries, bold by the selection's summary; without
// one the controller's out-of-range modes.
MenuModel BuildCurveKeyMenu(bool bOnKey, const KeySummary& rSummary, const ControllerC& rController);
