// Writing and reading back a large demo's worth of keys (small chunks nested
// in their controllers' chunks) through the chunk streams, beside a plain
// buffered write and read of the same bytes.
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "sdk/LoadC.h"
#include "sdk/SaveC.h"

namespace {

const uint8_t kSig[4] = { 'V', 'K', 'B', '1' };
const int kControllers = 4000;
const int kKeysPerController = 100;  // 400,000 key chunks in all
// A 12-byte header (id, version and size as three u32, as the bare writer lays them out) plus a
// 12-byte payload of i32, f32 and u32.
const uint32_t kKeyChunk = 12 + 12;
// 12 + 100 * 24 = 2,412 bytes per controller.
const uint32_t kControllerChunk = 12 + kKeysPerController * kKeyChunk;
// 4 + 4000 * 2,412 = 9,648,004 bytes.
const int64_t kFileSize = 4 + (int64_t)kControllers * kControllerChunk;

// tmpfs when there is one, so the save's fsync measures no disk.
std::string bench_path(const char* szName)
{
	struct stat st;
	// Falls back to /tmp when /dev/shm is missing or is not a directory.
	const std::string sFolder = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
	// The process id keeps concurrent runs from sharing a file.
	return sFolder + "/" + szName + "-" + std::to_string(getpid());
}

// Recurses into each 0x3000 chunk, reads the three fields of each 0x1000 chunk, and only closes
// chunks of any other id. It returns `IO_OK` when the level ends with `IO_END`, otherwise the
// first other code.
uint32_t read_keys(LoadC& rLoad, double& dSum)
{
	uint32_t ui32Code = rLoad.open_chunk();
	while (ui32Code == IO_OK) {
		uint32_t r = IO_OK;
		if (rLoad.get_chunk_id() == 0x3000) {
			r = read_keys(rLoad, dSum);
		} else if (rLoad.get_chunk_id() == 0x1000) {
			int32_t i32Time = 0;
			float fValue = 0;
			uint32_t ui32Flags = 0;
			// The three codes are combined with bitwise OR before the check below.
			r = rLoad.read_i32(i32Time) | rLoad.read_f32(fValue) | rLoad.read_u32(ui32Flags);
			// The sum makes every read value observable, so no read can be dropped as unused.
			dSum += i32Time + fValue + ui32Flags;
		}
		// The chunk is closed before any error return.
		rLoad.close_chunk();
		// A nested level's `IO_END` counts as success, like `IO_OK`.
		if (r != IO_OK && r != IO_END)
			return r;
		ui32Code = rLoad.open_chunk();
	}
	return ui32Code == IO_END ? (uint32_t)IO_OK : ui32Code;
}

void put_u32(FILE* f, uint32_t v)
{
	// Little-endian on any host, matching the byte order `get_u32` reassembles.
	const uint8_t p[4] = { (uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24) };
	fwrite(p, 1, 4, f);
}

uint32_t get_u32(FILE* f)
{
	uint8_t p[4] = { 0, 0, 0, 0 };
	// A short read yields 0, and the bare reader does not check for it.
	if (fread(p, 1, 4, f) != 4)
		return 0;
	return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

}

static void StreamWriteRead(benchmark::State& state)
{
	const std::string sPath = bench_path("vk-stream-bench");
	for (auto _ : state) {
		SaveC rSave;
		rSave.open(sPath.c_str(), kSig, 4);
		for (int c = 0; c < kControllers; c++) {
			rSave.begin_chunk(0x3000, 1);
			for (int k = 0; k < kKeysPerController; k++) {
				rSave.begin_chunk(0x1000, 1);
				rSave.write_i32(k * 40);
				rSave.write_f32((float)k);
				rSave.write_u32(0x4);
				rSave.end_chunk();
			}
			rSave.end_chunk();
		}
		// Only `close` is checked on the write side; a failed `open` surfaces here.
		if (rSave.close() != IO_OK) {
			state.SkipWithError("save failed");
			break;
		}
		LoadC rLoad(nullptr);
		double dSum = 0;
		if (rLoad.open(sPath.c_str(), kSig, 4) != IO_OK || read_keys(rLoad, dSum) != IO_OK) {
			state.SkipWithError("load failed");
			break;
		}
		benchmark::DoNotOptimize(dSum);
	}
	unlink(sPath.c_str());
	// Doubled because each iteration writes the whole file and then reads it back.
	state.SetBytesProcessed(state.iterations() * kFileSize * 2);
}
BENCHMARK(StreamWriteRead)->Unit(benchmark::kMillisecond);

// The same bytes, field by field, through a plain buffered file with the
// sizes known in advance and nothing skipped on reading.
static void StreamWriteRead_ref(benchmark::State& state)
{
	const std::string sPath = bench_path("vk-stream-bench-ref");
	for (auto _ : state) {
		FILE* f = fopen(sPath.c_str(), "wb");
		if (!f) {
			state.SkipWithError("open failed");
			break;
		}
		// The same layout `kFileSize` counts: the 4-byte signature, then per controller a 12-byte
		// header and 100 key chunks of 24 bytes.
		fwrite(kSig, 1, 4, f);
		for (int c = 0; c < kControllers; c++) {
			put_u32(f, 0x3000);
			put_u32(f, 1);
			put_u32(f, kControllerChunk);
			for (int k = 0; k < kKeysPerController; k++) {
				put_u32(f, 0x1000);
				put_u32(f, 1);
				put_u32(f, kKeyChunk);
				put_u32(f, (uint32_t)(k * 40));
				float fValue = (float)k;
				uint32_t u;
				// Copies the float's bits into a u32 without breaking aliasing rules.
				memcpy(&u, &fValue, 4);
				put_u32(f, u);
				put_u32(f, 0x4);
			}
		}
		fclose(f);
		f = fopen(sPath.c_str(), "rb");
		uint8_t rSig[4];
		double dSum = 0;
		if (!f || fread(rSig, 1, 4, f) != 4) {
			state.SkipWithError("read failed");
			break;
		}
		for (int c = 0; c < kControllers; c++) {
			// The headers are read and discarded, because the sizes are known in advance.
			get_u32(f);
			get_u32(f);
			get_u32(f);
			for (int k = 0; k < kKeysPerController; k++) {
				get_u32(f);
				get_u32(f);
				get_u32(f);
				const int32_t i32Time = (int32_t)get_u32(f);
				const uint32_t u = get_u32(f);
				float fValue;
				memcpy(&fValue, &u, 4);
				dSum += i32Time + fValue + get_u32(f);
			}
		}
		fclose(f);
		benchmark::DoNotOptimize(dSum);
	}
	// Runs after the loop, also when it left through a skip.
	unlink(sPath.c_str());
	state.SetBytesProcessed(state.iterations() * kFileSize * 2);
}
BENCHMARK(StreamWriteRead_ref)->Unit(benchmark::kMillisecond);
