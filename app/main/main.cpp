// Start-up of the program until the editor window exists: the class registry
// is built and the plug-in directory scanned, then the program says plainly
// that the editor is not available yet.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/BuiltinClasses.h"
#include "sdk/LoggerC.h"
#include "sdk/PluginClassRegistryC.h"

// The program's logger lives from start-up to exit; nothing writes to it.
LoggerC g_rLogger("logger.log");

int main()
{
	std::string sDir;
	if (char* szCwd = getcwd(nullptr, 0)) {
		sDir = szCwd;
		free(szCwd);
	}
	sDir += "/plugins/";

	PluginClassRegistryC rRegistry;
	// The built-in classes first, so a plug-in cannot replace them.
	register_builtin_classes(&rRegistry);
	rRegistry.load_plugins(sDir.c_str());

	std::printf("Vilkoret %s: %d classes registered from %s\n", "0.1", rRegistry.get_classdesc_count(),
		sDir.c_str());
	std::printf("The editor is not built yet: there is no main window to open.\n");
	return 0;
}
