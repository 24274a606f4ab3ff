// The Alpha Treshold plug-in's entry points.
#include "plugins/effects/AlphaTresholdEffectC.h"
#include "sdk/LoggerC.h"
#include "sdk/PluginExports.h"

// The plug-in's embedded resources and how many there are; get_resource looks names up in this
// table.
extern const EmbeddedResourceS g_aPelkastResources[];
extern const int g_aPelkastResources_count;

// Every module has its logger; nothing writes to it.
static LoggerC g_rLogger("logger.log");

int get_classdesc_count()
{
	return 1;
}

PluginClass::ClassDescC* get_classdesc(int i)
{
	// Only index 0 gives a descriptor, matching the count of one above; any other index, negative
	// ones included, gets null.
	return i == 0 ? get_alpha_treshold_desc() : nullptr;
}

int get_api_version()
{
	return PLUGIN_API_VERSION;
}

char* get_dll_name()
{
	// A static array, so the returned pointer stays valid after the call.
	static char s_szName[] = "Pelkast.so - Alpha Treshold Effect - (c) 2000 Qurno Works";
	return s_szName;
}

const void* get_resource(const char* szType, const char* szName, uint32_t* pui32Size)
{
	return embedded_resource_bytes(g_aPelkastResources, g_aPelkastResources_count, szType, szName, pui32Size);
}
