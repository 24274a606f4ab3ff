// The OpenGL device at work: a frame of 1,000 textured quads drawn through
// the device into an off-screen buffer, and the read-back of a frame, each
// beside a bare GL loop doing the same in the same context.
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include "BenchDisplay.h"
#include "bench/BenchDevice.h"
#include "plugins/opengl/GLSupport.h"
#include "plugins/opengl/OpenGLBufferC.h"
#include "plugins/opengl/OpenGLGraphicsDeviceC.h"

// Declared in BenchDevice.h.
OpenGLGraphicsDeviceC* bench_device()
{
	// The device is made at most once per process: `s_bTried` stops a failed start from being
	// tried again, so every later call returns the same device pointer or null.
	static OpenGLGraphicsDeviceC* s_pDevice = nullptr;
	static bool s_bTried = false;
	if (s_bTried)
		return s_pDevice;
	// Set before any step that can fail, so a missing display or a failed init makes no second
	// frame or device on later calls.
	s_bTried = true;
	if (!StartBenchWindowSystem())
		return nullptr;
	// The frame is not deleted here; it stays alive as the device's parent window for the rest of
	// the run.
	wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "OpenGL benchmark");
	pFrame->SetClientSize(BENCH_FRAME_W, BENCH_FRAME_H);
	pFrame->Show();
	OpenGLGraphicsDeviceC* pDevice = new OpenGLGraphicsDeviceC();
	// On failure the device is released and `s_pDevice` stays null, so every benchmark after this
	// one skips through `device_or_skip`.
	if (!pDevice->init(nullptr, pFrame, 61220, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, nullptr)) {
		pDevice->release();
		return nullptr;
	}
	// The device covers the whole client area and is left active, so its GL context is current
	// when the benchmark loops start.
	pDevice->set_size(0, 0, BENCH_FRAME_W, BENCH_FRAME_H);
	pDevice->activate();
	s_pDevice = pDevice;
	return s_pDevice;
}

namespace {

const int QUADS = 1000;
const int FRAME_W = BENCH_FRAME_W;
const int FRAME_H = BENCH_FRAME_H;

// Returns null after marking the benchmark skipped; callers must then return without entering the
// state loop.
OpenGLGraphicsDeviceC* device_or_skip(benchmark::State& state)
{
	OpenGLGraphicsDeviceC* pDevice = bench_device();
	if (!pDevice)
		state.SkipWithError("no display");
	return pDevice;
}

// Quad corners spread over the frame, the same for both loops.
std::vector<float> quad_positions()
{
	std::vector<float> r;
	// A fixed seed for a linear congruential step (multiplier 1664525, increment 1013904223,
	// wrapping at 2^32 in `uint32_t`), so both loops get the same corners on every run.
	uint32_t uSeed = 12345;
	for (int i = 0; i < QUADS; i++) {
		uSeed = uSeed * 1664525u + 1013904223u;
		// The modulo keeps each 32-pixel quad inside the frame, since x + 32 stays below
		// `FRAME_W`; values come in x, y pairs, 2 * `QUADS` in all.
		r.push_back((float)(uSeed % (FRAME_W - 32)));
		uSeed = uSeed * 1664525u + 1013904223u;
		r.push_back((float)(uSeed % (FRAME_H - 32)));
	}
	return r;
}

// What an effect draws: one textured quad per glBegin / glEnd.
void draw_quads(const std::vector<float>& rPositions)
{
	// Nothing here is disabled again; the caller restores state, the device loop through
	// `pop_state` and the bare loop with its own `glDisable` calls.
	glEnable(GL_TEXTURE_2D);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	glColor4f(1, 1, 1, 0.5f);
	// Steps two values at a time and expects an even count, as `quad_positions` produces.
	for (size_t i = 0; i < rPositions.size(); i += 2) {
		const float x = rPositions[i], y = rPositions[i + 1];
		glBegin(GL_QUADS);
		glTexCoord2f(0, 0);
		glVertex2f(x, y);
		glTexCoord2f(1, 0);
		glVertex2f(x + 32, y);
		glTexCoord2f(1, 1);
		glVertex2f(x + 32, y + 32);
		glTexCoord2f(0, 1);
		glVertex2f(x, y + 32);
		glEnd();
	}
}

// A texture-mode buffer holding a picture, as the scene images are.
OpenGLBufferC* make_texture(OpenGLGraphicsDeviceC* pDevice)
{
	// The caller owns the returned buffer and must release it.
	OpenGLBufferC* pTexture = static_cast<OpenGLBufferC*>(pDevice->create_buffer());
	pTexture->init(GRAPHICSBUFFER_INIT_TEXTURE, 64, 64);
	// Fills the 64 x 64 texture with one colour by rendering into it, then resets the target to
	// null so later draws do not land in the texture.
	pDevice->set_render_target(pTexture);
	const ColorC rColor(0.8f, 0.5f, 0.2f, 1.0f);
	pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rColor, 1, 0);
	pDevice->flush();
	pDevice->set_render_target(nullptr);
	return pTexture;
}

// A framebuffer object made directly, for the bare loops.
struct BareTargetS
{
	BareTargetS(int w, int h)
	{
		// Renderbuffer 0 holds RGBA8 colour and renderbuffer 1 holds packed depth and stencil,
		// both w x h, attached to one framebuffer.
		const FramebufferFunctionsS& f = *load_framebuffer_functions();
		f.m_pfnGenRenderbuffers(2, m_auRenderbuffers);
		f.m_pfnBindRenderbuffer(GL_RENDERBUFFER, m_auRenderbuffers[0]);
		f.m_pfnRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
		f.m_pfnBindRenderbuffer(GL_RENDERBUFFER, m_auRenderbuffers[1]);
		f.m_pfnRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
		f.m_pfnGenFramebuffers(1, &m_uFramebuffer);
		f.m_pfnBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
		f.m_pfnFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_auRenderbuffers[0]);
		f.m_pfnFramebufferRenderbuffer(
			GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_auRenderbuffers[1]);
		// Leaves the default framebuffer bound; the loops bind this one themselves.
		f.m_pfnBindFramebuffer(GL_FRAMEBUFFER, 0);
	}
	// Deletes through the current context, so the context that was current at construction must
	// still be current.
	~BareTargetS()
	{
		const FramebufferFunctionsS& f = *framebuffer_functions();
		f.m_pfnDeleteFramebuffers(1, &m_uFramebuffer);
		f.m_pfnDeleteRenderbuffers(2, m_auRenderbuffers);
	}
	GLuint m_uFramebuffer = 0;
	GLuint m_auRenderbuffers[2] = {0, 0};
};

}

static void DeviceQuadsFrame(benchmark::State& state)
{
	OpenGLGraphicsDeviceC* pDevice = device_or_skip(state);
	if (!pDevice)
		return;
	const std::vector<float> rPositions = quad_positions();
	OpenGLBufferC* pTexture = make_texture(pDevice);
	GraphicsBufferC* pTarget = pDevice->create_buffer();
	pTarget->init(GRAPHICSBUFFER_INIT_READBACK, FRAME_W, FRAME_H);
	// The layout rect and visible area both span the whole frame, so the viewport covers the
	// target exactly.
	ViewportInterfaceC* pViewport = static_cast<ViewportInterfaceC*>(pTarget->get_interface(&SUPERCLASS_VIEWPORT));
	const BBox2C rLayout(Vector2C(0, 0), Vector2C(FRAME_W, FRAME_H));
	pViewport->set_layout_rect(&rLayout);
	pViewport->set_visible_area(&rLayout);
	const ColorC rBackground(0.3f, 0.3f, 0.3f, 1.0f);
	for (auto _ : state) {
		pDevice->set_render_target(pTarget);
		pDevice->begin_frame();
		pDevice->clear(15, &rBackground, 1.0f, 0);
		// Set every frame after `begin_frame`, as the bare loop reloads its matrices every frame.
		pViewport->set_ortho(&rLayout, 0, FRAME_W, FRAME_H, 0, -1, 1);
		// Brackets the raw GL calls in `draw_quads`; this is the device's counterpart to the bare
		// loop's explicit `glDisable` calls.
		pDevice->push_state();
		pTexture->bind_texture(pDevice, TEXTURE_FLAG_LINEAR | TEXTURE_FLAG_CLAMP);
		draw_quads(rPositions);
		pDevice->pop_state();
		pDevice->end_frame();
		pDevice->flush();
		pDevice->set_render_target(nullptr);
		// Makes each iteration wait for the GPU, so the real time measured is the whole frame and
		// not just command submission; both loops do this.
		glFinish();
	}
	// With value 1 and this flag the counter reports iterations per second, i.e. frames per
	// second.
	state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
	pTarget->release();
	pTexture->release();
}
BENCHMARK(DeviceQuadsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

static void DeviceQuadsFrame_ref(benchmark::State& state)
{
	OpenGLGraphicsDeviceC* pDevice = device_or_skip(state);
	if (!pDevice)
		return;
	const std::vector<float> rPositions = quad_positions();
	OpenGLBufferC* pTexture = make_texture(pDevice);
	// Makes the device's context current again after `make_texture`, because the bare loop then
	// issues GL calls directly.
	pDevice->activate();
	// The device's scissor box is not the bare loop's.
	glDisable(GL_SCISSOR_TEST);
	// Built once the context is current, and destroyed at the end of the function while it still
	// is.
	BareTargetS rTarget(FRAME_W, FRAME_H);
	const FramebufferFunctionsS& f = *framebuffer_functions();
	for (auto _ : state) {
		f.m_pfnBindFramebuffer(GL_FRAMEBUFFER, rTarget.m_uFramebuffer);
		glViewport(0, 0, FRAME_W, FRAME_H);
		glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
		glMatrixMode(GL_PROJECTION);
		glLoadIdentity();
		glOrtho(0, FRAME_W, 0, FRAME_H, -1, 1);
		glMatrixMode(GL_MODELVIEW);
		glLoadIdentity();
		glBindTexture(GL_TEXTURE_2D, pTexture->get_texture());
		draw_quads(rPositions);
		// Undoes the enables from `draw_quads` every frame, standing in for `pop_state`.
		glDisable(GL_TEXTURE_2D);
		glDisable(GL_BLEND);
		glFlush();
		f.m_pfnBindFramebuffer(GL_FRAMEBUFFER, 0);
		glFinish();
	}
	state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
	pTexture->release();
}
BENCHMARK(DeviceQuadsFrame_ref)->Unit(benchmark::kMillisecond)->UseRealTime();

static void DeviceReadback(benchmark::State& state)
{
	OpenGLGraphicsDeviceC* pDevice = device_or_skip(state);
	if (!pDevice)
		return;
	// Width and height come from `Args`: 640 x 480, then 1920 x 1080.
	const int w = (int)state.range(0), h = (int)state.range(1);
	GraphicsBufferC* pBuffer = pDevice->create_buffer();
	pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, w, h);
	// Three bytes a pixel: 640 x 480 gives 921,600 bytes and 1920 x 1080 gives 6,220,800.
	std::vector<uint8_t> rPixels((size_t)w * h * 3);
	pDevice->set_render_target(pBuffer);
	const ColorC rColor(0.1f, 0.2f, 0.3f, 1.0f);
	// Cleared once before the loop, so each iteration reads back the same picture and measures
	// only the transfer.
	pDevice->clear(GRAPHICSDEVICE_CLEAR_COLOR, &rColor, 1, 0);
	pDevice->flush();
	for (auto _ : state) {
		pBuffer->read_pixels(GRAPHICSBUFFER_FORMAT_RGB, rPixels.data());
		benchmark::DoNotOptimize(rPixels.data());
	}
	// Bytes per second: iterations times w * h * 3.
	state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)rPixels.size());
	pDevice->set_render_target(nullptr);
	pBuffer->release();
}
BENCHMARK(DeviceReadback)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

static void DeviceReadback_ref(benchmark::State& state)
{
	OpenGLGraphicsDeviceC* pDevice = device_or_skip(state);
	if (!pDevice)
		return;
	const int w = (int)state.range(0), h = (int)state.range(1);
	pDevice->activate();
	glDisable(GL_SCISSOR_TEST);
	BareTargetS rTarget(w, h);
	const FramebufferFunctionsS& f = *framebuffer_functions();
	f.m_pfnBindFramebuffer(GL_FRAMEBUFFER, rTarget.m_uFramebuffer);
	glViewport(0, 0, w, h);
	glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	std::vector<uint8_t> rPixels((size_t)w * h * 3);
	// Packs rows tightly at 3 * w bytes to match the vector's size; with the default alignment of
	// 4, a row length that is not a multiple of four would be padded past it.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	for (auto _ : state) {
		glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rPixels.data());
		benchmark::DoNotOptimize(rPixels.data());
	}
	state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)rPixels.size());
	// Rebinds the default framebuffer before `rTarget`'s destructor deletes its own.
	f.m_pfnBindFramebuffer(GL_FRAMEBUFFER, 0);
}
BENCHMARK(DeviceReadback_ref)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
