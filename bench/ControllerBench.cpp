// Controller evaluation, the path every animated value takes each frame,
// beside a bare cubic Hermite over the same keys and tangents.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"

namespace {

// Keys are 96 ticks apart.
const int32_t kSpacing = 96;
// A power of two, so i & (kQueries - 1) wraps the query index like a modulo.
const int kQueries = 1024;
const int kCurveSamples = 2000;

// Smooth keys with varied values and settings, tangents computed.
ControllerC* make_controller(int32_t i32Keys)
{
	ControllerC* pController = ControllerC::create(ControllerC::TYPE_FLOAT);
	for (int32_t i = 0; i < i32Keys; i++) {
		FloatKeyC* pKey = static_cast<FloatKeyC*>(pController->add_key(i * kSpacing));
		// Values run from -11 to 11: key 1 gives 37 % 23 - 11 = 3.
		const float fValue = (float)((i * 37) % 23) - 11.0f;
		pKey->set_value(&fValue);
		pKey->set_tension((float)(i % 3) * 0.25f);
		pKey->set_cont((float)(i % 5) * 0.1f - 0.2f);
		pKey->set_bias((float)(i % 4) * 0.15f - 0.2f);
	}
	// Tangents come from the finished keys, so they are computed after all keys are set; Curve
	// copies them.
	pController->compute_tangents();
	return pController;
}

// The same keys as plain arrays.
struct Curve
{
	std::vector<int32_t> rTimes;
	std::vector<float> rValues;
	std::vector<float> rOut;
	std::vector<float> rIn;

	// Copies each key's time, value and both tangents, so the curve stays usable after the
	// controller is released.
	explicit Curve(const ControllerC* pController)
	{
		for (int32_t i = 0; i < pController->get_key_count(); i++) {
			const FloatKeyC* pKey = static_cast<const FloatKeyC*>(pController->get_key(i));
			float f = 0.0f;
			rTimes.push_back(pKey->get_time());
			pKey->get_value(&f);
			rValues.push_back(f);
			pKey->get_out_tan(&f);
			rOut.push_back(f);
			pKey->get_in_tan(&f);
			rIn.push_back(f);
		}
	}

	float at(int32_t t) const
	{
		// Before the first key or after the last, the end value is held.
		if (t <= rTimes.front())
			return rValues.front();
		if (t >= rTimes.back())
			return rValues.back();
		// The checks above make t fall strictly between the first and last times, so i is at least
		// 1 and below the key count. With keys 96 apart, t = 150 gives i = 2 and u = 54 / 96 =
		// 0.5625.
		const size_t i = std::upper_bound(rTimes.begin(), rTimes.end(), t) - rTimes.begin();
		const float u = (float)(t - rTimes[i - 1]) / (float)(rTimes[i] - rTimes[i - 1]);
		const float u2 = u * u;
		const float u3 = u2 * u;
		// Hermite basis over the left key's value and out tangent and the right key's value and in
		// tangent, using the tangents as stored without scaling by segment length.
		return (2 * u3 - 3 * u2 + 1) * rValues[i - 1] + (3 * u2 - 2 * u3) * rValues[i] + (u3 - 2 * u2 + u) * rOut[i - 1] +
			(u3 - u2) * rIn[i];
	}
};

// Query times spread over the whole key range in a scattered order.
std::vector<int32_t> query_times(int32_t i32Keys)
{
	// In 64 bits so that the range times a query index stays exact for 10,000 keys.
	const int64_t i64Range = (int64_t)(i32Keys - 1) * kSpacing;
	std::vector<int32_t> r;
	for (int i = 0; i < kQueries; i++)
		r.push_back((int32_t)(((int64_t)((i * 389) % kQueries) * i64Range) / (kQueries - 1)));
	return r;
}

}

static void Evaluate(benchmark::State& state)
{
	ControllerC* pController = make_controller((int32_t)state.range(0));
	const std::vector<int32_t> rTimes = query_times((int32_t)state.range(0));
	float rOut[ControllerC::MAX_CHANNELS];
	size_t i = 0;
	for (auto _ : state) {
		pController->evaluate(rOut, rTimes[i++ & (kQueries - 1)]);
		benchmark::DoNotOptimize(rOut[0]);
	}
	pController->release();
}
// Two keys give a single segment; 10,000 keys show how finding the segment scales.
BENCHMARK(Evaluate)->Arg(2)->Arg(100)->Arg(10000);

static void Evaluate_ref(benchmark::State& state)
{
	ControllerC* pController = make_controller((int32_t)state.range(0));
	const Curve rCurve(pController);
	pController->release();
	const std::vector<int32_t> rTimes = query_times((int32_t)state.range(0));
	size_t i = 0;
	for (auto _ : state) {
		float f = rCurve.at(rTimes[i++ & (kQueries - 1)]);
		benchmark::DoNotOptimize(f);
	}
}
BENCHMARK(Evaluate_ref)->Arg(2)->Arg(100)->Arg(10000);

// The timeline draws a parameter's curve from this many samples.
static void Curve2000(benchmark::State& state)
{
	ControllerC* pController = make_controller(100);
	const int32_t i32Max = pController->get_max_time();
	std::vector<float> rSamples(kCurveSamples);
	for (auto _ : state) {
		for (int s = 0; s < kCurveSamples; s++) {
			float rOut[ControllerC::MAX_CHANNELS];
			// Samples are taken from 0 to i32Max inclusive: s = 1999 gives i32Max.
			pController->evaluate(rOut, (int32_t)((int64_t)s * i32Max / (kCurveSamples - 1)));
			rSamples[s] = rOut[0];
		}
		benchmark::DoNotOptimize(rSamples.data());
		// ClobberMemory keeps the stores to rSamples from being dropped as unused.
		benchmark::ClobberMemory();
	}
	pController->release();
}
BENCHMARK(Curve2000);

static void Curve2000_ref(benchmark::State& state)
{
	ControllerC* pController = make_controller(100);
	const Curve rCurve(pController);
	// Read before the release below, since the loop only uses the copied curve.
	const int32_t i32Max = pController->get_max_time();
	pController->release();
	std::vector<float> rSamples(kCurveSamples);
	for (auto _ : state) {
		for (int s = 0; s < kCurveSamples; s++)
			rSamples[s] = rCurve.at((int32_t)((int64_t)s * i32Max / (kCurveSamples - 1)));
		benchmark::DoNotOptimize(rSamples.data());
		benchmark::ClobberMemory();
	}
}
BENCHMARK(Curve2000_ref);
