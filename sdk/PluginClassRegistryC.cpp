/*
 * Keeps a list of class descriptors, each paired with the name of the library it came from, and
 * the PluginDllC objects that supplied them. load_plugins scans one directory for names ending in
 * ".so", sorts them, opens each through PluginDllC, drops any whose API version differs from
 * PLUGIN_API_VERSION, and appends every non-null descriptor it reports. add_internal_class appends
 * a descriptor under the name "<internal>". Lookup by id walks the list and takes the first match,
 * so an entry appended earlier shadows a later one with the same id.
 */
#include "sdk/PluginClassRegistryC.h"

#include <dirent.h>

#include <algorithm>

#include "sdk/DataBlockC.h"
#include "sdk/DebugOutput.h"
#include "sdk/PluginDllC.h"

namespace {

bool ends_with_so(const std::string& s)
{
	// The size must exceed 3, so a file named just ".so" is skipped while "a.so" is taken.
	return s.size() > 3 && s.compare(s.size() - 3, 3, ".so") == 0;
}

}

PluginClassRegistryC::PluginClassRegistryC()
{
}

PluginClassRegistryC::~PluginClassRegistryC()
{
	// Deleting a PluginDllC closes its library, so the entries are cleared at the same time.
	for (PluginDllC* pDll : m_rDlls)
		delete pDll;
	m_rDlls.clear();
	m_rEntries.clear();
}

void PluginClassRegistryC::load_plugins(const char* szDirectory)
{
	if (!szDirectory)
		return;
	std::string sDir(szDirectory);
	// An empty directory name scans the working directory.
	DIR* pDir = opendir(sDir.empty() ? "." : sDir.c_str());
	if (!pDir)
		return;

	// Sorted, so the load order (and so which duplicate class wins) does not
	// depend on the file system.
	std::vector<std::string> rNames;
	while (dirent* pEnt = readdir(pDir)) {
		std::string sName(pEnt->d_name);
		if (ends_with_so(sName))
			rNames.push_back(sName);
	}
	closedir(pDir);
	std::sort(rNames.begin(), rNames.end());

	// The path given to dlopen must contain a slash, or dlopen searches the library path instead:
	// "plugins" becomes "plugins/" and "" becomes "./".
	if (!sDir.empty() && sDir.back() != '/')
		sDir += '/';
	if (sDir.empty())
		sDir = "./";

	for (const std::string& sName : rNames) {
		debug_printf("Loading plugin %s...\n", sName.c_str());

		PluginDllC* pDll = new PluginDllC;
		const std::string sPath = sDir + sName;
		if (!pDll->load(sPath.c_str())) {
			debug_output("Failed.\n");
			delete pDll;
			continue;
		}

		const int iVersion = pDll->get_api_version();
		// The high and low 16 bits print as major.minor, so 0x00020003 shows as 2.3.
		debug_printf("API version: %d.%d\n", (int)((unsigned)iVersion >> 16), iVersion & 0xffff);
		// Deleting the PluginDllC unloads a library that loaded but has the wrong version.
		if (iVersion != PLUGIN_API_VERSION) {
			debug_output("Failed.\n");
			delete pDll;
			continue;
		}

		const int iCount = pDll->get_classdesc_count();
		debug_printf("%d classes\n", iCount);
		// A count of zero or less adds no classes, but the library is still kept.
		for (int i = 0; i < iCount; i++) {
			PluginClass::ClassDescC* pDesc = pDll->get_classdesc(i);
			if (!pDesc)
				continue;
			const char* szName = pDesc->get_name();
			debug_printf(" * %s\n", szName ? szName : "");
			// Records the bare file name, not the full path.
			m_rEntries.push_back(EntryS{pDesc, sName});
		}
		m_rDlls.push_back(pDll);
	}
}

void PluginClassRegistryC::add_internal_class(PluginClass::ClassDescC* pDesc)
{
	// get_classdesc_dll_name reports this name for internal classes.
	m_rEntries.push_back(EntryS{pDesc, "<internal>"});
}

DataBlockC* PluginClassRegistryC::create_class(const ClassIdC& rId)
{
	PluginClass::ClassDescC* pDesc = find_classdesc(rId);
	return pDesc ? pDesc->create() : nullptr;
}

int PluginClassRegistryC::get_classdesc_count()
{
	return (int)m_rEntries.size();
}

PluginClass::ClassDescC* PluginClassRegistryC::find_classdesc(const ClassIdC& rId)
{
	for (const EntryS& rEntry : m_rEntries) {
		// Because file names are sorted, a class in "a.so" wins over the same id in "b.so".
		if (rEntry.m_pDesc && rEntry.m_pDesc->get_class_id() == rId)
			return rEntry.m_pDesc;
	}
	return nullptr;
}

PluginClass::ClassDescC* PluginClassRegistryC::get_classdesc(int i)
{
	if (i < 0 || i >= (int)m_rEntries.size())
		return nullptr;
	return m_rEntries[i].m_pDesc;
}

const char* PluginClassRegistryC::get_classdesc_dll_name(int i)
{
	if (i < 0 || i >= (int)m_rEntries.size())
		return nullptr;
	// The pointer belongs to the entry's string and may move when later entries are added.
	return m_rEntries[i].m_sDllName.c_str();
}
