/*
 * Checks what LoggerC writes to its file. Nothing is written unless begin_log is called. Logged
 * lines sit between a header and a footer, and each carries a level letter, the source's base name
 * and its line number. Lines between enter and leave are indented, and the tests also cover hex
 * dumps and a size limit that deletes the file. read_file and strip_time turn the file into lines
 * that can be compared without their time stamps.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "sdk/LoggerC.h"

namespace {

std::string read_file(const std::string& sPath)
{
	std::ifstream f(sPath, std::ios::binary);
	std::stringstream ss;
	ss << f.rdbuf();
	return ss.str();
}

// Drops the time, which follows the source field.
std::string strip_time(const std::string& sLine)
{
	const size_t pos = sLine.find(']');
	// Keeps the text through the first ']' and skips the 12 time characters after it; a line with
	// no ']' comes back whole.
	return pos == std::string::npos ? sLine : sLine.substr(0, pos + 1) + sLine.substr(pos + 13);
}

}

TEST(Logger, WritesNothingUnlessBegun)
{
	TempDir rDir;
	const std::string sPath = rDir.file("logger.log");
	{
		LoggerC rLogger(sPath.c_str());
	}
	EXPECT_FALSE(std::filesystem::exists(sPath));
}

TEST(Logger, PrefixesIndentationAndHexDump)
{
	TempDir rDir;
	const std::string sPath = rDir.file("logger.log");
	{
		// Only the base name after the last backslash is printed, and the 7 prints as [0007].
		LoggerC rLogger(sPath.c_str(), "C:\\src\\device.cpp", 7);
		rLogger.begin_log(true);
		rLogger.log("warned", LoggerC::LEVEL_WARNING);
		// Clears the debug bit, so the next line never reaches the file.
		rLogger.set_level_mask(~(uint32_t)LoggerC::LEVEL_DEBUG);
		rLogger.log("hidden", LoggerC::LEVEL_DEBUG);
		rLogger.enter("block", LoggerC::LEVEL_ENTER);
		rLogger.log("inside", 3);
		rLogger.leave("block", LoggerC::LEVEL_LEAVE);
		// The three bytes fill three of the twenty hex columns and the rest show --; the text
		// column shows A, B and a dot for the unprintable byte.
		rLogger.hex_dump("AB\x01", 3, LoggerC::LEVEL_ERROR);
	}
	std::istringstream in(read_file(sPath));
	std::string sLine;
	std::getline(in, sLine);
	EXPECT_EQ(sLine.rfind("---------------------------------------------- Log begins on ", 0), 0u) << sLine;

	const char* rExpected[] = {
		"W      device.cpp[0007]warned",
		">      device.cpp[0007]+-  block",
		"       device.cpp[0007]|   inside",
		"<      device.cpp[0007]+-  block",
		"E      device.cpp[0007]41 42 01 -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- AB..................",
	};
	for (const char* szExpected : rExpected) {
		ASSERT_TRUE(std::getline(in, sLine));
		EXPECT_EQ(strip_time(sLine), szExpected);
	}
	ASSERT_TRUE(std::getline(in, sLine));
	EXPECT_EQ(sLine.rfind("----------------------------------------------- Log ends on ", 0), 0u) << sLine;
}

TEST(Logger, SizeLimitDeletesTheFile)
{
	TempDir rDir;
	const std::string sPath = rDir.file("logger.log");
	LoggerC rLogger(sPath.c_str());
	// write_line needs no begin_log. The first line is longer than the limit, so the file is
	// deleted and only the second line remains.
	rLogger.set_size_limit(10);
	rLogger.write_line("0123456789abcdef");
	rLogger.write_line("short");
	EXPECT_EQ(read_file(sPath), "short\n");
}
