#pragma once
// Extra exports of the test plug-ins, so a test can look at the model copy
// inside each module.
#include "sdk/DebugOutput.h"
#include "sdk/SuperClassIdC.h"

extern "C" VK_PLUGIN_EXPORT const void* vktest_model_address()
{
	return &SUPERCLASS_EFFECT;
}

extern "C" VK_PLUGIN_EXPORT void vktest_debug_output(const char* szText)
{
	debug_output(szText);
}
