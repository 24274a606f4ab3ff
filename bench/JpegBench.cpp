// JPEG import as a picture reaches an effect: decode, resample to
// power-of-two sides and upload, in megapixels per second, beside
// libjpeg-turbo decoding the same file alone and uploading a texture of the
// same sides.
#include <cstdint>
#include <vector>

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include "bench/BenchDevice.h"
#include "plugins/JpegMaker.h"
#include "plugins/jpeg/KestrinortC.h"
#include "plugins/opengl/OpenGLGraphicsDeviceC.h"
#include "sdk/PowerOfTwo.h"

namespace {

// Keeps one encoded photo per size class, made on first use: widths up to 640 share s_rSmall and
// wider ones share s_rLarge. The two registered sizes, 640 x 480 and 4000 x 3000, each get their
// own file, and every later run reuses those bytes.
const std::vector<uint8_t>& file_for(int w, int h)
{
	static std::vector<uint8_t> s_rSmall, s_rLarge;
	std::vector<uint8_t>& r = w <= 640 ? s_rSmall : s_rLarge;
	if (r.empty())
		r = make_photo_jpeg(JPEG_RGB_420, w, h);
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
	// One decoder object is used by every iteration, and it is released only once the loop ends.
	KestrinortC* pJpeg = new KestrinortC;
	for (auto _ : state) {
		if (!pJpeg->set_bytes(rFile.data(), rFile.size())) {
			state.SkipWithError("decode failed");
			break;
		}
		pJpeg->bind_texture(pDevice, TEXTURE_FLAG_LINEAR | TEXTURE_FLAG_CLAMP);
		// glFinish waits until the upload has actually run. Without it, the upload could be queued
		// and its cost would land in a later iteration or outside the timing.
		glFinish();
	}
	pJpeg->release();
	// Items and MP/s both count source pixels per iteration. For example, 4000 x 3000 is 12 MP, so
	// 100 ms per iteration reads as 120 MP/s.
	state.SetItemsProcessed(state.iterations() * w * h);
	state.counters["MP/s"] = benchmark::Counter((double)w * h / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_JpegImport_ref(benchmark::State& state)
{
	OpenGLGraphicsDeviceC* pDevice = bench_device();
	if (!pDevice) {
		state.SkipWithError("no display");
		return;
	}
	pDevice->activate();
	const int w = (int)state.range(0), h = (int)state.range(1);
	const std::vector<uint8_t>& rFile = file_for(w, h);
	// Holds tightly packed RGB at 3 bytes per pixel. A pitch of 0 in tjDecompress2 means rows of w
	// * 3 bytes.
	std::vector<uint8_t> rPixels((size_t)w * h * 3);
	const int tw = nearest_power_of_two(w), th = nearest_power_of_two(h);
	// The uploaded texture is a constant fill with the final sides, not the decoded pixels. This
	// times the upload's size without the resample.
	const std::vector<uint8_t> rTexture((size_t)tw * th * 3, 0x80);
	tjhandle pHandle = tjInitDecompress();
	for (auto _ : state) {
		if (tjDecompress2(pHandle, rFile.data(), (unsigned long)rFile.size(), rPixels.data(), w, 0, h, TJPF_RGB, 0)
			!= 0) {
			state.SkipWithError("decode failed");
			break;
		}
		benchmark::DoNotOptimize(rPixels.data());
		// The import's upload: a new texture of the final sides each time,
		// bound with the same settings.
		GLuint uiName = 0;
		glGenTextures(1, &uiName);
		glBindTexture(GL_TEXTURE_2D, uiName);
		glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
		// Rows of 3-byte pixels need not start on 4-byte boundaries, so the unpack alignment is
		// set to 1.
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, tw, th, 0, GL_RGB, GL_UNSIGNED_BYTE, rTexture.data());
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
		glFinish();
		// Deleting the texture every iteration stops texture memory from building up across the
		// run.
		glDeleteTextures(1, &uiName);
	}
	tjDestroy(pHandle);
	state.SetItemsProcessed(state.iterations() * w * h);
	state.counters["MP/s"] = benchmark::Counter((double)w * h / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

}

BENCHMARK(BM_JpegImport)->Args({ 640, 480 })->Args({ 4000, 3000 })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegImport_ref)->Args({ 640, 480 })->Args({ 4000, 3000 })->Unit(benchmark::kMillisecond);
