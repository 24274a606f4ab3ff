// The timeline bar's painting:
// - a 10-minute stereo peak table folded over a 1,600-pixel strip at 3
//   pixels a frame, beside a bare min/max pass over the same bytes;
// - one play step that stays in view (the cursor band composed again and
//   the old and new cursor painted), beside a bare copy of the two changed
//   columns.
#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "TimelineBarRun.h"
#include "app/CVilkoretDoc.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/paint/ComposedPainting.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelinePaint.h"

namespace {

const int32_t kStrip = 1600;
const int32_t kFrameWidth = 3;
// 8 frames a second, as 120 beats a minute at 4 steps a beat.
const double kFps = 8;

const std::vector<uint8_t>& ten_minutes()
{
	static std::vector<uint8_t> s_rTable;
	if (s_rTable.empty()) {
		s_rTable.resize((size_t)10 * 60 * 8000 * 4);
		uint32_t ui32Seed = 7;
		for (size_t i = 0; i < s_rTable.size(); i += 2) {
			ui32Seed = ui32Seed * 1664525u + 1013904223u;
			const uint8_t b = (uint8_t)(ui32Seed >> 24);
			s_rTable[i] = (uint8_t)std::min<int>(b, 128);
			s_rTable[i + 1] = (uint8_t)std::max<int>(b, 128);
		}
	}
	return s_rTable;
}

WaveformPass strip_pass()
{
	WaveformPass rPass;
	rPass.m_pData = ten_minutes().data();
	rPass.m_i64ChannelSize = (int64_t)ten_minutes().size() / 2;
	rPass.m_bStereo = true;
	rPass.m_i32Channel = -1;
	rPass.m_i32Height = 30;
	rPass.m_i32Columns = kStrip;
	rPass.m_dStart = 60 * 8000;  // a minute in
	rPass.m_dStep = 8000 / kFps / kFrameWidth;
	return rPass;
}

}

static void TimelineWaveformFold(benchmark::State& state)
{
	const WaveformPass rPass = strip_pass();
	for (auto _ : state) {
		std::vector<WaveformColumn> r = FoldWaveform(rPass);
		benchmark::DoNotOptimize(r.data());
	}
}
BENCHMARK(TimelineWaveformFold)->Unit(benchmark::kMicrosecond);

// The entries the strip covers, each read once for its lowest and highest.
static void TimelineWaveformFold_ref(benchmark::State& state)
{
	const WaveformPass rPass = strip_pass();
	const int64_t i64First = (int64_t)rPass.m_dStart;
	const int64_t i64Last = (int64_t)(rPass.m_dStart + rPass.m_dStep * kStrip);
	for (auto _ : state) {
		int iMin = 255, iMax = 0;
		for (int64_t e = i64First; e < i64Last; e++) {
			const uint8_t* p = rPass.m_pData + e * 4;
			iMin = std::min<int>(iMin, std::min(p[0], p[2]));
			iMax = std::max<int>(iMax, std::max(p[1], p[3]));
		}
		benchmark::DoNotOptimize(iMin);
		benchmark::DoNotOptimize(iMax);
	}
}
BENCHMARK(TimelineWaveformFold_ref)->Unit(benchmark::kMicrosecond);

namespace {

// A document of 30 layers, one of them selected, and its timeline bar.
class BarRunC : public TimelineBarRunC
{
public:
	bool start()
	{
		return TimelineBarRunC::start(
			[](CVilkoretDoc& rDoc) {
				SceneC* pScene = rDoc.GetCurrentScene();
				for (int i = 0; i < 30; i++) {
					LayerC* pLayer = pScene->add_layer();
					pLayer->get_time_segment()->add_key(0);
					if (i == 3)
						pLayer->add_flags(ITEM_SELECTED);
				}
			},
			wxSize(1200, 500));
	}
};

}

static void TimelinePlayStep(benchmark::State& state)
{
	BarRunC rRun;
	if (!rRun.start()) {
		state.SkipWithError("no display");
		return;
	}
	CTimelineBar* pBar = rRun.m_pBar;
	ComposedPainting* pPainting = pBar->GetPainting();
	const wxSize rSize = pBar->GetClientWindow()->GetClientSize();
	wxBitmap rScreen(rSize);
	wxMemoryDC rDC(rScreen);
	pBar->Repaint();
	pPainting->PaintRequested(rDC);
	const int32_t K = pBar->GetTicksPerFrame();
	int32_t i32Frame = 10;
	for (auto _ : state) {
		i32Frame = i32Frame == 10 ? 11 : 10;
		pBar->SetPlayTime(i32Frame * K);
		pPainting->PaintRequested(rDC);
	}
}
BENCHMARK(TimelinePlayStep)->Unit(benchmark::kMicrosecond);

// The two columns the step changes, copied from a picture as they are.
static void TimelinePlayStep_ref(benchmark::State& state)
{
	BarRunC rRun;
	if (!rRun.start()) {
		state.SkipWithError("no display");
		return;
	}
	const wxSize rSize = rRun.m_pBar->GetClientWindow()->GetClientSize();
	wxBitmap rPicture(rSize), rScreen(rSize);
	wxMemoryDC rFrom(rPicture), rTo(rScreen);
	const int x = rRun.m_pBar->GetGeometry().m_rKeys.left + 10 * rRun.m_pBar->GetFrameWidth();
	for (auto _ : state) {
		rTo.Blit(x, 0, 1, rSize.GetHeight(), &rFrom, x, 0);
		rTo.Blit(x + rRun.m_pBar->GetFrameWidth(), 0, 1, rSize.GetHeight(), &rFrom, x, 0);
	}
}
BENCHMARK(TimelinePlayStep_ref)->Unit(benchmark::kMicrosecond);
