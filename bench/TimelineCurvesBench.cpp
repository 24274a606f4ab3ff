// The timeline bar with expanded parameter rows:
// - the whole bar at 1920 x 1000, 3 pixels a frame, 200 expanded layers
//   (about 1,200 rows) with five 120-pixel curve rows of 30 keys in view:
//   mean and 95th-percentile time of a full paint, beside replaying the
//   primitives that paint records onto a memory context of the same size.
//   The absolute goal is 60 frames a second (16.7 ms), shown as a counter;
// - sampling one visible row's curve, beside evaluating its controller at
//   the same times in a bare loop.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include "TimelineBarRun.h"
#include "common/TestEffectC.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/paint/ComposedPainting.h"
#include "ui/paint/DcPainter.h"
#include "ui/paint/RecordingPainter.h"
#include "ui/timeline/RowCurveCache.h"

namespace {

const int kWidth = 1920;
const int kHeight = 1000;
const int32_t kKeys = 30;

// 30 linear keys of a wave, 12 frames apart.
void animate(ParamC* pParam, int32_t i32TicksPerFrame)
{
	ControllerC* pController = pParam->get_controller();
	for (int32_t k = 0; k < kKeys; k++) {
		KeyC* pKey = pController->add_key(k * 12 * i32TicksPerFrame);
		const float afValues[ControllerC::MAX_CHANNELS] = { (float)(k % 5) * 40, (float)(k % 3) * 25, 0, 0 };
		static_cast<FloatKeyC*>(pKey)->set_value(afValues);
		pKey->set_flags(k % 2 ? KeyC::Linear : KeyC::Smooth);
	}
	pController->compute_tangents();
}

class CurveBarRunC : public TimelineBarRunC
{
public:
	bool start()
	{
		if (!TimelineBarRunC::start(fill, wxSize(kWidth, kHeight)))
			return false;
		for (int i = 0; i < 5 && m_pBar->GetFrameWidth() > 3; i++)
			m_pBar->OnZoomOut();
		m_pBar->SetHScrollPos(0);
		return m_pBar->GetFrameWidth() == 3;
	}

	// One whole paint of the bar, recorded.
	void record(RecordingPainter& rRec)
	{
		m_pBar->Repaint();
		m_pBar->OnPaint(rRec);
	}

private:
	static void fill(CVilkoretDoc& rDoc)
	{
		const int32_t T = rDoc.GetTicksPerEditTick();
		SceneC* pScene = rDoc.GetCurrentScene();
		for (int i = 0; i < 200; i++) {
			LayerC* pLayer = pScene->add_layer();
			pLayer->get_time_segment()->add_key(0);
			pLayer->add_flags(ITEM_EXPANDED);
			TestEffectC* pEffect = new TestEffectC;
			pLayer->add_effect(pEffect);
			pEffect->get_time_segment()->add_key(0);
			pEffect->get_time_segment()->add_key(400 * T);
			pEffect->add_flags(ITEM_EXPANDED);
			pEffect->get_gizmo(0)->add_flags(ITEM_EXPANDED);
			pEffect->get_gizmo(1)->add_flags(ITEM_EXPANDED);
		}
		// The five layers at the top show a curve each.
		for (int i = 0; i < 5; i++) {
			ParamC* pParam = pScene->get_layer(i)->get_effect(0)->get_gizmo(0)->get_param(0);
			pParam->add_flags(PARAM_ANIMATED | ITEM_EXPANDED);
			pParam->set_expanded_height(120);
			animate(pParam, T);
		}
	}
};

void replay(const std::vector<PaintOp>& rOps, Painter& p)
{
	for (const PaintOp& o : rOps) {
		switch (o.m_eKind) {
		case PaintOp::FILL: p.FillRect(o.m_rRect, o.m_cColor); break;
		case PaintOp::LINE:
			p.Line(o.m_rPoints[0].x, o.m_rPoints[0].y, o.m_rPoints[1].x, o.m_rPoints[1].y, o.m_cColor);
			break;
		case PaintOp::POLYLINE: p.Polyline(o.m_rPoints.data(), (int)o.m_rPoints.size(), o.m_cColor); break;
		case PaintOp::POLYGON:
			p.Polygon(o.m_rPoints.data(), (int)o.m_rPoints.size(), o.m_cColor, o.m_cBrush);
			break;
		case PaintOp::GLYPH:
			p.Glyph(*const_cast<wxImageList*>(o.m_pList), o.m_iImage, o.m_rPoints[0].x, o.m_rPoints[0].y,
				o.m_rGlyphSize.GetWidth(), o.m_rGlyphSize.GetHeight());
			break;
		case PaintOp::TEXT:
			p.SetFont(o.m_rFont);
			p.Text(o.m_rPoints[0].x, o.m_rPoints[0].y, o.m_sText, o.m_cColor, o.m_eAnchor);
			break;
		case PaintOp::PUSH_CLIP: p.PushClip(o.m_rRect); break;
		case PaintOp::POP_CLIP: p.PopClip(); break;
		case PaintOp::SET_ORIGIN: p.SetOrigin(o.m_rPoints[0].x, o.m_rPoints[0].y); break;
		}
	}
}

// Mean and 95th percentile of the per-frame times, in milliseconds.
void report_frames(benchmark::State& state, std::vector<double>& rMs)
{
	if (rMs.empty())
		return;
	std::sort(rMs.begin(), rMs.end());
	double dSum = 0;
	for (double d : rMs)
		dSum += d;
	state.counters["mean_ms"] = dSum / (double)rMs.size();
	state.counters["p95_ms"] = rMs[std::min(rMs.size() - 1, rMs.size() * 95 / 100)];
	state.counters["goal_ms"] = 1000.0 / 60;
}

}

static void TimelineExpandedPaint(benchmark::State& state)
{
	CurveBarRunC rRun;
	if (!rRun.start()) {
		state.SkipWithError("no display");
		return;
	}
	// The paint must really draw curves, or there is nothing to measure.
	RecordingPainter rCheck;
	rRun.record(rCheck);
	const size_t iCurves = std::count_if(rCheck.GetOps().begin(), rCheck.GetOps().end(),
		[](const PaintOp& o) { return o.m_eKind == PaintOp::POLYLINE; });
	if (iCurves < 5) {
		state.SkipWithError("the curves are not painted");
		return;
	}
	ComposedPainting* pPainting = rRun.m_pBar->GetPainting();
	wxBitmap rScreen(kWidth, kHeight);
	wxMemoryDC rDC(rScreen);
	std::vector<double> rMs;
	for (auto _ : state) {
		const auto t0 = std::chrono::steady_clock::now();
		rRun.m_pBar->Repaint();
		pPainting->PaintRequested(rDC);
		rMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
	}
	report_frames(state, rMs);
}
BENCHMARK(TimelineExpandedPaint)->Unit(benchmark::kMillisecond);

// The same primitives, already worked out, drawn onto a context of the size.
static void TimelineExpandedPaint_ref(benchmark::State& state)
{
	CurveBarRunC rRun;
	if (!rRun.start()) {
		state.SkipWithError("no display");
		return;
	}
	RecordingPainter rRec;
	rRun.record(rRec);
	wxBitmap rScreen(kWidth, kHeight);
	wxMemoryDC rDC(rScreen);
	std::vector<double> rMs;
	for (auto _ : state) {
		const auto t0 = std::chrono::steady_clock::now();
		DcPainter rPainter(rDC);
		replay(rRec.GetOps(), rPainter);
		rMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
	}
	report_frames(state, rMs);
}
BENCHMARK(TimelineExpandedPaint_ref)->Unit(benchmark::kMillisecond);

namespace {

const int32_t kTicksPerFrame = 32;
// The frames a 1,620-pixel key area shows at 3 pixels a frame.
const int32_t kVisibleFrames = 540;

struct CurveRowS
{
	CurveRowS()
		: m_pParam(Vector2ParamC::create(nullptr, "Position", Vector2C(0, 0), 0, 0, true, Vector2C(0, 0),
			  Vector2C(0, 0), 0.1f))
	{
		animate(m_pParam, kTicksPerFrame);
	}
	~CurveRowS() { release_block(m_pParam); }

	Vector2ParamC* m_pParam;
	TimelineRow m_rRow;
};

}

static void TimelineBuildRowCurve(benchmark::State& state)
{
	CurveRowS r;
	CurveFrames rFrames;
	rFrames.m_i32FirstFrame = 20;
	rFrames.m_i32Frames = kVisibleFrames;
	rFrames.m_i32TicksPerFrame = kTicksPerFrame;
	for (auto _ : state) {
		RowCurveCache* pCache = BuildRowCurve(r.m_rRow, r.m_pParam, r.m_pParam->get_controller(), 0, rFrames, PressNone);
		benchmark::DoNotOptimize(pCache);
	}
}
BENCHMARK(TimelineBuildRowCurve)->Unit(benchmark::kMicrosecond);

static void TimelineBuildRowCurve_ref(benchmark::State& state)
{
	CurveRowS r;
	const ControllerC* pController = r.m_pParam->get_controller();
	std::vector<float> rSamples((size_t)(kVisibleFrames + 1) * 2);
	for (auto _ : state) {
		float afValues[ControllerC::MAX_CHANNELS];
		for (int32_t i = 0; i <= kVisibleFrames; i++) {
			pController->evaluate(afValues, kTicksPerFrame * (20 + i));
			rSamples[(size_t)i * 2] = afValues[0];
			rSamples[(size_t)i * 2 + 1] = afValues[1];
		}
		benchmark::DoNotOptimize(rSamples.data());
	}
}
BENCHMARK(TimelineBuildRowCurve_ref)->Unit(benchmark::kMicrosecond);
