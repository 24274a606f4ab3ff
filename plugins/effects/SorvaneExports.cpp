// The Image Glow plug-in's entry points.
#include "plugins/effects/GlowEffectC.h"
#include "sdk/LoggerC.h"
#include "sdk/PluginExports.h"

// This module's resource table and its entry count, searched by get_resource.
extern const EmbeddedResourceS g_aSorvaneResources[];
extern const int g_aSorvaneResources_count;

// Every module has its logger; nothing writes to it.
static LoggerC g_rLogger("logger.log");

int get_classdesc_count()
{
	return 1;
}

PluginClass::ClassDescC* get_classdesc(int i)
{
	// Index 0 is the one class this module describes; every other index yields null.
	return i == 0 ? get_glow_effect_desc() : nullptr;
}

int get_api_version()
{
	return PLUGIN_API_VERSION;
}

char* get_dll_name()
{
	// Static storage keeps the returned text alive for the program's lifetime.
	static char s_szName[] = "Sorvane.so - Image Glow Effect - (c) 2001 Qurno Works";
	return s_szName;
}

const void* get_resource(const char* szType, const char* szName, uint32_t* pui32Size)
{
	return embedded_resource_bytes(g_aSorvaneResources, g_aSorvaneResources_count, szType, szName, pui32Size);
}
