#pragma once
#include "sdk/EditableC.h"

class UndoC;

// One object under edit with a record: begun when made, ended (its previous
// record given back) when the scope closes or end() is called.
class EditScope
{
public:
	EditScope(EditableC* pObject, UndoC* pRecord)
		: m_pObject(pObject), m_pPrevious(pObject ? pObject->begin_edit(pRecord) : nullptr)
	{
	}
	~EditScope() { end(); }

	void end()
	{
		if (m_pObject)
			m_pObject->set_undo(m_pPrevious);
		m_pObject = nullptr;
	}

private:
	EditScope(const EditScope&) = delete;
	EditScope& operator=(const EditScope&) = delete;

	EditableC* m_pObject;
	UndoC* m_pPrevious;
};
