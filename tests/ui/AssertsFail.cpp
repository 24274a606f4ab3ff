// A wx assertion fails the running test instead of opening a box that would
// wait for ever.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace {

void fail_on_assert(const wxString& sFile, int iLine, const wxString& sFunction, const wxString& sCondition,
	const wxString& sMessage)
{
	ADD_FAILURE_AT(sFile.utf8_str().data(), iLine)
		<< "wx assertion in " << sFunction.utf8_str().data() << ": " << sCondition.utf8_str().data() << " "
		<< sMessage.utf8_str().data();
}

class AssertsFail : public ::testing::Environment
{
public:
	void SetUp() override { wxSetAssertHandler(fail_on_assert); }
};

::testing::Environment* const s_pAssertsFail = ::testing::AddGlobalTestEnvironment(new AssertsFail);

}
