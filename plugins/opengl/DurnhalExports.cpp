// The plug-in's entry points: the four the registry binds, and the
// resource lookup of its help pages.
#include "plugins/opengl/DurnhalPlugin.h"
#include "sdk/LoggerC.h"
#include "sdk/PluginExports.h"

// Every module has its logger; nothing writes to it.
static LoggerC g_rLogger("logger.log");

int get_classdesc_count()
{
	return 1;
}

PluginClass::ClassDescC* get_classdesc(int i)
{
	return i == 0 ? get_opengl_device_desc() : nullptr;
}

int get_api_version()
{
	return PLUGIN_API_VERSION;
}

char* get_dll_name()
{
	return durnhal_dll_name();
}

const void* get_resource(const char* szType, const char* szName, uint32_t* pui32Size)
{
	const EmbeddedResourceS* pResource = find_durnhal_resource(szType, szName);
	if (pui32Size)
		*pui32Size = pResource ? pResource->m_ui32Size : 0;
	return pResource ? pResource->m_pData : nullptr;
}
