/*
 * Checks the registration of the program's document type with the desktop: a MIME package file and
 * a desktop entry written under a data folder, a returned bit mask saying which of the two were
 * written, and a failure bit when the folder cannot be written.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "program/ShellRegistration.h"
#include "common/TempDir.h"

namespace {

std::string read_text(const std::string& sPath)
{
	std::ifstream rIn(sPath, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(rIn), std::istreambuf_iterator<char>());
}

}

TEST(ShellRegistration, WritesTheTypeOnceAndAgainOnlyWhenItChanged)
{
	TempDir rDir;
	const std::string sData = rDir.path().string() + "/share";
	// The program path holds spaces and double quotes. In the file, the quoted Exec value puts two
	// backslashes before each quote, while the Path line keeps the folder's quotes as they are.
	const ShellFilesS rFiles = MakeShellFiles(sData, "/opt/my \"demo\" tool/vilkoret");
	EXPECT_EQ(RegisterShellFileTypes(rFiles), SHELL_WROTE_MIME | SHELL_WROTE_DESKTOP);
	// The same inputs a second time rewrite nothing, so the mask is zero.
	EXPECT_EQ(RegisterShellFileTypes(rFiles), 0);

	const std::string sMime = read_text(sData + "/mime/packages/vilkoret.xml");
	EXPECT_NE(sMime.find("<glob pattern=\"*.vkt\"/>"), std::string::npos);
	EXPECT_NE(sMime.find("value=\"QURNO|VILKORET\""), std::string::npos);
	const std::string sDesktop = read_text(sData + "/applications/vilkoret.desktop");
	EXPECT_NE(sDesktop.find("Exec=\"/opt/my \\\\\"demo\\\\\" tool/vilkoret\" %f\n"), std::string::npos) << sDesktop;
	// Run in the program's own folder, where its plug-ins are.
	EXPECT_NE(sDesktop.find("Path=/opt/my \"demo\" tool\n"), std::string::npos) << sDesktop;
	EXPECT_NE(sDesktop.find("MimeType=application/x-vilkoret-document;\n"), std::string::npos);

	// The program moved: only the desktop entry is written again.
	EXPECT_EQ(RegisterShellFileTypes(MakeShellFiles(sData, "/srv/run/vilkoret")), SHELL_WROTE_DESKTOP);
	// Path is the folder part of the new program path.
	EXPECT_NE(read_text(sData + "/applications/vilkoret.desktop").find("Path=/srv/run\n"), std::string::npos);
}

TEST(ShellRegistration, AnUnwritableFolderIsReported)
{
	TempDir rDir;
	// A file where the folder should be.
	std::ofstream(rDir.file("share")) << "x";
	// Because share is a plain file, nothing beneath it can be created. Only the failure bit is
	// compared; any other bits are masked off.
	EXPECT_EQ(RegisterShellFileTypes(MakeShellFiles(rDir.file("share"), "/bin/vilkoret")) & SHELL_WRITE_FAILED,
		SHELL_WRITE_FAILED);
}
