/*
 * Chooses the folder a file dialog opens in. FileDialogStartFolder fills a StartFolderS from this
 * process: the working folder, home (HOME, else the password entry), XDG_CONFIG_HOME and the
 * starting filter's patterns. DialogStartFolder then tries its candidates in order and returns the
 * first one that is an existing folder. UserDocumentsFolder reads user-dirs.dirs through
 * configured_documents and falls back to $HOME/Documents. File system calls take an error_code, so
 * a missing or unreadable path counts as "not a folder" instead of throwing.
 */
#include "app/StartFolder.h"

#include <fnmatch.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool is_folder(const fs::path& rPath)
{
	std::error_code rError;
	// The empty check comes first; on any error is_directory gives false.
	return !rPath.empty() && fs::is_directory(rPath, rError);
}

fs::path absolute_in(const std::string& sPath, const std::string& sCurrentDir)
{
	const fs::path rPath(sPath);
	// A relative path stays relative when the working folder is unknown (empty).
	return rPath.is_absolute() || sCurrentDir.empty() ? rPath : fs::path(sCurrentDir) / rPath;
}

bool same_folder(const fs::path& a, const fs::path& b)
{
	std::error_code rError;
	// False when either path does not exist or cannot be checked, so only a real match of two
	// existing folders counts.
	return fs::equivalent(a, b, rError);
}

// The file names are compared without case, as the file dialogs of the
// desktop the design was made for compare them.
bool holds_match(const std::string& sFolder, const std::vector<std::string>& rPatterns)
{
	std::error_code rError;
	// Iteration stops at the first error, so an unreadable folder holds no match.
	for (fs::directory_iterator it(sFolder, rError), itEnd; !rError && it != itEnd; it.increment(rError)) {
		std::error_code rTypeError;
		// Only regular files are tested; folders are skipped. With no patterns nothing can match.
		if (!it->is_regular_file(rTypeError))
			continue;
		const std::string sName = it->path().filename().string();
		for (const std::string& sPattern : rPatterns)
			if (fnmatch(sPattern.c_str(), sName.c_str(), FNM_CASEFOLD) == 0)
				return true;
	}
	return false;
}

// The value of the XDG_DOCUMENTS_DIR line, "$HOME/..." or absolute, with
// its backslash escapes undone; empty when the file has no usable line.
std::string configured_documents(const std::string& sHome, const std::string& sConfigHome)
{
	std::ifstream rFile(fs::path(sConfigHome) / "user-dirs.dirs");
	const std::string sKey = "XDG_DOCUMENTS_DIR";
	std::string sLine;
	while (std::getline(rFile, sLine)) {
		size_t i = sLine.find_first_not_of(" \t");
		// The key must be the first word on the line. A longer word such as "XDG_DOCUMENTS_DIRX"
		// passes this test but fails the '=' test below.
		if (i == std::string::npos || sLine.compare(i, sKey.size(), sKey) != 0)
			continue;
		i = sLine.find_first_not_of(" \t", i + sKey.size());
		if (i == std::string::npos || sLine[i] != '=')
			continue;
		i = sLine.find_first_not_of(" \t", i + 1);
		if (i == std::string::npos || sLine[i] != '"')
			continue;
		std::string sValue;
		bool bClosed = false;
		// A backslash takes the next character literally. A backslash that ends the line is kept
		// as it is.
		for (i++; i < sLine.size(); i++) {
			if (sLine[i] == '\\' && i + 1 < sLine.size())
				sValue += sLine[++i];
			else if (sLine[i] == '"') {
				bClosed = true;
				break;
			}
			else
				sValue += sLine[i];
		}
		// A line with no closing quote is passed over and the next line is tried.
		if (!bClosed)
			continue;
		// With home "/home/u", "$HOME/Docs" gives "/home/u/Docs" and a bare "$HOME" gives home
		// itself. "$HOMEX" is neither replaced nor absolute, so it is skipped.
		if (sValue.compare(0, 5, "$HOME") == 0 && (sValue.size() == 5 || sValue[5] == '/'))
			return sHome + sValue.substr(5);
		if (!sValue.empty() && sValue[0] == '/')
			return sValue;
	}
	// Also reached when the file cannot be opened, since getline fails at once.
	return std::string();
}

std::string home_folder()
{
	// An empty HOME counts as unset and falls through to the password entry.
	if (const char* szHome = getenv("HOME"); szHome && *szHome)
		return szHome;
	const passwd* pUser = getpwuid(getuid());
	return pUser && pUser->pw_dir ? pUser->pw_dir : "";
}

}

std::string UserDocumentsFolder(const std::string& sHome, const std::string& sConfigHome)
{
	if (sHome.empty())
		return std::string();
	const std::string sConfig = sConfigHome.empty() ? sHome + "/.config" : sConfigHome;
	std::string sFolder = configured_documents(sHome, sConfig);
	if (sFolder.empty())
		sFolder = sHome + "/Documents";
	// A documents folder set to home means the user has none.
	if (!is_folder(sFolder) || same_folder(sFolder, sHome))
		return std::string();
	return sFolder;
}

std::string DialogStartFolder(const StartFolderS& rStart)
{
	// "a/b.vkt" gives "a". A bare name such as "b.vkt" has no folder, so this step is skipped.
	const fs::path rNameFolder = fs::path(rStart.m_sName).parent_path();
	if (!rNameFolder.empty()) {
		const fs::path rFolder = absolute_in(rNameFolder.string(), rStart.m_sCurrentDir);
		if (is_folder(rFolder))
			return rFolder.string();
	}
	if (!rStart.m_sRemembered.empty()) {
		const fs::path rFolder = absolute_in(rStart.m_sRemembered, rStart.m_sCurrentDir);
		if (is_folder(rFolder))
			return rFolder.string();
	}
	// The working folder is chosen only when it holds a file the starting filter matches.
	// Otherwise the documents folder is tried first.
	if (is_folder(rStart.m_sCurrentDir) && holds_match(rStart.m_sCurrentDir, rStart.m_rPatterns))
		return rStart.m_sCurrentDir;
	const std::string sDocuments = UserDocumentsFolder(rStart.m_sHome, rStart.m_sConfigHome);
	if (!sDocuments.empty())
		return sDocuments;
	// The last resort: home, or the working folder when home is unknown.
	return rStart.m_sHome.empty() ? rStart.m_sCurrentDir : rStart.m_sHome;
}

std::vector<std::string> FilterPatterns(const std::string& sFilter, int32_t i32Index)
{
	std::vector<std::string> rFields;
	size_t uStart = 0;
	// The '<=' keeps an empty last field after a trailing bar. "Name|*.a;*.b" splits into "Name"
	// and "*.a;*.b".
	while (uStart <= sFilter.size()) {
		const size_t uBar = sFilter.find('|', uStart);
		rFields.push_back(sFilter.substr(uStart, uBar == std::string::npos ? std::string::npos : uBar - uStart));
		if (uBar == std::string::npos)
			break;
		uStart = uBar + 1;
	}
	std::vector<std::string> rPatterns;
	// Filter i's patterns are field 2i+1: index 0 reads field 1 and index 1 reads field 3. A
	// negative index returns before any use.
	const size_t uField = (size_t)i32Index * 2 + 1;
	if (i32Index < 0 || uField >= rFields.size())
		return rPatterns;
	const std::string& sPatterns = rFields[uField];
	// Empty pieces are dropped: "*.a;;*.b;" gives "*.a" and "*.b".
	for (size_t u = 0; u <= sPatterns.size();) {
		size_t uSemicolon = sPatterns.find(';', u);
		if (uSemicolon == std::string::npos)
			uSemicolon = sPatterns.size();
		if (uSemicolon > u)
			rPatterns.push_back(sPatterns.substr(u, uSemicolon - u));
		u = uSemicolon + 1;
	}
	return rPatterns;
}

std::string FileDialogStartFolder(
	const std::string& sRemembered, const std::string& sName, const std::string& sFilter, int32_t i32FilterIndex)
{
	StartFolderS rStart;
	rStart.m_sName = sName;
	rStart.m_sRemembered = sRemembered;
	std::error_code rError;
	// On failure current_path gives an empty path, so the working folder is empty.
	rStart.m_sCurrentDir = fs::current_path(rError).string();
	rStart.m_rPatterns = FilterPatterns(sFilter, i32FilterIndex);
	rStart.m_sHome = home_folder();
	if (const char* szConfig = getenv("XDG_CONFIG_HOME"); szConfig && *szConfig)
		rStart.m_sConfigHome = szConfig;
	return DialogStartFolder(rStart);
}
