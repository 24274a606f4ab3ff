// Every save goes through one safe writer: the document stream and the
// swatch file must treat links, read-only files, folders and a full disk
// the same way, and leave the old bytes in place whenever they fail.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ByteIO.h"
#include "app/ColorSwatchSet.h"
#include "common/FullDisk.h"
#include "common/TempDir.h"
#include "sdk/SafeFileWriter.h"
#include "sdk/SaveC.h"

namespace fs = std::filesystem;

namespace {

typedef ByteVec BytesT;

// More than the full disk below takes, so the write must fail.
const size_t kSwatches = 4000;
const size_t kPayload = 4 + kSwatches * ColorSwatch::RECORD_SIZE;
const rlim_t kDiskRoom = 16 * 1024;

std::vector<std::string> entries(const fs::path& rDir)
{
	std::vector<std::string> r;
	for (const auto& e : fs::directory_iterator(rDir))
		r.push_back(e.path().filename().string());
	std::sort(r.begin(), r.end());
	return r;
}

mode_t mode_of(const std::string& sPath)
{
	struct stat st;
	return stat(sPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

mode_t new_file_mode()
{
	const mode_t uMask = umask(0);
	umask(uMask);
	return 0666 & ~uMask;
}

enum OutcomeE { WRITES, REFUSED, CANNOT_CREATE, WRITE_FAILS };

// A save as each caller makes it: returns the caller's own result code and
// the bytes a successful save leaves.
struct WriterS
{
	const char* m_szName;
	int (*m_pSave)(const std::string& sPath, BytesT& rWritten);
	int m_aiCodes[4];  // the code for each outcome
};

BytesT pattern(size_t uLen)
{
	BytesT r(uLen);
	for (size_t i = 0; i < uLen; i++)
		r[i] = (uint8_t)(i * 13 + 5);
	return r;
}

int save_plain(const std::string& sPath, BytesT& rWritten)
{
	rWritten = pattern(kPayload);
	SafeFileWriter rFile;
	int r = rFile.open(sPath.c_str());
	// Half at first, the rest as a patch over a stand-in, as a header is filled in later.
	const size_t uHalf = kPayload / 2;
	const BytesT rStandIn(kPayload - uHalf, 0);
	if (r == SafeFileWriter::RESULT_OK)
		r = rFile.write(rWritten.data(), uHalf);
	if (r == SafeFileWriter::RESULT_OK)
		r = rFile.write(rStandIn.data(), rStandIn.size());
	if (r == SafeFileWriter::RESULT_OK)
		r = rFile.write_at((int64_t)uHalf, rWritten.data() + uHalf, kPayload - uHalf);
	if (r != SafeFileWriter::RESULT_OK) {
		EXPECT_EQ(rFile.commit(), r);
		return r;
	}
	return rFile.commit();
}

int save_stream(const std::string& sPath, BytesT& rWritten)
{
	const uint8_t aSig[4] = { 'V', 'K', 'S', '1' };
	const BytesT rPayload = pattern(kPayload - 4);
	rWritten.assign(aSig, aSig + 4);
	rWritten.insert(rWritten.end(), rPayload.begin(), rPayload.end());
	SaveC rSave;
	const uint32_t r = rSave.open(sPath.c_str(), aSig, 4);
	if (r != IO_OK) {
		EXPECT_EQ(rSave.close(), r);
		return (int)r;
	}
	rSave.write(rPayload.data(), (uint32_t)rPayload.size());
	return (int)rSave.close();
}

// 0: saved and no longer modified; 1: failed and still modified.
int save_swatches(const std::string& sPath, BytesT& rWritten)
{
	ColorSwatchSet rSet;
	rWritten = { 0, 1, (uint8_t)(kSwatches >> 8), (uint8_t)kSwatches };
	for (size_t i = 0; i < kSwatches; i++) {
		const ColorC rColor((float)(i % 256) / 255.0f, 0.5f, (float)(i / 256) / 255.0f, 1.0f);
		rSet.Insert(rColor, -1);
		uint8_t aRecord[ColorSwatch::RECORD_SIZE];
		ColorSwatchSet::MakeRecord(rColor, aRecord);
		rWritten.insert(rWritten.end(), aRecord, aRecord + ColorSwatch::RECORD_SIZE);
	}
	const bool bSaved = rSet.Save(sPath.c_str());
	EXPECT_EQ(bSaved, rSet.GetLastError().empty());
	if (bSaved)
		return rSet.IsModified() ? 2 : 0;
	return rSet.IsModified() ? 1 : 2;
}

const WriterS kWriters[] = {
	{ "safe file writer", save_plain,
		{ SafeFileWriter::RESULT_OK, SafeFileWriter::RESULT_REFUSED, SafeFileWriter::RESULT_CANNOT_CREATE,
			SafeFileWriter::RESULT_WRITE_FAILED } },
	{ "document stream", save_stream, { IO_OK, IO_NOTOPEN, IO_NOTOPEN, IO_WRITEERROR } },
	{ "swatch file", save_swatches, { 0, 1, 1, 1 } },
};

// What is on disk before the save. "target" is the path saved to, "real"
// the file the bytes must land in.
enum SetupE { PLAIN_FILE, LINK, DANGLING_LINK, LINK_CHAIN, READ_ONLY, LINK_TO_READ_ONLY, FOLDER, NO_FOLDER, FULL_DISK };

struct CaseS
{
	const char* m_szName;
	SetupE m_eSetup;
	OutcomeE m_eOutcome;
};

const CaseS kCases[] = {
	{ "plain file keeps its mode", PLAIN_FILE, WRITES },
	{ "link writes the linked file", LINK, WRITES },
	{ "dangling link creates its target", DANGLING_LINK, WRITES },
	{ "chain of links", LINK_CHAIN, WRITES },
	{ "read-only file", READ_ONLY, REFUSED },
	{ "link to a read-only file", LINK_TO_READ_ONLY, REFUSED },
	{ "folder", FOLDER, REFUSED },
	{ "missing folder", NO_FOLDER, CANNOT_CREATE },
	{ "full disk", FULL_DISK, WRITE_FAILS },
};

}

TEST(SafeSave, EveryWriterTreatsTheTargetAlike)
{
	const BytesT rOld = { 'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's' };
	for (const WriterS& w : kWriters) {
		for (const CaseS& c : kCases) {
			SCOPED_TRACE(testing::Message() << w.m_szName << ": " << c.m_szName);
			TempDir rDir;
			ASSERT_FALSE(rDir.path().empty());
			const std::string sTarget = rDir.file("target");
			std::string sReal = sTarget;
			switch (c.m_eSetup) {
			case PLAIN_FILE:
			case FULL_DISK:
				write_file(sTarget, rOld);
				chmod(sTarget.c_str(), 0640);
				break;
			case LINK:
				sReal = rDir.file("real");
				write_file(sReal, rOld);
				chmod(sReal.c_str(), 0604);
				fs::create_symlink(sReal, sTarget);
				break;
			case DANGLING_LINK:
				sReal = rDir.file("made");
				fs::create_symlink("made", sTarget);  // relative to the link's folder
				break;
			case LINK_CHAIN:
				fs::create_directory(rDir.path() / "sub");
				sReal = rDir.file("sub/real");
				write_file(sReal, rOld);
				chmod(sReal.c_str(), 0640);
				fs::create_symlink("sub/middle", sTarget);
				fs::create_symlink("real", rDir.path() / "sub/middle");
				break;
			case READ_ONLY:
				write_file(sTarget, rOld);
				chmod(sTarget.c_str(), 0444);
				break;
			case LINK_TO_READ_ONLY:
				sReal = rDir.file("real");
				write_file(sReal, rOld);
				chmod(sReal.c_str(), 0444);
				fs::create_symlink(sReal, sTarget);
				break;
			case FOLDER:
				fs::create_directory(sTarget);
				break;
			case NO_FOLDER:
				sReal = rDir.file("missing/target");
				break;
			}
			const bool bExisted = fs::exists(sReal);
			const mode_t uOldMode = bExisted ? mode_of(sReal) : new_file_mode();
			const bool bWasLink = fs::is_symlink(sTarget);
			const std::vector<std::string> rBefore = entries(rDir.path());

			BytesT rWritten;
			int iCode = -1;
			if (c.m_eSetup == FULL_DISK) {
				FullDisk rFull(kDiskRoom);
				ASSERT_TRUE(rFull.is_set());
				iCode = w.m_pSave(sTarget, rWritten);
			} else {
				iCode = w.m_pSave(c.m_eSetup == NO_FOLDER ? sReal : sTarget, rWritten);
			}
			EXPECT_EQ(iCode, w.m_aiCodes[c.m_eOutcome]);

			// Links stay links; nothing is left beside the target but what was meant.
			EXPECT_EQ(fs::is_symlink(sTarget), bWasLink);
			std::vector<std::string> rAfter = rBefore;
			if (c.m_eOutcome == WRITES && !bExisted)
				rAfter.push_back(fs::path(sReal).filename().string());
			std::sort(rAfter.begin(), rAfter.end());
			EXPECT_EQ(entries(rDir.path()), rAfter);
			if (c.m_eSetup == LINK_CHAIN) {
				EXPECT_EQ(entries(rDir.path() / "sub"), (std::vector<std::string> { "middle", "real" }));
			}

			if (c.m_eOutcome == WRITES) {
				EXPECT_EQ(read_file(sReal), rWritten);
				EXPECT_EQ(mode_of(sReal), uOldMode);
			} else if (bExisted && c.m_eSetup != FOLDER) {
				EXPECT_EQ(read_file(sReal), rOld);
				EXPECT_EQ(mode_of(sReal), uOldMode);
			}
			if (c.m_eSetup == FOLDER) {
				EXPECT_TRUE(fs::is_directory(sTarget));
			}
		}
	}
}

// The writer on its own: misuse is answered, nothing is written by halves.
TEST(SafeSave, WriterRefusesMisuseAndAbortsCleanly)
{
	TempDir rDir;
	const std::string sPath = rDir.file("doc");
	write_file(sPath, BytesT { 1, 2, 3 });
	const BytesT rNew = pattern(100);

	SafeFileWriter rFile;
	EXPECT_EQ(rFile.write(rNew.data(), rNew.size()), SafeFileWriter::RESULT_NOT_OPEN);
	EXPECT_EQ(rFile.commit(), SafeFileWriter::RESULT_NOT_OPEN);
	ASSERT_EQ(rFile.open(sPath.c_str()), SafeFileWriter::RESULT_OK);
	EXPECT_EQ(rFile.open(sPath.c_str()), SafeFileWriter::RESULT_NOT_OPEN);
	EXPECT_EQ(rFile.write(rNew.data(), rNew.size()), SafeFileWriter::RESULT_OK);
	// A patch may not reach past what was written; the failure sticks.
	EXPECT_EQ(rFile.write_at(90, rNew.data(), 20), SafeFileWriter::RESULT_WRITE_FAILED);
	EXPECT_EQ(rFile.write(rNew.data(), 1), SafeFileWriter::RESULT_WRITE_FAILED);
	EXPECT_EQ(rFile.commit(), SafeFileWriter::RESULT_WRITE_FAILED);
	EXPECT_EQ(read_file(sPath), (BytesT { 1, 2, 3 }));
	EXPECT_EQ(entries(rDir.path()), std::vector<std::string> { "doc" });

	// Abandoned, then reopened: the failure is forgotten.
	ASSERT_EQ(rFile.open(sPath.c_str()), SafeFileWriter::RESULT_OK);
	EXPECT_EQ(rFile.get_error(), SafeFileWriter::RESULT_OK);
	EXPECT_EQ(rFile.write(rNew.data(), rNew.size()), SafeFileWriter::RESULT_OK);
	EXPECT_EQ(entries(rDir.path()).size(), 2u);  // the temporary beside it
	rFile.abort();
	EXPECT_EQ(read_file(sPath), (BytesT { 1, 2, 3 }));
	EXPECT_EQ(entries(rDir.path()), std::vector<std::string> { "doc" });

	{
		SafeFileWriter rDropped;
		ASSERT_EQ(rDropped.open(sPath.c_str()), SafeFileWriter::RESULT_OK);
		rDropped.write(rNew.data(), rNew.size());
	}
	EXPECT_EQ(read_file(sPath), (BytesT { 1, 2, 3 }));
	EXPECT_EQ(entries(rDir.path()), std::vector<std::string> { "doc" });
}
