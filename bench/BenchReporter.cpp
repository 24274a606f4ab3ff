#include "BenchReporter.h"

#include <cstdio>

std::string BenchReporter::reference_name(const std::string& sName)
{
	const size_t pos = sName.find('/');
	if (pos == std::string::npos)
		return sName + "_ref";
	return sName.substr(0, pos) + "_ref" + sName.substr(pos);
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
		if (!m_rFigures.count(sName))
			m_rOrder.push_back(sName);
		m_rFigures[sName] = f;
	}
}

void BenchReporter::Finalize()
{
	ConsoleReporter::Finalize();
	std::printf("\n%-48s %16s %16s %8s\n", "figure", "measured", "reference", "ratio");
	for (const std::string& sName : m_rOrder) {
		if (sName.find("_ref") != std::string::npos)
			continue;
		const FigureS& f = m_rFigures[sName];
		auto itRef = m_rFigures.find(reference_name(sName));
		if (itRef == m_rFigures.end()) {
			std::printf("%-48s %13.1f %s %16s %8s\n", sName.c_str(), f.m_dTime, f.m_sUnit.c_str(), "-", "-");
			continue;
		}
		const FigureS& ref = itRef->second;
		if (f.m_dBytesPerSecond > 0 && ref.m_dBytesPerSecond > 0) {
			const double mb = f.m_dBytesPerSecond / 1e6, mbRef = ref.m_dBytesPerSecond / 1e6;
			std::printf("%-48s %11.1f MB/s %11.1f MB/s %8.2f\n", sName.c_str(), mb, mbRef, mb / mbRef);
		} else {
			std::printf("%-48s %13.1f %s %13.1f %s %8.2f\n", sName.c_str(), f.m_dTime, f.m_sUnit.c_str(),
				ref.m_dTime, ref.m_sUnit.c_str(), f.m_dTime / ref.m_dTime);
		}
	}
	std::fflush(stdout);
}
