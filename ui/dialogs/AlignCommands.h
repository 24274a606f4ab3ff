#pragma once
#include <cstdint>

class CVilkoretDoc;

// The Align window's commands, by the ids of their buttons.
enum AlignCommandE
{
	ALIGN_LEFT = 1069,
	ALIGN_CENTER_H = 1101,
	ALIGN_RIGHT = 1102,
	ALIGN_TOP = 1103,
	ALIGN_CENTER_V = 1104,
	ALIGN_BOTTOM = 1105,
	DISTRIBUTE_WIDTHS = 1108,
	DISTRIBUTE_LEFT = 1109,
	DISTRIBUTE_CENTER_H = 1110,
	DISTRIBUTE_RIGHT = 1111,
	DISTRIBUTE_HEIGHTS = 1112,
	DISTRIBUTE_TOP = 1113,
	DISTRIBUTE_CENTER_V = 1114,
	DISTRIBUTE_BOTTOM = 1115
};

// The undo record's name of a command; null for an unknown id.
const char* AlignRecordName(int32_t i32Command);

// Lines up or spreads out the target effects by their boxes as last drawn,
// shifting each one's position: one record when anything moves, then the
// views' refresh. bToPage makes the align commands use the layout's edges
// and middle. True when a record was pushed.
bool RunAlignCommand(CVilkoretDoc& rDoc, int32_t i32Command, bool bToPage);
