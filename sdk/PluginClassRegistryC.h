#pragma once
#include <string>
#include <vector>

#include "sdk/ClassDescC.h"

class PluginDllC;

// Every class descriptor the program knows, built-in ones first, in
// registration order. Lookups return the first match.
class PluginClassRegistryC
{
public:
	PluginClassRegistryC();
	virtual ~PluginClassRegistryC();

	// Loads every "*.so" library of szDirectory. The working directory is
	// never changed.
	virtual void load_plugins(const char* szDirectory);
	virtual void add_internal_class(PluginClass::ClassDescC* pDesc);
	virtual DataBlockC* create_class(const ClassIdC& rId);
	virtual int get_classdesc_count();
	virtual PluginClass::ClassDescC* find_classdesc(const ClassIdC& rId);
	virtual PluginClass::ClassDescC* get_classdesc(int i);
	virtual const char* get_classdesc_dll_name(int i);

private:
	struct EntryS
	{
		PluginClass::ClassDescC* m_pDesc;
		std::string m_sDllName;
	};

	PluginClassRegistryC(const PluginClassRegistryC&) = delete;
	PluginClassRegistryC& operator=(const PluginClassRegistryC&) = delete;

	std::vector<PluginDllC*> m_rDlls;
	std::vector<EntryS> m_rEntries;
};
