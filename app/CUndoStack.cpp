#include "app/CUndoStack.h"

#include "sdk/UndoC.h"

CUndoStack::CUndoStack() : m_rSlots(SIZE, nullptr), m_i32Top(0), m_i32Size(SIZE) {}

CUndoStack::~CUndoStack()
{
	Clear();
}

void CUndoStack::delete_slot(int32_t i32Slot)
{
	delete m_rSlots[i32Slot];
	m_rSlots[i32Slot] = nullptr;
}

void CUndoStack::Push(UndoC* pRecord)
{
	delete_slot(m_i32Top);
	m_rSlots[m_i32Top] = pRecord;
	m_i32Top = next(m_i32Top);
	// Keeps the insertion slot empty: drops the oldest record of a full ring,
	// or the record Redo would have redone.
	delete_slot(m_i32Top);
}

bool CUndoStack::CanUndo() const
{
	return m_rSlots[prev(m_i32Top)] != nullptr;
}

void CUndoStack::Undo()
{
	if (!CanUndo())
		return;
	m_i32Top = prev(m_i32Top);
	m_rSlots[m_i32Top]->undo();
}

bool CUndoStack::CanRedo() const
{
	const UndoC* pRecord = m_rSlots[m_i32Top];
	return pRecord && pRecord->is_undone();
}

void CUndoStack::Redo()
{
	if (!CanRedo())
		return;
	m_rSlots[m_i32Top]->redo();
	m_i32Top = next(m_i32Top);
}

void CUndoStack::DropTop()
{
	delete_slot(m_i32Top);
}

void CUndoStack::RollBack()
{
	Undo();
	DropTop();
}

const char* CUndoStack::GetUndoName() const
{
	const UndoC* pRecord = m_rSlots[prev(m_i32Top)];
	return pRecord ? pRecord->get_name() : nullptr;
}

const char* CUndoStack::GetRedoName() const
{
	// Does not ask whether the record was undone: the menu text follows the slot.
	const UndoC* pRecord = m_rSlots[m_i32Top];
	return pRecord ? pRecord->get_name() : nullptr;
}

void CUndoStack::Clear()
{
	for (int32_t i = 0; i < m_i32Size; i++)
		delete_slot(i);
	m_i32Top = 0;
}
