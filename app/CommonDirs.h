#pragma once
#include <cstdint>
#include <string>
#include <vector>

class wxConfigBase;

// The ordered common directories importables search, as the configuration
// keeps them: "/CommonDirs/DirCount" and "/CommonDirs/Dir000", "Dir001", …
// Lines are addressed by index; an index that names no line changes
// nothing.
class CommonDirs
{
public:
	// A missing value is read as an empty line.
	void Load(wxConfigBase& rConfig);
	// Values past the count stay in the configuration, unread.
	void Save(wxConfigBase& rConfig) const;

	const std::vector<std::string>& GetDirs() const { return m_rDirs; }
	// A new line goes first.
	void Add(const std::string& sDir);
	void Change(int32_t i, const std::string& sDir);
	void Delete(int32_t i);
	// The line's index after the move: the first line stays first, the last
	// stays last; -1 for no line.
	int32_t MoveUp(int32_t i);
	int32_t MoveDown(int32_t i);

private:
	bool has(int32_t i) const { return i >= 0 && i < (int32_t)m_rDirs.size(); }

	std::vector<std::string> m_rDirs;
};
