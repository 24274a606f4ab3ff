// The sanitizer build's runtime defaults, linked into each of its programs so
// that a test or the program started by hand runs with them, not only the
// test command's runs; ASAN_OPTIONS and LSAN_OPTIONS still override them.
#include "common/SndfileLeakSuppression.h"

// The runtime's __tls_get_addr interceptor guesses glibc's layout from where a
// dynamic TLS block lands. A block 16 bytes into a page (one in 256) makes it
// read the allocator's own chunk header as glibc's and keep garbage as a range
// that the leak check then scans at exit, crashing its tracer. On this glibc
// it registers nothing otherwise, so it is turned off; the leak check stays on.
extern "C" const char* __asan_default_options()
{
	return "detect_leaks=1:intercept_tls_get_addr=0";
}

// Starting GTK leaves caches of the system's font and desktop libraries that
// are never freed, and the sound library leaks on some failed opens; at exit
// only our own leaks count.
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
