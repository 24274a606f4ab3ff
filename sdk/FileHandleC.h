#pragma once
#include <cstdint>
#include <string>

#include "sdk/EditableC.h"

class ImportableC;

// Flags of a file list entry.
enum
{
	FILEHANDLE_FOLDER = 0x1,
	FILEHANDLE_FOLDER_OPEN = 0x2
};

// One entry of the document's file list: a file (with its importable) or a
// folder. File parameters point at handles, so the importable can be
// reloaded or replaced under the same handle. The importable belongs to the
// file list (or to the undo record that took it), never to the handle.
class FileHandleC : public EditableC
{
public:
	FileHandleC();
	explicit FileHandleC(EditableC* pSource);
	~FileHandleC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	// The document writes the file list itself.
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	virtual ImportableC* get_importable() const;
	virtual void set_importable(ImportableC* pImportable);
	virtual int32_t get_id() const;
	virtual void set_id(int32_t i32Id);
	virtual void add_ref();
	virtual void reset_refs();
	virtual int32_t get_ref_count() const;
	virtual FileHandleC* get_parent() const;
	virtual void set_parent(FileHandleC* pParent);
	virtual int32_t get_parent_index() const;
	virtual void set_parent_index(int32_t i32Index);
	virtual const char* get_name() const;
	virtual void set_name(const char* szName);
	virtual void set_flags(int32_t i32Flags);
	virtual void add_flags(int32_t i32Flags);
	virtual void clear_flags(int32_t i32Flags);
	virtual void toggle_flags(int32_t i32Flags);
	virtual int32_t get_flags() const;

private:
	void take_values(FileHandleC* pSource);

	int32_t m_i32RefCount;
	ImportableC* m_pImportable;
	int32_t m_i32Id;
	FileHandleC* m_pParent;
	int32_t m_i32ParentIndex;
	int32_t m_i32Flags;
	std::string m_sName;
};
