/*
 * Holds the main frame's menu, toolbars, accelerators and status texts as constant tables. It
 * serves them either as a pointer plus count or by linear lookup. The menu is one flat array read
 * in order: a SUBMENU entry opens a level and the next unmatched END closes it, so nesting comes
 * only from position. AcceleratorCommand is the single key-to-command lookup. IsFrameKey builds
 * modifier flags so that it matches entries of that same table.
 */
#include "ui/FrameResources.h"

#include <wx/accel.h>
#include <wx/defs.h>

#include "app/CommandIds.h"

namespace {

// These fill MenuEntryS in field order: kind, id, text, check. SEPARATOR and END entries carry id
// 0 and no text.
#define VK_ITEM(id, text) { MenuEntryS::ITEM, id, text, false }
#define VK_CHECK(id, text) { MenuEntryS::ITEM, id, text, true }
#define VK_SEPARATOR { MenuEntryS::SEPARATOR, 0, nullptr, false }
#define VK_SUBMENU(text) { MenuEntryS::SUBMENU, 0, text, false }
#define VK_END { MenuEntryS::END, 0, nullptr, false }

// Every SUBMENU needs its own END. Purge closes with one END and Edit with the next. Zoom and View
// close with two ENDs in a row. A missing END would pull the following top-level menus into the
// open one.
const MenuEntryS kaMainMenu[] = {
	VK_SUBMENU("&File"),
	VK_ITEM(ID_FILE_NEW, "&New\tCtrl+N"),
	VK_ITEM(ID_FILE_OPEN, "&Open...\tCtrl+O"),
	VK_ITEM(ID_FILE_SAVE, "&Save\tCtrl+S"),
	VK_ITEM(ID_FILE_SAVE_AS, "Save &As..."),
	VK_ITEM(ID_FILE_MERGE, "&Merge..."),
	VK_SEPARATOR,
	VK_ITEM(ID_FILE_IMPORT, "Import..."),
	VK_ITEM(ID_FILE_EXPORT, "Export..."),
	VK_ITEM(ID_FILE_EXPORT_AVI, "Export AVI..."),
	VK_SEPARATOR,
	VK_ITEM(ID_FILE_MRU_FILE1, "Recent File"),
	VK_SEPARATOR,
	VK_ITEM(ID_APP_EXIT, "E&xit"),
	VK_END,

	VK_SUBMENU("&Edit"),
	VK_ITEM(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),
	VK_ITEM(ID_EDIT_REDO, "&Redo\tCtrl+Y"),
	VK_SEPARATOR,
	VK_ITEM(ID_EDIT_CUT, "Cu&t\tCtrl+X"),
	VK_ITEM(ID_EDIT_COPY, "&Copy\tCtrl+C"),
	VK_ITEM(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
	VK_SEPARATOR,
	VK_SUBMENU("Pur&ge"),
	VK_ITEM(ID_PURGE_UNDO_STACK, "&Undo Stack"),
	VK_END,
	VK_SEPARATOR,
	VK_ITEM(ID_EDIT_DEMO_PROPERTIES, "Demo Properties...\tCtrl+D"),
	VK_ITEM(ID_EDIT_COMMON_DIRECTORIES, "Common Directories..."),
	VK_END,

	VK_SUBMENU("&Play"),
	VK_ITEM(ID_PLAY, "&Play\tEnter"),
	VK_ITEM(ID_PLAY_PREVIEW, "Play P&review...\tCtrl+Enter"),
	VK_SEPARATOR,
	VK_CHECK(ID_LOOP, "Loop"),
	VK_CHECK(ID_PLAY_MUSIC, "Play Music"),
	VK_END,

	VK_SUBMENU("&View"),
	VK_CHECK(ID_VIEW_TIMELINE, "&Timeline\tCtrl+T"),
	VK_CHECK(ID_VIEW_FILE_INSPECTOR, "&File Inspector\tCtrl+I"),
	VK_ITEM(ID_VIEW_PARAMETERS, "Parameters"),
	VK_CHECK(ID_VIEW_TOOLBAR, "Standard T&oolbar"),
	VK_CHECK(ID_VIEW_TOOLS_TOOLBAR, "Too&ls Toolbar"),
	VK_CHECK(ID_VIEW_PLAY_TOOLBAR, "Play Toolbar"),
	VK_CHECK(ID_VIEW_STATUS_BAR, "St&atus Bar"),
	VK_SEPARATOR,
	VK_CHECK(ID_VIEW_TRANSFORM_DIALOG, "Transform Dialog"),
	VK_CHECK(ID_VIEW_ALIGN_DIALOG, "Align Dialog"),
	VK_ITEM(ID_VIEW_HELP_DIALOG, "Help Dialog"),
	VK_SEPARATOR,
	VK_CHECK(ID_VIEW_GRID, "&Grid\tCtrl+G"),
	VK_CHECK(ID_VIEW_SNAP_TO_GRID, "&Snap to Grid\tShift+Ctrl+G"),
	VK_ITEM(ID_VIEW_GRID_SETTINGS, "G&rid Settings..."),
	VK_CHECK(ID_VIEW_LAYOUT_RULERS, "Layout Rulers"),
	VK_SEPARATOR,
	VK_SUBMENU("&Zoom"),
	VK_ITEM(ID_ZOOM_50, "&50%"),
	VK_SEPARATOR,
	VK_ITEM(ID_ZOOM_100, "&100%\tCtrl+Alt+0"),
	VK_SEPARATOR,
	VK_ITEM(ID_ZOOM_200, "&200%"),
	VK_ITEM(ID_ZOOM_300, "&300%"),
	VK_ITEM(ID_ZOOM_400, "&400%"),
	VK_END,
	VK_END,

	VK_SUBMENU("&Help"),
	VK_ITEM(ID_HELP_PLUGINS, "Plugins..."),
	VK_SEPARATOR,
	VK_ITEM(ID_APP_ABOUT, "&About vilkoret..."),
	VK_END,
};

// A 0 separates button groups, as ToolbarS expects.
const int32_t kaStandardButtons[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_IMPORT, 0, ID_EDIT_CUT,
	ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_VIEW_GRID, ID_VIEW_LAYOUT_RULERS, ID_ZOOM_100 };
const int32_t kaToolsButtons[] = { ID_TOOL_ARROW, ID_TOOL_ROTATE, ID_TOOL_SCALE, ID_TOOL_KEY_ADJUST_ARROW, 0,
	ID_TOOL_HAND, ID_TOOL_ZOOM };
const int32_t kaPlayButtons[] = { ID_PLAY, ID_PLAY_PREVIEW, 0, ID_PLAY_MUSIC, ID_LOOP };

// Counts come from sizeof, so adding an id to a button array updates its toolbar's count
// automatically.
const ToolbarS kaToolbars[] = {
	{ ID_TOOLBAR_STANDARD, "Standard", kaStandardButtons, (int32_t)(sizeof(kaStandardButtons) / sizeof(int32_t)) },
	{ ID_TOOLBAR_TOOLS, "Tools", kaToolsButtons, (int32_t)(sizeof(kaToolsButtons) / sizeof(int32_t)) },
	{ ID_TOOLBAR_PLAY, "Play", kaPlayButtons, (int32_t)(sizeof(kaPlayButtons) / sizeof(int32_t)) },
};

// Modifier flags must match exactly. Ctrl+G reaches only the grid and Ctrl+Shift+G only snap to
// grid. One command may have several keys, such as copy on Ctrl+C and Ctrl+Insert. If the same key
// and flags appeared twice, only the first entry would ever be returned.
const AcceleratorS kaAccelerators[] = {
	{ wxACCEL_CTRL | wxACCEL_ALT, '0', ID_ZOOM_100 },
	{ wxACCEL_CTRL, 'C', ID_EDIT_COPY },
	{ wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY },
	{ wxACCEL_CTRL, 'D', ID_EDIT_DEMO_PROPERTIES },
	{ wxACCEL_CTRL, 'G', ID_VIEW_GRID },
	{ wxACCEL_CTRL | wxACCEL_SHIFT, 'G', ID_VIEW_SNAP_TO_GRID },
	{ wxACCEL_CTRL, 'I', ID_VIEW_FILE_INSPECTOR },
	{ wxACCEL_CTRL, 'N', ID_FILE_NEW },
	{ wxACCEL_CTRL, 'O', ID_FILE_OPEN },
	{ wxACCEL_CTRL, 'S', ID_FILE_SAVE },
	{ wxACCEL_CTRL, 'T', ID_VIEW_TIMELINE },
	{ wxACCEL_CTRL, 'V', ID_EDIT_PASTE },
	{ wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE },
	{ wxACCEL_CTRL, 'X', ID_EDIT_CUT },
	{ wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT },
	{ wxACCEL_CTRL, 'Y', ID_EDIT_REDO },
	{ wxACCEL_CTRL, 'Z', ID_EDIT_UNDO },
	{ wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO },
	{ wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE },
	{ wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE },
};

// Pairs a command id with its string-table text.
struct CommandStringS
{
	int32_t m_i32Id;
	const char* m_szText;
};

// Where a newline is present, the text before it is the status line and the text after it is the
// tooltip. Entries without a newline carry only the first part. The lookup is linear, so the first
// entry for an id wins.
const CommandStringS kaCommandStrings[] = {
	{ ID_FILE_NEW, "Create a new document\nNew" },
	{ ID_FILE_OPEN, "Open an existing document\nOpen" },
	{ ID_FILE_SAVE, "Save the active document\nSave" },
	{ ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As" },
	{ ID_APP_EXIT, "Quit the application; prompts to save documents\nExit" },
	{ ID_APP_ABOUT, "Display program information, version number and copyright\nAbout" },
	{ ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut" },
	{ ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy" },
	{ ID_EDIT_PASTE, "Insert Clipboard contents\nPaste" },
	{ ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar" },
	{ ID_EDIT_UNDO, "Undo the last action\nUndo" },
	{ ID_EDIT_REDO, "Redo Last Undo." },
	{ ID_HELP_PLUGINS, "Information about Plugins" },
	{ ID_PURGE_UNDO_STACK, "Purge the Undo Stack" },
	{ ID_FILE_IMPORT, "Import a File\nImport" },
	{ ID_FILE_EXPORT, "Export the demo" },
	{ ID_VIEW_TIMELINE, "Show or hide the Timeline window\nToggle Timeline window" },
	{ ID_VIEW_FILE_INSPECTOR, "Show or hide the File Inspector\nToggle File Inspector" },
	{ ID_EDIT_DEMO_PROPERTIES, "Edit Demo Properties\nEdit Demo Properties" },
	{ ID_VIEW_GRID, "View Grid\nView Grid" },
	{ ID_VIEW_SNAP_TO_GRID, "Snap to Grid\nSnap to Grid" },
	{ ID_VIEW_GRID_SETTINGS, "Grid Settings" },
	{ ID_PLAY, "Play Demo" },
	{ ID_PLAY_PREVIEW, "Play Fullscreen Preview " },
	{ ID_FILE_MERGE, "Merge File\nMerge a file with current document" },
	{ ID_TOOL_ARROW, "Arrow Tool\nArrow Tool" },
	{ ID_TOOL_ROTATE, "Rotate Tool\nRotate Tool" },
	{ ID_TOOL_SCALE, "Scale Tool\nScale Tool" },
	{ ID_TOOL_KEY_ADJUST_ARROW, "Key Adjust Arrow Tool\nKey Adjust Arrow Tool" },
	{ ID_TOOL_HAND, "Hand Tool\nHand Tool" },
	{ ID_TOOL_ZOOM, "Zoom Tool\nZoom Tool" },
	{ ID_VIEW_TOOLS_TOOLBAR, "Show or hide the Tools Toolbar\nToggle Tools Toolbar" },
	{ ID_VIEW_PLAY_TOOLBAR, "View Play Toolbar\nView Play Toolbar" },
	{ ID_VIEW_TOOLBAR, "Show or hide the standard toolbar\nToggle standard ToolBar" },
	{ ID_VIEW_TRANSFORM_DIALOG, "View Transform Dialog\nView Transform Dialog" },
	{ ID_VIEW_ALIGN_DIALOG, "View Align Dialog" },
	{ ID_VIEW_HELP_DIALOG, "View Help Dialog\nView Help Dialog" },
	{ ID_VIEW_LAYOUT_RULERS, "View Layout Rulers\nView Layout Rulers" },
	{ ID_EDIT_COMMON_DIRECTORIES, "Edit Common Directories\nEdit Common Directories" },
	{ ID_FILE_EXPORT_AVI, "Export AVI\nExport AVI" },
	{ ID_VIEW_PARAMETERS, "Parameters\nParameters Window" },
	{ ID_ZOOM_300, "Zom 300%" },
	{ ID_INDICATOR_DEVICE, "Graphics Device Driver   " },
};

}

// The count includes separator and END entries, not only the items.
const MenuEntryS* MainMenuEntries(int32_t& i32Count)
{
	i32Count = (int32_t)(sizeof(kaMainMenu) / sizeof(kaMainMenu[0]));
	return kaMainMenu;
}

const ToolbarS* Toolbars(int32_t& i32Count)
{
	i32Count = (int32_t)(sizeof(kaToolbars) / sizeof(kaToolbars[0]));
	return kaToolbars;
}

const AcceleratorS* Accelerators(int32_t& i32Count)
{
	i32Count = (int32_t)(sizeof(kaAccelerators) / sizeof(kaAccelerators[0]));
	return kaAccelerators;
}

// Returns 0 for "no command", so no entry can usefully bind id 0. F6 with no modifier passes flags
// 0, which matches wxACCEL_NORMAL.
int32_t AcceleratorCommand(int iFlags, int iKeyCode)
{
	for (const AcceleratorS& rKey : kaAccelerators) {
		if (rKey.m_iFlags == iFlags && rKey.m_iKeyCode == iKeyCode)
			return rKey.m_i32Id;
	}
	return 0;
}

bool IsFrameKey(int iKeyCode, bool bCtrl, bool bShift, bool bAlt)
{
	// Any key with Alt goes to the frame before the table is consulted. So Ctrl+Alt+0 and
	// Alt+Backspace are caught here.
	if (bAlt)
		return true;
	// Ctrl and Shift together give wxACCEL_CTRL | wxACCEL_SHIFT, which matches the snap-to-grid
	// entry for 'G'. Shift alone with WXK_F6 matches the previous-pane entry.
	const int iFlags = (bCtrl ? wxACCEL_CTRL : 0) | (bShift ? wxACCEL_SHIFT : 0);
	return AcceleratorCommand(iFlags, iKeyCode) != 0;
}

int32_t ToolOfKey(int iKeyCode)
{
	struct ToolKeyS
	{
		int m_iKey;
		int32_t m_i32Tool;
	};
	// The letters are upper-case codes compared as given, so a lower-case code finds no tool.
	static const ToolKeyS kaToolKeys[] = { { 'V', LayoutToolArrow }, { 'R', LayoutToolRotate },
		{ 'S', LayoutToolScale }, { 'A', LayoutToolKeyAdjustArrow }, { 'H', LayoutToolHand }, { 'Z', LayoutToolZoom } };
	for (const ToolKeyS& rTool : kaToolKeys) {
		if (rTool.m_iKey == iKeyCode)
			return rTool.m_i32Tool;
	}
	// Returned for any key not in the table.
	return -1;
}

// Null for ids with no text, so a caller must check before use.
const char* CommandString(int32_t i32Id)
{
	for (const CommandStringS& rString : kaCommandStrings) {
		if (rString.m_i32Id == i32Id)
			return rString.m_szText;
	}
	return nullptr;
}
