// The window tests need the window system: wx is started once for all of
// them, and a failed wx check fails the test instead of opening a box.
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "common/WxLeakSuppressions.h"
#include "common/WxTestChecks.h"

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	// Listing the tests needs no display.
	if (::testing::GTEST_FLAG(list_tests))
		return RUN_ALL_TESTS();
	wxApp::SetInstance(new wxApp);
	wxInitializer rInit(argc, argv);
	if (!rInit.IsOk()) {
		std::fprintf(stderr, "The window system could not be started: is DISPLAY set?\n");
		return 1;
	}
	wxSetAssertHandler(FailOnWxAssert);
	return RUN_ALL_TESTS();
}
