// The application core's tests need the window system for fonts, as the
// program does: wx is started once for all of them.
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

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
	return RUN_ALL_TESTS();
}
