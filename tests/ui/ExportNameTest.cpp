/*
 * Checks that WithDefaultExtension adds the given extension only to a typed path that has none,
 * and keeps an extension already typed.
 */
#include <gtest/gtest.h>

#include "ui/CMainFrame.h"

TEST(ExportName, ANameWithoutExtensionGetsTheDefaultOne)
{
	struct CaseS
	{
		const char* m_szTyped;
		const char* m_szExtension;
		const char* m_szPath;
	};
	// A dot in a folder name is not an extension, a typed extension differing only in case stays
	// as typed, and an empty name stays empty.
	const CaseS aCases[] = {
		{ "/out/demo", ".avi", "/out/demo.avi" },
		{ "/out/demo", ".vae", "/out/demo.vae" },
		{ "/out/demo.mov", ".avi", "/out/demo.mov" },
		{ "/out/demo.VAE", ".vae", "/out/demo.VAE" },
		{ "/out.d/demo", ".vae", "/out.d/demo.vae" },
		{ "", ".avi", "" },
	};
	for (const CaseS& c : aCases)
		EXPECT_EQ(WithDefaultExtension(c.m_szTyped, c.m_szExtension), c.m_szPath) << c.m_szTyped;
}
