// The AVI export of a 640 x 480 demo in frames per second, with full frames
// and with MJPEG, beside the ffmpeg command-line tool encoding the same raw
// frames piped in; and the split of a frame's time between rendering,
// read-back and encoding.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/window.h>

#include "app/CAviFileWriter.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/SceneRender.h"
#include "bench/BenchDevice.h"
#include "common/SceneFiles.h"
#include "common/TestEffectC.h"
#include "plugins/opengl/OpenGLGraphicsDeviceC.h"
#include "sdk/DeviceContextC.h"
#include "sdk/GraphicsBufferC.h"
#include "sdk/TimeContextC.h"
#include "sdk/ViewportInterfaceC.h"

namespace {

// The demo's frame size: the read-back buffer, the ffmpeg -s argument and the quad layout all
// assume 640 x 480.
const int W = 640;
const int H = 480;
const int FPS = 30;
// Two seconds at 120 beats a minute, one quarter-note a beat.
const int32_t END_TICKS = 1024;
// Frames in one export for the fps figure: frames are 17 ticks apart (1024 ticks in 2 s at 30 fps
// is about 17.07 a frame), so 61 frames run from tick 0 to 1020, inside END_TICKS.
const int FRAMES = 61;
// Indexed by state.range(0): it picks the encoder name given to the writer and the label;
// BM_AviExport_ref maps the same index to its own ffmpeg codec options.
const char* const kaEncoders[] = { "rawvideo", "mjpeg" };

// A quad that turns with time, in its own colour.
class SpinningQuadC : public TestEffectC
{
public:
	explicit SpinningQuadC(int i) : m_i(i) {}
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC*) override
	{
		DeviceInterfaceC* pGraphics = pDevice->find_interface_by_class(CLASS_OPENGL_DEVICE);
		ViewportInterfaceC* pViewport =
			static_cast<ViewportInterfaceC*>(pGraphics->get_interface(&SUPERCLASS_VIEWPORT));
		const BBox2C rLayout = *pViewport->get_layout_rect();
		pViewport->set_ortho(&rLayout, rLayout.min.x, rLayout.max.x, rLayout.max.y, rLayout.min.y, -1, 1);
		glDisable(GL_TEXTURE_2D);
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		// Eight quads to a row, 80 apart from x = 40, rows 120 apart from y = 60: quad 9 sits at
		// (120, 180), and 32 quads fill four rows down to y = 420. At 100 wide, neighbours
		// overlap.
		glTranslatef(40.0f + (float)(m_i % 8) * 80, 60.0f + (float)(m_i / 8) * 120, 0);
		// Half a degree per tick plus 10 degrees per quad, so at tick 1020 quad 0 has turned 510
		// degrees.
		glRotatef((float)i32Time * 0.5f + (float)m_i * 10, 0, 0, 1);
		// Channels come from the index modulo 3, 5 and 7 so that neighbouring quads differ; alpha
		// 0.8 with the blend set above lets overlaps show both colours.
		glColor4f((float)(m_i % 3) / 2, (float)(m_i % 5) / 4, (float)(m_i % 7) / 6, 0.8f);
		glBegin(GL_QUADS);
		glVertex2f(-50, -50);
		glVertex2f(50, -50);
		glVertex2f(50, 50);
		glVertex2f(-50, 50);
		glEnd();
	}

private:
	int m_i;
};

// Answers the document's dialogs without windows: the export options are fixed to FPS and
// END_TICKS, and the encoder is chosen by the name in m_sEncoder.
class BenchHostC : public CDocumentHost
{
public:
	int MessageBox(const char*, const char*, long) override { return wxOK; }
	bool EditExportAvi(ExportAviS& rOptions) override
	{
		rOptions.m_i32FramesPerSecond = FPS;
		rOptions.m_i32End = END_TICKS;
		return true;
	}
	bool ChooseVideoEncoder(const std::vector<VideoEncoderS>&, int32_t& rChoice) override
	{
		rChoice = CAviFileWriter::FindEncoder(m_sEncoder);
		// A name FindEncoder does not know gives a negative index, and this returns false.
		return rChoice >= 0;
	}
	std::string m_sEncoder = "rawvideo";
};

// The demo: 32 turning quads on a grey 640 x 480 scene, drawn by a device
// of its own in the benchmark window.
struct DemoS
{
	BenchHostC m_rHost;
	std::unique_ptr<CVilkoretDoc> m_pDoc;
	GraphicsDeviceC* m_pDevice = nullptr;

	// Uses the shared bench device only for its window's parent, in which it makes a child device
	// of its own. It returns false when there is no display or the child device does not start,
	// and the benchmarks then skip.
	bool make()
	{
		OpenGLGraphicsDeviceC* pShared = bench_device();
		if (!pShared)
			return false;
		wxWindow* pParent = static_cast<wxWindow*>(pShared->get_hwnd())->GetParent();
		OpenGLGraphicsDeviceC* pDevice = new OpenGLGraphicsDeviceC();
		if (!pDevice->init(nullptr, pParent, 0, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, nullptr)) {
			pDevice->release();
			return false;
		}
		m_pDoc = std::make_unique<CVilkoretDoc>(&m_rHost, nullptr);
		SceneC* pScene = m_pDoc->GetMainScene();
		pScene->set_bpm(120);
		pScene->set_quarter_notes_per_beat(1);
		pScene->set_edit_accuracy(4);
		pScene->set_duration(END_TICKS);
		pScene->set_width(W);
		pScene->set_height(H);
		pScene->set_layout_color(ColorC(0.5f, 0.5f, 0.5f, 1));
		for (int i = 0; i < 32; i++)
			add_back_effect(add_back_layer(pScene), new SpinningQuadC(i));
		m_pDoc->GetDeviceContext()->add_interface(pDevice);
		m_pDevice = pDevice;
		return true;
	}
};

std::string out_path()
{
	// The process id keeps runs in different processes from sharing one file.
	return (std::filesystem::temp_directory_path() / ("vk_bench_export_" + std::to_string(getpid()) + ".avi"))
		.string();
}

void set_frames_per_second(benchmark::State& state)
{
	state.SetItemsProcessed(state.iterations() * FRAMES);
	// Each iteration is one whole export of FRAMES frames; kIsIterationInvariantRate multiplies by
	// the iterations and divides by the elapsed time, which gives frames per second.
	state.counters["fps"] = benchmark::Counter((double)FRAMES, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AviExport(benchmark::State& state)
{
	DemoS rDemo;
	if (!rDemo.make()) {
		state.SkipWithError("no display");
		return;
	}
	rDemo.m_rHost.m_sEncoder = kaEncoders[state.range(0)];
	const std::string sPath = out_path();
	// Every iteration exports the whole demo again to the same path, replacing the file before it;
	// the file is removed once after the loop.
	for (auto _ : state) {
		if (!rDemo.m_pDoc->RenderToAvi(sPath.c_str())) {
			state.SkipWithError("export failed");
			break;
		}
	}
	std::filesystem::remove(sPath);
	state.SetLabel(kaEncoders[state.range(0)]);
	set_frames_per_second(state);
}

// The demo's frames as the writer takes them, rendered once.
const std::vector<std::vector<uint8_t>>& demo_frames()
{
	// Kept for the whole process, so the reference and encoding benchmarks share one rendering;
	// when no display was found it stays empty, and the next call tries again.
	static std::vector<std::vector<uint8_t>> s_rFrames;
	if (!s_rFrames.empty())
		return s_rFrames;
	DemoS rDemo;
	if (!rDemo.make())
		return s_rFrames;
	GraphicsBufferC* pBuffer = rDemo.m_pDevice->create_buffer();
	// If the read-back buffer does not start, no frames are made and callers skip as if there were
	// no display.
	if (pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, W, H)) {
		ViewportInterfaceC* pViewport =
			static_cast<ViewportInterfaceC*>(pBuffer->get_interface(&SUPERCLASS_VIEWPORT));
		const BBox2C rLayout(Vector2C(0, 0), Vector2C((float)W, (float)H));
		pViewport->set_layout_rect(&rLayout);
		pViewport->set_visible_area(&rLayout);
		// The same 120 beats a minute, one quarter-note a beat and edit accuracy 4 that make gives
		// the scene.
		TimeContextC rTime(120, 1, 4);
		std::vector<uint8_t> rPixels((size_t)W * H * 3);
		for (int i = 0; i < FRAMES; i++) {
			// The previous target is put back after each read-back so the device draws to its
			// window again.
			GraphicsBufferC* pPrevious = rDemo.m_pDevice->set_render_target(pBuffer);
			rDemo.m_pDevice->begin_frame();
			rDemo.m_pDevice->clear(15, rDemo.m_pDoc->GetMainScene()->get_layout_color(), 1.0f, 0);
			rDemo.m_pDevice->push_state();
			render_scene(rDemo.m_pDoc->GetMainScene(), i * 17, rDemo.m_pDoc->GetDeviceContext(), &rTime);
			rDemo.m_pDevice->pop_state();
			rDemo.m_pDevice->end_frame();
			pBuffer->read_pixels(GRAPHICSBUFFER_FORMAT_RGB, rPixels.data());
			rDemo.m_pDevice->set_render_target(pPrevious);
			// Red and blue are swapped because the buffer reads RGB, the writer takes BGR, and
			// ffmpeg is told bgr24.
			for (size_t p = 0; p < rPixels.size(); p += 3)
				std::swap(rPixels[p], rPixels[p + 2]);
			s_rFrames.push_back(rPixels);
		}
	}
	pBuffer->release();
	return s_rFrames;
}

// The ffmpeg tool given the same frames on its input: bottom-up BGR rows,
// flipped as the writer flips them.
void BM_AviExport_ref(benchmark::State& state)
{
	const std::vector<std::vector<uint8_t>>& rFrames = demo_frames();
	if (rFrames.empty()) {
		state.SkipWithError("no display");
		return;
	}
	const std::string sPath = out_path();
	// Range 0 keeps bgr24 frames uncompressed; range 1 encodes MJPEG at quality 2.
	const std::string sCodec = state.range(0) == 0 ? "-c:v rawvideo -pix_fmt bgr24" : "-c:v mjpeg -q:v 2";
	// Raw frames come on standard input ("-i -") and are turned upright by vflip; the path is in
	// single quotes for the shell.
	const std::string sCommand = "ffmpeg -loglevel error -y -f rawvideo -pix_fmt bgr24 -s " + std::to_string(W) + "x" +
		std::to_string(H) + " -r " + std::to_string(FPS) + " -i - -vf vflip " + sCodec + " '" + sPath + "'";
	for (auto _ : state) {
		// Each iteration starts a new ffmpeg process, so its start-up is part of the time.
		FILE* pPipe = popen(sCommand.c_str(), "w");
		bool bOk = pPipe != nullptr;
		for (size_t i = 0; bOk && i < rFrames.size(); i++)
			bOk = std::fwrite(rFrames[i].data(), 1, rFrames[i].size(), pPipe) == rFrames[i].size();
		if (pPipe)
			bOk = pclose(pPipe) == 0 && bOk;
		if (!bOk) {
			state.SkipWithError("the ffmpeg tool did not run");
			break;
		}
	}
	std::filesystem::remove(sPath);
	state.SetLabel(kaEncoders[state.range(0)]);
	set_frames_per_second(state);
}

// The split of a frame: rendering into the buffer, reading it back, and the
// writer's encoding and writing.
void BM_AviFrameRender(benchmark::State& state)
{
	DemoS rDemo;
	if (!rDemo.make()) {
		state.SkipWithError("no display");
		return;
	}
	GraphicsBufferC* pBuffer = rDemo.m_pDevice->create_buffer();
	pBuffer->init(GRAPHICSBUFFER_INIT_READBACK, W, H);
	std::vector<uint8_t> rPixels((size_t)W * H * 3);
	TimeContextC rTime(120, 1, 4);
	// Range 0 times drawing only, waiting with glFinish until the GPU is done; range 1 times only
	// the read-back of whatever the buffer last held.
	const bool bReadBack = state.range(0) == 1;
	int32_t t = 0;
	for (auto _ : state) {
		GraphicsBufferC* pPrevious = rDemo.m_pDevice->set_render_target(pBuffer);
		if (!bReadBack) {
			rDemo.m_pDevice->begin_frame();
			rDemo.m_pDevice->clear(15, rDemo.m_pDoc->GetMainScene()->get_layout_color(), 1.0f, 0);
			rDemo.m_pDevice->push_state();
			// t grows by 17 ticks each iteration so that every frame differs.
			render_scene(rDemo.m_pDoc->GetMainScene(), t += 17, rDemo.m_pDoc->GetDeviceContext(), &rTime);
			rDemo.m_pDevice->pop_state();
			rDemo.m_pDevice->end_frame();
			glFinish();
		} else {
			pBuffer->read_pixels(GRAPHICSBUFFER_FORMAT_RGB, rPixels.data());
		}
		rDemo.m_pDevice->set_render_target(pPrevious);
	}
	pBuffer->release();
	state.SetLabel(bReadBack ? "read-back" : "rendering");
	state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AviFrameEncode(benchmark::State& state)
{
	const std::vector<std::vector<uint8_t>>& rFrames = demo_frames();
	if (rFrames.empty()) {
		state.SkipWithError("no display");
		return;
	}
	BenchHostC rHost;
	rHost.m_sEncoder = kaEncoders[state.range(0)];
	CAviFileWriter rWriter(&rHost);
	const std::string sPath = out_path();
	if (!rWriter.Open(sPath.c_str(), W, H, FPS)) {
		state.SkipWithError("the writer did not open");
		return;
	}
	size_t i = 0;
	// Cycles through the cached frames: iteration 61 writes frame 0 again.
	for (auto _ : state)
		rWriter.WriteFrame(rFrames[i++ % rFrames.size()].data());
	// Closed after the timed loop, so finishing the file is not timed.
	rWriter.Close();
	std::filesystem::remove(sPath);
	state.SetLabel(kaEncoders[state.range(0)]);
	state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

}

// Real time, because ffmpeg's process and the GPU do work that this thread's CPU time would not
// count.
BENCHMARK(BM_AviExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AviExport_ref)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AviFrameRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AviFrameEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
