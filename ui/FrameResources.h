#pragma once
#include <cstdint>

// The main frame's resources as tables: the main menu, the three toolbars,
// the accelerators and the command texts of the string table.

// One entry of a menu: an item, a separator, or a submenu whose items
// follow up to its END entry.
struct MenuEntryS
{
	enum Kind { ITEM, SEPARATOR, SUBMENU, END };
	Kind m_eKind;
	int32_t m_i32Id;
	// The shown text; "\t" separates the shortcut shown beside it.
	const char* m_szText;
	bool m_bCheck;
};

// The main menu: top-level menus are SUBMENU entries.
const MenuEntryS* MainMenuEntries(int32_t& i32Count);

struct ToolbarS
{
	int32_t m_i32Id;
	const char* m_szTitle;
	// Command ids; 0 is a separator.
	const int32_t* m_pButtons;
	int32_t m_i32Buttons;
};

const ToolbarS* Toolbars(int32_t& i32Count);

// The one table of key bindings.
struct AcceleratorS
{
	int m_iFlags;    // wxACCEL_*
	int m_iKeyCode;  // wx key code or upper-case letter
	int32_t m_i32Id;
};

const AcceleratorS* Accelerators(int32_t& i32Count);
// The command the table binds to a key with exactly these modifiers
// (wxACCEL_*), 0 when none.
int32_t AcceleratorCommand(int iFlags, int iKeyCode);
// A key the windows leave to the frame: a chord of its table, or any key
// with Alt (a system key).
bool IsFrameKey(int iKeyCode, bool bCtrl, bool bShift, bool bAlt);
// The layout tool a letter chooses (V, R, S, A, H, Z), -1 for another key.
int32_t ToolOfKey(int iKeyCode);

// The string-table text of a command ("status text\ntooltip"), null when it
// has none.
const char* CommandString(int32_t i32Id);
