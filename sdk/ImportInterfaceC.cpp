/*
 * Resolves the files that loading content depends on: a request first reuses a file-list entry of
 * the same name, else it picks the first registered importer of the asked family (and class, if
 * one is given) whose extension fits. The importer then loads the file from the given path or from
 * the search directories, in the order they were added. Search directories and common dialogs
 * collect on one instance for the length of one operation. The dialogs are released when the
 * instance is destroyed.
 */
#include "sdk/ImportInterfaceC.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>

#include "sdk/ClassDescC.h"
#include "sdk/CommonDialogC.h"
#include "sdk/EffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/ImportableC.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

// A directory opens for reading here but holds no file content.
bool can_open(const std::string& sPath)
{
	// fopen succeeds on a directory on POSIX systems, so the fstat check below is what rejects it.
	FILE* pFile = std::fopen(sPath.c_str(), "rb");
	if (!pFile)
		return false;
	struct stat rStat;
	const bool bFile = fstat(fileno(pFile), &rStat) == 0 && !S_ISDIR(rStat.st_mode);
	std::fclose(pFile);
	return bFile;
}

// The file's extension only has to be a prefix of one of the class's.
bool desc_takes_extension(PluginClass::ClassDescC* pDesc, const std::string& sExt)
{
	const int iCount = pDesc->get_ext_count();
	for (int i = 0; i < iCount; i++) {
		const char* szExt = pDesc->get_ext(i);
		// Comparison is case-insensitive over the file extension's length only, so "JP" matches
		// "jpg"; entries the class reports as null are skipped.
		if (szExt && strncasecmp(sExt.c_str(), szExt, sExt.size()) == 0)
			return true;
	}
	return false;
}

}

ImportInterfaceC::ImportInterfaceC(DeviceContextC* pDevice, TimeContextC* pTime, FileListC* pFileList,
	PluginClassRegistryC* pRegistry, FileHandleC* pRequestingFile)
	: m_pRegistry(pRegistry)
	, m_pFileList(pFileList)
	, m_pRequestingFile(pRequestingFile)
	, m_pDevice(pDevice)
	, m_pTime(pTime)
{
}

ImportInterfaceC::~ImportInterfaceC()
{
	// Each added dialog is released here, the interface holding the only claim on it.
	for (CommonDialogC* pDialog : m_rDialogs)
		release_block(pDialog);
	m_rDialogs.clear();
	m_rSearchPaths.clear();
}

FileHandleC* ImportInterfaceC::request_import(const char* szPath, SuperClassIdC rSuperClassId, ClassIdC rClassId)
{
	if (!szPath || !m_pFileList)
		return nullptr;

	// A path already in the list returns that entry at once, whatever family or class is asked
	// for, so a second request never imports twice.
	if (FileHandleC* pExisting = m_pFileList->find_file_by_name(szPath))
		return pExisting;

	std::string sName, sExt;
	split_file_path(szPath, nullptr, &sName, &sExt);
	// "name." has an extension, only an empty one: it is a prefix of every
	// importer's, so the first importer of the family takes the file.
	if (sExt.empty() || !m_pRegistry)
		return nullptr;
	// The split keeps the leading dot; it is dropped here so "tex.PNG" is compared as "PNG".
	sExt.erase(0, 1);

	PluginClass::ClassDescC* pFound = nullptr;
	const int iCount = m_pRegistry->get_classdesc_count();
	// The loop stops at the first fitting descriptor, so registry order decides between importers
	// that share an extension.
	for (int i = 0; i < iCount && !pFound; i++) {
		PluginClass::ClassDescC* pDesc = m_pRegistry->get_classdesc(i);
		if (!pDesc || pDesc->get_classtype() != CLASS_TYPE_IMPORT)
			continue;
		if (pDesc->get_super_class_id() != rSuperClassId)
			continue;
		// NULL_CLASSID accepts any class of the family.
		if (rClassId != NULL_CLASSID && pDesc->get_class_id() != rClassId)
			continue;
		if (desc_takes_extension(pDesc, sExt))
			pFound = pDesc;
	}
	if (!pFound)
		return nullptr;

	// The cast rests on the descriptor being of CLASS_TYPE_IMPORT, checked above.
	ImportableC* pImportable = static_cast<ImportableC*>(pFound->create());
	if (!pImportable)
		return nullptr;

	std::string sSource;
	if (can_open(szPath)) {
		sSource = szPath;
	} else {
		for (const std::string& sDir : m_rSearchPaths) {
			// Directories carry the "/" added by add_search_path, so "/data/" with "tex" and "png"
			// gives "/data/tex.png"; the name keeps the extension's case as requested.
			const std::string sCandidate = sDir + sName + "." + sExt;
			if (can_open(sCandidate)) {
				sSource = sCandidate;
				break;
			}
		}
	}
	// Found nowhere: the entry stays as a placeholder that can be replaced later.
	if (!sSource.empty() && !pImportable->load_file(sSource.c_str(), this)) {
		// On a failed load the new importable is released and nothing is added to the list.
		pImportable->release();
		return nullptr;
	}

	// Initialization also runs for a placeholder that loaded nothing.
	pImportable->initialize(INIT_LOADED, m_pDevice, m_pTime);
	// The new entry goes under the requesting file's parent, or under no parent when there is no
	// requesting file.
	return m_pFileList->add_file(pImportable, m_pRequestingFile ? m_pRequestingFile->get_parent() : nullptr);
}

void ImportInterfaceC::initialize_importable(ImportableC* pImportable, uint32_t ui32Reason)
{
	if (pImportable)
		pImportable->initialize(ui32Reason, m_pDevice, m_pTime);
}

void ImportInterfaceC::add_search_path(const char* szDirectory)
{
	// Null and empty directories are ignored; duplicates are kept and searched again.
	if (!szDirectory || !*szDirectory)
		return;
	m_rSearchPaths.push_back(std::string(szDirectory) + "/");
}

void ImportInterfaceC::add_common_dialog(CommonDialogC* pDialog)
{
	m_rDialogs.push_back(pDialog);
}

CommonDialogC* ImportInterfaceC::get_common_dialog(ClassIdC rClassId)
{
	// First match in insertion order wins; null entries are skipped.
	for (CommonDialogC* pDialog : m_rDialogs) {
		if (pDialog && pDialog->get_class_id() == rClassId)
			return pDialog;
	}
	return nullptr;
}
