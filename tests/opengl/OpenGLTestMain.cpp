// The driver's tests. Those that need windows start wx on first use (see
// start_window_system), so the maths tests run without a display; a failed
// wx assertion fails the test instead of opening a box.
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "common/WxTestChecks.h"
#include "opengl/GLTestHarness.h"

namespace {

int g_iArgc = 0;
char** g_ppArgv = nullptr;
bool g_bStarted = false;

class WindowSystemEnvironmentC : public ::testing::Environment
{
public:
	void TearDown() override
	{
		if (g_bStarted)
			wxUninitialize();
		g_bStarted = false;
	}
};

}

bool start_window_system()
{
	if (g_bStarted)
		return true;
	wxApp::SetInstance(new wxApp);
	if (!wxInitialize(g_iArgc, g_ppArgv)) {
		std::fprintf(stderr, "The window system could not be started: is DISPLAY set?\n");
		return false;
	}
	wxSetAssertHandler(FailOnWxAssert);
	g_bStarted = true;
	return true;
}

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	g_iArgc = argc;
	g_ppArgv = argv;
	::testing::AddGlobalTestEnvironment(new WindowSystemEnvironmentC);
	return RUN_ALL_TESTS();
}
