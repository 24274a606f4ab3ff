// The next numbered name that "Increment Save" saves under.
#include <gtest/gtest.h>

#include "ui/dialogs/CFileDialogEx.h"

TEST(IncrementSaveName, TheTrailingNumberGrowsInItsDigits)
{
	const struct
	{
		const char* m_szName;
		const char* m_szNext;
	} aCases[] = {
		{ "/demos/intro007.vkt", "/demos/intro008.vkt" },
		{ "/demos/intro.vkt", "/demos/intro000.vkt" },
		{ "/demos/intro09.vkt", "/demos/intro10.vkt" },
		{ "/demos/intro99.vkt", "/demos/intro100.vkt" },
		{ "/demos/2026.vkt", "/demos/2026.vkt" },   // digits only: kept
		{ "/demos/v2.1/take", "/demos/v2.1/take000" },  // a dot in the folder is no extension
		{ "/demos/v2/take41", "/demos/v2/take42" },
		{ "take12345678901234567899", "take12345678901234567900" },
		{ "", "000" },
	};
	for (const auto& c : aCases)
		EXPECT_EQ(IncrementSaveName(c.m_szName), c.m_szNext) << c.m_szName;
}
