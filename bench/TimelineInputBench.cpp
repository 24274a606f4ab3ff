// The timeline's pointer feedback: one mouse move's choice of pointer over a
// scene of 1,000 layer rows and 20 markers (the list, the value column, the
// key area, the splitter band and a marker label in turn), beside a bare
// search of the visible rows for the row under a point.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "TimelineBarRun.h"
#include "app/CVilkoretDoc.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/timeline/CTimelineBar.h"
#include "ui/timeline/TimelineInput.h"

namespace {

class InputRunC : public TimelineBarRunC
{
public:
	bool start()
	{
		return TimelineBarRunC::start(
			[](CVilkoretDoc& rDoc) {
				SceneC* pScene = rDoc.GetCurrentScene();
				for (int i = 0; i < 1000; i++) {
					LayerC* pLayer = pScene->add_layer();
					pLayer->get_time_segment()->add_key(0);
					pLayer->get_time_segment()->add_key(4096);
				}
				const int32_t K = rDoc.GetTicksPerEditTick();
				for (int i = 0; i < 20; i++)
					pScene->add_marker((i * 7 + 3) * K, i % 2 ? "Verse" : "Chorus");
				// Half way down the rows.
				rDoc.SetTimelineScroll(8000);
			},
			wxSize(1200, 500));
	}

	// The bar with its visible rows known; false, and the benchmark told,
	// without a display.
	bool ready(benchmark::State& state)
	{
		if (!start()) {
			state.SkipWithError("no display");
			return false;
		}
		m_pBar->UpdateScrollBars();
		return true;
	}

	// Points over the regions a move may land in.
	std::vector<TimelineMouseS> points() const
	{
		const TimelineGeometry& g = m_pBar->GetGeometry();
		const int32_t W = m_pBar->GetFrameWidth();
		std::vector<TimelineMouseS> r;
		auto add = [&r](int32_t x, int32_t y) {
			TimelineMouseS m;
			m.x = x;
			m.y = y;
			r.push_back(m);
		};
		const int32_t yMid = (g.m_rList.top + g.m_rList.bottom) / 2;
		add(g.m_rList.left + 100, yMid);
		add(g.m_rList.right - 20, yMid);
		add(g.m_rList.right - m_pBar->GetValueWidth() + 20, g.m_rList.bottom - 10);
		add(g.m_rKeys.left + 50, yMid);
		add(g.m_rList.right - 2, g.m_rList.top - 5);
		add(g.m_rKeys.left + W * 10 + W / 2 + 2, g.m_rRuler.bottom - 5);
		return r;
	}
};

}

static void TimelinePointerFeedback(benchmark::State& state)
{
	InputRunC rRun;
	if (!rRun.ready(state))
		return;
	TimelineInputController* pInput = rRun.m_pBar->GetInputController();
	const std::vector<TimelineMouseS> rPoints = rRun.points();
	size_t i = 0;
	for (auto _ : state) {
		pInput->Move(rPoints[i]);
		benchmark::DoNotOptimize(pInput->GetCursor());
		i = (i + 1) % rPoints.size();
	}
}
BENCHMARK(TimelinePointerFeedback)->Unit(benchmark::kMicrosecond);

// The row under each point by a plain walk of the visible rows.
static void TimelinePointerFeedback_ref(benchmark::State& state)
{
	InputRunC rRun;
	if (!rRun.ready(state))
		return;
	CVilkoretDoc& rDoc = *rRun.m_pDoc;
	const std::vector<TimelineMouseS> rPoints = rRun.points();
	const int32_t i32Top = rRun.m_pBar->GetGeometry().m_rList.top;
	// The rows are made when first counted; what ran before may not have
	// counted them yet, and past the last one there is none.
	const int32_t i32Last = std::min(rRun.m_pBar->GetLastVisibleRow(), rDoc.GetRowCount());
	size_t i = 0;
	for (auto _ : state) {
		const int32_t yr = rPoints[i].y - i32Top + rDoc.GetTimelineScroll() - 1;
		const TimelineRow* pFound = nullptr;
		for (int32_t r = rRun.m_pBar->GetFirstVisibleRow(); r < i32Last && !pFound; r++) {
			const TimelineRow* p = rDoc.GetRow(r);
			if (p->m_i32Top <= yr && yr < p->m_i32Top + p->m_i32Height)
				pFound = p;
		}
		benchmark::DoNotOptimize(pFound);
		i = (i + 1) % rPoints.size();
	}
}
BENCHMARK(TimelinePointerFeedback_ref)->Unit(benchmark::kMicrosecond);
