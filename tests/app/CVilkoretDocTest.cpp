// The document's life (construction, new, reset, close, the device set-up,
// commands) and its settings, view states and refresh batching.
#include <unistd.h>

#include <filesystem>

#include "DocumentTestSupport.h"
#include "app/KeySelectionC.h"
#include "sdk/CommonDialogC.h"
#include "sdk/Vector2C.h"

namespace {

// A colour dialog that counts its live instances in a function-local static, so tests can check
// that each dialog lent to an import interface is destroyed with it; do_modal returns false.
class FakeColorDialogC : public CommonDialogC
{
public:
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}
	FakeColorDialogC() { live()++; }
	~FakeColorDialogC() override { live()--; }
	// Each call makes a new instance, which raises live() until it is deleted.
	DataBlockC* create() override { return new FakeColorDialogC; }
	ClassIdC get_class_id() override { return CLASS_COLOR_COMMON_DIALOG; }
	bool do_modal() override { return false; }
};

// Compares exactly through Vector2C ==, so expected corners must come out exact; values such as
// 25.5 and 76.5 are exactly representable.
bool same_box(const BBox2C& a, const BBox2C& b)
{
	return a.min == b.min && a.max == b.max;
}

class DocLifeTest : public DocTest
{
};

TEST_F(DocLifeTest, ConstructionSetsTheDefaultsAndWarnsOnlyWithoutTheColourProfile)
{
	{
		// No icm folder here.
		WorkingDir rCwd(m_rDir.path());
		// Without the profile, the constructor shows a single warning box and still sets the
		// defaults checked below.
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText,
			"Vilkoret is unable to load the color profiles need for swatch conversion.\nSome swatch colors may "
			"appear black.");
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Error Initialising Color Profiles");
		EXPECT_TRUE(m_rHost.m_rBoxes[0].m_lStyle & wxICON_WARNING);

		// The new document becomes the active one.
		EXPECT_EQ(GetActiveDoc(), &rDoc);
		EXPECT_STREQ(rDoc.GetMainScene()->get_name(), "Main Scene");
		EXPECT_EQ(rDoc.GetCurrentScene(), rDoc.GetMainScene());
		EXPECT_EQ(rDoc.GetComments(), "Made in Qurno Vilkoret");
		EXPECT_EQ(rDoc.GetMusicPath(), "");
		EXPECT_EQ(rDoc.GetFileList()->get_file_count(), 0);
		EXPECT_EQ(rDoc.GetDeviceContext()->get_interface_count(), 0);
		EXPECT_FALSE(rDoc.GetShowRulers());
		EXPECT_FALSE(rDoc.GetShowGrid());
		EXPECT_FALSE(rDoc.GetSnapToGrid());
		EXPECT_EQ(rDoc.GetGridSize(), 10);
		EXPECT_EQ(rDoc.GetEditFocus(), 1);
		EXPECT_EQ(rDoc.GetTool(), LayoutToolArrow);
		EXPECT_TRUE(rDoc.GetShowWaveform());
		EXPECT_FALSE(rDoc.GetLoop());
		EXPECT_TRUE(rDoc.GetMusicOn());
		EXPECT_EQ(rDoc.GetFrameCounter(), 0u);
		EXPECT_FALSE(rDoc.IsModified());
	}
	// Once the document is destroyed, no document is active.
	EXPECT_EQ(GetActiveDoc(), nullptr);

	// With the profile below the working directory and a remembered swatch file.
	std::filesystem::create_directories(m_rDir.path() / "icm");
	// The profile is found under the working directory, so WorkingDir must be in place before the
	// constructor runs.
	std::filesystem::copy_file(VK_TEST_CMYK_PROFILE, m_rDir.path() / "icm" / "tr01_d50.icm");
	m_rHost.m_rBoxes.clear();
	// With a remembered swatch path, the constructor loads that set and leaves it unmodified.
	m_rHost.m_sSwatchPath = VK_TEST_DEFAULT_SWATCHES;
	WorkingDir rCwd(m_rDir.path());
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
	EXPECT_GT(rDoc.GetSwatchSet()->GetCount(), 200);
	EXPECT_FALSE(rDoc.GetSwatchSet()->IsModified());
}

TEST_F(DocLifeTest, FirstNewMakesAndSetsUpTheDeviceWithoutPropertiesOrHint)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	// Drops the colour-profile warning the constructor may have shown.
	m_rHost.m_rBoxes.clear();
	ASSERT_TRUE(rDoc.OnNewDocument());

	// A first new neither opens the properties sheet nor sends an update hint.
	EXPECT_EQ(m_rHost.m_iDemoProperties, 0);
	EXPECT_TRUE(m_rHost.m_rHints.empty());
	EXPECT_TRUE(m_rHost.m_rBoxes.empty());
	FakeDeviceC* pDevice = fake_device(rDoc);
	ASSERT_NE(pDevice, nullptr);
	// The device is initialised once, under the host's view window, with the id, type and init
	// size the document passes.
	EXPECT_EQ(pDevice->m_iInits, 1);
	EXPECT_EQ(pDevice->m_pParent, m_rHost.view_window());
	EXPECT_EQ(pDevice->m_i32Id, 61220);
	EXPECT_EQ(pDevice->m_i32Type, 1);
	EXPECT_EQ(pDevice->m_i32InitSize, 0);
	EXPECT_EQ(pDevice->m_pDemo, rDoc.GetDemoInterface());
	EXPECT_EQ(pDevice->m_rGui.m_pFont, rDoc.GetGuiFont());
	EXPECT_TRUE(rDoc.GetGuiFont()->IsOk());
	// The visible area starts 20 units before the layout's origin and reaches 40 beyond its far
	// corner on each axis: 640 + 40 = 680 and 480 + 40 = 520.
	EXPECT_TRUE(same_box(pDevice->m_rViewport.m_rVisible, BBox2C(Vector2C(-20, -20), Vector2C(680, 520))));
	EXPECT_TRUE(same_box(pDevice->m_rViewport.m_rLayout, BBox2C(Vector2C(0, 0), Vector2C(640, 480))));
	// The viewport takes the host's client size, 800 by 600 here, while the layout stays at the
	// scene's 640 by 480.
	EXPECT_EQ(pDevice->m_rViewport.get_width(), 800);
	EXPECT_EQ(pDevice->m_rViewport.get_height(), 600);
	// Making the device does not mark the document modified.
	EXPECT_FALSE(rDoc.IsModified());
}

TEST_F(DocLifeTest, LaterNewRunsThePropertiesAfterTheResetAndKeepsLayoutAndPlayFlags)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(rDoc.OnNewDocument());
	rDoc.SetShowRulers(true);
	rDoc.SetShowGrid(true);
	rDoc.SetSnapToGrid(true);
	rDoc.SetGridSize(33);
	// ID_LOOP turns looping on, and ID_PLAY_MUSIC turns music off because music starts on.
	wxCommandEvent rLoop(wxEVT_MENU, ID_LOOP);
	rDoc.ProcessEvent(rLoop);
	wxCommandEvent rMusic(wxEVT_MENU, ID_PLAY_MUSIC);
	rDoc.ProcessEvent(rMusic);
	rDoc.SetComments("old comments");
	rDoc.GetMainScene()->add_layer();
	rDoc.SetModifiedFlag(true);

	// What the sheet sets must survive the command.
	m_rHost.m_fDemoProperties = [](CVilkoretDoc* pDoc) {
		// The sheet runs after the reset, so it sees the default comments and no layers, and what
		// it sets stays.
		EXPECT_EQ(pDoc->GetComments(), "Made in Qurno Vilkoret");
		EXPECT_EQ(pDoc->GetMainScene()->get_layer_count(), 0);
		pDoc->SetComments("from the sheet");
		pDoc->SetMusicPath("song.ogg");
		pDoc->GetMainScene()->set_bpm(140);
		pDoc->GetMainScene()->set_width(320);
	};
	// The old device is destroyed and a new one made, so the live count ends where it started.
	const int iLiveBefore = FakeDeviceC::live();
	ASSERT_TRUE(rDoc.OnNewDocument());

	EXPECT_EQ(m_rHost.m_iDemoProperties, 1);
	ASSERT_EQ(m_rHost.m_rHints.size(), 1u);
	// Exactly one hint, 64, with skip 0.
	EXPECT_EQ(m_rHost.m_rHints[0], 64);
	EXPECT_EQ(m_rHost.m_rSkips[0], 0);
	EXPECT_EQ(rDoc.GetComments(), "from the sheet");
	EXPECT_EQ(rDoc.GetMusicPath(), "song.ogg");
	EXPECT_EQ(rDoc.GetMainScene()->get_bpm(), 140);
	// The device is made after the sheet, with the sheet's layout size.
	EXPECT_TRUE(same_box(fake_device(rDoc)->m_rViewport.m_rLayout, BBox2C(Vector2C(0, 0), Vector2C(320, 480))));
	EXPECT_EQ(FakeDeviceC::live(), iLiveBefore);
	// Rulers, grid, snap, grid size, loop and music flags survive the reset, and the document
	// comes out unmodified.
	EXPECT_TRUE(rDoc.GetShowRulers());
	EXPECT_TRUE(rDoc.GetShowGrid());
	EXPECT_TRUE(rDoc.GetSnapToGrid());
	EXPECT_EQ(rDoc.GetGridSize(), 33);
	EXPECT_TRUE(rDoc.GetLoop());
	EXPECT_FALSE(rDoc.GetMusicOn());
	EXPECT_FALSE(rDoc.IsModified());
}

TEST_F(DocLifeTest, DeviceFailuresOfNewAreShownAndLeaveNoDevice)
{
	// Each case breaks one stage: an empty registry makes creating the device fail, a host without
	// a view fails the view stage, and a false init_result fails initialisation. m_bResult is what
	// OnNewDocument should return.
	struct CaseS
	{
		const char* m_szName;
		bool m_bRegistered;
		bool m_bView;
		bool m_bInit;
		bool m_bResult;
		const char* m_szText;
	};
	const CaseS rCases[] = {
		{ "create", false, true, true, true, "Could not initialise graphics device (create)." },
		{ "view", true, false, true, false, "Could not initialise graphics device (view)." },
		{ "init", true, true, false, false, "Could not initialise graphics device (init)." },
	};
	for (const CaseS& rCase : rCases) {
		SCOPED_TRACE(rCase.m_szName);
		FakeHostC rHost;
		PluginClassRegistryC rEmpty;
		// rEmpty is declared before rDoc, so it outlives the document that looks classes up in it.
		rHost.m_pRegistry = rCase.m_bRegistered ? &m_rRegistry : &rEmpty;
		rHost.m_bHasView = rCase.m_bView;
		// init_result is shared by every FakeDeviceC, so each case sets it before building the
		// document.
		FakeDeviceC::init_result() = rCase.m_bInit;
		CVilkoretDoc rDoc(&rHost, &rHost);
		// Drops the constructor's boxes so that only the device failure is counted.
		rHost.m_rBoxes.clear();
		const int iLive = FakeDeviceC::live();

		// A missing device class still lets OnNewDocument return true, while a failed view or init
		// returns false; every case shows one error box.
		EXPECT_EQ(rDoc.OnNewDocument(), rCase.m_bResult);
		ASSERT_EQ(rHost.m_rBoxes.size(), 1u);
		EXPECT_EQ(rHost.m_rBoxes[0].m_sText, rCase.m_szText);
		EXPECT_EQ(rHost.m_rBoxes[0].m_sCaption, "Error");
		EXPECT_TRUE(rHost.m_rBoxes[0].m_lStyle & wxICON_ERROR);
		EXPECT_EQ(rDoc.GetGraphicsDevice(), nullptr);
		// Any device made along the way is gone again.
		EXPECT_EQ(FakeDeviceC::live(), iLive);
	}
}

TEST_F(DocLifeTest, AZeroSizedViewLeavesTheViewportSizeUnset)
{
	// Either dimension at zero is enough: the size is never set, yet the device is still
	// initialised once.
	for (const auto& rSize : { std::make_pair(0, 600), std::make_pair(800, 0) }) {
		m_rHost.m_i32ClientWidth = rSize.first;
		m_rHost.m_i32ClientHeight = rSize.second;
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		ASSERT_TRUE(rDoc.OnNewDocument());
		EXPECT_EQ(fake_device(rDoc)->m_iSizeSets, 0);
		EXPECT_EQ(fake_device(rDoc)->m_iInits, 1);
	}
}

TEST_F(DocLifeTest, DeleteContentsResetsTheDemoButKeepsWhatOutlivesIt)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	ASSERT_TRUE(rDoc.OnNewDocument());
	rDoc.SetComments("x");
	rDoc.SetMusicPath("m.mp3");
	rDoc.SetShowGrid(true);
	rDoc.SetGridSize(4);
	// The swatch set, like the grid settings, is expected to outlive DeleteContents.
	rDoc.GetSwatchSet()->Insert(ColorC(1, 0, 0, 1), -1);
	rDoc.GetFileList()->add_folder("F", nullptr);
	// The stack takes the record, and DeleteContents empties the stack, so the test never deletes
	// the record itself.
	UndoC* pRecord = new UndoC("Edit");
	rDoc.GetUndoStack()->Push(pRecord);
	rDoc.GetMainScene()->add_layer();
	// One layer gives one outline row.
	EXPECT_EQ(rDoc.GetRowCount(), 1);
	ASSERT_TRUE(rDoc.LoadMusic("m.mp3"));
	// The unload count before the reset, so that exactly one more shows after it.
	const int iUnloads = m_rHost.m_iMusicUnloads;

	rDoc.DeleteContents();
	// A fresh main scene replaces the old one and becomes current again.
	EXPECT_NE(rDoc.GetMainScene(), nullptr);
	EXPECT_STREQ(rDoc.GetMainScene()->get_name(), "Main Scene");
	EXPECT_EQ(rDoc.GetCurrentScene(), rDoc.GetMainScene());
	EXPECT_EQ(rDoc.GetFileList()->get_file_count(), 0);
	// The graphics device is removed along with the demo.
	EXPECT_EQ(rDoc.GetGraphicsDevice(), nullptr);
	EXPECT_EQ(rDoc.GetComments(), "Made in Qurno Vilkoret");
	EXPECT_EQ(rDoc.GetMusicPath(), "");
	EXPECT_EQ(m_rHost.m_iMusicUnloads, iUnloads + 1);
	EXPECT_FALSE(rDoc.IsMusicOpen());
	EXPECT_FALSE(rDoc.GetUndoStack()->CanUndo());
	EXPECT_EQ(rDoc.GetRowCount(), 0);
	EXPECT_EQ(rDoc.GetRowsHeight(), 0);
	// Only the main scene's view state is left, and it is current.
	ASSERT_EQ(rDoc.GetViewStateCount(), 1);
	EXPECT_EQ(rDoc.GetViewStateScene(0), rDoc.GetMainScene());
	EXPECT_EQ(rDoc.GetCurrentViewState(), 0);
	// The grid settings and the added swatch remain.
	EXPECT_TRUE(rDoc.GetShowGrid());
	EXPECT_EQ(rDoc.GetGridSize(), 4);
	EXPECT_EQ(rDoc.GetSwatchSet()->GetCount(), 1);
	// No fake device is left alive.
	EXPECT_EQ(FakeDeviceC::live(), 0);
}

TEST_F(DocLifeTest, CloseAsksAboutChangedSwatchesOnly)
{
	// The path the save dialog will answer with in the blocks below.
	const std::string sSaved = m_rDir.file("saved.aco");
	m_rHost.m_sSwatchPath = "remembered.aco";

	{
		// Unchanged: no question.
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		m_rHost.m_rBoxes.clear();
		// Close goes ahead without a question.
		EXPECT_TRUE(rDoc.OnCloseDocument());
		EXPECT_TRUE(m_rHost.m_rBoxes.empty());
	}
	{
		// Changed, No: nothing is saved or remembered.
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		rDoc.GetSwatchSet()->Insert(ColorC(0, 1, 0, 1), -1);
		m_rHost.m_rBoxes.clear();
		// Answers are used in order, one per question.
		m_rHost.m_rAnswers = { wxNO };
		m_rHost.m_sSaveAnswer = sSaved;
		EXPECT_TRUE(rDoc.OnCloseDocument());
		ASSERT_EQ(m_rHost.m_rBoxes.size(), 1u);
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sText, "The color swatch set has been changed.\n\nSave changes?");
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_sCaption, "Color Swatches not saved");
		EXPECT_EQ(m_rHost.m_rBoxes[0].m_lStyle & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
		// After No there is no save dialog and no file written, and the remembered path is
		// unchanged.
		EXPECT_TRUE(m_rHost.m_rSavePrompts.empty());
		EXPECT_FALSE(std::filesystem::exists(sSaved));
		EXPECT_EQ(m_rHost.m_sSwatchPath, "remembered.aco");
	}
	{
		// Changed, Yes, a path: saved there and remembered.
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		rDoc.GetSwatchSet()->Insert(ColorC(0, 1, 0, 1), -1);
		// m_sSaveAnswer still holds sSaved from the block above, so the save dialog answers with
		// that path.
		m_rHost.m_rAnswers = { wxYES };
		EXPECT_TRUE(rDoc.OnCloseDocument());
		ASSERT_EQ(m_rHost.m_rSavePrompts.size(), 1u);
		// The dialog opens on the remembered name, followed by the filter as description|pattern
		// pairs.
		EXPECT_EQ(m_rHost.m_rSavePrompts[0], "remembered.aco|Color Swatches (*.aco)|*.aco;*.ACO|All Files (*.*)|*");
		EXPECT_TRUE(std::filesystem::exists(sSaved));
		// The saved path becomes the remembered one, and the set is no longer modified.
		EXPECT_EQ(m_rHost.m_sSwatchPath, sSaved);
		EXPECT_FALSE(rDoc.GetSwatchSet()->IsModified());
	}
	{
		// A save that fails is reported and the old path stays remembered.
		CVilkoretDoc rDoc(&m_rHost, &m_rHost);
		rDoc.GetSwatchSet()->Insert(ColorC(0, 0, 1, 1), -1);
		m_rHost.m_rBoxes.clear();
		m_rHost.m_rAnswers = { wxYES };
		// The folder does not exist, so writing fails.
		m_rHost.m_sSaveAnswer = m_rDir.file("no-such-folder/s.aco");
		m_rHost.m_sSwatchPath = "remembered.aco";
		// Close still goes ahead even though the save failed.
		EXPECT_TRUE(rDoc.OnCloseDocument());
		// The question first, then the error.
		ASSERT_EQ(m_rHost.m_rBoxes.size(), 2u);
		EXPECT_EQ(m_rHost.m_rBoxes[1].m_sCaption, "Color Swatches not saved");
		EXPECT_TRUE(m_rHost.m_rBoxes[1].m_lStyle & wxICON_ERROR);
		EXPECT_EQ(m_rHost.m_sSwatchPath, "remembered.aco");
		// The set stays modified, so the changes do not count as saved.
		EXPECT_TRUE(rDoc.GetSwatchSet()->IsModified());
	}
}

TEST_F(DocLifeTest, LoopAndPlayMusicCommandsToggleAndShowTheirChecks)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	// Two toggles, on and then off, each shown by the update event's check mark.
	for (int i = 0; i < 2; i++) {
		wxCommandEvent rLoop(wxEVT_MENU, ID_LOOP);
		EXPECT_TRUE(rDoc.ProcessEvent(rLoop));
		wxUpdateUIEvent rUpdate(ID_LOOP);
		rDoc.ProcessEvent(rUpdate);
		EXPECT_EQ(rDoc.GetLoop(), i == 0);
		EXPECT_EQ(rUpdate.GetChecked(), i == 0);
	}
	wxCommandEvent rMusic(wxEVT_MENU, ID_PLAY_MUSIC);
	// Music starts on, so this first toggle turns it off and clears the check.
	rDoc.ProcessEvent(rMusic);
	wxUpdateUIEvent rUpdate(ID_PLAY_MUSIC);
	rDoc.ProcessEvent(rUpdate);
	EXPECT_FALSE(rDoc.GetMusicOn());
	EXPECT_FALSE(rUpdate.GetChecked());
	rDoc.ProcessEvent(rMusic);
	EXPECT_TRUE(rDoc.GetMusicOn());
	// Nothing plays: nothing to mute.
	EXPECT_TRUE(m_rHost.m_rMutes.empty());

	// Playing music starts muted as the flag says, and is muted while the
	// flag is off.
	ASSERT_TRUE(rDoc.LoadMusic("m.ogg"));
	// Playback starts unmuted because music is on; turning music off mutes it and turning it back
	// on unmutes it, giving false, true, false.
	rDoc.StartPlayback(0);
	rDoc.ProcessEvent(rMusic);
	rDoc.ProcessEvent(rMusic);
	EXPECT_EQ(m_rHost.m_rMutes, (std::vector<bool>{ false, true, false }));
	rDoc.StopPlayback();
	// With playback stopped, the toggle sends no mute.
	rDoc.ProcessEvent(rMusic);
	EXPECT_EQ(m_rHost.m_rMutes.size(), 3u);
}

TEST_F(DocLifeTest, InitializeAllReachesEveryEffectAndFileWithTheCurrentSceneTiming)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	// Builds an effect in the main scene, a plain file, a folder and a scene file holding its own
	// effect, so each kind of target is reached.
	LayerC* pLayer = rDoc.GetMainScene()->add_layer();
	FileEffectC* pEffect = new FileEffectC;
	pLayer->add_effect(pEffect);
	StoredImportableC* pFile = file_named("a.txt");
	rDoc.GetFileList()->add_folder("folder", nullptr);
	rDoc.GetFileList()->add_file(pFile, nullptr);
	SceneImportC* pSceneFile = new SceneImportC;
	pSceneFile->get_scene()->set_bpm(99);
	FileEffectC* pNested = new FileEffectC;
	pSceneFile->get_scene()->add_layer()->add_effect(pNested);
	rDoc.GetFileList()->add_file(pSceneFile, nullptr);
	// The scene file gets view state 1, and selecting it makes its scene, at 99 bpm, current.
	rDoc.RebuildViewStates();
	rDoc.SelectViewState(1);
	ASSERT_EQ(rDoc.GetCurrentScene(), pSceneFile->get_scene());

	// The reason 4 reaches every effect, nested ones too, and every file, unchanged.
	rDoc.InitializeAll(4);
	EXPECT_EQ(pEffect->m_rInitReasons, std::vector<uint32_t>{ 4 });
	EXPECT_EQ(pNested->m_rInitReasons, std::vector<uint32_t>{ 4 });
	EXPECT_EQ(pFile->m_rReasons, std::vector<uint32_t>{ 4 });
	// Files get the current scene's 99 bpm rather than the main scene's, along with the document's
	// device context.
	EXPECT_EQ(pFile->m_i32LastBpm, 99);
	EXPECT_EQ(pFile->m_pLastDevice, rDoc.GetDeviceContext());
}

// ---------------------------------------------------------------------------
// Settings, view states and refreshing

class DocSettingsTest : public DocTest
{
};

TEST_F(DocSettingsTest, NewViewStatesCentreTheLayoutInTheViewport)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	// No graphics device: 640 x 480.
	rDoc.RebuildViewStates();
	ASSERT_EQ(rDoc.GetViewStateCount(), 1);
	// Without a device, the main entry gets the layout itself: 640 by 480 at the origin.
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(0, 0), Vector2C(640, 480))));

	// The device's viewport of 800 x 600.
	ASSERT_TRUE(rDoc.OnNewDocument());
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(0, 0), Vector2C(640, 480))));
	// DeleteContents takes the device away, so a fake of 800 by 600 is added by hand.
	rDoc.DeleteContents();
	FakeDeviceC* pDevice = new FakeDeviceC;
	pDevice->set_size(0, 0, 800, 600);
	rDoc.GetDeviceContext()->add_interface(pDevice);
	// Entries that exist keep their rectangles; new ones use the viewport.
	rDoc.GetFileList()->add_file(new SceneImportC, nullptr);
	rDoc.RebuildViewStates();
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(0, 0), Vector2C(640, 480))));
	rDoc.SelectViewState(1);
	// Centred: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60 on each side, giving (-80,-60) to
	// (720,540).
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(-80, -60), Vector2C(720, 540))));
	// Odd viewport sizes use their integer halves.
	SceneImportC* pSceneFile = new SceneImportC;
	pSceneFile->get_scene()->set_width(101);
	pDevice->set_size(0, 0, 51, 600);
	rDoc.GetFileList()->add_file(pSceneFile, nullptr);
	rDoc.RebuildViewStates();
	rDoc.SelectViewState(2);
	// On x, the layout's half 50.5 less the viewport's integer half 25 gives 25.5, and adding the
	// width 51 gives 76.5; y runs from -60 to 540 as before.
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(25.5f, -60), Vector2C(76.5f, 540))));
}

TEST_F(DocSettingsTest, RemovingASceneFileDropsOnlyItsViewState)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	FileListC* pList = rDoc.GetFileList();
	SceneImportC* pA = new SceneImportC;
	SceneImportC* pB = new SceneImportC;
	pList->add_file(pA, nullptr);
	pList->add_file(file_named("pic.txt"), nullptr);
	pList->add_file(pB, nullptr);
	rDoc.RebuildViewStates();
	ASSERT_EQ(rDoc.GetViewStateCount(), 3);
	EXPECT_EQ(rDoc.GetViewStateScene(1), pA->get_scene());
	EXPECT_EQ(rDoc.GetViewStateScene(2), pB->get_scene());
	// Indices with no entry, 7 and -1, give the main scene.
	EXPECT_EQ(rDoc.GetViewStateScene(7), rDoc.GetMainScene());
	EXPECT_EQ(rDoc.GetViewStateScene(-1), rDoc.GetMainScene());

	// Scroll and rectangle are stored per entry, here set on entries 0 and 2.
	const BBox2C rRect(Vector2C(1, 2), Vector2C(3, 4));
	rDoc.SelectViewState(0);
	rDoc.SetTimelineScroll(11);
	rDoc.SelectViewState(2);
	rDoc.SetTimelineScroll(22);
	rDoc.SetViewRect(rRect);
	rDoc.SelectViewState(1);
	EXPECT_EQ(rDoc.GetCurrentScene(), pA->get_scene());

	// The current scene's file goes away.
	FileHandleC* pHandle = pList->get_file(0);
	// The handle was taken first so the test can release it after the removal.
	pList->remove_file_at(0);
	rDoc.RebuildViewStates();
	// Entry 2 moves down to 1. The current entry is gone, so the main entry, 0, becomes current
	// with its own scroll of 11.
	ASSERT_EQ(rDoc.GetViewStateCount(), 2);
	EXPECT_EQ(rDoc.GetCurrentScene(), rDoc.GetMainScene());
	EXPECT_EQ(rDoc.GetCurrentViewState(), 0);
	EXPECT_EQ(rDoc.GetTimelineScroll(), 11);
	rDoc.SelectViewState(1);
	EXPECT_EQ(rDoc.GetCurrentScene(), pB->get_scene());
	// The moved entry keeps its scroll of 22 and its rectangle.
	EXPECT_EQ(rDoc.GetTimelineScroll(), 22);
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), rRect));
	// The test releases the removed scene file and its handle itself.
	pA->release();
	pHandle->release();
}

TEST_F(DocSettingsTest, SelectingNoEntryMakesTheMainSceneCurrentAndRebuildsRows)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	SceneImportC* pA = new SceneImportC;
	rDoc.GetFileList()->add_file(pA, nullptr);
	rDoc.GetMainScene()->add_layer();
	pA->get_scene()->add_layer();
	pA->get_scene()->add_layer();
	rDoc.RebuildViewStates();
	EXPECT_EQ(rDoc.GetRowCount(), 1);
	// Index 1 has an entry; -1 and 5 do not, so they select the main scene with no current entry
	// (-1).
	for (int32_t i : { 1, -1, 1, 5 }) {
		// The selection's rows belong to the scene being left.
		rDoc.GetKeySelection()->add_row(*rDoc.GetRow(0));
		rDoc.SelectViewState(i);
		EXPECT_EQ(rDoc.GetKeySelection()->get_entry_count(), 0);
		// Rows follow the new scene: two layers in the scene file, one in the main scene.
		EXPECT_EQ(rDoc.GetRowCount(), i == 1 ? 2 : 1);
		EXPECT_EQ(rDoc.GetCurrentScene(), i == 1 ? pA->get_scene() : rDoc.GetMainScene());
		EXPECT_EQ(rDoc.GetCurrentViewState(), i == 1 ? 1 : -1);
	}
	// Without a current entry.
	EXPECT_EQ(rDoc.GetTimelineScroll(), 0);
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(0, 0), Vector2C(10, 0))));
	rDoc.SetTimelineScroll(5);
	rDoc.SetViewRect(BBox2C(Vector2C(7, 7), Vector2C(8, 8)));
	// Values set while no entry was current are not kept: entry 0 shows its own scroll of 0 and
	// 640 by 480.
	rDoc.SelectViewState(0);
	EXPECT_EQ(rDoc.GetTimelineScroll(), 0);
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(0, 0), Vector2C(640, 480))));
}

TEST_F(DocSettingsTest, ResizeGrowsEveryViewRectBySizeTimesFactor)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	rDoc.GetFileList()->add_file(new SceneImportC, nullptr);
	rDoc.RebuildViewStates();
	rDoc.SelectViewState(0);
	rDoc.SetViewRect(BBox2C(Vector2C(10, 20), Vector2C(110, 70)));
	rDoc.SelectViewState(1);
	rDoc.SetViewRect(BBox2C(Vector2C(4, 4), Vector2C(0, 0)));
	// Each corner moves outward by the rectangle's size times the factor: (10,20)-(110,70) is 100
	// by 50, so x moves by 50 and y by 5, giving (-40,15)-(160,75).
	rDoc.ResizeViewRects(Vector2C(0.5f, 0.1f));
	// For the reversed rectangle (4,4)-(0,0), min moves down and max up by 4 * 0.5 = 2 and 4 * 0.1
	// = 0.4, as if the size were taken by its magnitude.
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(2, 3.6f), Vector2C(2, 0.4f))));
	rDoc.SelectViewState(0);
	EXPECT_TRUE(same_box(rDoc.GetViewRect(), BBox2C(Vector2C(-40, 15), Vector2C(160, 75))));
}

TEST_F(DocSettingsTest, ParameterChangesInABatchRefreshOnce)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	// Inside a batch, only the changes with argument 1 are held over; the 0 adds nothing.
	rDoc.BeginUpdateBatch();
	for (int i = 0; i < 5; i++)
		rDoc.OnParamChanged(1);
	rDoc.OnParamChanged(0);
	EXPECT_TRUE(m_rHost.m_rHints.empty());
	// A layer added behind the outline's back shows only once the rows are
	// invalidated.
	EXPECT_EQ(rDoc.GetRowCount(), 0);
	rDoc.GetMainScene()->add_layer();
	// The rows are not rebuilt until the batch ends.
	EXPECT_EQ(rDoc.GetRowCount(), 0);
	rDoc.EndUpdateBatch();
	// A single hint, 128, for five changes, and the row for the new layer appears.
	EXPECT_EQ(m_rHost.m_rHints, std::vector<int32_t>{ 128 });
	EXPECT_EQ(rDoc.GetRowCount(), 1);

	// Nothing changed: nothing to refresh.
	rDoc.BeginUpdateBatch();
	rDoc.OnParamChanged(0);
	rDoc.OnParamChanged(2);
	rDoc.EndUpdateBatch();
	// Arguments 0 and 2 leave nothing to refresh when the batch ends.
	EXPECT_EQ(m_rHost.m_rHints.size(), 1u);

	// Outside a batch each change refreshes.
	rDoc.OnParamChanged(1);
	rDoc.OnParamChanged(1);
	rDoc.OnParamChanged(3);
	// Outside a batch, 1 and 3 each add a hint 128.
	EXPECT_EQ(m_rHost.m_rHints, (std::vector<int32_t>{ 128, 128, 128 }));

	rDoc.SetTool(LayoutToolZoom);
	EXPECT_EQ(rDoc.GetTool(), LayoutToolZoom);
	rDoc.NotifySelectionChanged();
	rDoc.UpdateMainFrame(16, 3);
	// SetTool, NotifySelectionChanged and UpdateMainFrame(16, 3) add 16, 32 and 16 in turn, the
	// last with skip 3.
	EXPECT_EQ(m_rHost.m_rHints, (std::vector<int32_t>{ 128, 128, 128, 16, 32, 16 }));
	EXPECT_EQ(m_rHost.m_rSkips.back(), 3);
}

TEST_F(DocSettingsTest, FileReferencesAreRecountedFromParametersAndSceneFiles)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	FileListC* pList = rDoc.GetFileList();
	// A and C are image imports; B is the default kind.
	FileHandleC* pA =
		pList->add_file(file_named("a.txt", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
	FileHandleC* pB = pList->add_file(file_named("b.txt"), nullptr);
	FileHandleC* pC =
		pList->add_file(file_named("c.txt", StoredImportableC::image_class(), SUPERCLASS_IMAGE_IMPORT), nullptr);
	FileHandleC* pFolder = pList->add_folder("F", nullptr);

	LayerC* pLayer = rDoc.GetMainScene()->add_layer();
	FileEffectC* pOne = new FileEffectC;
	FileEffectC* pTwo = new FileEffectC;
	pLayer->add_effect(pOne);
	pLayer->add_effect(pTwo);
	pOne->image()->set_file(0, pA);
	pTwo->image()->set_file(0, pA);
	// The keys at 0 and 100 both name B and the key at 200 names no file, so B counts twice.
	pTwo->key_source({ { 0, pB }, { 100, pB }, { 200, nullptr } });

	SceneImportC* pSceneFile = new SceneImportC;
	FileEffectC* pNested = new FileEffectC;
	pSceneFile->get_scene()->add_layer()->add_effect(pNested);
	pNested->image()->set_file(0, pC);
	FileHandleC* pScene = pList->add_file(pSceneFile, nullptr);
	// A spare reference on A must vanish, since the recount sets each count from scratch.
	pA->add_ref();  // stale counts go

	rDoc.UpdateFileReferences();
	// A is counted from the two effects' images, B from its two keys, and C from the effect inside
	// the scene file.
	EXPECT_EQ(pA->get_ref_count(), 2);
	EXPECT_EQ(pB->get_ref_count(), 2);
	EXPECT_EQ(pC->get_ref_count(), 1);
	// Folders and the scene file's own handle get no count.
	EXPECT_EQ(pFolder->get_ref_count(), 0);
	EXPECT_EQ(pScene->get_ref_count(), 0);
}

TEST_F(DocSettingsTest, ImportInterfaceGetsTheCommonDirectoriesInOrder)
{
	TempDir rA, rB;
	write_file(rB.file("only-in-b.txt"), "from b");
	write_file(rA.file("both.txt"), "from a");
	write_file(rB.file("both.txt"), "from b");
	wxConfigBase* pConfig = wxConfigBase::Get();
	// Three entries, the middle one empty.
	pConfig->Write("/CommonDirs/DirCount", 3L);
	pConfig->Write("/CommonDirs/Dir000", wxString::FromUTF8(rA.path().string()));
	pConfig->Write("/CommonDirs/Dir001", wxString());
	pConfig->Write("/CommonDirs/Dir002", wxString::FromUTF8(rB.path().string()));

	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	TimeContextC rTime(120, 4, 2);
	for (const char* szName : { "only-in-b.txt", "both.txt" }) {
		ImportInterfaceC rInterface(rDoc.GetDeviceContext(), &rTime, rDoc.GetFileList(), &m_rRegistry, nullptr);
		rDoc.SetupImportInterface(&rInterface);
		const std::string sMissing = m_rDir.file("gone/") + szName;
		// The requested path does not exist, so the file is found by name in the common
		// directories in the listed order: both.txt from the first, only-in-b.txt from the last.
		FileHandleC* pHandle = rInterface.request_import(sMissing.c_str(), SUPERCLASS_IMPORT, NULL_CLASSID);
		ASSERT_NE(pHandle, nullptr);
		const StoredImportableC* pFile = static_cast<StoredImportableC*>(pHandle->get_importable());
		EXPECT_EQ(pFile->m_sContent, std::string(szName) == "both.txt" ? "from a" : "from b");
		// Services without windows lend no colour dialog.
		EXPECT_EQ(rInterface.get_common_dialog(CLASS_COLOR_COMMON_DIALOG), nullptr);
	}

	// A registered class of that id is not asked: nothing registers it.
	TestClassDescC rDialogDesc("Color Dialog", CLASS_COLOR_COMMON_DIALOG, NULL_SUPERCLASS, CLASS_TYPE_INTERNAL,
		[]() -> DataBlockC* { return new FakeColorDialogC; });
	// Registering a class under the dialog's id changes nothing; the interface still lends no
	// dialog.
	m_rRegistry.add_internal_class(&rDialogDesc);
	{
		ImportInterfaceC rInterface(rDoc.GetDeviceContext(), &rTime, rDoc.GetFileList(), &m_rRegistry, nullptr);
		rDoc.SetupImportInterface(&rInterface);
		EXPECT_EQ(rInterface.get_common_dialog(CLASS_COLOR_COMMON_DIALOG), nullptr);
	}

	// With services that lend one, each interface gets one of its own.
	m_rHost.m_fColorDialog = []() -> CommonDialogC* { return new FakeColorDialogC; };
	{
		ImportInterfaceC rInterface(rDoc.GetDeviceContext(), &rTime, rDoc.GetFileList(), &m_rRegistry, nullptr);
		rDoc.SetupImportInterface(&rInterface);
		CommonDialogC* pDialog = rInterface.get_common_dialog(CLASS_COLOR_COMMON_DIALOG);
		ASSERT_NE(pDialog, nullptr);
		EXPECT_EQ(FakeColorDialogC::live(), 1);
	}
	// Every dialog lent is gone with its interface.
	EXPECT_EQ(FakeColorDialogC::live(), 0);
}

TEST_F(DocSettingsTest, TimeGettersFollowTheCurrentScene)
{
	CVilkoretDoc rDoc(&m_rHost, &m_rHost);
	SceneC* pScene = rDoc.GetMainScene();
	pScene->set_bpm(120);
	pScene->set_quarter_notes_per_beat(1);
	pScene->set_edit_accuracy(4);
	pScene->set_beats_per_measure(3);
	pScene->set_duration(1000);
	// The expected numbers fit four edit ticks of 64 per beat, 256 ticks in all; 1000 ticks is
	// 15.6 edit ticks, reported as 15.
	EXPECT_EQ(rDoc.GetTicksPerEditTick(), 64);
	EXPECT_EQ(rDoc.GetEditAccuracy(), 4);
	EXPECT_EQ(rDoc.GetBeatsPerMinute(), 120);
	EXPECT_EQ(rDoc.GetQuarterNotesPerBeat(), 1);
	EXPECT_EQ(rDoc.GetBeatsPerMeasure(), 3);
	EXPECT_EQ(rDoc.GetDuration(), 15);
	// "1:30" as minutes and seconds is 90 s at 120 bpm, or 180 beats, and 180 * 256 = 46080; the
	// four-part form adds four edit ticks, 4 * 64 = 256, for 46336.
	EXPECT_EQ(rDoc.ParseTimeString("1:30", false), 46080);
	EXPECT_EQ(rDoc.ParseTimeString("0:1:30:4", true), 46336);
	// The current time is stored on the scene itself.
	rDoc.SetCurrentTime(777);
	EXPECT_EQ(pScene->get_current_time(), 777);
	EXPECT_EQ(rDoc.GetCurrentTime(), 777);
	// With no device, the layout size is the main scene's 640 by 480.
	EXPECT_EQ(rDoc.GetLayoutWidth(), 640);
	EXPECT_EQ(rDoc.GetLayoutHeight(), 480);
	rDoc.IncrementFrameCounter();
	rDoc.IncrementFrameCounter();
	EXPECT_EQ(rDoc.GetFrameCounter(), 2u);
}

}
