/*
 * A directory made with a unique name under the system temporary directory, deleted recursively in
 * the destructor.
 */
#pragma once
// A scratch directory removed with everything in it when the test ends.
#include <cstdlib>
#include <filesystem>
#include <string>

class TempDir
{
public:
	TempDir()
	{
		std::string sTemplate = (std::filesystem::temp_directory_path() / "vktest-XXXXXX").string();
		char* szPath = mkdtemp(&sTemplate[0]);
		m_rPath = szPath ? szPath : "";
	}
	~TempDir()
	{
		std::error_code ec;
		// Owner rights are added back first so a top directory a test made read-only still gets
		// emptied; ec keeps both calls from throwing.
		std::filesystem::permissions(m_rPath, std::filesystem::perms::owner_all,
			std::filesystem::perm_options::add, ec);
		std::filesystem::remove_all(m_rPath, ec);
	}
	const std::filesystem::path& path() const { return m_rPath; }
	std::string file(const char* szName) const { return (m_rPath / szName).string(); }

private:
	std::filesystem::path m_rPath;
};
