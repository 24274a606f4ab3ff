// Reports version 1.7: only the whole value 7 is accepted.
// Exports plain C names, which sdk/PluginExports.h cannot check: its C++
// declarations of the same names would clash with them.
#include "TestDescC.h"

static TestDescC g_rDesc("Bad API", 0x200, 1);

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
	return 0x10007;
}

extern "C" VK_PLUGIN_EXPORT char* get_dll_name()
{
	static char szName[] = "Bad API test plug-in";
	return szName;
}
