// Peak memory of a JPEG import (decoding into the texture's pixels) above
// the program's baseline, beside the size of the texture it keeps: two tiny
// files that declare huge pictures, and a 50-megapixel photograph. Each
// import runs in a child process of its own, so its peak is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "plugins/JpegMaker.h"
#include "plugins/jpeg/KestrinortC.h"

namespace {

enum FileE
{
	TINY_HUGE,
	TINY_HUGE_CMYK,
	PHOTO_50MP
};

std::vector<uint8_t> make_file(FileE eFile)
{
	if (eFile == PHOTO_50MP)
		return make_photo_jpeg(JPEG_RGB_420, 8688, 5792);
	const RgbS rTop = { 200, 40, 60 }, rBottom = { 30, 90, 220 };
	std::vector<uint8_t> rFile = make_jpeg(eFile == TINY_HUGE ? JPEG_RGB_420 : JPEG_CMYK, 16, 16, rTop, rBottom);
	set_jpeg_size(rFile, 16384, 16384);
	return rFile;
}

struct ImportS
{
	int64_t m_i64PeakKb = -1;
	int64_t m_i64TextureBytes = 0;
};

// The child's peak resident set starts at what it shares with this
// process; the import's growth is the peak after it less the one before.
ImportS import_in_child(const std::vector<uint8_t>& rFile)
{
	ImportS rResult;
	int aPipe[2];
	if (pipe(aPipe) != 0)
		return rResult;
	const pid_t pid = fork();
	if (pid == 0) {
		close(aPipe[0]);
		rusage rBefore, rAfter;
		getrusage(RUSAGE_SELF, &rBefore);
		KestrinortC* pJpeg = new KestrinortC;
		ImportS rChild;
		if (pJpeg->set_bytes(rFile.data(), rFile.size()))
			rChild.m_i64TextureBytes =
				(int64_t)pJpeg->get_texture_width() * pJpeg->get_texture_height() * (pJpeg->get_data_bpp() / 8);
		getrusage(RUSAGE_SELF, &rAfter);
		rChild.m_i64PeakKb = rAfter.ru_maxrss - rBefore.ru_maxrss;
		const ssize_t n = write(aPipe[1], &rChild, sizeof(rChild));
		_exit(n == (ssize_t)sizeof(rChild) ? 0 : 1);
	}
	close(aPipe[1]);
	if (pid > 0) {
		if (read(aPipe[0], &rResult, sizeof(rResult)) != (ssize_t)sizeof(rResult))
			rResult = ImportS();
		int iStatus = 0;
		waitpid(pid, &iStatus, 0);
	}
	close(aPipe[0]);
	return rResult;
}

void BM_JpegImportMemory(benchmark::State& state, FileE eFile)
{
	const std::vector<uint8_t> rFile = make_file(eFile);
	ImportS rImport;
	for (auto _ : state)
		rImport = import_in_child(rFile);
	if (rImport.m_i64PeakKb < 0) {
		state.SkipWithError("the import could not be measured");
		return;
	}
	if (eFile == PHOTO_50MP && rImport.m_i64TextureBytes == 0)
		state.SkipWithError("the photograph was refused");
	state.counters["file_kB"] = (double)rFile.size() / 1024.0;
	state.counters["peak_MB"] = (double)rImport.m_i64PeakKb / 1024.0;
	state.counters["texture_MB"] = (double)rImport.m_i64TextureBytes / (1024.0 * 1024.0);
}

}

BENCHMARK_CAPTURE(BM_JpegImportMemory, tiny_16384x16384, TINY_HUGE)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JpegImportMemory, tiny_cmyk_16384x16384, TINY_HUGE_CMYK)
	->Iterations(1)
	->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JpegImportMemory, photo_8688x5792, PHOTO_50MP)->Iterations(1)->Unit(benchmark::kMillisecond);
