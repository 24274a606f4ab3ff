/*
 * duplicate makes an independent copy through create and copy. clone makes a snapshot that shares
 * children, through create(this) and restore. begin_edit swaps in an undo record and stores a
 * clone of the current state in it.
 */
#include "sdk/EditableC.h"

#include "sdk/UndoC.h"

EditableC::EditableC() : m_pSnapshotSource(nullptr), m_pUndo(nullptr)
{
}

EditableC::EditableC(EditableC* pSnapshotSource) : m_pSnapshotSource(pSnapshotSource), m_pUndo(nullptr)
{
}

EditableC* EditableC::duplicate()
{
	EditableC* pCopy = static_cast<EditableC*>(create());
	if (pCopy)
		pCopy->copy(this);
	return pCopy;
}

EditableC* EditableC::clone()
{
	EditableC* pSnapshot = create(this);
	if (pSnapshot)
		pSnapshot->restore(this);
	return pSnapshot;
}

UndoC* EditableC::begin_edit(UndoC* pUndo)
{
	UndoC* pPrevious = m_pUndo;
	m_pUndo = pUndo;
	// The snapshot holds the state before the change about to be made.
	if (pUndo)
		pUndo->add_restore_data(clone());
	return pPrevious;
}
