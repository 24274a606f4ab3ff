#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/EditableC.h"

class DeviceContextC;
class FileHandleC;
class ImportInterfaceC;
class ImportableC;
class TimeContextC;

// Splits a path into directory (with its closing separator), name and
// extension (with its dot). Paths from documents made on other systems may
// use '\\', so both separators split. Any of the outputs may be null.
void split_file_path(const char* szPath, std::string* pDir, std::string* pName, std::string* pExt);

// The document's files and folders, in order of creation. A live list owns
// its handles and their importables; a snapshot shares them. Never
// duplicated: copy and restore both take the source's handle pointers.
class FileListC : public EditableC
{
public:
	FileListC();
	explicit FileListC(EditableC* pSource);
	~FileListC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	// Two live lists would own the same handles: there is no deep copy.
	EditableC* duplicate() override;
	// The document writes the file list itself.
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	virtual FileHandleC* add_file(ImportableC* pImportable, FileHandleC* pParent);
	virtual FileHandleC* add_folder(const char* szName, FileHandleC* pParent);
	virtual int32_t get_file_count();
	// True when the new importable loaded; one that did not still takes the
	// old one's place, so the caller decides whether the reload stands.
	virtual bool reload_file(int32_t i, ImportInterfaceC* pInterface);
	// False (and nothing changed) when the new file does not load.
	virtual bool replace_file(int32_t i, const char* szPath, ImportInterfaceC* pInterface);
	// Same name and extension, directories ignored, without case.
	virtual FileHandleC* find_file_by_name(const char* szPath);
	virtual FileHandleC* get_file(int32_t i);
	virtual FileHandleC* find_file_by_importable(ImportableC* pImportable);
	virtual void remove_file(FileHandleC* pHandle);
	virtual void remove_file_at(int32_t i);
	virtual bool edit_file_properties(int32_t i, DeviceContextC* pDevice, TimeContextC* pTime,
		ImportInterfaceC* pInterface);

private:
	// Puts pNew in the place of handle i's importable under the list's record.
	void swap_importable(FileHandleC* pHandle, ImportableC* pNew);

	std::vector<FileHandleC*> m_rFiles;
};
