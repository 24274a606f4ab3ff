#include "sdk/UndoC.h"

#include "sdk/DataBlockC.h"
#include "sdk/EditableC.h"

UndoC::UndoC(const char* szName) : m_sName(szName ? szName : ""), m_ui8Undone(0)
{
}

UndoC::~UndoC()
{
	// Snapshots share the children of their live objects; their own
	// destructors leave those children alone.
	for (EditableC* pSnapshot : m_rRestoreData)
		release_block(pSnapshot);
	for (EditableC* pSnapshot : m_rRedoData)
		release_block(pSnapshot);
	for (const DiscardableS& rEntry : m_rDiscardableData) {
		if (rEntry.m_ui8Owned)
			release_block(rEntry.m_pObject);
	}
}

uint32_t UndoC::undo()
{
	// The redo states are taken once, before anything is restored, and
	// reused by every later undo and redo of this record.
	if (!m_ui8Undone) {
		m_rRedoData.reserve(m_rRestoreData.size());
		for (EditableC* pSnapshot : m_rRestoreData)
			m_rRedoData.push_back(pSnapshot->get_snapshot_source()->clone());
	}
	// Last to first, so the oldest snapshot of an object begun twice wins.
	for (size_t i = m_rRestoreData.size(); i-- > 0;) {
		EditableC* pSnapshot = m_rRestoreData[i];
		pSnapshot->get_snapshot_source()->restore(pSnapshot);
	}
	m_ui8Undone = 1;
	for (DiscardableS& rEntry : m_rDiscardableData) {
		rEntry.m_ui8Owned = rEntry.m_ui8Owned ? 0 : 1;
		rEntry.m_pObject->set_alive(!rEntry.m_ui8Owned);
	}
	return 0;
}

uint32_t UndoC::redo()
{
	if (!m_ui8Undone)
		return 0;
	for (EditableC* pSnapshot : m_rRedoData) {
		if (pSnapshot)
			pSnapshot->get_snapshot_source()->restore(pSnapshot);
	}
	for (DiscardableS& rEntry : m_rDiscardableData) {
		rEntry.m_ui8Owned = rEntry.m_ui8Owned ? 0 : 1;
		rEntry.m_pObject->set_alive(!rEntry.m_ui8Owned);
	}
	return 0;
}

void UndoC::add_restore_data(EditableC* pSnapshot)
{
	if (pSnapshot)
		m_rRestoreData.push_back(pSnapshot);
}

void UndoC::add_discardable_data(DataBlockC* pObject, int32_t i32Kind)
{
	if (!pObject)
		return;
	if (i32Kind == DISCARD_REMOVED) {
		// The removed object now belongs to this record.
		m_rDiscardableData.push_back({ pObject, 1 });
		pObject->set_alive(false);
	} else if (i32Kind == DISCARD_ADDED) {
		m_rDiscardableData.push_back({ pObject, 0 });
	}
}

const char* UndoC::get_name() const
{
	return m_sName.c_str();
}

bool UndoC::is_undone() const
{
	return m_ui8Undone != 0;
}
