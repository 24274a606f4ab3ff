// Every window test starts with empty settings of its own: nothing of the
// user's settings file, nor what an earlier test wrote, or a window it left
// to be deleted later.
#include <gtest/gtest.h>
#include <wx/config.h>

TEST(ScratchSettings, EachTestStartsWithEmptySettingsOfItsOwn)
{
	wxConfigBase* pConfig = wxConfigBase::Get(false);
	ASSERT_NE(pConfig, nullptr);
	EXPECT_EQ(pConfig->GetNumberOfEntries(true), 0u);
	EXPECT_EQ(pConfig->GetNumberOfGroups(true), 0u);
	// Left for whichever test comes next, which must not see it.
	pConfig->Write("/Settings/ColorPickerMode", 1L);
}
