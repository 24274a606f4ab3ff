// One mouse move of a layout drag that moves 500 selected effects with
// animated positions, snapping on, through the view's edit controller,
// beside the same 500 set_val writes in a bare loop. The document's GUI font
// needs the window system, so both skip without a display.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchDisplay.h"
#include "app/CAppServices.h"
#include "app/CDocumentHost.h"
#include "app/CVilkoretDoc.h"
#include "app/DocumentClasses.h"
#include "common/RecordingDocClasses.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/LayoutFramePainter.h"
#include "ui/ViewGeometry.h"
#include "ui/layout/LayoutEditController.h"

namespace {

const int kEffects = 500;
const int32_t kSpan = 4096;

// A document without windows whose device draws nothing, in an 800 x 600
// view.
class DragHostC : public CDocumentHost, public CAppServices
{
public:
	DragHostC() { m_rClasses.register_in(m_rRegistry); }
	PluginClassRegistryC* GetPluginRegistry() override { return &m_rRegistry; }
	// The device keeps it and never looks inside.
	wxWindow* GetViewWindow() override { return reinterpret_cast<wxWindow*>(&m_iViewToken); }
	void GetViewClientSize(int32_t& i32Width, int32_t& i32Height) override
	{
		i32Width = 800;
		i32Height = 600;
	}

private:
	PluginClassRegistryC m_rRegistry;
	RecordingDocClassesS m_rClasses;
	int m_iViewToken = 0;
};

class NoWindowC : public LayoutEditHostC
{
public:
	bool HasCapture() const override { return m_bCaptured; }
	void CaptureMouse() override { m_bCaptured = true; }
	void ReleaseMouse() override { m_bCaptured = false; }
	void ShowToolCursor(int32_t) override {}
	void InvalidateView() override {}
	void PlayStop() override {}
	void FullscreenPreview() override {}
	bool m_bCaptured = false;
};

class NoKeysC : public LayoutKeyStateC
{
public:
	bool IsKeyDown(int) const override { return false; }
};

void switch_on(TimeSegmentC* pSegment)
{
	pSegment->add_key(0);
	pSegment->add_key(kSpan);
}

// 500 selected effects in a grid over the layout, each moving along two
// keys, and a move drag pressed on the first one at time 1000.
struct DragDemoS
{
	DragDemoS() : m_rDoc(&m_rHost, &m_rHost), m_rEdit(m_rDoc, m_rState, m_rWindow, m_rKeys)
	{
		m_rDoc.OnNewDocument();
		m_rDoc.RebuildViewStates();
		m_rDoc.SetViewRect(ZoomedViewRect(100, 640, 480, 800, 600));
		m_rDoc.SetSnapToGrid(true);
		m_rDoc.SetGridSize(10);
		LayerC* pLayer = m_rDoc.GetCurrentScene()->add_layer();
		switch_on(pLayer->get_time_segment());
		for (int i = 0; i < kEffects; i++) {
			TestEffectC* pEffect = new TestEffectC;
			switch_on(pEffect->get_time_segment());
			const Vector2C rFrom(20.0f + (float)(i % 25) * 24, 20.0f + (float)(i / 25) * 22), rTo(rFrom.y, rFrom.x),
				rHalf(8, 8);
			pEffect->position()->add_flags(PARAM_ANIMATED);
			pEffect->position()->set_val(0, &rFrom);
			pEffect->position()->set_val(kSpan, &rTo);
			pEffect->scale()->set_val(0, &rHalf);
			pEffect->add_flags(ITEM_SELECTED);
			pLayer->add_effect(pEffect);
			m_rEffects.push_back(pEffect);
		}
		m_rDoc.SetCurrentTime(1000);
		DrawLayoutFrame(m_rDoc, m_rState);
		// The first effect's position at 1000, in pixels of the view.
		Vector2C rAt;
		m_rEffects[0]->position()->get_val(1000, &rAt);
		m_i32PressX = (int32_t)rAt.x + 80;
		m_i32PressY = 540 - (int32_t)rAt.y;
		LayoutMouseS rPress = mouse(0);
		m_rEdit.Press(rPress);
		DrawLayoutFrame(m_rDoc, m_rState);
		m_bReady = m_rState.m_i32DragMode == DRAG_MOVE && (int)m_rState.m_rDragRecords.size() == kEffects;
	}
	~DragDemoS()
	{
		LayoutMouseS rRelease = mouse(0);
		m_rEdit.Release(rRelease);
	}
	// The mouse i pixels right of the press.
	LayoutMouseS mouse(int32_t i) const
	{
		LayoutMouseS r;
		r.x = m_i32PressX + i;
		r.y = m_i32PressY;
		r.m_bLeftHeld = true;
		return r;
	}

	DragHostC m_rHost;
	CVilkoretDoc m_rDoc;
	LayoutViewStateS m_rState;
	NoWindowC m_rWindow;
	NoKeysC m_rKeys;
	LayoutEditController m_rEdit;
	std::vector<TestEffectC*> m_rEffects;
	int32_t m_i32PressX = 0;
	int32_t m_i32PressY = 0;
	bool m_bReady = false;
};

}

static void LayoutDragMove(benchmark::State& state)
{
	if (!StartBenchWindowSystem()) {
		state.SkipWithError("no display");
		return;
	}
	DragDemoS rDemo;
	if (!rDemo.m_bReady) {
		state.SkipWithError("the drag did not take the 500 effects");
		return;
	}
	int32_t i = 0;
	for (auto _ : state) {
		rDemo.m_rEdit.Move(rDemo.mouse(i));
		i = (i + 7) % 64;
	}
	state.SetItemsProcessed(state.iterations() * kEffects);
}
BENCHMARK(LayoutDragMove);

// The writes alone: each effect's position set at the same time.
static void LayoutDragMove_ref(benchmark::State& state)
{
	if (!StartBenchWindowSystem()) {
		state.SkipWithError("no display");
		return;
	}
	DragDemoS rDemo;
	int32_t i = 0;
	for (auto _ : state) {
		for (TestEffectC* pEffect : rDemo.m_rEffects) {
			const Vector2C rValue((float)i, (float)i);
			pEffect->position()->set_val(1000, &rValue);
		}
		i = (i + 7) % 64;
	}
	state.SetItemsProcessed(state.iterations() * kEffects);
}
BENCHMARK(LayoutDragMove_ref);
