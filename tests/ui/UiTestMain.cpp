// The window tests need the window system: wx is started once for all of
// them, and a failed wx check fails the test instead of opening a box.
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include "common/WxTestChecks.h"

namespace {

class TestAppC : public wxApp
{
public:
	using wxApp::DeletePendingObjects;
};

// Settings of no file: nothing is read from the user's, nothing written.
wxConfigBase* scratch_settings()
{
	return new wxFileConfig(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
}

// Each test starts with empty settings of its own, never the user's, and
// the windows it destroyed are gone before the next one starts: deleted
// later, they would write their settings into the next test's.
class TestSettingsC : public ::testing::EmptyTestEventListener
{
public:
	explicit TestSettingsC(TestAppC* pApp) : m_pApp(pApp) {}

	void OnTestStart(const ::testing::TestInfo&) override { delete wxConfigBase::Set(scratch_settings()); }
	void OnTestEnd(const ::testing::TestInfo&) override
	{
		if (!wxConfigBase::Get(false))
			wxConfigBase::Set(scratch_settings());
		m_pApp->DeletePendingObjects();
	}

private:
	TestAppC* m_pApp;
};

}

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	// Listing the tests needs no display.
	if (::testing::GTEST_FLAG(list_tests))
		return RUN_ALL_TESTS();
	TestAppC* pApp = new TestAppC;
	wxApp::SetInstance(pApp);
	wxInitializer rInit(argc, argv);
	if (!rInit.IsOk()) {
		std::fprintf(stderr, "The window system could not be started: is DISPLAY set?\n");
		return 1;
	}
	wxSetAssertHandler(FailOnWxAssert);
	::testing::UnitTest::GetInstance()->listeners().Append(new TestSettingsC(pApp));
	const int iResult = RUN_ALL_TESTS();
	delete wxConfigBase::Set(nullptr);
	return iResult;
}
