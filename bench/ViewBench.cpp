// The layout view at work, with the program's own start-up and the OpenGL
// driver of the run folder (run it from build/bin, as scripts/bench.sh does):
// - a frame of a demo of 200 layers, each a quad moving along its keys, at
//   800 x 600, drawn by the view (time context, segment tests, overlays),
//   beside the device drawing the same quads without the view's work;
// - the start-up to the first drawn frame, beside a bare window whose device
//   draws its first frame.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "BenchDisplay.h"
#include "app/CVilkoretDoc.h"
#include "app/CommandIds.h"
#include "program/CVilkoretApp.h"
#include "common/EventPump.h"
#include "common/TempDir.h"
#include "common/TestEffectC.h"
#include "plugins/opengl/OpenGLGraphicsDeviceC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeContextC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/ViewportInterfaceC.h"
#include "ui/CMainFrame.h"
#include "ui/CVilkoretView.h"

namespace {

const int LAYERS = 200;
const int VIEW_W = 800;
const int VIEW_H = 600;
// The demo's keys span this many ticks; frames step through them.
const int32_t SPAN = 4096;
const int32_t STEP = 16;

// A test effect that also draws its box as a quad, as a picture effect would.
class QuadEffectC : public TestEffectC
{
public:
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		TestEffectC::render(i32Time, pDevice, pTime);
		const BBox2C rBox = get_bbox();
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		glColor4f(0.9f, 0.6f, 0.2f, 0.5f);
		glBegin(GL_QUADS);
		glVertex2f(rBox.min.x, rBox.min.y);
		glVertex2f(rBox.max.x, rBox.min.y);
		glVertex2f(rBox.max.x, rBox.max.y);
		glVertex2f(rBox.min.x, rBox.max.y);
		glEnd();
	}
};

// Boxes instead of hanging: a benchmark has no one to answer them.
class NoBoxesC : public wxModalDialogHook
{
public:
	int Enter(wxDialog* pDialog) override
	{
		m_iShown++;
		// The first box's text says why a start failed.
		wxMessageDialog* pBox = wxDynamicCast(pDialog, wxMessageDialog);
		if (pBox && m_sFirst.empty())
			m_sFirst = pBox->GetMessage().utf8_string();
		return wxID_CANCEL;
	}
	void Exit(wxDialog*) override {}
	int m_iShown = 0;
	std::string m_sFirst;
};

void pump_until(wxEventLoop& rLoop, const std::function<bool()>& fDone)
{
	PumpUntil(rLoop, fDone, 20000);
}

void switch_on(TimeSegmentC* pSegment)
{
	pSegment->add_key(0);
	pSegment->add_key(SPAN + STEP);
}

// 200 layers of one moving quad each over the 640 x 480 layout.
void build_demo(SceneC* pScene)
{
	uint32_t ui32Seed = 12345;
	auto next = [&ui32Seed](int iRange) {
		ui32Seed = ui32Seed * 1664525u + 1013904223u;
		return (float)(ui32Seed % (uint32_t)iRange);
	};
	for (int i = 0; i < LAYERS; i++) {
		LayerC* pLayer = pScene->add_layer();
		switch_on(pLayer->get_time_segment());
		QuadEffectC* pEffect = new QuadEffectC;
		switch_on(pEffect->get_time_segment());
		Vector2ParamC* pPosition = pEffect->position();
		pPosition->add_flags(PARAM_ANIMATED);
		const Vector2C rFrom(next(640), next(480)), rTo(next(640), next(480)), rSize(16, 16);
		pPosition->set_val(0, &rFrom);
		pPosition->set_val(SPAN, &rTo);
		pEffect->scale()->set_val(0, &rSize);
		pLayer->add_effect(pEffect);
	}
}

// Frames through the demo's span, each finished before the next.
template <typename DrawF> void play_frames(benchmark::State& state, DrawF fDraw)
{
	int32_t i32Time = 0;
	for (auto _ : state) {
		i32Time = (i32Time + STEP) % SPAN;
		fDraw(i32Time);
		glFinish();
	}
	state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// One run of the program: a scratch configuration, the run folder's
// plug-ins, and a view of 800 x 600.
class ProgramRunC
{
public:
	ProgramRunC() : m_sOldData(getenv_or_empty("XDG_DATA_HOME"))
	{
		setenv("XDG_DATA_HOME", m_rDir.file("data").c_str(), 1);
		wxFileConfig* pConfig = new wxFileConfig(wxEmptyString, wxEmptyString, m_rDir.file("vilkoret.conf"),
			wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
		pConfig->Write("/FMOD/Driver", 0L);
		delete wxConfigBase::Set(pConfig);
		m_rNoBoxes.Register();
		wxEventLoopBase::SetActive(&m_rLoop);
	}
	~ProgramRunC()
	{
		if (CMainFrame* pFrame = CMainFrame::Get()) {
			pFrame->Close(true);
			pump_until(m_rLoop, [] { return CMainFrame::Get() == nullptr; });
		}
		CVilkoretApp::Get()->ExitInstance();
		m_rNoBoxes.Unregister();
		wxEventLoopBase::SetActive(nullptr);
		delete wxConfigBase::Set(nullptr);
		setenv("XDG_DATA_HOME", m_sOldData.c_str(), 1);
	}

	static bool usable(benchmark::State& state)
	{
		if (!std::filesystem::exists("plugins/Durnhal.so")) {
			state.SkipWithError("run from build/bin, where plugins/Durnhal.so is");
			return false;
		}
		if (!StartBenchWindowSystem()) {
			state.SkipWithError("no display");
			return false;
		}
		return true;
	}

	// Starts the program; true once the view has drawn its first frame.
	bool start()
	{
		if (!CVilkoretApp::Get()->InitInstance(wxString()) || m_rNoBoxes.m_iShown)
			return false;
		pump_until(m_rLoop, [] { return GetActiveDoc() && GetActiveDoc()->GetFrameCounter() > 0; });
		return GetActiveDoc() && GetActiveDoc()->GetFrameCounter() > 0;
	}
	// The view at 800 x 600: bars hidden, the window sized around it.
	bool size_view()
	{
		CMainFrame* pFrame = CMainFrame::Get();
		for (int32_t i32Bar : { ID_TOOLBAR_STANDARD, ID_TOOLBAR_TOOLS, ID_TOOLBAR_PLAY })
			pFrame->GetToolbar(i32Bar)->Hide();
		pFrame->GetStatusBar()->Hide();
		ViewportInterfaceC* pViewport = viewport();
		wxWindow* pCanvas = pFrame->GetLayoutView()->GetCanvas();
		const wxSize rWanted(VIEW_W, VIEW_H);
		for (int iTry = 0; iTry < 3 && pCanvas->GetClientSize() != rWanted; iTry++) {
			pFrame->SetClientSize(pFrame->GetClientSize() + rWanted - pCanvas->GetClientSize());
			pFrame->Layout();
			pump_until(m_rLoop, [pCanvas, rWanted] { return pCanvas->GetClientSize() == rWanted; });
		}
		pump_until(m_rLoop, [pViewport] { return pViewport->get_width() == VIEW_W && pViewport->get_height() == VIEW_H; });
		return pViewport->get_width() == VIEW_W && pViewport->get_height() == VIEW_H;
	}
	// The program started with the demo in its view; false (the benchmark
	// skipped) when it does not start.
	bool start_demo(benchmark::State& state)
	{
		if (!start() || !size_view()) {
			skip_start(state);
			return false;
		}
		build_demo(GetActiveDoc()->GetMainScene());
		SendViewHint(GetActiveDoc(), VIEW_HINT_RESET_ZOOM);
		return true;
	}
	// Skips the benchmark with what stopped the start.
	void skip_start(benchmark::State& state) const
	{
		const std::string sWhy = "the program did not start" + (m_rNoBoxes.m_sFirst.empty() ? std::string()
			: ": " + m_rNoBoxes.m_sFirst);
		state.SkipWithError(sWhy.c_str());
	}
	static ViewportInterfaceC* viewport()
	{
		GraphicsDeviceC* pDevice = GetActiveDoc()->GetGraphicsDevice();
		return static_cast<ViewportInterfaceC*>(pDevice->get_interface(&SUPERCLASS_VIEWPORT));
	}

private:
	static std::string getenv_or_empty(const char* szName)
	{
		const char* sz = std::getenv(szName);
		return sz ? sz : "";
	}

	TempDir m_rDir;
	std::string m_sOldData;
	NoBoxesC m_rNoBoxes;
	wxEventLoop m_rLoop;
};

}

static void ViewPlayingFrame(benchmark::State& state)
{
	if (!ProgramRunC::usable(state))
		return;
	ProgramRunC rRun;
	if (!rRun.start_demo(state))
		return;
	CVilkoretDoc* pDoc = GetActiveDoc();
	CVilkoretView* pView = CMainFrame::Get()->GetLayoutView();
	play_frames(state, [&](int32_t i32Time) {
		pDoc->SetCurrentTime(i32Time);
		pView->OnDraw(nullptr);
	});
}
BENCHMARK(ViewPlayingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

static void ViewPlayingFrame_ref(benchmark::State& state)
{
	if (!ProgramRunC::usable(state))
		return;
	ProgramRunC rRun;
	if (!rRun.start_demo(state))
		return;
	CVilkoretDoc* pDoc = GetActiveDoc();
	SceneC* pScene = pDoc->GetMainScene();
	GraphicsDeviceC* pDevice = pDoc->GetGraphicsDevice();
	ViewportInterfaceC* pViewport = ProgramRunC::viewport();
	const BBox2C rVisible = pDoc->GetViewRect();
	const BBox2C rLayout(Vector2C(0, 0), Vector2C(640, 480));
	pViewport->set_visible_area(&rVisible);
	pViewport->set_layout_rect(&rLayout);
	TimeContextC rTime(pScene->get_bpm(), pScene->get_quarter_notes_per_beat(), pScene->get_edit_accuracy());
	const ColorC rGrey(0.3f, 0.3f, 0.3f, 1.0f);
	play_frames(state, [&](int32_t i32Time) {
		// The same quads, every layer and segment known to be on.
		pDevice->activate();
		pDevice->begin_frame();
		pDevice->clear(15, &rGrey, 1.0f, 0);
		pDevice->push_state();
		for (int32_t l = pScene->get_layer_count() - 1; l >= 0; l--)
			pScene->get_layer(l)->get_effect(0)->render(i32Time, pDoc->GetDeviceContext(), &rTime);
		pDevice->pop_state();
		pDevice->end_frame();
		pDevice->flush();
	});
}
BENCHMARK(ViewPlayingFrame_ref)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both start-up figures are taken in a process whose window system and GL
// driver are already up, each after one start of its own that is not
// timed: the first start in a process also loads the driver, which neither
// figure is about and which would otherwise fall on whichever ran first.
static void StartupToFirstFrame(benchmark::State& state)
{
	if (!ProgramRunC::usable(state))
		return;
	auto start_once = [&state](bool bTimed) {
		ProgramRunC* pRun = new ProgramRunC;
		if (bTimed)
			state.ResumeTiming();
		const bool bStarted = pRun->start();
		if (bTimed)
			state.PauseTiming();
		if (!bStarted)
			pRun->skip_start(state);
		delete pRun;
		return bStarted;
	};
	if (!start_once(false))
		return;
	for (auto _ : state) {
		state.PauseTiming();
		if (!start_once(true))
			break;
		state.ResumeTiming();
	}
}
BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

namespace {

// A shown window with the device drawing one frame in it, made and gone;
// only the making and the frame are timed.
bool bare_start(benchmark::State& state, wxEventLoop& rLoop, bool bTimed)
{
	const ColorC rGrey(0.3f, 0.3f, 0.3f, 1.0f);
	wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "Bare start");
	pFrame->SetClientSize(VIEW_W, VIEW_H);
	OpenGLGraphicsDeviceC* pDevice = new OpenGLGraphicsDeviceC();
	if (!pDevice->init(nullptr, pFrame, ID_DEVICE_WINDOW, GRAPHICSDEVICE_WINDOW_CHILD, 0, 0, 0, nullptr)) {
		if (bTimed)
			state.PauseTiming();
		state.SkipWithError("the device could not be made");
		pDevice->release();
		pFrame->Destroy();
		return false;
	}
	pDevice->set_size(0, 0, VIEW_W, VIEW_H);
	pFrame->Show();
	wxWindow* pWindow = static_cast<wxWindow*>(pDevice->get_hwnd());
	pump_until(rLoop, [pWindow] { return pWindow->IsShownOnScreen(); });
	pDevice->activate();
	pDevice->begin_frame();
	pDevice->clear(15, &rGrey, 1.0f, 0);
	pDevice->end_frame();
	pDevice->flush();
	glFinish();
	if (bTimed)
		state.PauseTiming();
	pDevice->release();
	bool bGone = false;
	pFrame->Bind(wxEVT_DESTROY, [&bGone, pFrame](wxWindowDestroyEvent& rEvent) {
		bGone = bGone || rEvent.GetEventObject() == pFrame;
		rEvent.Skip();
	});
	pFrame->Destroy();
	pump_until(rLoop, [&bGone] { return bGone; });
	if (bTimed)
		state.ResumeTiming();
	return true;
}

}

static void StartupToFirstFrame_ref(benchmark::State& state)
{
	if (!ProgramRunC::usable(state))
		return;
	wxEventLoop rLoop;
	wxEventLoopBase::SetActive(&rLoop);
	if (bare_start(state, rLoop, false)) {
		for (auto _ : state) {
			if (!bare_start(state, rLoop, true))
				break;
		}
	}
	wxEventLoopBase::SetActive(nullptr);
}
BENCHMARK(StartupToFirstFrame_ref)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
