#pragma once
#include "sdk/DataBlockC.h"

class UndoC;
class SaveC;
class LoadC;

// An object that can be edited under undo records, copied and saved.
// A snapshot (snapshot source not null) shares the children of its source
// and must never release them.
class EditableC : public DataBlockC
{
public:
	EditableC();
	explicit EditableC(EditableC* pSnapshotSource);

	using DataBlockC::create;
	// A snapshot shell of the same class whose snapshot source is pSource;
	// it allocates no children.
	virtual EditableC* create(EditableC* pSource) = 0;
	// Deep copy: independent equal with children of its own.
	virtual void copy(EditableC* pSource) = 0;
	// Shallow copy: takes the source's values and child pointers.
	virtual void restore(EditableC* pSource) = 0;
	virtual EditableC* duplicate();
	virtual EditableC* clone();
	virtual EditableC* get_snapshot_source() const { return m_pSnapshotSource; }
	virtual UndoC* begin_edit(UndoC* pUndo);
	virtual void set_undo(UndoC* pUndo) { m_pUndo = pUndo; }
	virtual UndoC* get_undo() const { return m_pUndo; }
	virtual uint32_t save(SaveC* pSave) = 0;
	virtual uint32_t load(LoadC* pLoad) = 0;

protected:
	EditableC* m_pSnapshotSource;
	UndoC* m_pUndo;
};
