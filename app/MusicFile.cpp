/*
 * Opens a music file with libsndfile and maps each failure to a sound error code, rejecting a file
 * with no channels or a rate outside MIN_RATE to MAX_RATE. The open handle, rate, channel count,
 * claimed frames and byte size go into a MusicFile, which closes the handle when destroyed.
 */
#include "app/MusicFile.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "app/SoundSystem.h"

std::unique_ptr<MusicFile> MusicFile::Open(const char* szPath, int32_t& rError)
{
	rError = SOUND_ERR_NONE;
	SF_INFO rInfo;
	std::memset(&rInfo, 0, sizeof(rInfo));
	// Cleared so that the ENOENT test below reads what this open left in errno, not an earlier
	// failure.
	errno = 0;
	SNDFILE* pFile = szPath ? sf_open(szPath, SFM_READ, &rInfo) : nullptr;
	if (!pFile) {
		const int iCode = sf_error(nullptr);
		// Only a missing file counts as not found; other system errors and malformed files are
		// bad, and every other code counts as an unplayable format.
		if (iCode == SF_ERR_SYSTEM)
			rError = errno == ENOENT ? SOUND_ERR_FILE_NOTFOUND : SOUND_ERR_FILE_BAD;
		else if (iCode == SF_ERR_MALFORMED_FILE)
			rError = SOUND_ERR_FILE_BAD;
		else
			rError = SOUND_ERR_FILE_FORMAT;
		return nullptr;
	}
	if (rInfo.channels < 1 || rInfo.samplerate < MIN_RATE || rInfo.samplerate > MAX_RATE) {
		sf_close(pFile);
		rError = SOUND_ERR_FILE_FORMAT;
		return nullptr;
	}
	struct stat rStat;
	// The size is 0 when stat fails.
	const int64_t i64Bytes = stat(szPath, &rStat) == 0 ? (int64_t)rStat.st_size : 0;
	return std::unique_ptr<MusicFile>(new MusicFile(pFile, rInfo.samplerate, rInfo.channels, rInfo.frames, i64Bytes));
}

MusicFile::MusicFile(SNDFILE* pFile, int32_t i32Rate, int32_t i32Channels, int64_t i64Frames, int64_t i64Bytes)
	: m_pFile(pFile), m_i32Rate(i32Rate), m_i32Channels(i32Channels), m_i64ClaimedFrames(i64Frames),
	  m_i64Bytes(i64Bytes)
{
}

MusicFile::~MusicFile()
{
	sf_close(m_pFile);
}
