#pragma once
#include <cstdint>
#include <string>
#include <vector>

class DataBlockC;
class EditableC;

// One named undo record: restore snapshots, redo snapshots taken at the
// first undo, and the objects added to or removed from containers.
class UndoC
{
public:
	enum { DISCARD_REMOVED = 1, DISCARD_ADDED = 2 };

	explicit UndoC(const char* szName);
	virtual ~UndoC();

	virtual uint32_t undo();
	virtual uint32_t redo();
	virtual void add_restore_data(EditableC* pSnapshot);
	virtual void add_discardable_data(DataBlockC* pObject, int32_t i32Kind);
	virtual const char* get_name() const;
	virtual bool is_undone() const;

private:
	struct DiscardableS
	{
		DataBlockC* m_pObject;
		uint8_t m_ui8Owned;
	};

	UndoC(const UndoC&) = delete;
	UndoC& operator=(const UndoC&) = delete;

	std::vector<EditableC*> m_rRestoreData;
	std::vector<EditableC*> m_rRedoData;
	std::vector<DiscardableS> m_rDiscardableData;
	std::string m_sName;
	uint8_t m_ui8Undone;
};
