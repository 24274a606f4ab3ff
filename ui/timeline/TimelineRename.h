#pragma once
// The in-place rename of a layer or effect row without its edit window:
// what Enter commits, what everything else cancels, and where the edit sits
// and how wide it grows. The bar puts the window around it.
#include <cstdint>
#include <string>

#include "app/TimelineRow.h"

class CVilkoretDoc;

// The rename edit's window id.
enum { ID_TIMELINE_RENAME_EDIT = 61211 };

class TimelineRename
{
public:
	explicit TimelineRename(CVilkoretDoc& rDoc) : m_rDoc(rDoc) {}

	// Opens on a layer or effect row (a rename open before is cancelled);
	// false, and nothing open, for any other row.
	bool Begin(const TimelineRow& rRow);
	bool IsOpen() const { return m_bOpen; }
	const TimelineRow& Row() const { return m_rRow; }
	// Enter: the row's object takes the name under "Rename Layer" or
	// "Rename Effect", pushed, the document modified. A name left as it was
	// records nothing. True when a record was pushed; the rename is closed
	// either way.
	bool Commit(const std::string& sName);
	// Escape, focus loss, a press or a scroll: closed, nothing changed.
	void Cancel() { m_bOpen = false; }

private:
	CVilkoretDoc& m_rDoc;
	TimelineRow m_rRow;
	bool m_bOpen = false;
};

// The edit's place in client pixels.
struct RenameEditRectS
{
	int32_t x = 0, y = 0, cx = 0, cy = 0;
};

// Opened on a row whose name measures (cx, cy) in the list font: right of
// the row's icons, over its name; V is the vertical offset.
RenameEditRectS RenameEditRect(int32_t i32ListLeft, int32_t i32ListTop, int32_t i32Indent, int32_t i32RowTop,
	int32_t V, int32_t cx, int32_t cy);
// The width while typing, for the text measuring (cx, cy): room for one more
// character, but never into the value column.
int32_t RenameEditWidth(int32_t cx, int32_t cy, int32_t i32ListLeft, int32_t i32ListRight, int32_t i32ValueWidth,
	int32_t i32Indent);
