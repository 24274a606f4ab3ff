// Loading a document's music from any bytes, as a load does: libsndfile
// opens the file once, the waveform is read from it, then the stream plays
// it from its start. A load that fails keeps the music before and its
// waveform; one that succeeds gives a waveform of whole points, each empty
// (255, 0) or a low byte at or under the high one, and music that plays,
// seeks and stops with its clock never before the start.
#include <sndfile.h>

#include "FuzzDocument.h"
#include "app/MusicPlayer.h"
#include "app/SoundSystem.h"
#include "app/SoundTestSupport.h"
#include "common/SndfileLeakSuppression.h"

extern "C" const char* __lsan_default_suppressions()
{
	return VK_SNDFILE_LEAK_SUPPRESSION;
}

namespace {

// The fuzz host with sound: the real player on an output pulled by hand.
class MusicHostC : public FuzzHostC
{
public:
	MusicHostC() : m_rSound(&m_rOutput, &m_rClock) { m_rSound.Init(44100, 4); }
	bool IsSoundInitialized() override { return m_rSound.IsInitialized(); }
	MusicPlayer* CreateMusicPlayer() override { return new StreamMusicPlayer(&m_rSound); }
	SteadyClock* GetSteadyClock() override { return &m_rClock; }

	FakeClockC m_rClock;
	FakeAudioOutputC m_rOutput;
	SoundSystem m_rSound;
};

struct StateS
{
	MusicHostC m_rHost;
	CVilkoretDoc m_rDoc{ &m_rHost, &m_rHost };
	std::string m_sPath = fuzz_path("music");
	std::string m_sGood = fuzz_path("good.wav");
};

StateS* s_pState = nullptr;

// The seeds of the corpus: small files of each kind the program plays, and
// one whose header claims a rate no device plays.
void write_seeds(const std::string& sDir)
{
	std::vector<int16_t> rSamples;
	for (int i = 0; i < 2 * 1500; i++)
		rSamples.push_back((int16_t)((i * 937 % 4001 - 2000) * ((i & 1) ? 3 : 11)));
	const std::vector<int16_t> rShort(rSamples.begin(), rSamples.begin() + 400);
	FUZZ_CHECK(write_wav16(sDir + "/mono16.wav", 8000, 1, rShort));
	FUZZ_CHECK(write_sound(sDir + "/stereo8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22050, 2, rShort));
	FUZZ_CHECK(write_wav16(sDir + "/one-hertz.wav", 1, 1, std::vector<int16_t>(rShort.begin(), rShort.begin() + 64)));
	FUZZ_CHECK(write_sound(sDir + "/stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 8000, 2, rSamples));
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	fuzz_start_wx();
	if (const char* szDir = std::getenv("VK_FUZZ_WRITE_SEEDS")) {
		write_seeds(szDir);
		std::exit(0);
	}
	s_pState = new StateS;
	FUZZ_CHECK(write_wav16(s_pState->m_sGood, 44100, 1, std::vector<int16_t>(441, 1000)));
	std::atexit([] { unlink(s_pState->m_sGood.c_str()); });
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
	StateS& r = *s_pState;
	CVilkoretDoc& rDoc = r.m_rDoc;
	// The music before: 10 ms, 80 mono points.
	FUZZ_CHECK(rDoc.LoadMusic(r.m_sGood.c_str()));
	FUZZ_CHECK(rDoc.GetWaveformSize() == 160);
	write_file(r.m_sPath, pData, uSize);
	const bool bLoaded = rDoc.LoadMusic(r.m_sPath.c_str());
	unlink(r.m_sPath.c_str());
	if (!bLoaded) {
		FUZZ_CHECK(rDoc.IsMusicOpen());
		FUZZ_CHECK(rDoc.GetWaveformSize() == 160 && !rDoc.IsWaveformStereo());
		return 0;
	}
	FUZZ_CHECK(rDoc.IsMusicOpen());
	const int64_t i64Size = rDoc.GetWaveformSize();
	const uint8_t* p = rDoc.GetWaveform();
	FUZZ_CHECK((i64Size == 0) == (p == nullptr));
	FUZZ_CHECK(i64Size % (rDoc.IsWaveformStereo() ? 4 : 2) == 0);
	for (int64_t i = 0; i < i64Size; i += 2)
		FUZZ_CHECK((p[i] == 255 && p[i + 1] == 0) || p[i] <= p[i + 1]);
	if (i64Size > 0)
		FUZZ_CHECK(rDoc.GetWaveformChannel() == (rDoc.IsWaveformStereo() ? 1 : 0));

	// The stream plays from its start though the waveform read it through.
	rDoc.StartPlayback(0);
	FUZZ_CHECK(rDoc.GetPlayTime() == 0);
	r.m_rHost.m_rOutput.pull(512);
	r.m_rHost.m_rClock.advance_ms(10);
	FUZZ_CHECK(rDoc.GetPlayTime() >= 0);
	rDoc.SeekPlayback(20);
	r.m_rHost.m_rOutput.pull(512);
	rDoc.StopPlayback();
	FUZZ_CHECK(rDoc.GetPlayTime() >= 0);
	return 0;
}
