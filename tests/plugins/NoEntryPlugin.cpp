// Lacks get_dll_name.
#include "TestDescC.h"

// The one class this plugin offers: get_classdesc returns it for index 0 and null for any other
// index.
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
