#include <malloc.h>

#include <benchmark/benchmark.h>

#include "BenchReporter.h"

int main(int argc, char** argv)
{
	// Runs free and make a whole document again and again. Left to tune
	// itself, the allocator moves its thresholds with that history and hands
	// memory back to the system between runs, so a run would measure page
	// faults that depend on the runs before it. Fixed thresholds, kept memory.
	mallopt(M_MMAP_THRESHOLD, 128 * 1024);
	mallopt(M_TRIM_THRESHOLD, 1 << 30);
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	BenchReporter rReporter;
	benchmark::RunSpecifiedBenchmarks(&rReporter);
	benchmark::Shutdown();
	return 0;
}
