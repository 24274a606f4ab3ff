/*
 * Writes a text log by reopening the file for every line. begin_log and end_log bracket a session
 * with dated banners, and log, write_line and hex_dump append lines in between. Except for
 * write_line's text and the banners, every line starts with make_prefix's level tag, source name
 * and number, local time and indent bars. enter and leave change the indent that later prefixes
 * draw. A size limit of zero or more is checked before each line except the closing banner; once
 * the file is larger than the limit, the check deletes the file and the next write starts a new
 * one.
 */
#include "sdk/LoggerC.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace {

std::string now_asctime()
{
	std::time_t t = std::time(nullptr);
	std::tm tmLocal;
	localtime_r(&t, &tmLocal);
	char buf[64];
	if (!asctime_r(&tmLocal, buf))
		return std::string();
	std::string s(buf);
	// asctime ends its text with a newline, which is stripped so the time can sit inside a banner
	// line.
	while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
		s.pop_back();
	return s;
}

// Levels not listed get two blanks, so every prefix keeps the same width.
const char* level_tag(uint32_t ui32Level)
{
	switch (ui32Level) {
	case 1: return "> ";
	case 2: return "< ";
	case 4: return "F ";
	case 16: return "D ";
	case 18: return "I ";
	case 20: return "W ";
	case 24: return "E ";
	case 32: return "! ";
	case 0xffffffffu: return "A ";
	default: return "  ";
	}
}

}

LoggerC::LoggerC(const char* szFileName, const char* szSource, int32_t i32SourceNum)
	: m_sFileName(szFileName ? szFileName : "")
	, m_sSource(szSource ? szSource : "")
	, m_i32SourceNum(i32SourceNum)
	, m_i32Indent(0)
	, m_i32IndentStep(4)
	, m_i32SizeLimit(-1)
	, m_ui32LevelMask(0xffffffffu)
	, m_ui8Begun(0)
	, m_ui8Graphic(0)
{
}

LoggerC::~LoggerC()
{
	end_log();
}

void LoggerC::append(const std::string& sLine)
{
	FILE* f = std::fopen(m_sFileName.c_str(), "ab");
	if (!f)
		return;
	std::fwrite(sLine.data(), 1, sLine.size(), f);
	std::fclose(f);
}

void LoggerC::begin_log(bool bTruncate)
{
	// A second begin_log before end_log writes nothing, and it does not truncate either.
	if (m_ui8Begun)
		return;
	m_ui8Begun = 1;
	const std::string sTime = now_asctime();
	// Runs before the file is opened, so an oversized file is deleted ahead of the opening banner.
	check_size_limit();
	FILE* f = std::fopen(m_sFileName.c_str(), bTruncate ? "wb" : "ab");
	if (!f)
		return;
	const std::string sLine = "---------------------------------------------- Log begins on " + sTime +
		" ----------------------------------------------\n";
	std::fwrite(sLine.data(), 1, sLine.size(), f);
	std::fclose(f);
}

void LoggerC::end_log()
{
	if (!m_ui8Begun)
		return;
	// Cleared first, so the destructor's call after an explicit end_log writes no second closing
	// banner.
	m_ui8Begun = 0;
	append("----------------------------------------------- Log ends on " + now_asctime() +
		" -----------------------------------------------\n\n");
}

void LoggerC::log(const char* szText, uint32_t ui32Level)
{
	// The level is ANDed with the mask rather than compared, so levels that share bits pass
	// together: with mask 16, DEBUG 16, INFO 18, WARNING 20 and ERROR 24 all pass, while mask 2
	// lets LEAVE and INFO through.
	if (!in_mask(ui32Level))
		return;
	check_size_limit();
	append(make_prefix(ui32Level) + (szText ? szText : "") + "\n");
}

void LoggerC::write_line(const char* szText)
{
	// No prefix and no mask check here, so the text goes out as given.
	check_size_limit();
	append(std::string(szText ? szText : "") + "\n");
}

void LoggerC::hex_dump(const void* pBytes, int32_t i32Length, uint32_t ui32Level)
{
	if (!pBytes || !in_mask(ui32Level))
		return;
	static const char kDigits[] = "0123456789ABCDEF";
	const uint8_t* p = static_cast<const uint8_t*>(pBytes);
	// Twenty bytes per line: hex pairs each followed by a blank fill columns 0 to 59, then one
	// character per byte from column 60, with a dot for bytes below 32 or above 127. For 45 bytes
	// there are three lines, and the last fills five slots and leaves "--" and dots in the rest. A
	// length of zero or below writes nothing.
	for (int32_t i = 0; i < i32Length; i += 20) {
		std::string sLine;
		for (int g = 0; g < 20; g++)
			sLine += "-- ";
		sLine += std::string(20, '.');
		for (int32_t j = 0; j < 20 && i + j < i32Length; j++) {
			const uint8_t b = p[i + j];
			sLine[j * 3] = kDigits[b >> 4];
			sLine[j * 3 + 1] = kDigits[b & 15];
			sLine[60 + j] = (b < 32 || b > 127) ? '.' : (char)b;
		}
		check_size_limit();
		append(make_prefix(ui32Level) + sLine + "\n");
	}
}

void LoggerC::write_tree_line(const char* szText, uint32_t ui32Level, bool bEnter)
{
	std::string sLine = make_prefix(ui32Level);
	// In graphic mode, enter lines and leave lines get different corner glyphs.
	if (m_ui8Graphic)
		sLine += bEnter ? "\xe2\x94\x8c" : "\xe2\x94\x94";
	sLine += "+-  ";
	sLine += szText ? szText : "";
	check_size_limit();
	append(sLine + "\n");
}

void LoggerC::enter(const char* szText, uint32_t ui32Level)
{
	if (!in_mask(ui32Level))
		return;
	// The line is written before the indent grows, so the enter line stays at the outer level and
	// the lines after it sit one step in.
	write_tree_line(szText, ui32Level, true);
	m_i32Indent += m_i32IndentStep;
}

void LoggerC::leave(const char* szText, uint32_t ui32Level)
{
	if (!in_mask(ui32Level))
		return;
	// The indent shrinks first so the leave line lines up with its enter line; it is never left
	// below zero.
	m_i32Indent -= m_i32IndentStep;
	if (m_i32Indent < 0)
		m_i32Indent = 0;
	write_tree_line(szText, ui32Level, false);
}

void LoggerC::check_size_limit()
{
	// A negative limit, the default, turns the check off; the comparison uses the byte size from
	// stat.
	if (m_i32SizeLimit < 0)
		return;
	struct stat st;
	if (stat(m_sFileName.c_str(), &st) == 0 && st.st_size > (off_t)m_i32SizeLimit)
		std::remove(m_sFileName.c_str());
}

std::string LoggerC::make_prefix(uint32_t ui32Level)
{
	std::string sPrefix = level_tag(ui32Level);

	std::string sSource = m_sSource;
	// Only the part of the source after its last slash or backslash is shown.
	const size_t pos = sSource.find_last_of("\\/");
	if (pos != std::string::npos)
		sSource = sSource.substr(pos + 1);
	char buf[64];
	// The name is right-aligned in fifteen columns and the number zero-padded to four digits, so
	// source number 7 prints as [0007].
	std::snprintf(buf, sizeof(buf), "%15s[%04d]", sSource.c_str(), (int)m_i32SourceNum);
	sPrefix += buf;

	std::time_t t = std::time(nullptr);
	std::tm tmLocal;
	localtime_r(&t, &tmLocal);
	std::snprintf(buf, sizeof(buf), "%02d/%02d %02d:%02d ", tmLocal.tm_mon + 1, tmLocal.tm_mday,
		tmLocal.tm_hour, tmLocal.tm_min);
	sPrefix += buf;

	// One bar every step columns and blanks between them: indent 8 with step 4 gives "|   |   ". A
	// step of zero or below counts as 1 and puts a bar in every column.
	const int32_t step = m_i32IndentStep > 0 ? m_i32IndentStep : 1;
	for (int32_t col = 0; col < m_i32Indent; col++) {
		if (col % step == 0)
			sPrefix += m_ui8Graphic ? "\xe2\x94\x82" : "|";
		else
			sPrefix += ' ';
	}
	return sPrefix;
}
