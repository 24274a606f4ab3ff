#pragma once
// Starting GTK leaves caches of the system's font and desktop libraries
// that are never freed, and the sound library leaks on some failed opens;
// under the leak checker only our own leaks count.
// Included by the main file of each test program that starts wx.
#include "common/SndfileLeakSuppression.h"

extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n"
		   "leak:libdbus-1.so\n"
		   "leak:libglib-2.0.so\n"
		   "leak:libgobject-2.0.so\n"
		   "leak:libgtk-3.so\n"
		   "leak:libgdk-3.so\n"
		   "leak:libpango-1.0.so\n" VK_SNDFILE_LEAK_SUPPRESSION;
}
