#pragma once
#include <cstdint>
#include <vector>

class UndoC;

// The document's history: a ring of 25 records with one insertion point. The
// slot at the insertion point is always kept empty, so at most 24 steps can
// be undone.
//
// Every undoable edit, from a command, a drag or a dialog's caller, follows
// one order:
//   1. make one named record (UndoC);
//   2. begin_edit(record) on each object before changing it, so it keeps a
//      restore snapshot; register objects added or removed with the record;
//   3. change the objects, then end the edits;
//   4. Push the record here (modal dialogs never push; their callers do);
//   5. set the document's modified flag (moves and cuts too: an edit that
//      leaves it alone is lost without asking when the document closes);
//   6. invalidate the timeline rows when the outline changed;
//   7. refresh the main frame with the hint the change needs.
// A failed edit is undone and dropped with Undo and DropTop.
class CUndoStack
{
public:
	enum { SIZE = 25 };

	CUndoStack();
	virtual ~CUndoStack();

	// Takes ownership of a record whose edit has already been applied.
	void Push(UndoC* pRecord);
	void Undo();
	void Redo();
	// Deletes the record just undone: used to discard a failed edit.
	void DropTop();
	// Undo and DropTop: the record just pushed leaves no step behind.
	void RollBack();
	bool CanUndo() const;
	bool CanRedo() const;
	const char* GetUndoName() const;
	const char* GetRedoName() const;
	void Clear();

private:
	CUndoStack(const CUndoStack&) = delete;
	CUndoStack& operator=(const CUndoStack&) = delete;

	int32_t next(int32_t i32Slot) const { return i32Slot + 1 == m_i32Size ? 0 : i32Slot + 1; }
	int32_t prev(int32_t i32Slot) const { return i32Slot == 0 ? m_i32Size - 1 : i32Slot - 1; }
	void delete_slot(int32_t i32Slot);

	std::vector<UndoC*> m_rSlots;
	int32_t m_i32Top;
	int32_t m_i32Size;
};
