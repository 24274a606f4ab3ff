#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What decides where a file dialog opens.
struct StartFolderS
{
	// The name the dialog starts with; a folder in it is where it opens.
	std::string m_sName;
	// The folder remembered for the dialog's kind; empty for none.
	std::string m_sRemembered;
	// The program's working folder.
	std::string m_sCurrentDir;
	// The patterns of the filter the dialog starts with ("*.vkt", "*").
	std::vector<std::string> m_rPatterns;
	std::string m_sHome;
	// XDG_CONFIG_HOME; empty means $HOME/.config.
	std::string m_sConfigHome;
};

// The folder a file dialog opens in: the folder of the starting name, else
// the remembered folder, else the working folder when it holds a file the
// starting filter matches, else the user's documents folder, else home.
// Folders that do not exist are passed over; relative ones are taken from
// the working folder.
std::string DialogStartFolder(const StartFolderS& rStart);

// The user's documents folder as xdg-user-dir reports it (the
// XDG_DOCUMENTS_DIR line of user-dirs.dirs, else $HOME/Documents), or empty
// when that folder does not exist or is home itself.
std::string UserDocumentsFolder(const std::string& sHome, const std::string& sConfigHome);

// The patterns of filter i of a filter text in wx form ("Name|*.a;*.b|...");
// none for an index past the end.
std::vector<std::string> FilterPatterns(const std::string& sFilter, int32_t i32Index);

// DialogStartFolder with this process's working folder and environment.
std::string FileDialogStartFolder(
	const std::string& sRemembered, const std::string& sName, const std::string& sFilter, int32_t i32FilterIndex);
