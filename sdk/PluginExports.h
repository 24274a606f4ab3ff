#pragma once
// The four entry points every plug-in defines, declared once so each
// plug-in's definitions are checked against them. The registry looks up
// these C++ names first and plain C names second.
#include <cstdint>
#include <strings.h>

#include "sdk/ClassDescC.h"

VK_PLUGIN_EXPORT int get_classdesc_count();
VK_PLUGIN_EXPORT PluginClass::ClassDescC* get_classdesc(int i);
VK_PLUGIN_EXPORT int get_api_version();
VK_PLUGIN_EXPORT char* get_dll_name();

// One embedded resource of a plug-in (its help pages and images).
struct EmbeddedResourceS
{
	const char* m_szType;
	const char* m_szName;
	const unsigned char* m_pData;
	uint32_t m_ui32Size;
};

// A resource of a table by type and name, compared without case; a null or
// empty type means "HTML". Null when there is none.
inline const EmbeddedResourceS* find_embedded_resource(
	const EmbeddedResourceS* pTable, int iCount, const char* szType, const char* szName)
{
	if (!szName)
		return nullptr;
	if (!szType || !*szType)
		szType = "HTML";
	for (int i = 0; i < iCount; i++) {
		if (strcasecmp(pTable[i].m_szType, szType) == 0 && strcasecmp(pTable[i].m_szName, szName) == 0)
			return &pTable[i];
	}
	return nullptr;
}

// What a plug-in's get_resource returns for a table: the resource's bytes
// and their count (0 and null when there is none).
inline const void* embedded_resource_bytes(
	const EmbeddedResourceS* pTable, int iCount, const char* szType, const char* szName, uint32_t* pui32Size)
{
	const EmbeddedResourceS* pResource = find_embedded_resource(pTable, iCount, szType, szName);
	if (pui32Size)
		*pui32Size = pResource ? pResource->m_ui32Size : 0;
	return pResource ? pResource->m_pData : nullptr;
}

// The plug-in's pages are read through this extra export, looked up with
// dlsym by the help browser: the bytes of resource szName of type szType
// ("HTML" when null or empty) and their count, or null.
extern "C" VK_PLUGIN_EXPORT const void* get_resource(const char* szType, const char* szName, uint32_t* pui32Size);
