/*
 * Keeps the document's files and folders as a vector of handles. A live list owns each handle and
 * its importable; a snapshot shares them. Additions and removals made under an undo record hand
 * the handle and importable to that record as added or removed data. Reloading or replacing builds
 * a new importable of the old one's class and swaps it into the same handle. A snapshot of the
 * handle goes into the record, so undo puts the old importable back. Files are found by index, by
 * name and extension, or by an equal importable.
 */
#include "sdk/FileListC.h"

#include <strings.h>

#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/ImportInterfaceC.h"
#include "sdk/ImportableC.h"
#include "sdk/UndoC.h"

void split_file_path(const char* szPath, std::string* pDir, std::string* pName, std::string* pExt)
{
	// A null path splits like an empty one. Example: C:\media\clip.v2.mov gives C:\media\, clip.v2
	// and .mov. In dir.x/file the dot lies before the separator, so the name is file and the
	// extension is empty.
	const std::string sPath(szPath ? szPath : "");
	const size_t uSep = sPath.find_last_of("/\\");
	const size_t uFile = uSep == std::string::npos ? 0 : uSep + 1;
	const size_t uDot = sPath.find_last_of('.');
	const size_t uExt = (uDot == std::string::npos || uDot < uFile) ? sPath.size() : uDot;
	if (pDir)
		*pDir = sPath.substr(0, uFile);
	if (pName)
		*pName = sPath.substr(uFile, uExt - uFile);
	if (pExt)
		*pExt = sPath.substr(uExt);
}

FileListC::FileListC()
{
}

FileListC::FileListC(EditableC* pSource) : EditableC(pSource)
{
}

FileListC::~FileListC()
{
	// A snapshot only shares the handles, so it releases none.
	if (get_snapshot_source())
		return;
	for (FileHandleC* pHandle : m_rFiles) {
		if (!pHandle)
			continue;
		// The handle does not own its importable, so the list releases it separately.
		release_block(pHandle->get_importable());
		pHandle->release();
	}
	m_rFiles.clear();
}

DataBlockC* FileListC::create()
{
	return new FileListC;
}

EditableC* FileListC::create(EditableC* pSource)
{
	return new FileListC(pSource);
}

void FileListC::copy(EditableC* pSource)
{
	// Only pointers are taken, so both lists refer to the same handles.
	if (pSource)
		m_rFiles = static_cast<FileListC*>(pSource)->m_rFiles;
}

void FileListC::restore(EditableC* pSource)
{
	if (pSource)
		m_rFiles = static_cast<FileListC*>(pSource)->m_rFiles;
}

EditableC* FileListC::duplicate()
{
	return nullptr;
}

uint32_t FileListC::save(SaveC*)
{
	return 0;
}

uint32_t FileListC::load(LoadC*)
{
	return 0;
}

FileHandleC* FileListC::add_file(ImportableC* pImportable, FileHandleC* pParent)
{
	FileHandleC* pHandle = new FileHandleC;
	pHandle->set_importable(pImportable);
	pHandle->set_parent(pParent);
	m_rFiles.push_back(pHandle);
	// Both new objects go into the record as added. With no record open, only the list refers to
	// them.
	if (UndoC* pUndo = get_undo()) {
		pUndo->add_discardable_data(pImportable, UndoC::DISCARD_ADDED);
		pUndo->add_discardable_data(pHandle, UndoC::DISCARD_ADDED);
	}
	return pHandle;
}

FileHandleC* FileListC::add_folder(const char* szName, FileHandleC* pParent)
{
	FileHandleC* pHandle = new FileHandleC;
	pHandle->set_name(szName);
	pHandle->set_flags(FILEHANDLE_FOLDER);
	pHandle->set_parent(pParent);
	m_rFiles.push_back(pHandle);
	// A folder has no importable, so only the handle is recorded.
	if (UndoC* pUndo = get_undo())
		pUndo->add_discardable_data(pHandle, UndoC::DISCARD_ADDED);
	return pHandle;
}

int32_t FileListC::get_file_count()
{
	return (int32_t)m_rFiles.size();
}

void FileListC::swap_importable(FileHandleC* pHandle, ImportableC* pNew)
{
	// Needs an open record; both callers return before this when get_undo is null.
	UndoC* pUndo = get_undo();
	pUndo->add_discardable_data(pHandle->get_importable(), UndoC::DISCARD_REMOVED);
	pUndo->add_discardable_data(pNew, UndoC::DISCARD_ADDED);
	// File parameters keep pointing at the handle; undo puts the old
	// importable back into it.
	UndoC* pPrevious = pHandle->begin_edit(pUndo);
	pHandle->set_importable(pNew);
	// The previous record is put back, so the handle leaves the edit as it entered it.
	pHandle->set_undo(pPrevious);
}

bool FileListC::reload_file(int32_t i, ImportInterfaceC* pInterface)
{
	FileHandleC* pHandle = get_file(i);
	if (!pHandle || !get_undo())
		return false;
	ImportableC* pOld = pHandle->get_importable();
	if (!pOld)
		return false;
	// The new importable is created from the old one's class and takes its settings before loading
	// from the old filename.
	ImportableC* pNew = static_cast<ImportableC*>(pOld->create());
	if (!pNew)
		return false;
	pNew->copy(pOld);
	const char* szOldName = pOld->get_filename();
	const std::string sPath(szOldName ? szOldName : "");
	// A missing source leaves an unloaded placeholder, as a failed import does.
	const bool bLoaded = pNew->load_file(sPath.c_str(), pInterface);
	// It is initialized as loaded even when the load failed.
	if (pInterface)
		pInterface->initialize_importable(pNew, INIT_LOADED);
	swap_importable(pHandle, pNew);
	return bLoaded;
}

bool FileListC::replace_file(int32_t i, const char* szPath, ImportInterfaceC* pInterface)
{
	FileHandleC* pHandle = get_file(i);
	if (!pHandle || !get_undo() || !szPath)
		return false;
	ImportableC* pOld = pHandle->get_importable();
	if (!pOld)
		return false;
	// Only the class comes from the old importable; its settings are not copied.
	ImportableC* pNew = static_cast<ImportableC*>(pOld->create());
	if (!pNew)
		return false;
	// A file that does not load must not take the place of a working one.
	if (!pNew->load_file(szPath, pInterface)) {
		// No record or handle took the unused importable, so it is released here.
		pNew->release();
		return false;
	}
	if (pInterface)
		pInterface->initialize_importable(pNew, INIT_LOADED);
	swap_importable(pHandle, pNew);
	return true;
}

FileHandleC* FileListC::find_file_by_name(const char* szPath)
{
	std::string sName, sExt;
	split_file_path(szPath, nullptr, &sName, &sExt);
	// A path without a name, such as /clips/.mov, matches nothing.
	if (sName.empty())
		return nullptr;
	for (FileHandleC* pHandle : m_rFiles) {
		ImportableC* pImportable = pHandle ? pHandle->get_importable() : nullptr;
		if (!pImportable)
			continue;
		std::string sFileName, sFileExt;
		split_file_path(pImportable->get_filename(), nullptr, &sFileName, &sFileExt);
		// The first handle in list order whose name and extension both match is returned. Handles
		// without an importable, such as folders, are skipped.
		if (strcasecmp(sName.c_str(), sFileName.c_str()) == 0 && strcasecmp(sExt.c_str(), sFileExt.c_str()) == 0)
			return pHandle;
	}
	return nullptr;
}

FileHandleC* FileListC::get_file(int32_t i)
{
	// Out-of-range indices, negative ones included, give null.
	if (i < 0 || i >= (int32_t)m_rFiles.size())
		return nullptr;
	return m_rFiles[i];
}

FileHandleC* FileListC::find_file_by_importable(ImportableC* pImportable)
{
	if (!pImportable)
		return nullptr;
	for (FileHandleC* pHandle : m_rFiles) {
		ImportableC* pOwn = pHandle ? pHandle->get_importable() : nullptr;
		// Returns the first handle whose importable equals the given one.
		if (pOwn && pOwn->equals(pImportable))
			return pHandle;
	}
	return nullptr;
}

void FileListC::remove_file(FileHandleC* pHandle)
{
	for (size_t i = 0; i < m_rFiles.size(); i++) {
		// Only the first entry holding the pointer is removed; an unknown handle changes nothing.
		if (m_rFiles[i] == pHandle) {
			remove_file_at((int32_t)i);
			return;
		}
	}
}

void FileListC::remove_file_at(int32_t i)
{
	FileHandleC* pHandle = get_file(i);
	if (!pHandle)
		return;
	// With a record, the importable and the handle go to it as removed before the entry is erased.
	if (UndoC* pUndo = get_undo()) {
		pUndo->add_discardable_data(pHandle->get_importable(), UndoC::DISCARD_REMOVED);
		pUndo->add_discardable_data(pHandle, UndoC::DISCARD_REMOVED);
	}
	m_rFiles.erase(m_rFiles.begin() + i);
}

bool FileListC::edit_file_properties(int32_t i, DeviceContextC* pDevice, TimeContextC* pTime,
	ImportInterfaceC* pInterface)
{
	FileHandleC* pHandle = get_file(i);
	if (!pHandle || !get_undo())
		return true;
	ImportableC* pImportable = pHandle->get_importable();
	if (!pImportable)
		return false;
	// begin_edit stores a snapshot of the importable in the list's record before the dialog may
	// change it. The previous record is put back afterwards.
	UndoC* pPrevious = pImportable->begin_edit(get_undo());
	const bool bResult = pImportable->prompt_properties(pDevice, pTime, pInterface);
	pImportable->set_undo(pPrevious);
	return bResult;
}
