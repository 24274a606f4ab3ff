// The waveform of a five-minute stereo track at 44.1 kHz (WAV and MP3),
// beside decoding the same file alone with libsndfile.
#include <sndfile.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/PeakTable.h"

namespace {

const int32_t kRate = 44100;
// 5 * 60 * 44100 gives 13,230,000 frames for each channel.
const int32_t kFrames = 5 * 60 * kRate;
const int32_t kBlock = 4096;

// The tracks, written once per run into a scratch folder removed at exit.
class Tracks
{
public:
	Tracks()
	{
		// mkdtemp fills in the X's in place. If it fails, m_sDir stays empty.
		char szTemplate[] = "/tmp/vkbench-XXXXXX";
		if (mkdtemp(szTemplate))
			m_sDir = szTemplate;
	}
	~Tracks()
	{
		for (const std::string& sPath : m_rFiles)
			std::remove(sPath.c_str());
		if (!m_sDir.empty())
			rmdir(m_sDir.c_str());
	}

	// The track in a format; empty when it cannot be written.
	std::string get(const char* szName, int iFormat)
	{
		const std::string sPath = m_sDir + "/" + szName;
		// Each format is written only once; later calls find its path in m_rFiles and return it.
		for (const std::string& sFile : m_rFiles) {
			if (sFile == sPath)
				return sPath;
		}
		SF_INFO rInfo;
		std::memset(&rInfo, 0, sizeof(rInfo));
		rInfo.samplerate = kRate;
		rInfo.channels = 2;
		rInfo.format = iFormat;
		SNDFILE* pFile = sf_open(sPath.c_str(), SFM_WRITE, &rInfo);
		if (!pFile)
			return std::string();
		// The path is recorded before any samples are written, so the destructor also removes a
		// partly written file.
		m_rFiles.push_back(sPath);
		// A tone under a slow swell, different on each side.
		std::vector<float> rBlock((size_t)kBlock * 2);
		// Writes blocks of 4096 frames. 13,230,000 is 3229 full blocks plus a last block of 4016
		// frames.
		for (int32_t i = 0; i < kFrames; i += kBlock) {
			const int32_t n = std::min(kBlock, kFrames - i);
			for (int32_t k = 0; k < n; k++) {
				// The sum stays within 0.7 in magnitude, so it fits the float range of [-1, 1].
				// The right channel is the left scaled by -0.8.
				const double x = std::sin((i + k) * 0.0627) * 0.4 + std::sin((i + k) * 0.0013) * 0.3;
				rBlock[2 * (size_t)k] = (float)x;
				rBlock[2 * (size_t)k + 1] = (float)(-0.8 * x);
			}
			sf_writef_float(pFile, rBlock.data(), n);
		}
		sf_close(pFile);
		return sPath;
	}

private:
	std::string m_sDir;
	std::vector<std::string> m_rFiles;
};

Tracks& tracks()
{
	static Tracks s_rTracks;
	return s_rTracks;
}

// Builds a new PeakTable in each iteration, so the whole Load is timed. A failed load flags an
// error, but the loop still runs on.
void peaks(benchmark::State& state, const char* szName, int iFormat)
{
	const std::string sPath = tracks().get(szName, iFormat);
	if (sPath.empty()) {
		state.SkipWithError("the track could not be written");
		return;
	}
	for (auto _ : state) {
		PeakTable rTable;
		if (!rTable.Load(sPath.c_str()))
			state.SkipWithError("the track did not load");
		benchmark::DoNotOptimize(rTable.GetData());
	}
	state.SetItemsProcessed(state.iterations() * kFrames);
}

// The decoding the table needs, and nothing else.
void decode(benchmark::State& state, const char* szName, int iFormat)
{
	const std::string sPath = tracks().get(szName, iFormat);
	if (sPath.empty()) {
		state.SkipWithError("the track could not be written");
		return;
	}
	std::vector<int16_t> rBlock((size_t)kBlock * 2);
	for (auto _ : state) {
		SF_INFO rInfo;
		std::memset(&rInfo, 0, sizeof(rInfo));
		SNDFILE* pFile = sf_open(sPath.c_str(), SFM_READ, &rInfo);
		if (!pFile) {
			state.SkipWithError("the track did not open");
			break;
		}
		// Clipping limits float sources to the short range instead of letting values wrap.
		sf_command(pFile, SFC_SET_CLIPPING, nullptr, SF_TRUE);
		// sf_readf_short returns the number of frames read, and that number reaches 0 at the end
		// of the file.
		while (sf_readf_short(pFile, rBlock.data(), kBlock) > 0)
			benchmark::DoNotOptimize(rBlock.data());
		sf_close(pFile);
	}
	state.SetItemsProcessed(state.iterations() * kFrames);
}

}

static void PeakTableWav(benchmark::State& state)
{
	peaks(state, "track.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}
BENCHMARK(PeakTableWav)->Unit(benchmark::kMillisecond);

static void PeakTableWav_ref(benchmark::State& state)
{
	decode(state, "track.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}
BENCHMARK(PeakTableWav_ref)->Unit(benchmark::kMillisecond);

static void PeakTableMp3(benchmark::State& state)
{
	// If the library cannot write MPEG, the track cannot be written, get returns an empty path,
	// and both MP3 benchmarks skip.
	peaks(state, "track.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}
BENCHMARK(PeakTableMp3)->Unit(benchmark::kMillisecond);

static void PeakTableMp3_ref(benchmark::State& state)
{
	decode(state, "track.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}
BENCHMARK(PeakTableMp3_ref)->Unit(benchmark::kMillisecond);
