/*
 * These tests cover layers, which hold effects and a time segment, and scenes, which hold layers,
 * markers and playback settings. Edits made between begin_edit and set_undo go into an UndoC that
 * can undo and redo them, and ownership is watched through get_alive and the TestEffectC::live
 * count. File tests save with save_object and reopen with open_stream against a registry holding
 * only the test effect class. They then read back through SceneC::load_ex and check the values and
 * the messages the load stream collects. Several tests write chunk streams by hand to give the
 * loader input a normal save never produces.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "common/TestEffectC.h"
#include "model/scene/SceneStreams.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/LayerC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"

namespace {

// Owned handles free their block with release_block rather than delete.
struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
template <class T> using Owned = std::unique_ptr<T, ReleaseDeleter>;

// An effect class the loading registry does not know.
class LostEffectC : public TestEffectC
{
public:
	using TestEffectC::create;
	// create builds another LostEffectC, so the made object keeps this class id and name. Those
	// are the id and name that appear in the missing-class message below.
	DataBlockC* create() override { return new LostEffectC; }
	ClassIdC get_class_id() const override { return ClassIdC(0xdead, 0xbeef); }
	const char* get_class_name() const override { return "Lost Effect"; }
};

// add_effect puts the new effect at index 0, so adding "A" and then "B" gives the order B, A. The
// layer keeps the effect, and the caller never frees it.
TestEffectC* add_test_effect(LayerC* pLayer, const char* szName)
{
	TestEffectC* pEffect = new TestEffectC;
	pEffect->set_name(szName);
	pLayer->add_effect(pEffect);
	return pEffect;
}

// Names in index order, starting from index 0.
std::vector<std::string> effect_names(const LayerC* pLayer)
{
	std::vector<std::string> rNames;
	for (int32_t i = 0; i < pLayer->get_effect_count(); i++)
		rNames.push_back(pLayer->get_effect(i)->get_name());
	return rNames;
}

std::vector<std::string> layer_names(const SceneC& rScene)
{
	std::vector<std::string> rNames;
	for (int32_t i = 0; i < rScene.get_layer_count(); i++)
		rNames.push_back(rScene.get_layer(i)->get_name());
	return rNames;
}

// The registry holds the test effect class. load_scene keeps its stream in m_pLoad so a test can
// read the stream's messages after loading; each call replaces the previous stream. It returns
// IO_NOTOPEN if the file does not open, otherwise load_ex's code.
class SceneFiles : public ::testing::Test
{
protected:
	SceneFiles() { register_test_effect(m_rRegistry); }

	uint32_t load_scene(SceneC& rScene, const std::string& sPath, bool bKeepSettings = false)
	{
		m_pLoad = open_stream(sPath, &m_rRegistry);
		if (!m_pLoad)
			return IO_NOTOPEN;
		return rScene.load_ex(m_pLoad.get(), bKeepSettings);
	}

	TempDir m_rDir;
	PluginClassRegistryC m_rRegistry;
	std::unique_ptr<LoadC> m_pLoad;
};

}

TEST(Layer, EffectsAreAddedAtTheFrontAndInsertedAnywhere)
{
	Owned<LayerC> pLayer(LayerC::create_new(nullptr));
	EXPECT_EQ(pLayer->get_flags(), 0x14);
	add_test_effect(pLayer.get(), "A");
	add_test_effect(pLayer.get(), "B");
	EXPECT_EQ(effect_names(pLayer.get()), (std::vector<std::string>{ "B", "A" }));
	EXPECT_EQ(pLayer->get_effect(0)->get_layer(), pLayer.get());

	TestEffectC* pC = new TestEffectC;
	pC->set_name("C");
	// Only B and A are present, so index 5 is past the end and C is appended. D then goes in at 1,
	// giving B, D, A, C.
	pLayer->insert_effect(5, pC);
	EXPECT_EQ(pC->get_layer(), pLayer.get());
	TestEffectC* pD = new TestEffectC;
	pD->set_name("D");
	pLayer->insert_effect(1, pD);
	EXPECT_EQ(effect_names(pLayer.get()), (std::vector<std::string>{ "B", "D", "A", "C" }));
	// get_effect returns nullptr outside 0..count-1, on either side.
	EXPECT_EQ(pLayer->get_effect(4), nullptr);
	EXPECT_EQ(pLayer->get_effect(-1), nullptr);

	// detach_effect takes the effect out and hands it back.
	Owned<EffectC> pDetached(pLayer->detach_effect(1));
	EXPECT_EQ(pDetached.get(), pD);
	// After D is detached only B, A and C remain, so index 3 is past the end.
	EXPECT_EQ(pLayer->detach_effect(3), nullptr);

	// Without a record a removed effect belongs to the caller.
	Owned<EffectC> pRemoved(pLayer->get_effect(0));
	// Removing index 0 takes out B. Index 7 is past the end and changes nothing.
	pLayer->remove_effect(0);
	pLayer->remove_effect(7);
	EXPECT_EQ(effect_names(pLayer.get()), (std::vector<std::string>{ "A", "C" }));
}

// begin_edit installs the record and returns the layer's previous one, which set_undo restores
// after the edit. Undoing the addition takes B out and marks it not alive; redo puts it back at
// index 0. Removing A under a record marks it not alive instead of freeing it, and undo brings it
// back at index 1.
TEST(Layer, AddAndRemoveUnderARecordAreUndone)
{
	const int iLive = TestEffectC::live();
	{
		Owned<LayerC> pLayer(LayerC::create_new(nullptr));
		add_test_effect(pLayer.get(), "A");
		EffectC* pA = pLayer->get_effect(0);

		std::unique_ptr<UndoC> pAdd(new UndoC("New Effect"));
		UndoC* pPrevious = pLayer->begin_edit(pAdd.get());
		EffectC* pB = add_test_effect(pLayer.get(), "B");
		pLayer->set_undo(pPrevious);
		pAdd->undo();
		EXPECT_EQ(effect_names(pLayer.get()), (std::vector<std::string>{ "A" }));
		EXPECT_FALSE(pB->get_alive());
		pAdd->redo();
		EXPECT_EQ(pLayer->get_effect(0), pB);
		EXPECT_TRUE(pB->get_alive());

		std::unique_ptr<UndoC> pRemove(new UndoC("Delete Effect"));
		pPrevious = pLayer->begin_edit(pRemove.get());
		pLayer->remove_effect(1);
		pLayer->set_undo(pPrevious);
		EXPECT_EQ(effect_names(pLayer.get()), (std::vector<std::string>{ "B" }));
		EXPECT_FALSE(pA->get_alive());
		pRemove->undo();
		EXPECT_EQ(effect_names(pLayer.get()), (std::vector<std::string>{ "B", "A" }));
		EXPECT_TRUE(pA->get_alive());
		pRemove->redo();

		// Dropped newest first, as the undo stack drops them: the removal
		// stands, so its record releases A; the addition stands, so B stays.
		pRemove.reset();
		pAdd.reset();
		EXPECT_EQ(TestEffectC::live(), iLive + 1);
		EXPECT_EQ(effect_names(pLayer.get()), (std::vector<std::string>{ "B" }));
	}
	// Leaving the scope frees the layer and B with it, so the live count is back where it started.
	EXPECT_EQ(TestEffectC::live(), iLive);
}

// duplicate copies the name, the flags as set (including ITEM_LOCKED) and the time segment with
// its key. Each effect is copied rather than shared, and each copy reports the copied layer as its
// layer.
TEST(Layer, DuplicateOwnsCopiesThatReportTheCopy)
{
	Owned<LayerC> pLayer(LayerC::create_new(nullptr));
	pLayer->set_name("Back");
	pLayer->add_flags(ITEM_LOCKED);
	add_test_effect(pLayer.get(), "A");
	add_test_effect(pLayer.get(), "B");
	pLayer->get_time_segment()->add_key(0);

	Owned<LayerC> pCopy(static_cast<LayerC*>(pLayer->duplicate()));
	EXPECT_STREQ(pCopy->get_name(), "Back");
	EXPECT_EQ(pCopy->get_flags(), 0x1c);
	EXPECT_EQ(effect_names(pCopy.get()), effect_names(pLayer.get()));
	for (int32_t i = 0; i < pCopy->get_effect_count(); i++) {
		EXPECT_NE(pCopy->get_effect(i), pLayer->get_effect(i));
		EXPECT_EQ(pCopy->get_effect(i)->get_layer(), pCopy.get());
	}
	EXPECT_NE(pCopy->get_time_segment(), pLayer->get_time_segment());
	EXPECT_EQ(pCopy->get_time_segment()->get_key_count(), 1);
}

// add_layer puts the new layer at index 0, so adding D, C, B, A gives ABCD. A move takes the layer
// out and reinserts it at To: To below 0 becomes 0, so 2 to -5 gives CABD. To at or past the count
// appends, so 1 to 4 gives ACDB. A From outside the layers changes nothing.
TEST(Scene, MoveLayer)
{
	struct Case
	{
		int32_t i32From, i32To;
		const char* szOrder;
	};
	const Case rCases[] = {
		{ 0, 3, "BCAD" },
		{ 3, 0, "DABC" },
		{ 1, 1, "ABCD" },
		{ 4, 0, "ABCD" },   // from past the end: nothing
		{ -1, 2, "ABCD" },  // negative from: nothing
		{ 2, -5, "CABD" },  // to below 0 becomes 0
		{ 0, 9, "BCDA" },   // to past the end appends
		{ 1, 4, "ACDB" },
	};
	for (const Case& c : rCases) {
		SceneC rScene;
		for (const char* sz : { "D", "C", "B", "A" })
			rScene.add_layer()->set_name(sz);
		rScene.move_layer(c.i32From, c.i32To);
		std::string sOrder;
		for (const std::string& s : layer_names(rScene))
			sOrder += s;
		EXPECT_EQ(sOrder, c.szOrder) << c.i32From << " -> " << c.i32To;
	}
}

// A marker added at a time already in use renames that marker in place: "Drop" at 512 becomes
// "Break" and the count stays 2. The marker added at 0 stays second until sort_markers runs.
TEST(Scene, MarkersAreReplacedByTimeAndSortedOnDemand)
{
	SceneC rScene;
	rScene.add_marker(512, "Drop");
	rScene.add_marker(0, "Intro");
	rScene.add_marker(512, "Break");
	ASSERT_EQ(rScene.get_marker_count(), 2);
	EXPECT_STREQ(rScene.get_marker_name(1), "Break");  // appended, not sorted
	rScene.sort_markers();
	EXPECT_EQ(rScene.get_marker_time(0), 0);
	EXPECT_STREQ(rScene.get_marker_name(1), "Break");

	// Out-of-range reads give time 0 and a null name. Setting or deleting at an unused index does
	// nothing.
	EXPECT_EQ(rScene.get_marker_time(2), 0);
	EXPECT_EQ(rScene.get_marker_name(-1), nullptr);
	rScene.set_marker_time(5, 9);
	rScene.set_marker_name(5, "x");
	rScene.delete_marker(5);
	rScene.set_marker_time(0, 2000);
	EXPECT_EQ(rScene.get_marker_time(0), 2000);  // no re-sort
	rScene.delete_marker(0);
	ASSERT_EQ(rScene.get_marker_count(), 1);
	EXPECT_STREQ(rScene.get_marker_name(0), "Break");
}

// The new layer takes index 0, so delete_layer(1) removes the bottom layer. Under the record it is
// marked not alive instead of being freed. One undo reverses both the addition and the deletion:
// the bottom layer returns and the top one is marked not alive.
TEST(Scene, LayersAddedAndDeletedUnderARecord)
{
	SceneC rScene;
	LayerC* pBottom = rScene.add_layer();
	UndoC rRecord("New Layer");
	UndoC* pPrevious = rScene.begin_edit(&rRecord);
	LayerC* pTop = rScene.add_layer();
	rScene.delete_layer(1);
	rScene.delete_layer(3);  // not a layer: nothing
	rScene.set_undo(pPrevious);
	ASSERT_EQ(rScene.get_layer_count(), 1);
	EXPECT_EQ(rScene.get_layer(0), pTop);
	EXPECT_FALSE(pBottom->get_alive());

	rRecord.undo();
	ASSERT_EQ(rScene.get_layer_count(), 1);
	EXPECT_EQ(rScene.get_layer(0), pBottom);
	EXPECT_FALSE(pTop->get_alive());
	rRecord.redo();
	EXPECT_EQ(rScene.get_layer(0), pTop);
}

// copy takes the name, tempo and grid settings, current time, ruler start, layout colour and
// markers, and copies the layers with their effects. Duration, width and height keep the new
// scene's 20480, 640 and 480.
TEST(Scene, CopyLeavesDurationAndSizeAlone)
{
	SceneC rSource;
	rSource.set_name("Other");
	rSource.set_bpm(90);
	rSource.set_edit_accuracy(8);
	rSource.set_beats_per_measure(3);
	rSource.set_quarter_notes_per_beat(2);
	rSource.set_duration(100);
	rSource.set_width(320);
	rSource.set_height(200);
	rSource.set_current_time(77);
	rSource.set_time_ruler_start(12);
	rSource.set_layout_color(ColorC(0.5f, 0.25f, 1, 1));
	rSource.add_marker(3, "M");
	add_test_effect(rSource.add_layer(), "E");

	SceneC rCopy;
	rCopy.copy(&rSource);
	EXPECT_STREQ(rCopy.get_name(), "Other");
	EXPECT_EQ(rCopy.get_bpm(), 90);
	EXPECT_EQ(rCopy.get_edit_accuracy(), 8);
	EXPECT_EQ(rCopy.get_beats_per_measure(), 3);
	EXPECT_EQ(rCopy.get_quarter_notes_per_beat(), 2);
	EXPECT_EQ(rCopy.get_current_time(), 77);
	EXPECT_EQ(rCopy.get_time_ruler_start(), 12);
	EXPECT_EQ(rCopy.get_layout_color()->m_fG, 0.25f);
	EXPECT_EQ(rCopy.get_marker_count(), 1);
	EXPECT_EQ(rCopy.get_duration(), 20480);
	EXPECT_EQ(rCopy.get_width(), 640);
	EXPECT_EQ(rCopy.get_height(), 480);
	ASSERT_EQ(rCopy.get_layer_count(), 1);
	EXPECT_NE(rCopy.get_layer(0), rSource.get_layer(0));
	EXPECT_STREQ(rCopy.get_layer(0)->get_effect(0)->get_name(), "E");
}

// Effects on every layer are reached, including two on the same layer. Each effect records the
// reasons in call order.
TEST(Scene, InitializeReachesEveryEffect)
{
	SceneC rScene;
	TestEffectC* pA = add_test_effect(rScene.add_layer(), "A");
	LayerC* pTop = rScene.add_layer();
	TestEffectC* pB = add_test_effect(pTop, "B");
	TestEffectC* pC = add_test_effect(pTop, "C");
	rScene.initialize_effects(INIT_DEVICE_READY, nullptr, nullptr);
	rScene.initialize_effects(INIT_LOADED, nullptr, nullptr);
	for (TestEffectC* p : { pA, pB, pC })
		EXPECT_EQ(p->m_rInitReasons, (std::vector<uint32_t>{ 4, 1 }));
}

// The 42 of the 0x1000 header is 12 header bytes, 2 bytes for the empty name and seven 4-byte
// fields. The 0x1001 chunk is 12 + 4 = 16 and the 0x1002 chunk is 12 + 16 = 28. With no layers or
// markers, nothing follows these three chunks.
TEST_F(SceneFiles, EmptySceneHasExactBytes)
{
	const std::string sPath = m_rDir.file("empty.bin");
	SceneC rScene;
	ASSERT_EQ(save_object(sPath, rScene), (uint32_t)IO_OK);
	Bytes rExpected;
	put_header(rExpected, 0x1000, 1, 42);
	put_str(rExpected, "");
	put_u32(rExpected, 640);    // width
	put_u32(rExpected, 480);    // height
	put_u32(rExpected, 20480);  // duration
	put_u32(rExpected, 120);    // BPM
	put_u32(rExpected, 4);      // quarter-notes per beat
	put_u32(rExpected, 4);      // beats per measure
	put_u32(rExpected, 2);      // edit accuracy
	put_header(rExpected, 0x1001, 1, 16);
	put_u32(rExpected, 0);
	put_header(rExpected, 0x1002, 1, 28);
	put_f32(rExpected, 0.0f);
	put_f32(rExpected, 0.0f);
	put_f32(rExpected, 0.0f);
	put_f32(rExpected, 1.0f);
	EXPECT_EQ(payload(sPath), rExpected);
}

TEST_F(SceneFiles, RoundTripKeepsLayersEffectsParametersAndMarkers)
{
	const std::string sPath = m_rDir.file("scene.bin");
	{
		SceneC rScene;
		rScene.set_name("Main");
		rScene.set_width(800);
		rScene.set_height(600);
		rScene.set_duration(40960);
		rScene.set_bpm(140);
		rScene.set_quarter_notes_per_beat(2);
		rScene.set_beats_per_measure(3);
		rScene.set_edit_accuracy(4);
		rScene.set_time_ruler_start(256);
		rScene.set_current_time(999);
		rScene.set_layout_color(ColorC(0.1f, 0.2f, 0.3f, 0.4f));
		rScene.add_marker(1024, "Chorus");
		rScene.add_marker(256, "Verse");

		LayerC* pBack = rScene.add_layer();
		pBack->set_name("Back");
		add_test_effect(pBack, "Single");
		LayerC* pFront = rScene.add_layer();
		pFront->set_name("Front");
		pFront->add_flags(ITEM_EXPANDED);
		pFront->get_time_segment()->set_segment_start(512);
		pFront->get_time_segment()->add_key(512);
		pFront->get_time_segment()->add_key(2048);
		TestEffectC* pC = add_test_effect(pFront, "C");
		TestEffectC* pB = add_test_effect(pFront, "B");
		TestEffectC* pA = add_test_effect(pFront, "A");
		// These settings on A are checked after loading as flags 0x26, two segment keys and the
		// animated position.
		pA->add_flags(ITEM_SELECTED);
		pA->get_time_segment()->add_key(0);
		pA->get_time_segment()->add_key(300);
		pA->position()->add_flags(PARAM_ANIMATED);
		const Vector2C rP0(10, 20), rP1(-5, 7.5f);
		pA->position()->set_val(0, &rP0);
		pA->position()->set_val(128, &rP1);
		pA->mode()->add_flags(PARAM_ANIMATED);
		pA->mode()->add_label(3, "Extra");
		const int32_t i32Two = 2, i32One = 1;
		pA->mode()->set_val(64, &i32Two);
		pA->mode()->set_val(192, &i32One);
		// Tension is set on the first mode key only and must survive the round trip.
		static_cast<FloatKeyC*>(pA->mode()->get_controller()->get_key(0))->set_tension(0.5f);
		const Vector2C rScale(2, 3);
		pB->scale()->set_val(0, &rScale);
		const int32_t i32Count = -4;
		pC->count()->set_val(0, &i32Count);
		// The gizmo's flags and the parameter's expanded height are saved too; they come back as
		// 0x41 and 120.
		pC->get_gizmo(TestEffectC::GIZMO_TRANSFORM)->add_flags(ITEM_EXPANDED);
		pC->count()->set_expanded_height(120);
		ASSERT_EQ(save_object(sPath, rScene), (uint32_t)IO_OK);
	}

	SceneC rLoaded;
	ASSERT_EQ(load_scene(rLoaded, sPath), (uint32_t)IO_OK);
	// A clean load leaves no messages on the stream.
	EXPECT_EQ(m_pLoad->get_message_count(), 0u);
	EXPECT_STREQ(rLoaded.get_name(), "Main");
	EXPECT_EQ(rLoaded.get_width(), 800);
	EXPECT_EQ(rLoaded.get_height(), 600);
	EXPECT_EQ(rLoaded.get_duration(), 40960);
	EXPECT_EQ(rLoaded.get_bpm(), 140);
	EXPECT_EQ(rLoaded.get_quarter_notes_per_beat(), 2);
	EXPECT_EQ(rLoaded.get_beats_per_measure(), 3);
	EXPECT_EQ(rLoaded.get_edit_accuracy(), 4);
	EXPECT_EQ(rLoaded.get_time_ruler_start(), 256);
	EXPECT_EQ(rLoaded.get_current_time(), 0);  // not saved
	EXPECT_EQ(rLoaded.get_layout_color()->m_fB, 0.3f);
	EXPECT_EQ(rLoaded.get_layout_color()->m_fA, 0.4f);
	ASSERT_EQ(rLoaded.get_marker_count(), 2);  // sorted after loading
	EXPECT_STREQ(rLoaded.get_marker_name(0), "Verse");
	EXPECT_EQ(rLoaded.get_marker_time(1), 1024);

	// Front was added last and so sits at index 0, and loading keeps that order.
	ASSERT_EQ(layer_names(rLoaded), (std::vector<std::string>{ "Front", "Back" }));
	LayerC* pFront = rLoaded.get_layer(0);
	EXPECT_EQ(pFront->get_flags(), 0x15);
	// A loaded layer comes back without an undo record.
	EXPECT_EQ(pFront->get_undo(), nullptr);
	EXPECT_EQ(pFront->get_time_segment()->get_segment_start(), 512);
	EXPECT_EQ(pFront->get_time_segment()->get_key_time(1), 2048);
	// C, B, A were each added at the front, giving A, B, C, and loading keeps that order.
	ASSERT_EQ(effect_names(pFront), (std::vector<std::string>{ "A", "B", "C" }));
	ASSERT_EQ(effect_names(rLoaded.get_layer(1)), (std::vector<std::string>{ "Single" }));

	TestEffectC* pA = static_cast<TestEffectC*>(pFront->get_effect(0));
	TestEffectC* pB = static_cast<TestEffectC*>(pFront->get_effect(1));
	TestEffectC* pC = static_cast<TestEffectC*>(pFront->get_effect(2));
	EXPECT_EQ(pA->get_layer(), pFront);
	EXPECT_EQ(pA->get_flags(), 0x26);
	EXPECT_EQ(pA->get_time_segment()->get_key_count(), 2);
	ControllerC* pPosition = pA->position()->get_controller();
	ASSERT_EQ(pPosition->get_key_count(), 2);
	Vector2C rValue;
	pA->position()->get_val(128, &rValue);
	EXPECT_EQ(rValue.x, -5.0f);
	EXPECT_EQ(rValue.y, 7.5f);
	pA->position()->get_val(0, &rValue);
	EXPECT_EQ(rValue.x, 10.0f);
	ControllerC* pMode = pA->mode()->get_controller();
	ASSERT_EQ(pMode->get_key_count(), 2);
	EXPECT_EQ(static_cast<FloatKeyC*>(pMode->get_key(0))->get_tension(), 0.5f);
	int32_t i32Mode = 0;
	// Time 100 lies between the mode keys at 64 (value 2) and 192 (value 1), and reads 2.
	pA->mode()->get_val(100, &i32Mode);
	EXPECT_EQ(i32Mode, 2);
	pA->mode()->get_val(192, &i32Mode);
	EXPECT_EQ(i32Mode, 1);
	// The added label at index 3 makes four labels, and all four are stored and read back.
	ASSERT_EQ(pA->mode()->get_label_count(), 4);
	EXPECT_STREQ(pA->mode()->get_label_name(3), "Extra");

	pB->scale()->get_val(0, &rValue);
	EXPECT_EQ(rValue.x, 2.0f);
	EXPECT_EQ(rValue.y, 3.0f);
	int32_t i32Count = 0;
	pC->count()->get_val(0, &i32Count);
	EXPECT_EQ(i32Count, -4);
	EXPECT_EQ(pC->count()->get_expanded_height(), 120);
	EXPECT_EQ(pC->get_gizmo(TestEffectC::GIZMO_TRANSFORM)->get_flags(), 0x41);
	// The loaded parameters notify their own effect.
	const int32_t i32Zero = 0;
	// One change at time 5 gives exactly one notification on C, carrying time 5.
	pC->count()->set_val(5, &i32Zero);
	ASSERT_EQ(pC->m_rNotified.size(), 1u);
	EXPECT_EQ(pC->m_rNotified[0].m_i32Time, 5);
}

// Front holds Early, Lost, Late by index, since each effect went in at the front. Loading
// continues past the layer's failure.
TEST_F(SceneFiles, MissingEffectClassIsReportedAndTheRestLoads)
{
	const std::string sPath = m_rDir.file("missing.bin");
	{
		SceneC rScene;
		rScene.add_marker(64, "Start");
		LayerC* pBack = rScene.add_layer();
		pBack->set_name("Back");
		add_test_effect(pBack, "Kept");
		LayerC* pFront = rScene.add_layer();
		pFront->set_name("Front");
		// Saved back to front: "Late", the lost effect, then "Early".
		add_test_effect(pFront, "Late");
		LostEffectC* pLost = new LostEffectC;
		pLost->set_name("Lost");
		pFront->add_effect(pLost);
		add_test_effect(pFront, "Early");
		ASSERT_EQ(save_object(sPath, rScene), (uint32_t)IO_OK);
	}
	SceneC rLoaded;
	ASSERT_EQ(load_scene(rLoaded, sPath), (uint32_t)IO_OK);
	// The scene goes on past the layer's failure, and says so.
	ASSERT_EQ(m_pLoad->get_message_count(), 2u);
	EXPECT_STREQ(m_pLoad->get_message(0),
		"Load Layer: Effect Lost Effect (0x0000dead, 0x0000beef)cannot be created. Propably missing DLL.");
	EXPECT_STREQ(m_pLoad->get_message(1), "Load Doc: Part of the file could not be read and was left out.");
	// The stream is also marked damaged, in addition to the two messages.
	EXPECT_TRUE(m_pLoad->is_damaged());
	ASSERT_EQ(layer_names(rLoaded), (std::vector<std::string>{ "Front", "Back" }));
	// The layer keeps what it read before the lost effect and stops there.
	EXPECT_EQ(effect_names(rLoaded.get_layer(0)), (std::vector<std::string>{ "Late" }));
	// The other layer and the marker saved after the failure still load.
	EXPECT_EQ(effect_names(rLoaded.get_layer(1)), (std::vector<std::string>{ "Kept" }));
	ASSERT_EQ(rLoaded.get_marker_count(), 1);
	EXPECT_STREQ(rLoaded.get_marker_name(0), "Start");

	// Loaded by a layer alone, the failure is its result.
	std::unique_ptr<LoadC> pLoad = open_stream(sPath, &m_rRegistry);
	ASSERT_TRUE(pLoad);
	uint32_t r = pLoad->open_chunk();
	// close_chunk skips the rest of each chunk that is not a layer chunk, until the first 0x2000
	// is open.
	while (r == IO_OK && pLoad->get_chunk_id() != 0x2000) {
		pLoad->close_chunk();
		r = pLoad->open_chunk();
	}
	ASSERT_EQ(r, (uint32_t)IO_OK);
	Owned<LayerC> pLayer(LayerC::create_new(nullptr));
	// This first layer chunk is the one holding the lost effect. On its own its load ends in
	// IO_READERROR, where the scene load above returned IO_OK.
	EXPECT_EQ(pLayer->load(pLoad.get()), (uint32_t)IO_READERROR);
}

// A class with the stored class id is registered, but under the import superclass and type. The
// layer must not use it: the factory never runs, and the message is the same as for an unknown
// class.
TEST_F(SceneFiles, ClassOfAnotherFamilyIsNeverUsedAsAnEffect)
{
	// A registered class with the same id that is not an effect.
	static int s_iCreated = 0;
	TestClassDescC rImporter("Not An Effect", ClassIdC(0x7e57, 0x200), SUPERCLASS_IMPORT, CLASS_TYPE_IMPORT,
		[]() -> DataBlockC* {
			s_iCreated++;
			return new TestEffectC;
		});
	m_rRegistry.add_internal_class(&rImporter);

	const std::string sPath = m_rDir.file("family.bin");
	ASSERT_EQ(write_stream(sPath, [&](SaveC& rSave) {
		// Hand-written layer: a 0x1000 sub-chunk with name and flags, then a 0x2000 sub-chunk with
		// the effect's two class-id halves and its class name. A top-level 0x3000 marker chunk
		// with name and time follows.
		rSave.begin_chunk(0x2000, 1);  // a layer
		rSave.begin_chunk(0x1000, 1);
		rSave.write_str("L");
		rSave.write_u32(0x14);
		rSave.end_chunk();
		rSave.begin_chunk(0x2000, 1);
		rSave.write_u32(0x7e57);
		rSave.write_u32(0x200);
		rSave.write_str("Not An Effect");
		rSave.end_chunk();
		rSave.end_chunk();
		rSave.begin_chunk(0x3000, 1);  // a marker after it
		rSave.write_str("After");
		rSave.write_i32(10);
		rSave.end_chunk();
	}), (uint32_t)IO_OK);

	SceneC rLoaded;
	ASSERT_EQ(load_scene(rLoaded, sPath), (uint32_t)IO_OK);
	EXPECT_EQ(s_iCreated, 0);
	ASSERT_EQ(m_pLoad->get_message_count(), 2u);
	EXPECT_STREQ(m_pLoad->get_message(0),
		"Load Layer: Effect Not An Effect (0x00007e57, 0x00000200)cannot be created. Propably missing DLL.");
	EXPECT_STREQ(m_pLoad->get_message(1), "Load Doc: Part of the file could not be read and was left out.");
	ASSERT_EQ(rLoaded.get_layer_count(), 1);
	EXPECT_STREQ(rLoaded.get_layer(0)->get_name(), "L");
	EXPECT_EQ(rLoaded.get_layer(0)->get_effect_count(), 0);
	EXPECT_EQ(rLoaded.get_marker_count(), 1);
}

// Each of the seven fields is stored in turn as 0 and then as -3, with valid values in the others.
// A bad width, height, BPM or grid field keeps the new scene's default, for example BPM 0 leaves
// 120. A bad duration is loaded as stored, so -3 reads back as -3.
TEST_F(SceneFiles, StoredSettingsBelowOneKeepTheCurrentValues)
{
	// Field order: width, height, duration, BPM, quarter-notes per beat,
	// beats per measure, edit accuracy.
	const char* rFields[] = { "width", "height", "duration", "bpm", "quarter notes", "beats", "accuracy" };
	const int32_t rStored[] = { 1024, 768, 5000, 100, 3, 6, 8 };
	for (int iField = 0; iField < 7; iField++) {
		for (int32_t i32Bad : { 0, -3 }) {
			// The same file is rewritten on every pass.
			const std::string sPath = m_rDir.file("settings.bin");
			ASSERT_EQ(write_stream(sPath, [&](SaveC& rSave) {
				rSave.begin_chunk(0x1000, 1);
				rSave.write_str("Crafted");
				for (int i = 0; i < 7; i++)
					rSave.write_i32(i == iField ? i32Bad : rStored[i]);
				rSave.end_chunk();
			}), (uint32_t)IO_OK);
			SceneC rScene;
			ASSERT_EQ(load_scene(rScene, sPath), (uint32_t)IO_OK);
			const int32_t rLoaded[] = { rScene.get_width(), rScene.get_height(), rScene.get_duration(),
				rScene.get_bpm(), rScene.get_quarter_notes_per_beat(), rScene.get_beats_per_measure(),
				rScene.get_edit_accuracy() };
			const int32_t rDefaults[] = { 640, 480, 20480, 120, 4, 4, 2 };
			for (int i = 0; i < 7; i++) {
				// The duration is taken as stored; the others keep their value.
				const int32_t i32Expected = i != iField ? rStored[i] : i == 2 ? i32Bad : rDefaults[i];
				EXPECT_EQ(rLoaded[i], i32Expected) << rFields[iField] << " = " << i32Bad << ", " << rFields[i];
			}
			EXPECT_STREQ(rScene.get_name(), "Crafted");
		}
	}
}

TEST_F(SceneFiles, MergeKeepsTheScenesSettingsAndAddsLayers)
{
	const std::string sPath = m_rDir.file("merge.bin");
	{
		SceneC rStored;
		rStored.set_name("Stored");
		rStored.set_width(100);
		rStored.set_height(50);
		rStored.set_duration(256);
		rStored.set_bpm(60);
		rStored.set_quarter_notes_per_beat(1);
		rStored.set_beats_per_measure(7);
		rStored.set_edit_accuracy(16);
		rStored.set_time_ruler_start(3000);
		rStored.set_layout_color(ColorC(1, 0, 0, 1));
		rStored.add_layer()->set_name("Merged");
		ASSERT_EQ(save_object(sPath, rStored), (uint32_t)IO_OK);
	}
	SceneC rScene;
	rScene.set_name("Mine");
	rScene.add_layer()->set_name("Own");
	// With bKeepSettings true, the scene keeps its name and the seven settings, which here are the
	// defaults of a new scene. The time ruler start and layout colour still come from the file.
	// Stored layers go after the scene's own, giving Own, Merged.
	ASSERT_EQ(load_scene(rScene, sPath, true), (uint32_t)IO_OK);
	EXPECT_STREQ(rScene.get_name(), "Mine");
	EXPECT_EQ(rScene.get_width(), 640);
	EXPECT_EQ(rScene.get_height(), 480);
	EXPECT_EQ(rScene.get_duration(), 20480);
	EXPECT_EQ(rScene.get_bpm(), 120);
	EXPECT_EQ(rScene.get_quarter_notes_per_beat(), 4);
	EXPECT_EQ(rScene.get_beats_per_measure(), 4);
	EXPECT_EQ(rScene.get_edit_accuracy(), 2);
	EXPECT_EQ(rScene.get_time_ruler_start(), 3000);
	EXPECT_EQ(rScene.get_layout_color()->m_fR, 1.0f);
	EXPECT_EQ(layer_names(rScene), (std::vector<std::string>{ "Own", "Merged" }));
}

// A SaveC that was never opened makes every level return IO_NOTOPEN: gizmo, effect, layer, scene
// and parameter.
TEST(SceneSave, FailedWritesAreNotReportedAsSuccess)
{
	// A stream whose file never opened fails every write.
	SceneC rScene;
	LayerC* pLayer = rScene.add_layer();
	TestEffectC* pEffect = add_test_effect(pLayer, "E");
	SaveC rClosed;
	EXPECT_EQ(pEffect->get_gizmo(0)->save(&rClosed), (uint32_t)IO_NOTOPEN);
	EXPECT_EQ(pEffect->save(&rClosed), (uint32_t)IO_NOTOPEN);
	EXPECT_EQ(pLayer->save(&rClosed), (uint32_t)IO_NOTOPEN);
	EXPECT_EQ(rScene.save(&rClosed), (uint32_t)IO_NOTOPEN);
	EXPECT_EQ(pEffect->mode()->save(&rClosed), (uint32_t)IO_NOTOPEN);
}
