// The Demo Properties run without windows: what its pages are loaded with,
// OK's changes in order and Cancel's, with the host's sound settings and
// graphics devices.
#include <algorithm>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "app/DemoProperties.h"
#include "app/SceneToImageImportC.h"
#include "app/SoundSystem.h"
#include "common/SceneFiles.h"

namespace {

// Runs the Demo Properties edit on a document built from DocTest's host and registry. Besides the
// OpenGL class, two more graphics device classes are registered: one can be created and one
// cannot, so replacing the device can succeed or fail depending on the class chosen.
class DemoPropertiesTest : public DocTest
{
protected:
	// The registry is given the addresses of both descriptors, so they are members and last as
	// long as the fixture.
	DemoPropertiesTest()
		: m_rOtherDesc("Other Device Driver", ClassIdC(0x7e57, 0x99), SUPERCLASS_GRAPHICSDEVICE,
			  CLASS_TYPE_DEVICEDRIVER, create_other),
		  m_rBrokenDesc("Broken Device Driver", ClassIdC(0x7e57, 0x98), SUPERCLASS_GRAPHICSDEVICE,
			  CLASS_TYPE_DEVICEDRIVER, create_nothing)
	{
		m_rRegistry.add_internal_class(&m_rOtherDesc);
		m_rRegistry.add_internal_class(&m_rBrokenDesc);
		// Set before the document is made. Tests compare DemoPropertiesS::m_rDevice, and the
		// default after OK, against this value.
		m_rHost.m_rDefaultDevice = CLASS_OPENGL_DEVICE;
		m_pDoc.reset(new CVilkoretDoc(&m_rHost, &m_rHost));
		// Gives the document the main scene and graphics device that main_scene() and the device
		// checks read.
		m_pDoc->OnNewDocument();
		// Only what the sheet shows counts.
		m_rHost.m_rBoxes.clear();
	}

	// Factory of "Other Device Driver": it returns a working OtherDeviceC, so choosing class
	// 0x7e57/0x99 can replace the document's device.
	static DataBlockC* create_other() { return new OtherDeviceC; }
	// Factory of "Broken Device Driver": it always returns null, so that class is listed but can
	// never be created, which the "not created" case relies on.
	static DataBlockC* create_nothing() { return nullptr; }

	// Reports the same class id as m_rOtherDesc, and create() makes another of its own kind, so a
	// device made either way is recognised as the "Other" class.
	class OtherDeviceC : public FakeDeviceC
	{
	public:
		DataBlockC* create() override { return new OtherDeviceC; }
		ClassIdC get_class_id() override { return ClassIdC(0x7e57, 0x99); }
	};

	SceneC* main_scene() { return m_pDoc->GetMainScene(); }

	// OK after the pages were loaded and changed by fChange.
	template <class F> void commit(F fChange)
	{
		// Each call is one whole open-and-OK cycle on a new edit. Open reads the document and host
		// into values and closes the sound, fChange edits those values, and Commit applies them.
		DemoPropertiesEdit rEdit(m_pDoc.get());
		DemoPropertiesS rValues = rEdit.Open();
		fChange(rValues);
		rEdit.Commit(rValues);
	}

	TestClassDescC m_rOtherDesc;
	TestClassDescC m_rBrokenDesc;
	// Held through a pointer so a test can destroy the document early, as
	// MusicStillPlaysAfterTheSheet does before its sound system goes.
	std::unique_ptr<CVilkoretDoc> m_pDoc;
};

}

// Each row pairs a lookup from stored value to list index with its inverse, and lists (value,
// index) pairs. Output 2 is item 0 and output 3 is item 2, so list order is not value order.
TEST(DemoPropertiesTables, ListIndicesAndStoredValues)
{
	struct CaseS
	{
		int32_t (*m_fIndexOf)(int32_t);
		int32_t (*m_fValueOf)(int32_t);
		std::vector<std::pair<int32_t, int32_t>> m_rValueIndex;
		// A value with no list item; its index must be -1.
		int32_t m_i32Unknown;
	};
	const CaseS aCases[] = {
		{ OutputIndexOf, OutputOfIndex, { { 2, 0 }, { 1, 1 }, { 3, 2 } }, 0 },
		{ MixerIndexOf, MixerOfIndex, { { 4, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 5, 4 }, { 6, 5 }, { 7, 6 } }, 0 },
		{ RateIndexOf, RateOfIndex, { { 8000, 0 }, { 11025, 1 }, { 22050, 2 }, { 44100, 3 }, { 48000, 4 } }, 32000 },
	};
	for (const CaseS& c : aCases) {
		for (auto [i32Value, i32Index] : c.m_rValueIndex) {
			EXPECT_EQ(c.m_fIndexOf(i32Value), i32Index) << i32Value;
			EXPECT_EQ(c.m_fValueOf(i32Index), i32Value) << i32Index;
		}
		EXPECT_EQ(c.m_fIndexOf(c.m_i32Unknown), -1);
		EXPECT_EQ(c.m_fValueOf(-1), -1);
		// Past the last item (here index 3 of the three outputs) the value is -1, just as it is
		// for index -1.
		EXPECT_EQ(c.m_fValueOf((int32_t)c.m_rValueIndex.size()), -1);
	}
	// An accuracy without an item of its own gets one after the others.
	const std::pair<int32_t, int32_t> aAccuracy[] = { { 1, 0 }, { 2, 1 }, { 3, 6 }, { 4, 2 }, { 8, 3 }, { 16, 4 },
		{ 32, 5 }, { 64, 6 } };
	// A new DemoPropertiesS is made each round. Values 1 to 32 hold items 0 to 5, while 3 and 64
	// have none, so each gets item 6 in its own round.
	for (auto [i32Accuracy, i32Index] : aAccuracy) {
		DemoPropertiesS r;
		EXPECT_EQ(ItemIndexOf(r.m_aAccuracyItems, i32Accuracy), i32Index) << i32Accuracy;
		r.m_i32AccuracyIndex = i32Index;
		// With the index on that item, Accuracy(-1) gives the value back, and the item's name is
		// that value in decimal.
		EXPECT_EQ(r.Accuracy(-1), i32Accuracy);
		EXPECT_EQ(ItemNames(r.m_aAccuracyItems)[(size_t)i32Index], std::to_string(i32Accuracy));
	}
}

TEST(DemoPropertiesTables, FramesPerSecondReadout)
{
	// 8 ticks a quarter-note, 4 quarter-notes a beat, 125 beats a minute.
	EXPECT_EQ(DemoFpsText(125, 4, 8), "66.67 FPS");
	// 120 × 1 × 1 ticks a minute is 2 a second. With 0 beats a minute the readout is still
	// formatted with two decimals.
	EXPECT_EQ(DemoFpsText(120, 1, 1), "2.00 FPS");
	EXPECT_EQ(DemoFpsText(0, 4, 8), "0.00 FPS");
}

TEST_F(DemoPropertiesTest, OpeningLoadsThePagesAndClosesTheSound)
{
	// With 4 quarter-notes a beat, one minute is 125 × 4 × 256 = 128000 ticks, so the duration set
	// below is 45 minutes plus 1066 ticks.
	main_scene()->set_bpm(125);
	main_scene()->set_quarter_notes_per_beat(4);
	main_scene()->set_beats_per_measure(3);
	main_scene()->set_edit_accuracy(2);
	// 45 minutes and a half second: shown cut to whole seconds.
	main_scene()->set_duration(45 * 125 * 4 * 256 + 125 * 4 * 256 / 120);
	main_scene()->set_width(320);
	main_scene()->set_height(200);
	main_scene()->set_layout_color(ColorC(0.5f, 0.25f, 1, 1));
	m_pDoc->SetMusicPath("song.ogg");
	m_pDoc->SetComments("notes");
	// Read back as: output 3 is item 2, mixer 6 is item 5, and rate 32000 has no item, so its
	// index is -1.
	m_rHost.m_rSoundSettings = SoundSettingsS{ 3, 1, 6, 32000 };

	DemoPropertiesEdit rEdit(m_pDoc.get());
	const DemoPropertiesS r = rEdit.Open();
	// Open closes the sound exactly once; Commit or Cancel starts it again.
	EXPECT_EQ(m_rHost.m_iSoundCloses, 1);
	EXPECT_EQ(r.m_i32BeatsPerMinute, 125);
	EXPECT_EQ(r.m_i32QuarterNotesIndex, 3);
	EXPECT_EQ(r.m_i32BeatsPerMeasureIndex, 2);
	EXPECT_EQ(r.m_i32AccuracyIndex, 1);
	EXPECT_EQ(r.m_sDuration, "0:45:00");
	EXPECT_EQ(r.m_i32Width, 320);
	EXPECT_EQ(r.m_i32Height, 200);
	EXPECT_EQ(r.m_rColor.m_fB, 1.0f);
	EXPECT_EQ(r.m_rDevice, CLASS_OPENGL_DEVICE);
	EXPECT_EQ(r.m_sMusicPath, "song.ogg");
	EXPECT_EQ(r.m_sComments, "notes");
	EXPECT_EQ(r.m_i32OutputIndex, 2);
	EXPECT_EQ(r.m_i32DriverIndex, 1);
	EXPECT_EQ(r.m_i32MixerIndex, 5);
	EXPECT_EQ(r.m_i32RateIndex, -1);

	// OK with nothing chosen in the lists keeps what was read.
	rEdit.Commit(r);
	// OK sets the sound once. With the rate index at -1, the rate that was read (32000) is kept
	// rather than replaced.
	ASSERT_EQ(m_rHost.m_rSoundSets.size(), 1u);
	const SoundSettingsS& rSet = m_rHost.m_rSoundSets[0];
	EXPECT_EQ(rSet.m_i32Output, 3);
	EXPECT_EQ(rSet.m_i32Driver, 1);
	EXPECT_EQ(rSet.m_i32Mixer, 6);
	EXPECT_EQ(rSet.m_i32Rate, 32000);
}

TEST_F(DemoPropertiesTest, OkSetsTheTimingOfTheMainSceneAndEverySceneFile)
{
	FileListC* pList = m_pDoc->GetFileList();
	pList->add_folder("folder", nullptr);
	// A scene file 100 wide, plus a picture made from it in the list. OK must reach that scene as
	// well as the main one.
	FileHandleC* pSceneFile = add_scene_file(*pList, 100, 100);
	SceneToImageImportC* pPicture = new SceneToImageImportC;
	pPicture->create_file(nullptr);
	pPicture->set_scene_file(pSceneFile);
	pList->add_file(pPicture, nullptr);

	commit([](DemoPropertiesS& r) {
		r.m_i32BeatsPerMinute = 140;
		r.m_i32QuarterNotesIndex = 3;
		r.m_i32BeatsPerMeasureIndex = 5;
		r.m_i32AccuracyIndex = 4;
		r.m_sDuration = "0:01:00";
		r.m_i32Width = 800;
		r.m_i32Height = 0;
		// Any non-zero value turns the waveform on.
		r.m_i32ShowWaveform = 2;
		r.m_sComments = "new";
	});
	for (SceneC* pScene : { main_scene(), scene_in(pSceneFile) }) {
		EXPECT_EQ(pScene->get_bpm(), 140);
		// Indices map back to values: quarter-note item 3 is 4, beats-per-measure item 5 is 6, and
		// accuracy item 4 is 16.
		EXPECT_EQ(pScene->get_quarter_notes_per_beat(), 4);
		EXPECT_EQ(pScene->get_beats_per_measure(), 6);
		EXPECT_EQ(pScene->get_edit_accuracy(), 16);
	}
	// One minute at the new timing: 140 x 4 x 256 ticks.
	EXPECT_EQ(main_scene()->get_duration(), 143360);
	// Size goes to the main scene only; the scene file keeps its width of 100.
	EXPECT_EQ(scene_in(pSceneFile)->get_width(), 100);
	EXPECT_EQ(main_scene()->get_width(), 800);
	EXPECT_EQ(main_scene()->get_height(), 0);
	EXPECT_TRUE(m_pDoc->GetShowWaveform());
	EXPECT_EQ(m_pDoc->GetComments(), "new");
}

TEST_F(DemoPropertiesTest, MusicIsLoadedOnlyWhenItsPathChanges)
{
	commit([](DemoPropertiesS& r) { r.m_sMusicPath = "a.wav"; });
	// The second OK leaves "a.wav" unchanged, so the music is not loaded again.
	commit([](DemoPropertiesS&) {});
	EXPECT_EQ(m_rHost.m_rMusicLoads, std::vector<std::string>{ "a.wav" });
	EXPECT_EQ(m_rHost.count_boxes("Error loading music"), 0);

	// From here the host refuses to load music, so changing to "b.wav" shows one error box.
	m_rHost.m_bMusicLoads = false;
	commit([](DemoPropertiesS& r) { r.m_sMusicPath = "b.wav"; });
	EXPECT_EQ(m_rHost.count_boxes("Error loading music"), 1);
	// The music that loaded stays, with its path.
	EXPECT_EQ(m_pDoc->GetMusicPath(), "a.wav");
	EXPECT_TRUE(m_pDoc->IsMusicOpen());

	m_rHost.m_bMusicLoads = true;
	// An empty path closes the music instead of loading one.
	commit([](DemoPropertiesS& r) { r.m_sMusicPath.clear(); });
	EXPECT_FALSE(m_pDoc->IsMusicOpen());
}

TEST_F(DemoPropertiesTest, CancelOnlyRestartsTheSoundWithItsOldSettings)
{
	m_rHost.m_rSoundSettings = SoundSettingsS{ 1, 0, 4, 22050 };
	main_scene()->set_bpm(100);
	DemoPropertiesEdit rEdit(m_pDoc.get());
	DemoPropertiesS r = rEdit.Open();
	r.m_i32BeatsPerMinute = 50;
	r.m_i32RateIndex = 4;
	// Cancel discards r. The host's sound is set once, to the settings read at Open, and the scene
	// keeps 100 bpm.
	rEdit.Cancel();
	ASSERT_EQ(m_rHost.m_rSoundSets.size(), 1u);
	EXPECT_EQ(m_rHost.m_rSoundSets[0].m_i32Output, 1);
	EXPECT_EQ(m_rHost.m_rSoundSets[0].m_i32Rate, 22050);
	EXPECT_EQ(main_scene()->get_bpm(), 100);
}

TEST_F(DemoPropertiesTest, AnotherDeviceClassReplacesTheDocumentsDevice)
{
	// This file records each device event it is told of; here that is the old device's release,
	// then the new one being ready.
	StoredImportableC* pFile = file_named("seen.txt");
	m_pDoc->GetFileList()->add_file(pFile, nullptr);
	const ClassIdC rOther(0x7e57, 0x99);

	commit([&](DemoPropertiesS& r) { r.m_rDevice = rOther; });
	EXPECT_EQ(m_rHost.m_rDefaultDevice, rOther);
	EXPECT_EQ(m_rHost.m_sDefaultDeviceName, "Other Device Driver");
	FakeDeviceC* pNew = fake_device(*m_pDoc);
	ASSERT_NE(pNew, nullptr);
	EXPECT_EQ(pNew->get_class_id(), rOther);
	// Only one device remains alive: the one that replaced the old.
	EXPECT_EQ(FakeDeviceC::live(), 1);
	EXPECT_EQ(pNew->m_i32Type, 1);
	EXPECT_EQ(pNew->m_i32Id, 61220);
	EXPECT_EQ(pNew->m_pParent, m_rHost.view_window());
	EXPECT_EQ(pNew->m_rViewport.m_iVisibleSets, 1);
	EXPECT_EQ(pFile->m_rReasons, (std::vector<uint32_t>{ INIT_DEVICE_RELEASE, INIT_DEVICE_READY }));
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
}

TEST_F(DemoPropertiesTest, AFailedReplacementLeavesTheOldDeviceWorking)
{
	struct CaseS
	{
		const char* m_szWhat;
		ClassIdC m_rClass;
		bool m_bView;
		const char* m_szBox;
		bool m_bDefaultChanges;
	};
	// An unknown class leaves the default device alone. A registered class that cannot be created,
	// or has no view to go in, still becomes the default.
	const CaseS aCases[] = {
		{ "unknown class", ClassIdC(0x7e57, 0x55), true, "Could not found selected new graphics device driver.", false },
		{ "not created", ClassIdC(0x7e57, 0x98), true, "Could not initialise graphics device (create).", true },
		{ "no view", ClassIdC(0x7e57, 0x99), false, "Could not initialise graphics device (view).", true },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_szWhat);
		// All three rounds share one document, so the default device, the boxes and the view flag
		// are reset each time.
		m_rHost.m_rDefaultDevice = CLASS_OPENGL_DEVICE;
		m_rHost.m_rBoxes.clear();
		m_rHost.m_bHasView = c.m_bView;
		FakeDeviceC* pOld = fake_device(*m_pDoc);
		commit([&](DemoPropertiesS& r) { r.m_rDevice = c.m_rClass; });
		ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, c.m_szBox);
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Error");
		// After each failure the document still has its old device, in state 0.
		EXPECT_EQ(fake_device(*m_pDoc), pOld);
		EXPECT_EQ(pOld->get_state(), 0);
		EXPECT_EQ(m_rHost.m_rDefaultDevice == c.m_rClass, c.m_bDefaultChanges);
	}
}

TEST_F(DemoPropertiesTest, WithoutADeviceOnlyTheDefaultChanges)
{
	// With no device in the context, OK only records the new default: nothing is created and no
	// box is shown.
	m_pDoc->GetDeviceContext()->remove_interface(CLASS_OPENGL_DEVICE);
	commit([](DemoPropertiesS& r) { r.m_rDevice = ClassIdC(0x7e57, 0x99); });
	EXPECT_EQ(m_rHost.m_rDefaultDevice, ClassIdC(0x7e57, 0x99));
	EXPECT_EQ(m_pDoc->GetGraphicsDevice(), nullptr);
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
}

TEST_F(DemoPropertiesTest, DevicesPageListsDriversAndConfiguresOnlyTheLiveOne)
{
	DemoPropertiesEdit rEdit(m_pDoc.get());
	rEdit.Open();
	std::vector<std::string> rNames;
	// Choices follow the registry: OpenGL first, then the two classes the fixture adds. Each
	// choice's registry index leads back to its own class.
	for (const DeviceChoiceS& rChoice : rEdit.GetDeviceChoices()) {
		rNames.push_back(rChoice.m_sName);
		EXPECT_EQ(m_rRegistry.get_classdesc(rChoice.m_i32RegistryIndex)->get_class_id(), rChoice.m_rClass);
	}
	EXPECT_EQ(rNames, (std::vector<std::string>{ "OpenGL Device Driver", "Other Device Driver", "Broken Device Driver" }));

	// Only the device the document is running can be configured. Another class shows one box;
	// configuring the live one adds none.
	rEdit.ConfigureDevice(ClassIdC(0x7e57, 0x99));
	ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
	EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, "Selected device is not created yet.\nYou must first commit your current changes.");
	rEdit.ConfigureDevice(CLASS_OPENGL_DEVICE);
	EXPECT_EQ(m_rHost.m_rBoxes.size(), 1u);
	// Cancel ends the edit that Open began and restarts the sound.
	rEdit.Cancel();
}

// The real sound system: the music open before the sheet still plays after
// it, whichever way it ends.
TEST_F(DemoPropertiesTest, MusicStillPlaysAfterTheSheet)
{
	FakeAudioOutputC rOutput;
	// A real SoundSystem writing to FakeAudioOutputC on the host's clock. The host hooks below let
	// the document ask whether it is on and make players on it.
	SoundSystem rSound(&rOutput, &m_rHost.m_rClock);
	SoundSetup rSetup(&rSound, &m_rHost);
	ASSERT_TRUE(rSetup.Start(SoundSettingsS{ 2, 0, 4, 44100 }));
	m_rHost.m_pSoundSetup = &rSetup;
	m_rHost.m_fSoundOn = [&] { return rSound.IsInitialized(); };
	m_rHost.m_fCreatePlayer = [&] { return new StreamMusicPlayer(&rSound); };
	const std::string sMusic = m_rDir.file("tone.wav");
	// One second of stereo at 44100 Hz: 2 × 44100 samples, each 1000, so any sample pulled while
	// it plays is non-zero.
	ASSERT_TRUE(write_wav16(sMusic, 44100, 2, std::vector<int16_t>(2 * 44100, 1000)));
	m_pDoc->SetMusicPath(sMusic.c_str());
	ASSERT_TRUE(m_pDoc->LoadMusic(sMusic.c_str()));

	for (bool bOk : { false, true }) {
		SCOPED_TRACE(bOk ? "OK" : "Cancel");
		DemoPropertiesEdit rEdit(m_pDoc.get());
		DemoPropertiesS r = rEdit.Open();
		// Open has shut the sound down. Whichever way the edit ends, the sound must be running
		// again with the music still open.
		EXPECT_FALSE(rSound.IsInitialized());
		if (bOk)
			rEdit.Commit(r);
		else
			rEdit.Cancel();
		ASSERT_TRUE(rSound.IsInitialized());
		ASSERT_TRUE(m_pDoc->IsMusicOpen());
		m_pDoc->StartPlayback(0);
		// After playback starts, 64 pulled frames must hold a non-zero sample.
		const std::vector<int16_t> rFrames = rOutput.pull(64);
		ASSERT_FALSE(rFrames.empty());
		EXPECT_NE(*std::max_element(rFrames.begin(), rFrames.end()), 0);
		m_pDoc->StopPlayback();
	}
	// The player goes before the sound system it plays on.
	m_pDoc.reset();
	// The host outlives rSetup, so its pointer is cleared before rSetup leaves scope.
	m_rHost.m_pSoundSetup = nullptr;
}

TEST_F(DemoPropertiesTest, OkWithNothingTouchedKeepsTheTimingAndDurationExactly)
{
	struct CaseS
	{
		int32_t m_i32Bpm, m_i32QuarterNotes, m_i32BeatsPerMeasure, m_i32Accuracy, m_i32Duration;
	};
	// For each row, the sheet is opened and OK'd untouched. Every stored value must come back
	// exactly, even where the lists had no item for it or the duration text was cut to whole
	// seconds.
	const CaseS aCases[] = {
		// Values the lists have no items for.
		{ 20, 24, 17, 64, 123456 },
		{ 130, 0, 40, 3, 5000 },
		// A duration between whole seconds.
		{ 120, 4, 4, 4, 123457 },
		{ 125, 16, 16, 2, 45 * 125 * 4 * 256 + 125 * 4 * 256 / 120 },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_i32Duration);
		main_scene()->set_bpm(c.m_i32Bpm);
		main_scene()->set_quarter_notes_per_beat(c.m_i32QuarterNotes);
		main_scene()->set_beats_per_measure(c.m_i32BeatsPerMeasure);
		main_scene()->set_edit_accuracy(c.m_i32Accuracy);
		main_scene()->set_duration(c.m_i32Duration);
		commit([&](DemoPropertiesS& r) {
			// What the lists show is the stored value.
			const std::vector<std::string> aShown[] = { ItemNames(r.m_aQuarterNotesItems),
				ItemNames(r.m_aBeatsPerMeasureItems), ItemNames(r.m_aAccuracyItems) };
			// The item at each chosen index shows the stored value, so an item was made for any
			// value the list lacked.
			EXPECT_EQ(aShown[0].at((size_t)r.m_i32QuarterNotesIndex), std::to_string(c.m_i32QuarterNotes));
			EXPECT_EQ(aShown[1].at((size_t)r.m_i32BeatsPerMeasureIndex), std::to_string(c.m_i32BeatsPerMeasure));
			EXPECT_EQ(aShown[2].at((size_t)r.m_i32AccuracyIndex), std::to_string(c.m_i32Accuracy));
		});
		EXPECT_EQ(main_scene()->get_bpm(), c.m_i32Bpm);
		EXPECT_EQ(main_scene()->get_quarter_notes_per_beat(), c.m_i32QuarterNotes);
		EXPECT_EQ(main_scene()->get_beats_per_measure(), c.m_i32BeatsPerMeasure);
		EXPECT_EQ(main_scene()->get_edit_accuracy(), c.m_i32Accuracy);
		EXPECT_EQ(main_scene()->get_duration(), c.m_i32Duration);
	}
	// A typed duration is still read at the timing chosen.
	commit([](DemoPropertiesS& r) { r.m_sDuration = "0:01:00"; });
	// The last row left 125 bpm and 16 quarter-notes a beat, so one typed minute is 125 × 16 × 256
	// = 512000 ticks.
	EXPECT_EQ(main_scene()->get_duration(), 125 * 16 * 256);
}
