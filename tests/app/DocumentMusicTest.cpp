// The document's music and play clock, with the real player on an output
// the test pulls and a clock it moves.
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "MusicTone.h"
#include "app/MusicFile.h"
#include "app/SoundSystem.h"

namespace {

class DocMusicTest : public DocTest
{
protected:
	DocMusicTest() : m_rSound(&m_rOutput, &m_rHost.m_rClock)
	{
		m_rSound.Init(44100, 32);
		m_rHost.m_fSoundOn = [this] { return m_rSound.IsInitialized(); };
		m_rHost.m_fCreatePlayer = [this] { return new StreamMusicPlayer(&m_rSound); };
	}

	// i32Frames of the same sample at 44.1 kHz.
	std::string music(const char* szName, int32_t i32Channels, int32_t i32Frames, int16_t i16Sample = 1000)
	{
		const std::string sPath = m_rDir.file(szName);
		EXPECT_TRUE(write_wav16(sPath, 44100, i32Channels, std::vector<int16_t>((size_t)i32Frames * i32Channels, i16Sample)));
		return sPath;
	}

	// 120 beats a minute, one quarter-note a beat, accuracy 4: 8 edit ticks
	// a second, 64 ticks an edit tick, 512 ticks a second.
	static void set_timing(CVilkoretDoc& rDoc, int32_t i32RulerStart = 0)
	{
		SceneC* pScene = rDoc.GetCurrentScene();
		pScene->set_bpm(120);
		pScene->set_quarter_notes_per_beat(1);
		pScene->set_edit_accuracy(4);
		pScene->set_time_ruler_start(i32RulerStart);
	}

	// The loudest left and right sample of one buffer of the output.
	std::pair<int, int> loudest(int32_t i32Frames)
	{
		const std::vector<int16_t> rFrames = m_rOutput.pull(i32Frames);
		int iLeft = 0, iRight = 0;
		for (size_t i = 0; i + 1 < rFrames.size(); i += 2) {
			iLeft = std::max(iLeft, std::abs((int)rFrames[i]));
			iRight = std::max(iRight, std::abs((int)rFrames[i + 1]));
		}
		return { iLeft, iRight };
	}

	// The first bytes of a second of Ogg Vorbis.
	std::string cut_ogg(const char* szName, size_t uBytes)
	{
		const std::string sWhole = m_rDir.file("whole.ogg");
		EXPECT_TRUE(write_sound(sWhole, SF_FORMAT_OGG | SF_FORMAT_VORBIS, MusicTone::kRate, 2, MusicTone::samples()));
		const std::string sPath = m_rDir.file(szName);
		std::ofstream(sPath, std::ios::binary) << read_file_text(sWhole).substr(0, uBytes);
		return sPath;
	}

	// A document holding a layer and naming the music, saved.
	std::string demo_with_music(const std::string& sMusic)
	{
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		rDoc.GetMainScene()->add_layer()->set_name("Kept");
		rDoc.SetMusicPath(sMusic.c_str());
		const std::string sPath = m_rDir.file("demo.vkt");
		EXPECT_TRUE(rDoc.OnSaveDocument(wxString::FromUTF8(sPath)));
		return sPath;
	}

	FakeAudioOutputC m_rOutput;
	SoundSystem m_rSound;
};

// Counts the times a file is opened, by anyone, from its making on.
class OpenCounter
{
public:
	explicit OpenCounter(const std::string& sPath) : m_iFd(inotify_init1(IN_NONBLOCK))
	{
		EXPECT_GE(m_iFd, 0);
		EXPECT_GE(inotify_add_watch(m_iFd, sPath.c_str(), IN_OPEN), 0);
	}
	~OpenCounter() { close(m_iFd); }
	OpenCounter(const OpenCounter&) = delete;
	OpenCounter& operator=(const OpenCounter&) = delete;

	// The opens since the last call; the events are queued by the time the
	// open returns.
	int opens()
	{
		int n = 0;
		alignas(inotify_event) char aBuffer[4096];
		ssize_t iRead;
		while ((iRead = read(m_iFd, aBuffer, sizeof(aBuffer))) > 0) {
			for (ssize_t i = 0; i < iRead;) {
				const inotify_event* pEvent = reinterpret_cast<const inotify_event*>(aBuffer + i);
				n += (pEvent->mask & IN_OPEN) != 0;
				i += (ssize_t)sizeof(inotify_event) + pEvent->len;
			}
		}
		return n;
	}

private:
	int m_iFd;
};

}

TEST_F(DocMusicTest, LoadMusicOpensTheStreamAndBuildsTheWaveform)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	EXPECT_EQ(rDoc.GetWaveformSize(), 0);
	EXPECT_EQ(rDoc.GetWaveform(), nullptr);

	ASSERT_TRUE(rDoc.LoadMusic(music("stereo.wav", 2, 44100).c_str()));
	EXPECT_TRUE(rDoc.IsMusicOpen());
	EXPECT_EQ(rDoc.GetWaveformSize(), 32000);
	EXPECT_TRUE(rDoc.IsWaveformStereo());
	EXPECT_EQ(rDoc.GetWaveformChannel(), 1);
	// (1000 + 32768) >> 8
	EXPECT_EQ(rDoc.GetWaveform()[3], 131);
	EXPECT_EQ(m_rHost.m_rWaitCursor, (std::vector<bool>{ true, false }));

	rDoc.SetWaveformChannel(3);
	ASSERT_TRUE(rDoc.LoadMusic(music("mono.wav", 1, 4410).c_str()));
	EXPECT_EQ(rDoc.GetWaveformSize(), 1600);
	EXPECT_FALSE(rDoc.IsWaveformStereo());
	EXPECT_EQ(rDoc.GetWaveformChannel(), 0);

	rDoc.UnloadMusic();
	EXPECT_FALSE(rDoc.IsMusicOpen());
	EXPECT_EQ(rDoc.GetWaveformSize(), 0);

	// Without sound nothing loads, and that is no failure.
	m_rSound.Close();
	EXPECT_TRUE(rDoc.LoadMusic(music("later.wav", 1, 10).c_str()));
	EXPECT_FALSE(rDoc.IsMusicOpen());
	EXPECT_EQ(rDoc.GetWaveformSize(), 0);
}

TEST_F(DocMusicTest, CompressedMusicPlaysThroughTheDocument)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	set_timing(rDoc);
	ASSERT_TRUE(rDoc.LoadMusic(VK_TEST_MP2_TONE));
	EXPECT_GE(rDoc.GetWaveformSize(), 32000);
	// Half a second in, the left side carries the loud tone, the right the
	// quiet one.
	rDoc.StartPlayback(4);
	const std::pair<int, int> rLoudest = loudest(441);
	EXPECT_NEAR(rLoudest.first, MusicTone::kLeft * 32767, 1500);
	EXPECT_NEAR(rLoudest.second, MusicTone::kRight * 32767, 300);
}

TEST_F(DocMusicTest, MusicThatDoesNotLoadIsReportedAndKeepsTheMusicBefore)
{
	const std::string sGood = music("good.wav", 2, 4410);
	const std::string sCorrupt = m_rDir.file("corrupt.ogg");
	std::ofstream(sCorrupt) << "OggS but nothing of the sort";
	const std::string sText = m_rDir.file("text.wav");
	std::ofstream(sText) << "plain text, not a sound";
	// Cut inside its Vorbis headers: the decoder has started when it fails.
	const std::string sCut = cut_ogg("cut.ogg", 200);
	{
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		ASSERT_TRUE(rDoc.LoadMusic(sGood.c_str()));
		const int32_t i32Waveform = rDoc.GetWaveformSize();
		ASSERT_GT(i32Waveform, 0);
		EXPECT_FALSE(rDoc.LoadMusic(sCorrupt.c_str()));
		EXPECT_TRUE(rDoc.IsMusicOpen());
		EXPECT_EQ(rDoc.GetWaveformSize(), i32Waveform);

		// Chosen by the user: the box, and the good music and its path stay.
		rDoc.SetMusicPath(sGood.c_str());
		rDoc.ApplyMusicPath("");
		int iBoxes = 0;
		for (const std::string& sBad : { sCorrupt, sText, sCut, m_rDir.file("missing.wav") }) {
			SCOPED_TRACE(sBad);
			rDoc.SetMusicPath(sBad.c_str());
			rDoc.ApplyMusicPath(sGood.c_str());
			ASSERT_EQ(m_rHost.count_boxes("Error loading music"), ++iBoxes);
			EXPECT_EQ(m_rHost.m_rBoxes.back().m_sText, "The music file specified in the file could not be loaded.");
			EXPECT_EQ(m_rHost.m_rBoxes.back().m_lStyle, kErrorBox);
			EXPECT_EQ(rDoc.GetMusicPath(), sGood);
			EXPECT_TRUE(rDoc.IsMusicOpen());
			EXPECT_EQ(rDoc.GetWaveformSize(), i32Waveform);
			rDoc.StartPlayback(0);
			EXPECT_NE(loudest(10).first, 0);
			rDoc.StopPlayback();
		}
		// An unchanged path is not loaded again; an empty one unloads.
		rDoc.SetMusicPath(sGood.c_str());
		ASSERT_TRUE(rDoc.LoadMusic(sGood.c_str()));
		const size_t uCursors = m_rHost.m_rWaitCursor.size();
		rDoc.ApplyMusicPath(sGood.c_str());
		EXPECT_EQ(m_rHost.m_rWaitCursor.size(), uCursors);
		rDoc.SetMusicPath("");
		rDoc.ApplyMusicPath(sGood.c_str());
		EXPECT_FALSE(rDoc.IsMusicOpen());
		EXPECT_EQ(m_rHost.count_boxes("Error loading music"), iBoxes);

		rDoc.GetMainScene()->add_layer()->set_name("Kept");
		rDoc.SetMusicPath(sCorrupt.c_str());
		ASSERT_TRUE(rDoc.OnSaveDocument(wxString::FromUTF8(m_rDir.file("demo.vkt"))));
	}

	// In a document being opened: a load message, and the rest opens.
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(rDoc.LoadMusic(sGood.c_str()));
	ASSERT_TRUE(rDoc.OnOpenDocument(wxString::FromUTF8(m_rDir.file("demo.vkt"))));
	EXPECT_EQ(rDoc.GetLoadMessages(), std::vector<std::string>{ "Load Doc: Could not load music file." });
	EXPECT_EQ(rDoc.GetMusicPath(), sCorrupt);
	ASSERT_EQ(rDoc.GetMainScene()->get_layer_count(), 1);
	EXPECT_STREQ(rDoc.GetMainScene()->get_layer(0)->get_name(), "Kept");
	EXPECT_FALSE(rDoc.IsMusicOpen());
	EXPECT_EQ(rDoc.GetWaveformSize(), 0);
	EXPECT_EQ(m_rHost.count_boxes("Error loading music"), 4);
}

TEST_F(DocMusicTest, MusicNotFoundByItsPathIsTriedByItsNameHere)
{
	music("song.wav", 1, 100);
	WorkingDir rCwd(m_rDir.path());
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	for (const char* szPath : { "C:\\Music\\song.wav", "/nowhere/song.wav" }) {
		SCOPED_TRACE(szPath);
		rDoc.UnloadMusic();
		EXPECT_TRUE(rDoc.LoadMusic(szPath));
		EXPECT_TRUE(rDoc.IsMusicOpen());
		EXPECT_EQ(rDoc.GetWaveformSize(), 100 * 8000 / 44100 * 2);
	}
	EXPECT_FALSE(rDoc.LoadMusic("/nowhere/other.wav"));
}

TEST_F(DocMusicTest, PlaySeekAndStopFollowTheMusic)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	set_timing(rDoc);
	ASSERT_TRUE(rDoc.LoadMusic(music("three.wav", 2, 3 * 44100).c_str()));
	// Edit tick 8 is the music's first second: 512 ticks.
	rDoc.StartPlayback(8);
	EXPECT_EQ(rDoc.GetPlayTime(), 512);
	m_rOutput.pull(441);
	m_rHost.m_rClock.advance_ms(5);
	EXPECT_EQ(rDoc.GetPlayTime(), 514);
	// Held at the end of the buffer until the next one.
	m_rHost.m_rClock.advance_ms(20);
	EXPECT_EQ(rDoc.GetPlayTime(), 517);
	m_rOutput.pull(441);
	m_rHost.m_rClock.advance_ms(5);
	EXPECT_EQ(rDoc.GetPlayTime(), 519);

	rDoc.SeekPlayback(16);
	EXPECT_EQ(rDoc.GetPlayTime(), 1024);
	m_rOutput.pull(441);
	m_rHost.m_rClock.advance_ms(10);
	rDoc.StopPlayback();
	EXPECT_EQ(rDoc.GetPlayTime(), 1029);
	m_rHost.m_rClock.advance_ms(300);
	m_rOutput.pull(441);
	EXPECT_EQ(rDoc.GetPlayTime(), 1029);
	EXPECT_EQ(loudest(10).first, 0);
}

TEST_F(DocMusicTest, TheRulerStartPlacesTheSceneInTheMusic)
{
	struct CaseS
	{
		int32_t m_i32RulerStart;
		int32_t m_i32Start;
		int64_t m_i64PlayTime;
	};
	const CaseS kaCases[] = {
		// 2 edit ticks in: 250 ms of music are the scene's time 0.
		{ 128, 0, 0 },
		{ 128, 8, 512 },
		// Only whole edit ticks of the ruler start move the music.
		{ 100, 0, 64 - 100 },
		// Before the music's start the music waits at 0 ms.
		{ -192, 1, 192 },
	};
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(rDoc.LoadMusic(music("three.wav", 1, 3 * 44100).c_str()));
	for (const CaseS& rCase : kaCases) {
		SCOPED_TRACE(rCase.m_i32RulerStart);
		set_timing(rDoc, rCase.m_i32RulerStart);
		rDoc.StartPlayback(rCase.m_i32Start);
		EXPECT_EQ(rDoc.GetPlayTime(), rCase.m_i64PlayTime);
		rDoc.StopPlayback();
	}
}

TEST_F(DocMusicTest, TurningPlayMusicOffMutesAtOnceAndTheClockGoesOn)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	set_timing(rDoc);
	ASSERT_TRUE(rDoc.LoadMusic(music("loud.wav", 2, 44100).c_str()));
	rDoc.StartPlayback(0);
	EXPECT_NEAR(loudest(441).first, 1000, 1);
	wxCommandEvent rMusic(wxEVT_MENU, ID_PLAY_MUSIC);
	rDoc.ProcessEvent(rMusic);
	EXPECT_EQ(loudest(441).first, 0);
	m_rHost.m_rClock.advance_ms(10);
	EXPECT_EQ(rDoc.GetPlayTime(), 10);
	// Started again while off, it starts muted.
	rDoc.StopPlayback();
	rDoc.StartPlayback(0);
	EXPECT_EQ(loudest(441).first, 0);
	rDoc.ProcessEvent(rMusic);
	EXPECT_NEAR(loudest(441).first, 1000, 1);
}

TEST_F(DocMusicTest, WithoutMusicTheClockRunsOnTheSteadyClock)
{
	for (bool bSound : { true, false }) {
		SCOPED_TRACE(bSound);
		if (!bSound)
			m_rSound.Close();
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		set_timing(rDoc, 128);
		// Right after the start the clock reads the start in ticks.
		rDoc.StartPlayback(10);
		EXPECT_EQ(rDoc.GetPlayTime(), 640);
		m_rHost.m_rClock.advance_ms(1000);
		EXPECT_EQ(rDoc.GetPlayTime(), 640 + 512);
		rDoc.SeekPlayback(4);
		EXPECT_EQ(rDoc.GetPlayTime(), 256);
		// Stopping leaves the clock alone.
		rDoc.StopPlayback();
		m_rHost.m_rClock.advance_ms(500);
		EXPECT_EQ(rDoc.GetPlayTime(), 512);
		// Days of playing still count.
		m_rHost.m_rClock.advance_ms(30LL * 24 * 3600 * 1000);
		EXPECT_EQ(rDoc.GetPlayTime(), 512 + 30LL * 24 * 3600 * 512);
	}
}

TEST_F(DocMusicTest, ALoadOpensTheMusicFileOnceForTheWaveformAndTheStream)
{
	const std::string sMusic = music("once.wav", 2, 4410, 2000);
	const std::string sDemo = demo_with_music(sMusic);
	OpenCounter rCounter(sMusic);
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	set_timing(rDoc);
	ASSERT_TRUE(rDoc.OnOpenDocument(wxString::FromUTF8(sDemo)));
	EXPECT_TRUE(rDoc.GetLoadMessages().empty());
	EXPECT_EQ(rCounter.opens(), 1);
	// The waveform read the file to its end, and the stream still plays it
	// from its start.
	EXPECT_EQ(rDoc.GetWaveformSize(), 800 * 4);
	rDoc.StartPlayback(0);
	EXPECT_NEAR(loudest(441).first, 2000, 1);
	EXPECT_EQ(rCounter.opens(), 0);
}

TEST_F(DocMusicTest, MusicAtARateNoDeviceCanPlayIsRefusedAndTheDocumentOpensWithoutIt)
{
	struct CaseS
	{
		int32_t m_i32Rate;
		bool m_bPlays;
	};
	// At 1 Hz each sample would be 8000 points of the waveform.
	const CaseS kaCases[] = { { 1, false }, { MusicFile::MIN_RATE - 1, false }, { MusicFile::MIN_RATE, true },
		{ MusicFile::MAX_RATE, true }, { MusicFile::MAX_RATE + 1, false } };
	for (const CaseS& rCase : kaCases) {
		SCOPED_TRACE(rCase.m_i32Rate);
		const std::string sMusic = m_rDir.file("rate.wav");
		ASSERT_TRUE(write_wav16(sMusic, rCase.m_i32Rate, 1, std::vector<int16_t>(2000, 1000)));
		const std::string sDemo = demo_with_music(sMusic);
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		ASSERT_TRUE(rDoc.OnOpenDocument(wxString::FromUTF8(sDemo)));
		ASSERT_EQ(rDoc.GetMainScene()->get_layer_count(), 1);
		EXPECT_STREQ(rDoc.GetMainScene()->get_layer(0)->get_name(), "Kept");
		EXPECT_EQ(rDoc.GetMusicPath(), sMusic);
		EXPECT_EQ(rDoc.IsMusicOpen(), rCase.m_bPlays);
		if (rCase.m_bPlays) {
			EXPECT_TRUE(rDoc.GetLoadMessages().empty());
			EXPECT_EQ(rDoc.GetWaveformSize(), 2000LL * 8000 / rCase.m_i32Rate * 2);
		} else {
			EXPECT_EQ(rDoc.GetLoadMessages(), std::vector<std::string>{ "Load Doc: Could not load music file." });
			EXPECT_EQ(rDoc.GetWaveformSize(), 0);
			EXPECT_EQ(rDoc.GetWaveform(), nullptr);
		}
	}
}
