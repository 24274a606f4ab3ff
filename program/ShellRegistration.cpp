/*
 * Writes two files under the user's XDG data folder: a shared-MIME package for "*.vkt" and a
 * desktop entry that opens such files with the program. The helpers escape the Exec and Path
 * values. Each file is rewritten only when its text differs, and the result is a bitmask of
 * SHELL_* flags.
 */
#include "program/ShellRegistration.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

const char* const kszMimeType = "application/x-vilkoret-document";

// A desktop entry argument in double quotes, with the characters that the
// quotes do not protect escaped.
std::string quoted(const std::string& s)
{
	// For /opt/$x the result is "/opt/\$x", quotes included.
	std::string sOut = "\"";
	for (char c : s) {
		if (c == '"' || c == '`' || c == '$' || c == '\\')
			sOut += '\\';
		sOut += c;
	}
	return sOut + "\"";
}

// A desktop entry value: backslashes and line breaks escaped.
std::string value(const std::string& s)
{
	// Applied after quoted in the Exec line, so quoted's \$ is stored as \\$ and a desktop reader
	// unescapes it back.
	std::string sOut;
	for (char c : s) {
		if (c == '\\')
			sOut += "\\\\";
		else if (c == '\n')
			sOut += "\\n";
		else
			sOut += c;
	}
	return sOut;
}

// 0 when the file holds the text already, else a SHELL_* bit.
int write_if_changed(const std::string& sPath, const std::string& sText, int iWrote)
{
	{
		// A missing or unreadable file never matches and is rewritten. The inner scope closes the
		// reader before the writer truncates the file.
		std::ifstream rIn(sPath, std::ios::binary);
		if (rIn && std::string(std::istreambuf_iterator<char>(rIn), std::istreambuf_iterator<char>()) == sText)
			return 0;
	}
	std::error_code ec;
	// A folder that cannot be made is not reported here; the failure shows up when the stream is
	// opened.
	std::filesystem::create_directories(std::filesystem::path(sPath).parent_path(), ec);
	std::ofstream rOut(sPath, std::ios::binary | std::ios::trunc);
	rOut << sText;
	rOut.close();
	// Checked after close, so an open, write or flush failure all give SHELL_WRITE_FAILED.
	return rOut ? iWrote : SHELL_WRITE_FAILED;
}

}

std::string XdgFolder(const char* szVariable, const char* szBelowHome)
{
	const char* szFolder = std::getenv(szVariable);
	// Only an absolute value is taken; an empty or relative one falls back to HOME.
	if (szFolder && szFolder[0] == '/')
		return szFolder;
	const char* szHome = std::getenv("HOME");
	// With HOME unset the result is szBelowHome itself, for example "/.local/share".
	return std::string(szHome ? szHome : "") + szBelowHome;
}

std::string XdgDataHome()
{
	return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

ShellFilesS MakeShellFiles(const std::string& sDataHome, const std::string& sProgram)
{
	const std::string sRunDir = std::filesystem::path(sProgram).parent_path().string();
	ShellFilesS rFiles;
	rFiles.m_sMimePath = sDataHome + "/mime/packages/vilkoret.xml";
	rFiles.m_sMimeText = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
									 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
									 "  <mime-type type=\"")
		+ kszMimeType
		+ "\">\n"
		  "    <comment>Vilkoret Document</comment>\n"
		  "    <glob pattern=\"*.vkt\"/>\n"
		  "    <magic priority=\"50\">\n"
		  "      <match type=\"string\" offset=\"0\" value=\"QURNO|VILKORET\"/>\n"
		  "    </magic>\n"
		  "  </mime-type>\n"
		  "</mime-info>\n";
	rFiles.m_sDesktopPath = sDataHome + "/applications/vilkoret.desktop";
	// The program finds its plug-ins below its working folder: the entry
	// starts it in the folder it lives in.
	rFiles.m_sDesktopText = std::string("[Desktop Entry]\n"
										"Type=Application\n"
										"Name=Qurno Vilkoret\n"
										"Comment=Vilkoret Document\n"
										"Exec=")
		+ value(quoted(sProgram)) + " %f\n" + "Path=" + value(sRunDir) + "\n" + "MimeType=" + kszMimeType + ";\n"
		+ "Terminal=false\n" + "Categories=AudioVideo;\n";
	return rFiles;
}

int RegisterShellFileTypes(const ShellFilesS& rFiles)
{
	// The bitwise | makes both writes happen even when the first fails. A written MIME file with a
	// failed desktop entry gives 1|4 = 5.
	return write_if_changed(rFiles.m_sMimePath, rFiles.m_sMimeText, SHELL_WROTE_MIME)
		| write_if_changed(rFiles.m_sDesktopPath, rFiles.m_sDesktopText, SHELL_WROTE_DESKTOP);
}
