/*
 * Holds one file list entry: a reference count, an importable it does not own, an id, a parent
 * folder with an index, a flag word and a name. copy and restore are both shallow and take the
 * same values. The handle writes nothing of its own to a document.
 */
#include "sdk/FileHandleC.h"

// Starts with no importable and no parent, id 0, parent index -1 and a count of 0.
FileHandleC::FileHandleC()
	: m_i32RefCount(0)
	, m_pImportable(nullptr)
	, m_i32Id(0)
	, m_pParent(nullptr)
	, m_i32ParentIndex(-1)
	, m_i32Flags(0)
{
}

FileHandleC::FileHandleC(EditableC* pSource)
	: EditableC(pSource)
	, m_i32RefCount(0)
	, m_pImportable(nullptr)
	, m_i32Id(0)
	, m_pParent(nullptr)
	, m_i32ParentIndex(-1)
	, m_i32Flags(0)
{
}

FileHandleC::~FileHandleC()
{
	// The importable belongs to the file list or to an undo record.
}

DataBlockC* FileHandleC::create()
{
	return new FileHandleC;
}

EditableC* FileHandleC::create(EditableC* pSource)
{
	return new FileHandleC(pSource);
}

void FileHandleC::take_values(FileHandleC* pSource)
{
	// Id and parent index are not taken; they stay as they were.
	m_i32RefCount = pSource->m_i32RefCount;
	m_pImportable = pSource->m_pImportable;
	m_pParent = pSource->m_pParent;
	m_i32Flags = pSource->m_i32Flags;
	m_sName = pSource->m_sName;
}

void FileHandleC::copy(EditableC* pSource)
{
	// A null source leaves the handle unchanged.
	if (pSource)
		take_values(static_cast<FileHandleC*>(pSource));
}

void FileHandleC::restore(EditableC* pSource)
{
	if (pSource)
		take_values(static_cast<FileHandleC*>(pSource));
}

uint32_t FileHandleC::save(SaveC*)
{
	// Writes and reads nothing and reports 0.
	return 0;
}

uint32_t FileHandleC::load(LoadC*)
{
	return 0;
}

ImportableC* FileHandleC::get_importable() const
{
	return m_pImportable;
}

void FileHandleC::set_importable(ImportableC* pImportable)
{
	m_pImportable = pImportable;
}

int32_t FileHandleC::get_id() const
{
	return m_i32Id;
}

void FileHandleC::set_id(int32_t i32Id)
{
	m_i32Id = i32Id;
}

void FileHandleC::add_ref()
{
	// FileParamC::add_references calls this once per use of the handle.
	m_i32RefCount++;
}

void FileHandleC::reset_refs()
{
	m_i32RefCount = 0;
}

int32_t FileHandleC::get_ref_count() const
{
	return m_i32RefCount;
}

FileHandleC* FileHandleC::get_parent() const
{
	return m_pParent;
}

void FileHandleC::set_parent(FileHandleC* pParent)
{
	m_pParent = pParent;
}

int32_t FileHandleC::get_parent_index() const
{
	return m_i32ParentIndex;
}

void FileHandleC::set_parent_index(int32_t i32Index)
{
	m_i32ParentIndex = i32Index;
}

const char* FileHandleC::get_name() const
{
	return m_sName.c_str();
}

void FileHandleC::set_name(const char* szName)
{
	// A null name is stored as the empty string.
	m_sName = szName ? szName : "";
}

void FileHandleC::set_flags(int32_t i32Flags)
{
	m_i32Flags = i32Flags;
}

void FileHandleC::add_flags(int32_t i32Flags)
{
	m_i32Flags |= i32Flags;
}

void FileHandleC::clear_flags(int32_t i32Flags)
{
	m_i32Flags &= ~i32Flags;
}

void FileHandleC::toggle_flags(int32_t i32Flags)
{
	m_i32Flags ^= i32Flags;
}

int32_t FileHandleC::get_flags() const
{
	return m_i32Flags;
}
