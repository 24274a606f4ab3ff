#pragma once
#include <string>

// The document type made known to the desktop: a MIME type for "*.vkt" files
// and a desktop entry that opens them with the program, in the user's XDG
// data folder.
struct ShellFilesS
{
	std::string m_sMimePath;
	std::string m_sMimeText;
	std::string m_sDesktopPath;
	std::string m_sDesktopText;
};

enum
{
	SHELL_WROTE_MIME = 1,
	SHELL_WROTE_DESKTOP = 2,
	SHELL_WRITE_FAILED = 4
};

// A folder of the user's by the XDG rules: the variable's absolute path,
// else the folder below the home folder.
std::string XdgFolder(const char* szVariable, const char* szBelowHome);
// The user's data folder: $XDG_DATA_HOME, else ~/.local/share.
std::string XdgDataHome();
// The files for the program at the absolute path sProgram. It is run in its
// own folder, where its plug-ins are, wherever it was last started from.
ShellFilesS MakeShellFiles(const std::string& sDataHome, const std::string& sProgram);
// Writes the files that are missing or differ; the SHELL_* bits of what it did.
int RegisterShellFileTypes(const ShellFilesS& rFiles);
