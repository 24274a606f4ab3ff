#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/ClassIdC.h"
#include "sdk/SuperClassIdC.h"

class CommonDialogC;
class DeviceContextC;
class FileHandleC;
class FileListC;
class ImportableC;
class PluginClassRegistryC;
class TimeContextC;

// What an importable gets while it loads, reloads or shows its properties:
// the contexts, a way to import the files it depends on, where to look for
// them, and the common dialogs it may show. Built for one operation.
class ImportInterfaceC
{
public:
	ImportInterfaceC(DeviceContextC* pDevice, TimeContextC* pTime, FileListC* pFileList,
		PluginClassRegistryC* pRegistry, FileHandleC* pRequestingFile);
	virtual ~ImportInterfaceC();

	// A file the loading content depends on: the entry already in the list
	// by name, else a new entry (a placeholder when the file is nowhere);
	// null when no importer takes the file or its load fails.
	virtual FileHandleC* request_import(const char* szPath, SuperClassIdC rSuperClassId, ClassIdC rClassId);
	virtual void initialize_importable(ImportableC* pImportable, uint32_t ui32Reason);
	virtual void add_search_path(const char* szDirectory);
	// The interface owns the dialog from then on.
	virtual void add_common_dialog(CommonDialogC* pDialog);
	virtual CommonDialogC* get_common_dialog(ClassIdC rClassId);

private:
	ImportInterfaceC(const ImportInterfaceC&) = delete;
	ImportInterfaceC& operator=(const ImportInterfaceC&) = delete;

	PluginClassRegistryC* m_pRegistry;
	FileListC* m_pFileList;
	FileHandleC* m_pRequestingFile;
	DeviceContextC* m_pDevice;
	TimeContextC* m_pTime;
	std::vector<std::string> m_rSearchPaths;
	std::vector<CommonDialogC*> m_rDialogs;
};
