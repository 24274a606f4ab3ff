/*
 * Declares the log levels, the setters and the state behind each line's prefix, namely the source,
 * the indent, the mask, the size limit and the session flag.
 */
#pragma once
#include <cstdint>
#include <string>

// Appends prefixed lines, banners and hex dumps to a text file, with levels,
// indentation and a size limit. Each line reopens the file for appending.
class LoggerC
{
public:
	// The mask test uses AND on these values, and several of them share bits: INFO 18 is DEBUG's
	// 16 plus LEAVE's 2.
	enum : uint32_t
	{
		LEVEL_ENTER = 1,
		LEVEL_LEAVE = 2,
		LEVEL_FUNCTION = 4,
		LEVEL_DEBUG = 16,
		LEVEL_INFO = 18,
		LEVEL_WARNING = 20,
		LEVEL_ERROR = 24,
		LEVEL_CRITICAL = 32,
		LEVEL_ALL = 0xffffffffu
	};

	explicit LoggerC(const char* szFileName, const char* szSource = "", int32_t i32SourceNum = 0);
	virtual ~LoggerC();

	virtual void begin_log(bool bTruncate);
	virtual void end_log();
	virtual void log(const char* szText, uint32_t ui32Level);
	virtual void write_line(const char* szText);
	virtual void hex_dump(const void* pBytes, int32_t i32Length, uint32_t ui32Level);
	virtual void enter(const char* szText, uint32_t ui32Level);
	virtual void leave(const char* szText, uint32_t ui32Level);
	virtual void check_size_limit();
	virtual std::string make_prefix(uint32_t ui32Level);

	// A step of zero or below makes every indent column a bar.
	void set_indent_step(int32_t i32Step) { m_i32IndentStep = i32Step; }
	// Counted in bytes; any negative value turns the limit off.
	void set_size_limit(int32_t i32Limit) { m_i32SizeLimit = i32Limit; }
	void set_level_mask(uint32_t ui32Mask) { m_ui32LevelMask = ui32Mask; }
	void set_graphic(bool bGraphic) { m_ui8Graphic = bGraphic ? 1 : 0; }
	int32_t get_indent() const { return m_i32Indent; }

private:
	LoggerC(const LoggerC&) = delete;
	LoggerC& operator=(const LoggerC&) = delete;

	bool in_mask(uint32_t ui32Level) const { return (ui32Level & m_ui32LevelMask) != 0; }
	void append(const std::string& sLine);
	void write_tree_line(const char* szText, uint32_t ui32Level, bool bEnter);

	std::string m_sFileName;
	std::string m_sSource;
	int32_t m_i32SourceNum;
	// Columns of indent: enter raises it and leave lowers it, and leave never takes it below zero.
	int32_t m_i32Indent;
	int32_t m_i32IndentStep;
	// Starts at -1, so there is no limit until one is set.
	int32_t m_i32SizeLimit;
	uint32_t m_ui32LevelMask;
	// Set by begin_log and cleared by end_log, so each session writes one pair of banners.
	uint8_t m_ui8Begun;
	uint8_t m_ui8Graphic;
};
