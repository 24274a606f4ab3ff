#include <benchmark/benchmark.h>

#include "BenchReporter.h"

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	BenchReporter rReporter;
	benchmark::RunSpecifiedBenchmarks(&rReporter);
	benchmark::Shutdown();
	return 0;
}
