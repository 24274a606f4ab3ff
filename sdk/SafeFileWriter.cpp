#include "sdk/SafeFileWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up.
const int kMaxLinks = 40;

std::string folder_of(const std::string& sPath)
{
	const size_t pos = sPath.rfind('/');
	if (pos == std::string::npos)
		return ".";
	if (pos == 0)
		return "/";
	return sPath.substr(0, pos);
}

// The path with its symbolic links followed to the last one's target, which
// need not exist. False (errno set) for a loop or an unreadable link.
bool follow_links(const std::string& sPath, std::string& sResult)
{
	sResult = sPath;
	for (int i = 0; i < kMaxLinks; i++) {
		struct stat rStat;
		if (lstat(sResult.c_str(), &rStat) != 0 || !S_ISLNK(rStat.st_mode))
			return true;
		char szLink[PATH_MAX];
		const ssize_t n = readlink(sResult.c_str(), szLink, sizeof(szLink));
		if (n <= 0 || n >= (ssize_t)sizeof(szLink)) {
			if (n >= 0)
				errno = ENAMETOOLONG;
			return false;
		}
		const std::string sLink(szLink, (size_t)n);
		sResult = sLink[0] == '/' ? sLink : folder_of(sResult) + "/" + sLink;
	}
	errno = ELOOP;
	return false;
}

// A name beside the target that nobody else uses, created with the given
// permissions (less the umask). -1 with errno set on failure.
int create_beside(const std::string& sTarget, mode_t uMode, std::string& sTemp)
{
	static std::atomic<uint64_t> s_uCounter(0);
	static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
	struct timespec rNow;
	clock_gettime(CLOCK_REALTIME, &rNow);
	uint64_t uSeed = (uint64_t)rNow.tv_nsec ^ ((uint64_t)rNow.tv_sec << 20) ^ ((uint64_t)getpid() << 40);
	for (int iTry = 0; iTry < 100; iTry++) {
		uint64_t v = uSeed + ++s_uCounter * 0x9E3779B97F4A7C15ull;
		std::string sSuffix(6, 'x');
		for (char& c : sSuffix) {
			c = kLetters[v % 62];
			v /= 62;
		}
		sTemp = sTarget + "." + sSuffix;
		const int fd = ::open(sTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, uMode);
		if (fd >= 0 || errno != EEXIST)
			return fd;
	}
	return -1;
}

}

SafeFileWriter::SafeFileWriter() : m_iFd(-1), m_iError(RESULT_OK), m_iSystemError(0), m_i64Size(0)
{
}

SafeFileWriter::~SafeFileWriter()
{
	abort();
}

int SafeFileWriter::fail(int iError, int iSystemError)
{
	if (m_iError == RESULT_OK) {
		m_iError = iError;
		m_iSystemError = iSystemError;
	}
	return m_iError;
}

int SafeFileWriter::open(const char* szPath)
{
	if (is_open())
		return RESULT_NOT_OPEN;
	m_iError = RESULT_OK;
	m_iSystemError = 0;
	m_i64Size = 0;
	m_sTarget.clear();
	if (!szPath || !szPath[0])
		return fail(RESULT_CANNOT_CREATE, ENOENT);

	// Saving through a link writes the file it names; the link stays a link.
	std::string sTarget;
	if (!follow_links(szPath, sTarget))
		return fail(RESULT_REFUSED, errno);

	// What could not be opened for writing in place must not be replaced by
	// the rename either. Root may write anything: a file without any write
	// permission is refused all the same.
	struct stat rOld;
	const bool bExists = lstat(sTarget.c_str(), &rOld) == 0;
	if (bExists && !S_ISREG(rOld.st_mode))
		return fail(RESULT_REFUSED, S_ISDIR(rOld.st_mode) ? EISDIR : EINVAL);
	if (bExists && access(sTarget.c_str(), W_OK) != 0)
		return fail(RESULT_REFUSED, errno);
	if (bExists && !(rOld.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
		return fail(RESULT_REFUSED, EACCES);

	// A new file gets the permissions a plain create would give it.
	const int fd = create_beside(sTarget, bExists ? (rOld.st_mode & 0777) : 0666, m_sTemp);
	if (fd < 0) {
		m_sTemp.clear();
		return fail(RESULT_CANNOT_CREATE, errno);
	}
	// The umask may have taken bits the old file had.
	if (bExists)
		fchmod(fd, rOld.st_mode & 07777);
	m_iFd = fd;
	m_sTarget = sTarget;
	return RESULT_OK;
}

int SafeFileWriter::write(const void* pData, size_t uLen)
{
	if (!is_open())
		return RESULT_NOT_OPEN;
	return m_iError ? m_iError : put(m_i64Size, pData, uLen);
}

int SafeFileWriter::write_at(int64_t i64Offset, const void* pData, size_t uLen)
{
	if (!is_open())
		return RESULT_NOT_OPEN;
	if (m_iError)
		return m_iError;
	if (i64Offset < 0 || i64Offset + (int64_t)uLen > m_i64Size)
		return fail(RESULT_WRITE_FAILED, EINVAL);
	return put(i64Offset, pData, uLen);
}

int SafeFileWriter::put(int64_t i64Offset, const void* pData, size_t uLen)
{
	const char* p = static_cast<const char*>(pData);
	while (uLen) {
		const ssize_t n = pwrite(m_iFd, p, uLen, (off_t)i64Offset);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return fail(RESULT_WRITE_FAILED, n < 0 ? errno : ENOSPC);
		p += n;
		uLen -= (size_t)n;
		i64Offset += n;
		m_i64Size = std::max(m_i64Size, i64Offset);
	}
	return RESULT_OK;
}

int SafeFileWriter::commit()
{
	if (!is_open())
		return m_iError ? m_iError : RESULT_NOT_OPEN;
	// A full disk may only show in the sync.
	if (!m_iError && fsync(m_iFd) != 0)
		fail(RESULT_WRITE_FAILED, errno);
	if (::close(m_iFd) != 0)
		fail(RESULT_WRITE_FAILED, errno);
	m_iFd = -1;
	if (!m_iError && rename(m_sTemp.c_str(), m_sTarget.c_str()) != 0)
		fail(RESULT_WRITE_FAILED, errno);
	if (m_iError) {
		discard();
		return m_iError;
	}
	m_sTemp.clear();
	// Make the new directory entry durable too; the data already is.
	const int dirfd = ::open(folder_of(m_sTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (dirfd >= 0) {
		fsync(dirfd);
		::close(dirfd);
	}
	return RESULT_OK;
}

void SafeFileWriter::abort()
{
	if (is_open()) {
		::close(m_iFd);
		m_iFd = -1;
	}
	discard();
}

void SafeFileWriter::discard()
{
	if (!m_sTemp.empty())
		unlink(m_sTemp.c_str());
	m_sTemp.clear();
}
