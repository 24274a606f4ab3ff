#pragma once
// The four entry points every plug-in defines, declared once so each
// plug-in's definitions are checked against them. The registry looks up
// these C++ names first and plain C names second.
#include "sdk/ClassDescC.h"

VK_PLUGIN_EXPORT int get_classdesc_count();
VK_PLUGIN_EXPORT PluginClass::ClassDescC* get_classdesc(int i);
VK_PLUGIN_EXPORT int get_api_version();
VK_PLUGIN_EXPORT char* get_dll_name();
