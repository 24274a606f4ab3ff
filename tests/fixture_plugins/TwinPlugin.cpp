// Exports the C++ names, as the shipped plug-ins do. Its one class has the
// same id as "Good A", so the earlier registration must win.
#include "TestDescC.h"
#include "TestHooks.h"
#include "sdk/PluginExports.h"

static TestDescC g_rDesc("Twin", 0x100, 1);

VK_PLUGIN_EXPORT int get_classdesc_count()
{
	return 1;
}

VK_PLUGIN_EXPORT PluginClass::ClassDescC* get_classdesc(int i)
{
	return i == 0 ? &g_rDesc : nullptr;
}

VK_PLUGIN_EXPORT int get_api_version()
{
	return PLUGIN_API_VERSION;
}

VK_PLUGIN_EXPORT char* get_dll_name()
{
	static char szName[] = "Twin test plug-in";
	return szName;
}
