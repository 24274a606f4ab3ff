#pragma once
// The program's fixed ids in one place: commands, refresh hints and skip
// flags, layout tools and the ids of windows and bars. Command and window
// ids are wx ids too, so they must stay clear of wx's own ranges.
#include <wx/defs.h>

// Commands of the main menu, toolbars and accelerators.
enum
{
	ID_FILE_NEW = 57600,
	ID_FILE_OPEN = 57601,
	ID_FILE_SAVE = 57603,
	ID_FILE_SAVE_AS = 57604,
	ID_FILE_MRU_FILE1 = 57616,
	ID_APP_ABOUT = 57664,
	ID_APP_EXIT = 57665,
	ID_EDIT_COPY = 57634,
	ID_EDIT_CUT = 57635,
	ID_EDIT_PASTE = 57637,
	ID_EDIT_UNDO = 57643,
	ID_EDIT_REDO = 57644,
	ID_NEXT_PANE = 57680,
	ID_PREV_PANE = 57681,
	ID_VIEW_TOOLBAR = 59392,
	ID_VIEW_STATUS_BAR = 59393,
	ID_HELP_PLUGINS = 32773,
	ID_PURGE_UNDO_STACK = 32774,
	ID_FILE_IMPORT = 32775,
	ID_FILE_EXPORT = 32776,
	ID_VIEW_TIMELINE = 32777,
	ID_VIEW_FILE_INSPECTOR = 32778,
	ID_EDIT_DEMO_PROPERTIES = 32779,
	ID_VIEW_GRID = 32781,
	ID_ZOOM_100 = 32784,
	ID_ZOOM_200 = 32785,
	ID_ZOOM_300 = 32786,
	ID_ZOOM_400 = 32787,
	ID_ZOOM_50 = 32788,
	ID_VIEW_SNAP_TO_GRID = 32789,
	ID_VIEW_GRID_SETTINGS = 32790,
	ID_PLAY = 32791,
	ID_PLAY_PREVIEW = 32793,
	ID_FILE_MERGE = 32795,
	ID_TOOL_ARROW = 32798,
	ID_TOOL_ROTATE = 32799,
	ID_TOOL_HAND = 32800,
	ID_TOOL_ZOOM = 32801,
	ID_TOOL_SCALE = 32802,
	ID_TOOL_KEY_ADJUST_ARROW = 32803,
	ID_VIEW_TOOLS_TOOLBAR = 32804,
	ID_VIEW_TRANSFORM_DIALOG = 32822,
	ID_VIEW_ALIGN_DIALOG = 32823,
	ID_VIEW_HELP_DIALOG = 32824,
	ID_VIEW_LAYOUT_RULERS = 32826,
	ID_LOOP = 32831,
	ID_PLAY_MUSIC = 32832,
	ID_VIEW_PLAY_TOOLBAR = 32833,
	ID_EDIT_COMMON_DIRECTORIES = 32836,
	ID_FILE_EXPORT_AVI = 32837,
	ID_VIEW_PARAMETERS = 32838
};

// Windows and bars.
enum
{
	ID_TOOLBAR_STANDARD = 128,
	ID_TOOLBAR_TOOLS = 205,
	ID_TOOLBAR_PLAY = 261,
	ID_INDICATOR_DEVICE = 59142,
	ID_DOCKBAR_TOP = 59419,
	ID_DOCKBAR_LEFT = 59420,
	ID_DOCKBAR_RIGHT = 59421,
	ID_DOCKBAR_BOTTOM = 59422,
	// The area inside a floating bar's own frame.
	ID_DOCKBAR_FLOAT = 59423,
	ID_TIMELINE_BAR = 61204,
	ID_FILE_INSPECTOR_BAR = 61205,
	// The graphics device's window in the layout view.
	ID_DEVICE_WINDOW = 61220,
	// The dialogs' spinners, beside their first and second edits.
	ID_SPINNER_1 = 61213,
	ID_SPINNER_2 = 61214,
	// The timeline's strip of scene tabs ("Select Scene").
	ID_SCENE_TABS = 61232
};

// The program's button bitmaps, drawn in button-face and shadow greys that
// the mapped-bitmap loader turns into the system's colours.
enum
{
	IDB_PLAY = 190,
	IDB_PAUSE = 191,
	IDB_PREV_FRAME = 192,
	IDB_NEXT_MARKER = 193,
	IDB_PREV_MARKER = 194,
	IDB_NEXT_FRAME = 195,
	// The time segment dialog's strip marks (drawn on magenta, shown with it
	// transparent).
	IDB_SEGMENT_MARKS = 223,
	// The colour picker's slider pointer (drawn on magenta, shown with it
	// transparent) and its menu button's triangle.
	IDB_PICKER_POINTER = 246,
	IDB_CREATE_LAYER = 257,
	IDB_CREATE_EFFECT = 258,
	IDB_DELETE = 259,
	IDB_ZOOM_IN = 265,
	IDB_ZOOM_OUT = 266,
	// The common directories' list buttons.
	IDB_DIR_ADD = 271,
	IDB_DIR_DELETE = 272,
	IDB_DIR_CHANGE = 273,
	IDB_DIR_UP = 274,
	IDB_DIR_DOWN = 275,
	IDB_PICKER_MENU = 287
};

// Refresh hints of the main frame.
enum
{
	HINT_REPAINT = 16,    // the timeline and the views
	HINT_REBUILD = 32,    // as 16, and the file inspector is rebuilt
	HINT_RESET = 64,      // as 32, and the views' zoom is reset
	HINT_RELOAD = 128     // the timeline's scene list and the inspector, not the views
};

// Hints the main frame's refresh sends to the document's views.
enum
{
	VIEW_HINT_REPAINT = 16,     // repaint
	VIEW_HINT_RESET_ZOOM = 32   // back to 100% and the layout rectangle set again
};

// Skip flags of a refresh.
enum
{
	SKIP_TIMELINE = 1,
	SKIP_VIEWS = 2,
	SKIP_INSPECTOR = 4
};

// Tools of the layout view.
enum LayoutTool
{
	LayoutToolArrow = 0,
	LayoutToolRotate = 1,
	LayoutToolScale = 2,
	LayoutToolKeyAdjustArrow = 3,
	LayoutToolHand = 4,
	LayoutToolZoom = 5
};

// The part of the editor that last took the focus: what cut, copy and paste
// work on.
enum EditFocus
{
	EditFocusLayout = 1,     // the layout view: the selected effects
	EditFocusKeyArea = 3,    // the timeline's key area: the selected keys
	EditFocusLayerList = 4,  // the timeline's layer list: a layer or effects
	EditFocusParamPane = 5   // the parameter pane: nothing
};

namespace CommandIdsCheck {
// wx reserves wxID_LOWEST..wxID_HIGHEST for its stock ids and hands out
// negative ids of its own; ours stay above both.
constexpr bool clear_of_wx(int iId)
{
	return iId > wxID_HIGHEST && iId <= 0xFFFF;
}
static_assert(clear_of_wx(ID_HELP_PLUGINS) && clear_of_wx(ID_VIEW_PARAMETERS), "command ids clash with wx");
static_assert(clear_of_wx(ID_FILE_NEW) && clear_of_wx(ID_PREV_PANE), "framework command ids clash with wx");
static_assert(clear_of_wx(ID_VIEW_TOOLBAR) && clear_of_wx(ID_VIEW_STATUS_BAR), "bar command ids clash with wx");
static_assert(clear_of_wx(ID_INDICATOR_DEVICE) && clear_of_wx(ID_DEVICE_WINDOW), "window ids clash with wx");
static_assert(clear_of_wx(ID_SPINNER_1) && clear_of_wx(ID_SPINNER_2), "spinner ids clash with wx");
static_assert(clear_of_wx(ID_SCENE_TABS), "tab strip id clashes with wx");
static_assert((int)ID_TOOLBAR_STANDARD < (int)wxID_LOWEST && (int)ID_TOOLBAR_PLAY < (int)wxID_LOWEST, "toolbar ids clash with wx");
}
