// Exports the plain names only; descriptor 1 is missing. Plain names are not
// checked against sdk/PluginExports.h: its C++ declarations of the same
// names would clash with them.
#include "TestDescC.h"
#include "TestHooks.h"

static TestDescC g_rDescA("Good A", 0x100, 1);
static TestDescC g_rDescC("Good C", 0x100, 3);

extern "C" VK_PLUGIN_EXPORT int get_classdesc_count()
{
	return 3;
}

extern "C" VK_PLUGIN_EXPORT PluginClass::ClassDescC* get_classdesc(int i)
{
	if (i == 0)
		return &g_rDescA;
	if (i == 2)
		return &g_rDescC;
	return nullptr;
}

extern "C" VK_PLUGIN_EXPORT int get_api_version()
{
	return PLUGIN_API_VERSION;
}

extern "C" VK_PLUGIN_EXPORT char* get_dll_name()
{
	static char szName[] = "Good test plug-in";
	return szName;
}
