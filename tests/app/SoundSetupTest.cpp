// The sound system's part of start-up and shut-down, and the settings the
// demo properties change.
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "app/SoundSetup.h"
#include "app/SoundStream.h"
#include "app/SoundSystem.h"

namespace {

// Declaration order sets construction order. The fake output comes first, then the sound system on
// the host's clock, then the setup that drives both; the test host records message boxes in
// m_rHost.m_rBoxes.
class SoundSetupTest : public DocTest
{
protected:
	SoundSetupTest() : m_rSound(&m_rOutput, &m_rHost.m_rClock), m_rSetup(&m_rSound, &m_rHost) {}

	FakeAudioOutputC m_rOutput;
	SoundSystem m_rSound;
	SoundSetup m_rSetup;
};

}

// CheckVersion accepts any version from 3.4 up. Below that it returns false and adds one error box
// per call, naming the music types passed in.
TEST_F(SoundSetupTest, TheVersionCheckAcceptsFrom34AndNamesWhatIsMissing)
{
	EXPECT_TRUE(m_rSetup.CheckVersion(3.4f, ""));
	EXPECT_TRUE(m_rSetup.CheckVersion(3.75f, ""));
	// The libraries here read every music type.
	EXPECT_EQ(SoundSystem::MissingMusicTypes(), "");
	// The linked library passes, so no box has been added by this point.
	EXPECT_TRUE(m_rSetup.CheckVersion(SoundSystem::GetVersion(), SoundSystem::MissingMusicTypes()));
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
	EXPECT_FALSE(m_rSetup.CheckVersion(3.39f, "MP3"));
	EXPECT_FALSE(m_rSetup.CheckVersion(3.0f, "MP3 and Ogg Vorbis"));
	// Each of the two rejected calls added exactly one box, in call order.
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 2u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText,
		"The installed libsndfile cannot read MP3 files, which Vilkoret plays as music.\n"
		"Install libsndfile 1.1 or later, built with MP3 and Ogg Vorbis.\n");
	EXPECT_NE(m_rHost.m_rBoxes[1].m_sText.find("cannot read MP3 and Ogg Vorbis files"), std::string::npos);
	for (const FakeHostC::BoxS& rBox : m_rHost.m_rBoxes) {
		EXPECT_EQ(rBox.m_sCaption, "Sound Error");
		EXPECT_EQ(rBox.m_lStyle, kErrorBox);
	}
}

TEST_F(SoundSetupTest, StartUsesTheStoredSettingsWith32Channels)
{
	// With nothing stored, the read falls back to output 2, driver 0, mixer 4 and 44100 Hz.
	const SoundSettingsS rDefaults = SoundSetup::ReadSettings(wxConfigBase::Get());
	EXPECT_EQ(rDefaults.m_i32Output, 2);
	EXPECT_EQ(rDefaults.m_i32Driver, 0);
	EXPECT_EQ(rDefaults.m_i32Mixer, 4);
	EXPECT_EQ(rDefaults.m_i32Rate, 44100);

	// "/FMOD/Driver" holds the output type and "/FMOD/Device" holds the device index. So output 0
	// with device 1 opens "dummy|Headphones" below.
	wxConfigBase::Get()->Write("/FMOD/Driver", 0L);
	wxConfigBase::Get()->Write("/FMOD/Device", 1L);
	wxConfigBase::Get()->Write("/FMOD/Mixer", 7L);
	wxConfigBase::Get()->Write("/FMOD/Rate", 22050L);
	const SoundSettingsS rStored = SoundSetup::ReadSettings(wxConfigBase::Get());
	m_rOutput.m_rDevices = { "Speakers", "Headphones" };
	ASSERT_TRUE(m_rSetup.Start(rStored));
	EXPECT_TRUE(m_rSetup.IsSoundInitialized());
	// The fake output records each open as "driver|device".
	EXPECT_EQ(m_rOutput.m_rOpens, std::vector<std::string>{ "dummy|Headphones" });
	EXPECT_EQ(m_rOutput.m_i32Rate, 22050);
	EXPECT_EQ(m_rSound.GetMixer(), 7);
	EXPECT_EQ(m_rSetup.GetSoundSettings().m_i32Rate, 22050);
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());

	// 32 streams play at once, the 33rd finds no channel.
	const std::string sPath = m_rDir.file("click.wav");
	ASSERT_TRUE(write_wav16(sPath, 22050, 1, { 1, 2, 3 }));
	std::vector<SoundStream*> rStreams;
	// Each stream gets the next free channel, numbered 0 to 31; the 33rd play returns -1.
	for (int i = 0; i < 33; i++) {
		rStreams.push_back(m_rSound.OpenStream(sPath.c_str()));
		ASSERT_NE(rStreams.back(), nullptr);
		EXPECT_EQ(m_rSound.PlayStream(rStreams.back()), i < 32 ? i : -1);
	}
	for (SoundStream* pStream : rStreams)
		m_rSound.CloseStream(pStream);

	// Exit closes it; closing again does nothing.
	m_rSetup.Close();
	EXPECT_FALSE(m_rSetup.IsSoundInitialized());
	m_rSetup.Close();
	// The second Close finds sound already off, so the output is closed only once.
	EXPECT_EQ(m_rOutput.m_iCloses, 1);
}

// There are two ways to fail here: the output refuses to open, or output type 11 has no driver
// even though the output would open. Both give the same box.
TEST_F(SoundSetupTest, AFailedStartIsShownAndLeavesSoundOff)
{
	SoundSettingsS rSettings;
	m_rOutput.m_bOpens = false;
	EXPECT_FALSE(m_rSetup.Start(rSettings));
	rSettings.m_i32Output = 11;
	m_rOutput.m_bOpens = true;
	EXPECT_FALSE(m_rSetup.Start(rSettings));
	EXPECT_FALSE(m_rSetup.IsSoundInitialized());
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 2u);
	for (const FakeHostC::BoxS& rBox : m_rHost.m_rBoxes) {
		EXPECT_EQ(rBox.m_sText, "Error initializing output device.");
		EXPECT_EQ(rBox.m_sCaption, "Sound Error");
		EXPECT_EQ(rBox.m_lStyle, kErrorBox);
	}
	// Start does not write the settings.
	EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/FMOD/Driver"));
}

TEST_F(SoundSetupTest, NewSettingsAreWrittenWhetherOrNotSoundStarts)
{
	m_rOutput.m_rDevices = { "Speakers" };
	// The demo properties list the drivers of the output chosen on the page.
	m_rSetup.SetSoundOutput(SOUND_OUTPUT_ALSA);
	EXPECT_EQ(m_rSetup.GetSoundDriverCount(), 1);
	EXPECT_EQ(m_rSetup.GetSoundDriverName(0), "Speakers");
	EXPECT_EQ(m_rOutput.m_rListed, (std::vector<std::string>{ "alsa", "alsa" }));

	SoundSettingsS rSettings;
	rSettings.m_i32Output = 1;
	// A driver index of -1 opens the default device, recorded as "(default)".
	rSettings.m_i32Driver = -1;
	rSettings.m_i32Mixer = 6;
	rSettings.m_i32Rate = 48000;
	// SetSoundSettings stores the values under the four /FMOD keys and then starts sound with
	// them.
	EXPECT_TRUE(m_rSetup.SetSoundSettings(rSettings));
	EXPECT_TRUE(m_rSetup.IsSoundInitialized());
	EXPECT_EQ(m_rOutput.m_rOpens.back(), "alsa|(default)");
	wxConfigBase* pConfig = wxConfigBase::Get();
	EXPECT_EQ(pConfig->ReadLong("/FMOD/Driver", 0), 1);
	EXPECT_EQ(pConfig->ReadLong("/FMOD/Device", 0), -1);
	EXPECT_EQ(pConfig->ReadLong("/FMOD/Mixer", 0), 6);
	EXPECT_EQ(pConfig->ReadLong("/FMOD/Rate", 0), 48000);

	// Without closing first the sound system refuses, says why, and the
	// values are still kept.
	rSettings.m_i32Rate = 8000;
	// The restart is refused while sound is running and a box explains why. The new rate is still
	// written to the config and kept in the held settings.
	EXPECT_FALSE(m_rSetup.SetSoundSettings(rSettings));
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, "Cannot change a sound setting while sound is running.  Close sound first.");
	EXPECT_EQ(pConfig->ReadLong("/FMOD/Rate", 0), 8000);
	EXPECT_EQ(m_rSetup.GetSoundSettings().m_i32Rate, 8000);

	m_rSetup.Close();
	m_rOutput.m_bOpens = false;
	rSettings.m_i32Rate = 11025;
	// After Close, a failed open still leaves the new rate stored.
	EXPECT_FALSE(m_rSetup.SetSoundSettings(rSettings));
	EXPECT_FALSE(m_rSetup.IsSoundInitialized());
	EXPECT_EQ(pConfig->ReadLong("/FMOD/Rate", 0), 11025);
}

TEST(SoundErrors, TheTextOfEachCode)
{
	EXPECT_STREQ(SoundSetup::ErrorText(SOUND_ERR_NONE), "No errors");
	EXPECT_STREQ(SoundSetup::ErrorText(SOUND_ERR_FILE_NOTFOUND), "File not found");
	EXPECT_STREQ(SoundSetup::ErrorText(SOUND_ERR_MEMORY), "Not enough memory ");
	EXPECT_STREQ(SoundSetup::ErrorText(SOUND_ERR_MEDIAPLAYER), "Required Mediaplayer codec is not installed");
	// Codes outside the known set, here 20 and -1, fall back to "Unknown error".
	EXPECT_STREQ(SoundSetup::ErrorText(20), "Unknown error");
	EXPECT_STREQ(SoundSetup::ErrorText(-1), "Unknown error");
}
