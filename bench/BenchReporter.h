#pragma once
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Prints Google Benchmark's usual table, then each figure beside its
// reference. A reference is the benchmark of the same name whose first
// segment ends in "_ref": "Eval/100" is compared with "Eval_ref/100".
class BenchReporter : public benchmark::ConsoleReporter
{
public:
	void ReportRuns(const std::vector<Run>& rRuns) override;
	void Finalize() override;

	static std::string reference_name(const std::string& sName);

private:
	struct FigureS
	{
		double m_dTime;
		std::string m_sUnit;
		double m_dBytesPerSecond;
	};
	std::vector<std::string> m_rOrder;
	std::map<std::string, FigureS> m_rFigures;
};
