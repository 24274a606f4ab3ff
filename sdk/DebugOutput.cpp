/*
 * Sends diagnostic text to one process-wide sink callback when set, else to stderr, flushed at
 * once. debug_printf formats into an exactly sized string first.
 */
#include "sdk/DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {
DebugOutputSinkT g_pSink = nullptr;
void* g_pSinkUser = nullptr;
}

void set_debug_output_sink(DebugOutputSinkT pSink, void* pUser)
{
	g_pSink = pSink;
	g_pSinkUser = pUser;
}

void debug_output(const char* szText)
{
	if (!szText)
		return;
	if (g_pSink) {
		g_pSink(szText, g_pSinkUser);
		return;
	}
	std::fputs(szText, stderr);
	std::fflush(stderr);
}

void debug_printf(const char* szFormat, ...)
{
	va_list args;
	va_start(args, szFormat);
	va_list copy;
	va_copy(copy, args);
	// A copy measures the length, since vsnprintf consumes the va_list it is given.
	const int n = std::vsnprintf(nullptr, 0, szFormat, copy);
	va_end(copy);
	if (n < 0) {
		va_end(args);
		return;
	}
	// Room for the terminator vsnprintf writes, dropped again by the resize.
	std::string s((size_t)n + 1, '\0');
	std::vsnprintf(&s[0], s.size(), szFormat, args);
	va_end(args);
	s.resize((size_t)n);
	debug_output(s.c_str());
}
