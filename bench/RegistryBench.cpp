// Class lookup by id, as the loader does for every effect it creates,
// beside a bare scan of an array of ids.
#include <vector>

#include <benchmark/benchmark.h>

#include "sdk/ClassDescTable.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

// Only the id's second half varies with b; every other field is fixed or null.
ClassDescInfoS bench_class(uint32_t b)
{
	return ClassDescInfoS{ CLASS_TYPE_EFFECT, ClassIdC(0x5000, b), SUPERCLASS_EFFECT, "Bench", nullptr, nullptr,
		nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr };
}

const int kClasses = 32;

}

static void FindClassDesc(benchmark::State& state)
{
	// The vector is filled completely before any address is registered, so no reallocation moves a
	// descriptor afterwards.
	std::vector<TableClassDescC> rDescs;
	for (int i = 0; i < kClasses; i++)
		rDescs.emplace_back(bench_class(i));
	PluginClassRegistryC rRegistry;
	for (TableClassDescC& d : rDescs)
		rRegistry.add_internal_class(&d);
	uint32_t i = 0;
	for (auto _ : state) {
		// Cycles through 0..31, so every registered id is looked up in turn.
		benchmark::DoNotOptimize(rRegistry.find_classdesc(ClassIdC(0x5000, i)));
		i = (i + 1) % kClasses;
	}
}
BENCHMARK(FindClassDesc);

static void FindClassDesc_ref(benchmark::State& state)
{
	std::vector<ClassIdC> rIds;
	for (int i = 0; i < kClasses; i++)
		rIds.emplace_back(0x5000, i);
	uint32_t i = 0;
	for (auto _ : state) {
		const ClassIdC rWanted(0x5000, i);
		const ClassIdC* pFound = nullptr;
		// A linear scan: over one cycle the match is found after 1 to 32 comparisons, 16.5 on
		// average.
		for (const ClassIdC& r : rIds) {
			if (r == rWanted) {
				pFound = &r;
				break;
			}
		}
		benchmark::DoNotOptimize(pFound);
		i = (i + 1) % kClasses;
	}
}
BENCHMARK(FindClassDesc_ref);
