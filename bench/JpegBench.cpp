// JPEG import as a picture reaches an effect: decode, resample to
// power-of-two sides and upload, in megapixels per second, beside
// libjpeg-turbo decoding the same file alone.
#include <cstdint>
#include <vector>

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include "bench/BenchDevice.h"
#include "plugins/jpeg/KestrinortC.h"
#include "plugins/opengl/OpenGLGraphicsDeviceC.h"

namespace {

// A photo-like picture: smooth gradients with some texture, so the coder
// has real work.
std::vector<uint8_t> make_file(int w, int h)
{
	std::vector<uint8_t> rPixels((size_t)w * h * 3);
	uint32_t uSeed = 7;
	for (int y = 0; y < h; y++) {
		for (int x = 0; x < w; x++) {
			uSeed = uSeed * 1664525u + 1013904223u;
			uint8_t* p = &rPixels[((size_t)y * w + x) * 3];
			p[0] = (uint8_t)(x * 255 / w + (uSeed >> 28));
			p[1] = (uint8_t)(y * 255 / h + (uSeed >> 29));
			p[2] = (uint8_t)((x + y) * 127 / (w + h) + (uSeed >> 30));
		}
	}
	tjhandle pHandle = tjInitCompress();
	unsigned char* pOut = nullptr;
	unsigned long ulSize = 0;
	std::vector<uint8_t> rFile;
	if (tjCompress2(pHandle, rPixels.data(), w, 0, h, TJPF_RGB, &pOut, &ulSize, TJSAMP_420, 90, 0) == 0)
		rFile.assign(pOut, pOut + ulSize);
	tjFree(pOut);
	tjDestroy(pHandle);
	return rFile;
}

const std::vector<uint8_t>& file_for(int w, int h)
{
	static std::vector<uint8_t> s_rSmall, s_rLarge;
	std::vector<uint8_t>& r = w <= 640 ? s_rSmall : s_rLarge;
	if (r.empty())
		r = make_file(w, h);
	return r;
}

void BM_JpegImport(benchmark::State& state)
{
	OpenGLGraphicsDeviceC* pDevice = bench_device();
	if (!pDevice) {
		state.SkipWithError("no display");
		return;
	}
	pDevice->activate();
	const int w = (int)state.range(0), h = (int)state.range(1);
	const std::vector<uint8_t>& rFile = file_for(w, h);
	KestrinortC* pJpeg = new KestrinortC;
	for (auto _ : state) {
		if (!pJpeg->set_bytes(rFile.data(), rFile.size())) {
			state.SkipWithError("decode failed");
			break;
		}
		pJpeg->bind_texture(pDevice, TEXTURE_FLAG_LINEAR | TEXTURE_FLAG_CLAMP);
		glFinish();
	}
	pJpeg->release();
	state.SetItemsProcessed(state.iterations() * w * h);
	state.counters["MP/s"] = benchmark::Counter((double)w * h / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_JpegImport_ref(benchmark::State& state)
{
	const int w = (int)state.range(0), h = (int)state.range(1);
	const std::vector<uint8_t>& rFile = file_for(w, h);
	std::vector<uint8_t> rPixels((size_t)w * h * 3);
	tjhandle pHandle = tjInitDecompress();
	for (auto _ : state) {
		if (tjDecompress2(pHandle, rFile.data(), (unsigned long)rFile.size(), rPixels.data(), w, 0, h, TJPF_RGB, 0)
			!= 0) {
			state.SkipWithError("decode failed");
			break;
		}
		benchmark::DoNotOptimize(rPixels.data());
	}
	tjDestroy(pHandle);
	state.SetItemsProcessed(state.iterations() * w * h);
	state.counters["MP/s"] = benchmark::Counter((double)w * h / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

}

BENCHMARK(BM_JpegImport)->Args({ 640, 480 })->Args({ 4000, 3000 })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegImport_ref)->Args({ 640, 480 })->Args({ 4000, 3000 })->Unit(benchmark::kMillisecond);
