#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Writes a file so that a failed save never costs the previous one: the bytes
// go to a temporary file beside the target, which replaces the target only
// when commit() has written and synced all of it. A target reached through
// symbolic links is the file the last link names (created when it does not
// exist yet); the links stay. A target that is no plain file, or a file
// nobody may write, is refused. The new file keeps the old one's permissions.
// Writes are not buffered: hand over large blocks.
class SafeFileWriter
{
public:
	enum Result {
		RESULT_OK = 0,
		RESULT_NOT_OPEN,      // no file open, or opened twice
		RESULT_REFUSED,       // the target is no plain file or is read-only
		RESULT_CANNOT_CREATE, // no temporary file could be made beside the target
		RESULT_WRITE_FAILED,  // a write, the sync or the replacing failed
	};

	SafeFileWriter();
	// Abandons a file that was not committed.
	~SafeFileWriter();

	int open(const char* szPath);
	// Appends at the end.
	int write(const void* pData, size_t uLen);
	// Overwrites bytes already written, from i64Offset on; the end stays.
	int write_at(int64_t i64Offset, const void* pData, size_t uLen);
	// Syncs the file and puts it in place of the target. On failure the
	// temporary file is removed and the target is as it was.
	int commit();
	// Removes the temporary file; the target is as it was.
	void abort();

	bool is_open() const { return m_iFd >= 0; }
	// The first failure, sticky until the next open.
	int get_error() const { return m_iError; }
	// The system's error number of that failure, for messages.
	int get_system_error() const { return m_iSystemError; }
	// Bytes written so far.
	int64_t get_size() const { return m_i64Size; }
	// The file that is replaced: the target after following its links.
	const std::string& get_target() const { return m_sTarget; }

private:
	SafeFileWriter(const SafeFileWriter&) = delete;
	SafeFileWriter& operator=(const SafeFileWriter&) = delete;

	int fail(int iError, int iSystemError);
	int put(int64_t i64Offset, const void* pData, size_t uLen);
	void discard();

	int m_iFd;
	int m_iError;
	int m_iSystemError;
	int64_t m_i64Size;
	std::string m_sTarget;
	std::string m_sTemp;
};
