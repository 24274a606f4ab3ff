// Lacks get_dll_name.
// Exports plain C names, which sdk/PluginExports.h cannot check: its C++
// declarations of the same names would clash with them.
#include "TestDescC.h"

static TestDescC g_rDesc("No Entry", 0x300, 1);

extern "C" VK_PLUGIN_EXPORT int get_classdesc_count()
{
	return 1;
}

extern "C" VK_PLUGIN_EXPORT PluginClass::ClassDescC* get_classdesc(int i)
{
	return i == 0 ? &g_rDesc : nullptr;
}

extern "C" VK_PLUGIN_EXPORT int get_api_version()
{
	return PLUGIN_API_VERSION;
}
