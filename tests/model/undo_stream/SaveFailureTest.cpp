/*
 * Checks that SaveC reports a save that cannot finish and leaves the target as it was. The cases
 * are a disk that fills up after 16 KB, a path under a plain file or under /proc, and a target
 * that is a folder or a pipe. Each case runs open, chunk writes and close, then compares the
 * target's bytes with those it had before. It also counts the folder's entries, so a replaced file
 * or a leftover file beside it would show.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "common/ByteIO.h"
#include "common/FullDisk.h"
#include "common/TempDir.h"
#include "sdk/SaveC.h"

namespace {

const uint8_t kSig[4] = { 'V', 'K', 'S', '1' };
typedef ByteVec Bytes;

// Counts every entry in the folder, files and folders alike; the tests use it to see that nothing
// was left beside the target.
size_t count_entries(const std::filesystem::path& rDir)
{
	size_t n = 0;
	for (auto it = std::filesystem::directory_iterator(rDir); it != std::filesystem::directory_iterator(); ++it)
		n++;
	return n;
}

}

TEST(SaveFailure, FullDiskKeepsTheOldFileAndReportsTheFailure)
{
	struct CaseS
	{
		uint32_t ui32Payload;
		bool bWriteFails;  // false: the failure only shows when the file is closed
	};
	// Against the 16 KB limit, 30 writes of 1 KB are expected to fail only at close, while 400
	// writes of 1 KB are expected to fail during a write.
	const CaseS rCases[] = { { 30 * 1024, false }, { 400 * 1024, true } };
	TempDir rDir;
	const std::string sPath = rDir.file("demo.vkt");
	// Each byte is i * 7 cut to 8 bits, so any change to the old file shows in the comparison.
	Bytes rOld(3000);
	for (size_t i = 0; i < rOld.size(); i++)
		rOld[i] = (uint8_t)(i * 7);
	const Bytes rPayload(1024, 0x5A);

	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.ui32Payload);
		// Written anew before each case, so both cases start from the same old file.
		write_file(sPath, rOld);
		uint32_t ui32Failed = 0;
		uint32_t ui32Close = 0;
		{
			// The limit holds only inside this block, and the save is also destroyed there, before
			// the results are checked.
			FullDisk rFull(16 * 1024);
			ASSERT_TRUE(rFull.is_set());
			SaveC rSave;
			ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
			rSave.begin_chunk(0x1000, 1);
			for (uint32_t i = 0; i < c.ui32Payload / rPayload.size(); i++) {
				const uint32_t r = rSave.write(rPayload.data(), (uint32_t)rPayload.size());
				// Only the first failing code is kept; later writes are not checked one by one.
				if (r && !ui32Failed)
					ui32Failed = r;
			}
			rSave.end_chunk();
			ui32Close = rSave.close();
			// Both cases end with IO_WRITEERROR as the stream's error, including the one where
			// every write returned 0.
			EXPECT_EQ(rSave.get_error(), IO_WRITEERROR);
		}
		EXPECT_EQ(ui32Failed, c.bWriteFails ? (uint32_t)IO_WRITEERROR : 0u);
		EXPECT_EQ(ui32Close, IO_WRITEERROR);
		EXPECT_EQ(read_file(sPath), rOld);
		EXPECT_EQ(count_entries(rDir.path()), 1u);  // no temporary left behind
	}

	// With room again the same save goes through.
	SaveC rSave;
	ASSERT_EQ(rSave.open(sPath.c_str(), kSig, 4), 0u);
	// No chunk is opened, so the file should be the 4-byte signature plus the 1024 written bytes.
	rSave.write(rPayload.data(), (uint32_t)rPayload.size());
	EXPECT_EQ(rSave.close(), 0u);
	EXPECT_EQ(read_file(sPath).size(), 4u + rPayload.size());
}

TEST(SaveFailure, UnwritableFolderReportsTheFailure)
{
	TempDir rDir;
	const std::string sNotAFolder = rDir.file("plain");
	write_file(sNotAFolder, Bytes { 1, 2, 3 });
	// Root writes through permission bits: use folders nobody can create files in.
	const std::string rTargets[] = { sNotAFolder + "/demo.vkt", "/proc/version" };
	for (const std::string& sTarget : rTargets) {
		SCOPED_TRACE(sTarget);
		const Bytes rBefore = read_file(sTarget);
		SaveC rSave;
		EXPECT_EQ(rSave.open(sTarget.c_str(), kSig, 4), IO_NOTOPEN);
		// After a failed open, every later call answers IO_NOTOPEN as well.
		EXPECT_EQ(rSave.begin_chunk(1, 1), IO_NOTOPEN);
		EXPECT_EQ(rSave.write_u32(5), IO_NOTOPEN);
		EXPECT_EQ(rSave.close(), IO_NOTOPEN);
		EXPECT_EQ(read_file(sTarget), rBefore);
	}
	EXPECT_EQ(read_file(sNotAFolder), (Bytes { 1, 2, 3 }));
	// The plain file is the only entry, so no save left anything behind.
	EXPECT_EQ(count_entries(rDir.path()), 1u);
}

TEST(SaveFailure, TargetThatIsNoPlainFileIsNotReplaced)
{
	// A folder or a pipe cannot be opened for writing as a file, so the save
	// must fail at open instead of renaming a new file over it.
	TempDir rDir;
	const std::string sFolder = rDir.file("folder.vkt");
	const std::string sPipe = rDir.file("pipe.vkt");
	std::filesystem::create_directory(sFolder);
	// Creates a named pipe with mode 0600; the test stops if that fails.
	ASSERT_EQ(mkfifo(sPipe.c_str(), 0600), 0);
	for (const std::string& sTarget : { sFolder, sPipe }) {
		SCOPED_TRACE(sTarget);
		SaveC rSave;
		EXPECT_EQ(rSave.open(sTarget.c_str(), kSig, 4), IO_NOTOPEN);
		EXPECT_EQ(rSave.write_u32(5), IO_NOTOPEN);
		EXPECT_EQ(rSave.close(), IO_NOTOPEN);
	}
	EXPECT_TRUE(std::filesystem::is_directory(sFolder));
	EXPECT_TRUE(std::filesystem::is_fifo(sPipe));
	// Only the folder and the pipe remain.
	EXPECT_EQ(count_entries(rDir.path()), 2u);
}
