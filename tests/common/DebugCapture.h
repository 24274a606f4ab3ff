#pragma once
// Collects the debugger output while it lives, for tests that check what a
// class reported there.
#include <string>

#include "sdk/DebugOutput.h"

struct CaptureDebugOutput
{
	CaptureDebugOutput() { set_debug_output_sink(capture, &m_sText); }
	~CaptureDebugOutput() { set_debug_output_sink(nullptr, nullptr); }
	CaptureDebugOutput(const CaptureDebugOutput&) = delete;
	CaptureDebugOutput& operator=(const CaptureDebugOutput&) = delete;

	static void capture(const char* szText, void* pUser) { *static_cast<std::string*>(pUser) += szText; }

	std::string m_sText;
};
