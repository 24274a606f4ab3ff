#pragma once
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Prints Google Benchmark's usual table, then each figure beside its
// references. A reference is the benchmark of the same name whose first
// segment ends in "_ref": "Eval/100" is compared with "Eval_ref/100". Further
// references add a tag: "Eval_ref_cached/100" is printed as "Eval/100 vs cached".
class BenchReporter : public benchmark::ConsoleReporter
{
public:
	void ReportRuns(const std::vector<Run>& rRuns) override;
	void Finalize() override;

	// The tag of sRef when it is a reference of sName ("" for the plain one).
	static bool is_reference(const std::string& sRef, const std::string& sName, std::string& sTag);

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
