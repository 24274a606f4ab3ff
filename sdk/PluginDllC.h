#pragma once

namespace PluginClass { class ClassDescC; }

// One loaded plug-in library and its four bound entry points.
class PluginDllC
{
public:
	typedef int (*GetClassDescCountT)();
	typedef PluginClass::ClassDescC* (*GetClassDescT)(int);
	typedef int (*GetApiVersionT)();
	typedef char* (*GetDllNameT)();

	PluginDllC();
	virtual ~PluginDllC();

	// Loads the library at szPath (a path with a slash) and binds its entry
	// points; on failure the library is unloaded and false returned.
	bool load(const char* szPath);

	int get_classdesc_count();
	PluginClass::ClassDescC* get_classdesc(int i);
	int get_api_version();

private:
	PluginDllC(const PluginDllC&) = delete;
	PluginDllC& operator=(const PluginDllC&) = delete;

	void* m_pHandle;
	GetClassDescCountT m_pGetClassDescCount;
	GetClassDescT m_pGetClassDesc;
	GetApiVersionT m_pGetApiVersion;
	GetDllNameT m_pGetDllName;
};
