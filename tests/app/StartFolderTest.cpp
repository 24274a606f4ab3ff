// Where the file dialogs open: the folder of the starting name, the
// remembered folder, the working folder when it holds a file of the
// dialog's type, the user's documents folder, home.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StartFolder.h"
#include "common/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, since the stream won't, then writes a one-character file.
void touch(const fs::path& rPath)
{
	fs::create_directories(rPath.parent_path());
	std::ofstream(rPath) << "x";
}

}

// Each case runs in its own temporary root, so files made for one case can't change the next
// case's result.
TEST(DialogStartFolder, FollowsTheStartingNameTheRememberedFolderTheFilesOfItsTypeThenDocumentsThenHome)
{
	// Paths below each case's own folder: "run" is the working folder,
	// "home" the home folder, its "config" the configuration folder.
	struct CaseS
	{
		const char* m_szWhat;
		// The starting name; a relative folder in it is taken from the working folder "run".
		const char* m_szName;
		// Relative to the case's root; empty means nothing is remembered and is passed on as an
		// empty string.
		const char* m_szRemembered;
		std::vector<std::string> m_rPatterns;
		// Files and folders (ending in "/") made before the decision.
		std::vector<std::string> m_rMade;
		// The user-dirs.dirs text; null for none.
		const char* m_szUserDirs;
		// Relative to the case's root, and compared as the same filesystem entry rather than as
		// text.
		const char* m_szExpected;
	};
	// For example, in "documents set to home means none" user-dirs points at $HOME/ itself, so the
	// result is home even though home/Documents exists. In "remembered folder gone" the folder is
	// missing and "run/vilkoret" lacks the .vkt pattern, so the result falls through to
	// home/Documents.
	const CaseS aCases[] = {
		{ "remembered folder", "", "saved", { "*.vkt" }, { "saved/", "run/a.vkt", "home/Documents/" }, nullptr,
			"saved" },
		{ "remembered folder gone", "", "gone", { "*.vkt" }, { "run/vilkoret", "home/Documents/" }, nullptr,
			"home/Documents" },
		{ "working folder holds one of the type", "", "", { "*.vkt" }, { "run/Demo.VKT", "home/Documents/" }, nullptr,
			"run" },
		{ "a folder named like the type is no file", "", "", { "*.vkt" }, { "run/x.vkt/", "home/Documents/" }, nullptr,
			"home/Documents" },
		{ "any file for all files", "", "", { "*" }, { "run/vilkoret", "home/Documents/" }, nullptr, "run" },
		{ "documents folder of user-dirs", "", "", { "*.avi" }, { "run/vilkoret", "home/Docs/", "home/Documents/" },
			"# made by hand\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR = \"$HOME/Docs\"\n",
			"home/Docs" },
		{ "absolute documents folder of user-dirs", "", "", { "*.avi" }, { "elsewhere/papers/", "home/Documents/" },
			"XDG_DOCUMENTS_DIR=\"$ROOT/elsewhere/papers\"\n", "elsewhere/papers" },
		{ "user-dirs names a folder that is missing", "", "", { "*.avi" }, { "home/Documents/" },
			"XDG_DOCUMENTS_DIR=\"$HOME/Nowhere\"\n", "home" },
		{ "documents set to home means none", "", "", { "*.avi" }, { "home/Documents/" },
			"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "home" },
		{ "Documents without user-dirs", "", "", { "*.aco" }, { "run/vilkoret", "home/Documents/" }, nullptr,
			"home/Documents" },
		{ "no documents folder", "", "", { "*.aco" }, { "run/vilkoret", "home/" }, nullptr, "home" },
		{ "starting name with a relative folder", "Color Swatches/VisiBone2.aco", "saved", { "*.aco" },
			{ "run/Color Swatches/VisiBone2.aco", "saved/" }, nullptr, "run/Color Swatches" },
		{ "starting name without a folder", "Vilkor.vkt", "saved", { "*.vkt" }, { "saved/" }, nullptr, "saved" },
	};
	for (const CaseS& c : aCases) {
		TempDir rDir;
		const fs::path rRoot = rDir.path();
		// The working and home folders exist in every case, whether or not m_rMade lists them.
		fs::create_directories(rRoot / "run");
		fs::create_directories(rRoot / "home");
		for (const std::string& sMade : c.m_rMade) {
			// A trailing slash makes a folder, so "run/x.vkt/" checks that a folder matching the
			// pattern is not taken as a file.
			if (sMade.back() == '/')
				fs::create_directories(rRoot / sMade);
			else
				touch(rRoot / sMade);
		}
		if (c.m_szUserDirs) {
			std::string sText = c.m_szUserDirs;
			// The root is known only once the temporary folder exists; only the first "$ROOT" (5
			// characters) is replaced, while "$HOME" is left for DialogStartFolder to expand from
			// m_sHome.
			const size_t uRoot = sText.find("$ROOT");
			if (uRoot != std::string::npos)
				sText.replace(uRoot, 5, rRoot.string());
			// Written under home/config, the folder passed as m_sConfigHome below, not
			// home/.config.
			fs::create_directories(rRoot / "home" / "config");
			std::ofstream(rRoot / "home" / "config" / "user-dirs.dirs") << sText;
		}
		StartFolderS rStart;
		rStart.m_sName = c.m_szName;
		// A set remembered folder is passed with a trailing "/".
		rStart.m_sRemembered = *c.m_szRemembered ? (rRoot / c.m_szRemembered).string() + "/" : "";
		rStart.m_sCurrentDir = (rRoot / "run").string();
		rStart.m_rPatterns = c.m_rPatterns;
		rStart.m_sHome = (rRoot / "home").string();
		rStart.m_sConfigHome = (rRoot / "home" / "config").string();
		std::error_code rError;
		// The error_code overload returns false instead of throwing when either path is missing,
		// so the message shows the case name and the folder actually chosen.
		EXPECT_TRUE(fs::equivalent(DialogStartFolder(rStart), rRoot / c.m_szExpected, rError))
			<< c.m_szWhat << ": " << DialogStartFolder(rStart);
	}
}

// With no configuration folder given, user-dirs.dirs is looked for in home/.config; with neither
// home nor configuration folder, the result is empty.
TEST(DialogStartFolder, UserDirsAreReadFromTheHomesConfigFolderWhenNoneIsSet)
{
	TempDir rDir;
	const fs::path rHome = rDir.path();
	fs::create_directories(rHome / ".config");
	fs::create_directories(rHome / "Papiere");
	std::ofstream(rHome / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n";
	EXPECT_EQ(UserDocumentsFolder(rHome.string(), ""), (rHome / "Papiere").string());
	EXPECT_EQ(UserDocumentsFolder("", ""), "");
}

// The filter alternates descriptions and pattern lists; index n picks the n-th list, split at ';'.
// An index out of range, negative or past the last pair, and an empty filter all give no patterns.
TEST(DialogStartFolder, TheStartingFiltersPatterns)
{
	const std::string sFilter = "Vilkoret Files (*.vkt)|*.vkt;*.VKT|All Files (*.*)|*";
	EXPECT_EQ(FilterPatterns(sFilter, 0), (std::vector<std::string>{ "*.vkt", "*.VKT" }));
	EXPECT_EQ(FilterPatterns(sFilter, 1), (std::vector<std::string>{ "*" }));
	EXPECT_TRUE(FilterPatterns(sFilter, 2).empty());
	EXPECT_TRUE(FilterPatterns(sFilter, -1).empty());
	EXPECT_TRUE(FilterPatterns("", 0).empty());
}
