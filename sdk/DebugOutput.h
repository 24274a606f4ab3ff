#pragma once

// The debugger output channel: diagnostics that never reach the user.
// Writes to stderr; tests may capture it.
void debug_output(const char* szText);

// printf-style; formats without a fixed-size buffer.
void debug_printf(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));

// Routes debug output to a callback instead of stderr (nullptr restores stderr).
typedef void (*DebugOutputSinkT)(const char* szText, void* pUser);
void set_debug_output_sink(DebugOutputSinkT pSink, void* pUser);
