// The program's window tests run the real application object in this
// process: wx is started once, and each test starts the program, drives it
// and shuts it down.
#include <cstdio>
#include <cstdlib>

#include <GL/gl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/init.h>

#include "program/CVilkoretApp.h"
#include "common/TempDir.h"
#include "common/WxTestChecks.h"

int main(int argc, char** argv)
{
	// Keeps the GL library linked (see CMakeLists.txt).
	volatile auto pfnKeepGL = &glGetString;
	(void)pfnKeepGL;
	::testing::InitGoogleTest(&argc, argv);
	if (::testing::GTEST_FLAG(list_tests))
		return RUN_ALL_TESTS();
	// One look and one scale on every machine; scroll bars that take their
	// room rather than float over the windows.
	setenv("GTK_THEME", "Adwaita", 0);
	setenv("GDK_SCALE", "1", 0);
	setenv("GTK_OVERLAY_SCROLLING", "0", 0);
	// GLib reads the user's data folder once a process, and GTK writes its
	// recent list there (the program puts each document it opens on it) a
	// moment after the change, maybe in the next test: the whole run gets
	// one folder, which outlives each test's own scratch folders.
	TempDir rUserData;
	setenv("XDG_DATA_HOME", rUserData.path().c_str(), 1);
	(void)g_get_user_data_dir();
	wxApp::SetInstance(new CVilkoretApp);
	if (!wxEntryStart(argc, argv)) {
		std::fprintf(stderr, "The window system could not be started: is DISPLAY set?\n");
		return 1;
	}
	wxSetAssertHandler(FailOnWxAssert);
	const int iResult = RUN_ALL_TESTS();
	wxEntryCleanup();
	return iResult;
}
