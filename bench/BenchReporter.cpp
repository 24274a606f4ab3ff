/*
 * Keeps, for each benchmark name in the order first seen, the fastest successful iteration run,
 * while the console reporter prints as usual. At the end it prints one row per figure and each of
 * its references found by is_reference: a ratio of throughput when both report bytes per second,
 * else a ratio of times.
 */
#include "BenchReporter.h"

#include <algorithm>
#include <cstdio>

// For "Eval/100": pos is 4, sHead "Eval_ref", sTail "/100"; "Eval_ref_cached/100" leaves "_cached"
// in the middle and the tag "cached". A name without '/' has an empty tail.
bool BenchReporter::is_reference(const std::string& sRef, const std::string& sName, std::string& sTag)
{
	const size_t pos = std::min(sName.find('/'), sName.size());
	const std::string sHead = sName.substr(0, pos) + "_ref";
	const std::string sTail = sName.substr(pos);
	if (sRef.size() < sHead.size() + sTail.size() || sRef.compare(0, sHead.size(), sHead) != 0
		|| sRef.compare(sRef.size() - sTail.size(), sTail.size(), sTail) != 0)
		return false;
	const std::string sMiddle = sRef.substr(sHead.size(), sRef.size() - sHead.size() - sTail.size());
	// The middle is empty or '_' followed by at least one character and no '/', so "Eval_refx/100"
	// and "Eval_ref_/100" are not references.
	if (!sMiddle.empty() && (sMiddle[0] != '_' || sMiddle.size() == 1 || sMiddle.find('/') != std::string::npos))
		return false;
	sTag = sMiddle.empty() ? sMiddle : sMiddle.substr(1);
	return true;
}

void BenchReporter::ReportRuns(const std::vector<Run>& rRuns)
{
	ConsoleReporter::ReportRuns(rRuns);
	for (const Run& r : rRuns) {
		if (r.error_occurred || r.run_type != Run::RT_Iteration)
			continue;
		FigureS f;
		f.m_dTime = r.GetAdjustedRealTime();
		f.m_sUnit = benchmark::GetTimeUnitString(r.time_unit);
		auto it = r.counters.find("bytes_per_second");
		f.m_dBytesPerSecond = it != r.counters.end() ? (double)it->second : 0.0;
		const std::string sName = r.benchmark_name();
		auto itFigure = m_rFigures.find(sName);
		if (itFigure == m_rFigures.end()) {
			m_rOrder.push_back(sName);
			m_rFigures[sName] = f;
		} else if (f.m_dTime < itFigure->second.m_dTime) {
			// Of repeated runs the fastest: the others measure what else the machine was doing.
			itFigure->second = f;
		}
	}
}

void BenchReporter::Finalize()
{
	ConsoleReporter::Finalize();
	std::printf("\n%-48s %16s %16s %8s\n", "figure", "measured", "reference", "ratio");
	for (const std::string& sName : m_rOrder) {
		// Any name containing "_ref" counts as a reference and gets no row of its own.
		if (sName.find("_ref") != std::string::npos)
			continue;
		const FigureS& f = m_rFigures[sName];
		bool bCompared = false;
		for (const std::string& sRefName : m_rOrder) {
			std::string sTag;
			if (!is_reference(sRefName, sName, sTag))
				continue;
			bCompared = true;
			const std::string sLabel = sTag.empty() ? sName : sName + " vs " + sTag;
			const FigureS& ref = m_rFigures[sRefName];
			// Both figures must report a positive bytes_per_second for the MB/s row; then a ratio
			// above 1 means faster, while in the time row a ratio below 1 does.
			if (f.m_dBytesPerSecond > 0 && ref.m_dBytesPerSecond > 0) {
				const double mb = f.m_dBytesPerSecond / 1e6, mbRef = ref.m_dBytesPerSecond / 1e6;
				std::printf("%-48s %11.1f MB/s %11.1f MB/s %8.2f\n", sLabel.c_str(), mb, mbRef, mb / mbRef);
			} else {
				std::printf("%-48s %13.1f %s %13.1f %s %8.2f\n", sLabel.c_str(), f.m_dTime, f.m_sUnit.c_str(),
					ref.m_dTime, ref.m_sUnit.c_str(), f.m_dTime / ref.m_dTime);
			}
		}
		if (!bCompared)
			std::printf("%-48s %13.1f %s %16s %8s\n", sName.c_str(), f.m_dTime, f.m_sUnit.c_str(), "-", "-");
	}
	std::fflush(stdout);
}
