/*
 * Wraps one plug-in library opened with dlopen. load binds all four entry points, each looked up
 * first by its mangled C++ name and then by its plain name. If any of the four is missing, the
 * library is unloaded and load fails. The getters call through the bound pointers and return 0 or
 * null while nothing is bound, so calling them after a failed load is harmless. The destructor
 * closes whatever handle load left open.
 */
#include "sdk/PluginDllC.h"

#include <dlfcn.h>

#include "sdk/DebugOutput.h"

namespace {

// Entry points are looked up by their C++ names first, then by the plain
// extern "C" names.
void* bind_entry(void* pHandle, const char* szMangled, const char* szPlain)
{
	void* p = dlsym(pHandle, szMangled);
	if (!p)
		p = dlsym(pHandle, szPlain);
	return p;
}

}

PluginDllC::PluginDllC()
	: m_pHandle(nullptr)
	, m_pGetClassDescCount(nullptr)
	, m_pGetClassDesc(nullptr)
	, m_pGetApiVersion(nullptr)
	, m_pGetDllName(nullptr)
{
}

PluginDllC::~PluginDllC()
{
	if (m_pHandle)
		dlclose(m_pHandle);
}

bool PluginDllC::load(const char* szPath)
{
	// RTLD_NOW resolves every symbol at open time, so a missing dependency fails here rather than
	// at a later call; RTLD_LOCAL keeps each plug-in's symbols apart, so several plug-ins can
	// export the same entry names.
	m_pHandle = dlopen(szPath, RTLD_NOW | RTLD_LOCAL);
	if (!m_pHandle)
		return false;

	void* pCount = bind_entry(m_pHandle, "_Z19get_classdesc_countv", "get_classdesc_count");
	void* pVersion = bind_entry(m_pHandle, "_Z15get_api_versionv", "get_api_version");
	void* pName = bind_entry(m_pHandle, "_Z12get_dll_namev", "get_dll_name");
	void* pDesc = bind_entry(m_pHandle, "_Z13get_classdesci", "get_classdesc");

	const char* szMissing = nullptr;
	// Only the first missing entry point is reported, checked in the order count, version, name,
	// descriptor.
	if (!pCount)
		szMissing = "DLL_IFACE: class_desc_count failed\n";
	else if (!pVersion)
		szMissing = "DLL_IFACE: class_api_version failed\n";
	else if (!pName)
		szMissing = "DLL_IFACE: class_dll_name failed\n";
	else if (!pDesc)
		szMissing = "DLL_IFACE: class_classdesc failed\n";

	if (szMissing) {
		dlclose(m_pHandle);
		// Cleared so the destructor does not close the handle a second time.
		m_pHandle = nullptr;
		debug_output(szMissing);
		return false;
	}

	// The pointers are stored only after all four were found, so either all of them are set or
	// none is.
	m_pGetClassDescCount = reinterpret_cast<GetClassDescCountT>(pCount);
	m_pGetApiVersion = reinterpret_cast<GetApiVersionT>(pVersion);
	m_pGetDllName = reinterpret_cast<GetDllNameT>(pName);
	m_pGetClassDesc = reinterpret_cast<GetClassDescT>(pDesc);
	return true;
}

int PluginDllC::get_classdesc_count()
{
	// Returns 0 when no library is loaded.
	return m_pGetClassDescCount ? m_pGetClassDescCount() : 0;
}

PluginClass::ClassDescC* PluginDllC::get_classdesc(int i)
{
	return m_pGetClassDesc ? m_pGetClassDesc(i) : nullptr;
}

int PluginDllC::get_api_version()
{
	return m_pGetApiVersion ? m_pGetApiVersion() : 0;
}
