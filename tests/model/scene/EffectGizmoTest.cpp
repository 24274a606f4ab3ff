/*
 * Exercises gizmos and effects through TestEffectC: finding a gizmo's parameters by index and by
 * id, loading a gizmo's chunks where each parameter chunk is matched by its id and by the type id
 * that leads it, and an effect's local time, activity, duplication and saved name length. Objects
 * made here are owned through Owned, which frees them with release_block. Streams are written to
 * TempDir files with write_stream or save_object and read back through open_stream. A load that
 * reads a whole gizmo or effect is expected to return IO_END.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "common/TestEffectC.h"
#include "model/scene/SceneStreams.h"
#include "sdk/ControllerC.h"
#include "sdk/LayerC.h"
#include "sdk/TimeSegmentC.h"

namespace {

// Deleter for Owned: the held object is freed with release_block, not delete.
struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
template <class T> using Owned = std::unique_ptr<T, ReleaseDeleter>;

// Reads an integer parameter's value at time t; v starts at 0, so the helper gives 0 if get_val
// writes nothing.
int32_t int_at(IntParamC* pParam, int32_t t)
{
	int32_t v = 0;
	pParam->get_val(t, &v);
	return v;
}

}

TEST(Gizmo, ParametersAreFoundByIndexAndId)
{
	TestEffectC rEffect;
	GizmoC* pGizmo = rEffect.get_gizmo(TestEffectC::GIZMO_ATTRIBUTES);
	ASSERT_NE(pGizmo, nullptr);
	// TestEffectC has gizmos 0 and 1, which the duplicate test walks; index 2 is expected to give
	// nullptr.
	EXPECT_EQ(rEffect.get_gizmo(2), nullptr);
	EXPECT_STREQ(pGizmo->get_name(), "Attributes");
	EXPECT_EQ(pGizmo->get_flags(), 0x40);
	EXPECT_EQ(pGizmo->get_parent(), &rEffect);
	EXPECT_EQ(pGizmo->get_param_count(), 2);
	// Both ends of the two-entry range, -1 and 2, return nullptr instead of failing.
	EXPECT_EQ(pGizmo->get_param(-1), nullptr);
	EXPECT_EQ(pGizmo->get_param(2), nullptr);
	EXPECT_EQ(pGizmo->get_param(1), rEffect.count());
	// get_param_by_id matches the parameter's id, not its position, so id 9, which no parameter
	// has, gives nullptr.
	EXPECT_EQ(pGizmo->get_param_by_id(TestEffectC::PARAM_MODE), rEffect.mode());
	EXPECT_EQ(pGizmo->get_param_by_id(9), nullptr);

	// A gizmo without an effect notifies no one.
	Owned<GizmoC> pLoose(GizmoC::create(nullptr, "Loose", 4));
	EXPECT_EQ(pLoose->notify(0, 0), 0);

	// remove_param takes the entry out and leaves the parameter to the caller.
	Owned<ParamC> pCount(pGizmo->get_param(1));
	// pCount took the pointer before removal, so the removed parameter is freed exactly once, when
	// pCount leaves scope.
	pGizmo->remove_param(1);
	// An index past the end removes nothing; the count drops only for the one real removal, from 2
	// to 1.
	pGizmo->remove_param(5);
	EXPECT_EQ(pGizmo->get_param_count(), 1);
}

TEST(Gizmo, LoadMatchesParameterChunksByIdAndType)
{
	TempDir rDir;
	const std::string sPath = rDir.file("gizmo.bin");
	// Saved from one effect: Mode 2, Count 5.
	{
		TestEffectC rSource;
		const int32_t i32Two = 2, i32Five = 5;
		rSource.mode()->set_val(0, &i32Two);
		rSource.count()->set_val(0, &i32Five);
		GizmoC* pGizmo = rSource.get_gizmo(TestEffectC::GIZMO_ATTRIBUTES);
		pGizmo->set_name("Renamed");
		// ITEM_EXPANDED is added to the constructed 0x40, so the saved and reloaded flags are
		// expected to read 0x41.
		pGizmo->add_flags(ITEM_EXPANDED);
		ASSERT_EQ(write_stream(sPath, [&](SaveC& rSave) {
			pGizmo->save(&rSave);
			// Chunks a newer or older effect version might leave: a parameter
			// id this gizmo lacks, and Mode's chunk with the real type id.
			rSave.begin_chunk(0x2003, 1);
			// Id 0x2003 belongs to no parameter of this gizmo, so the load has to pass over this
			// chunk.
			rSave.write_u32(1);
			rSave.end_chunk();
			rSave.begin_chunk(0x2000 + TestEffectC::PARAM_MODE, 1);
			rSave.write_u32(2);
			rSave.end_chunk();
		}), (uint32_t)IO_OK);
	}
	const Bytes rBytes = payload(sPath);
	// The id is not saved: name and flags only.
	Bytes rHead;
	// The size counts the chunk's own 12-byte header: 12, plus the 2 extra bytes put_str writes
	// and the 7 of "Renamed", plus 4 for the flags, the same arithmetic the exact-bytes test in
	// the parameter tests uses.
	put_header(rHead, 0x1000, 1, 12 + 2 + 7 + 4);
	put_str(rHead, "Renamed");
	put_u32(rHead, 0x41);
	put_header(rHead, 0x2000, 1, 0);
	ASSERT_GE(rBytes.size(), rHead.size());
	// The last four bytes of rHead come from the placeholder size 0 given to the 0x2000 header, so
	// they are left out of the comparison.
	EXPECT_EQ(Bytes(rBytes.begin(), rBytes.begin() + rHead.size() - 4), Bytes(rHead.begin(), rHead.end() - 4));
	EXPECT_EQ(rBytes[rHead.size()], 1);  // the parameter's type id leads its chunk

	TestEffectC rLoaded;
	GizmoC* pGizmo = rLoaded.get_gizmo(TestEffectC::GIZMO_ATTRIBUTES);
	std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
	ASSERT_TRUE(pLoad);
	// A complete read ends with the end code.
	EXPECT_EQ(pGizmo->load(pLoad.get()), (uint32_t)IO_END);
	EXPECT_STREQ(pGizmo->get_name(), "Renamed");
	EXPECT_EQ(pGizmo->get_flags(), 0x41);
	// The id is not in the stream, so the gizmo keeps the id the loading effect built it with.
	EXPECT_EQ(pGizmo->get_id(), TestEffectC::GIZMO_ATTRIBUTES);
	// Mode keeps the 2 from the gizmo's own save; the later Mode chunk leads with 2, not Mode's
	// integer type id 1, so it is passed over like the wrong type in the next test.
	EXPECT_EQ(int_at(rLoaded.mode(), 0), 2);
	EXPECT_EQ(int_at(rLoaded.count(), 0), 5);
}

TEST(Gizmo, ParameterChunksOfAnyVersionAreReadAndWrongTypesPassedOver)
{
	TempDir rDir;
	const std::string sPath = rDir.file("gizmo.bin");
	TestEffectC rSource;
	const int32_t i32Two = 2, i32Nine = 9;
	rSource.mode()->set_val(0, &i32Two);
	rSource.count()->set_val(0, &i32Nine);
	ASSERT_EQ(write_stream(sPath, [&](SaveC& rSave) {
		// Mode under version 7, Count claiming the real type.
		rSave.begin_chunk(0x2000 + TestEffectC::PARAM_MODE, 7);
		rSave.write_u32(PARAM_TYPE_INT);
		rSource.mode()->save(&rSave);
		rSave.end_chunk();
		rSave.begin_chunk(0x2000 + TestEffectC::PARAM_COUNT, 1);
		// PARAM_TYPE_FLOAT does not match Count's integer type, so Count's saved value 9 must not
		// be loaded.
		rSave.write_u32(PARAM_TYPE_FLOAT);
		rSource.count()->save(&rSave);
		rSave.end_chunk();
	}), (uint32_t)IO_OK);

	TestEffectC rLoaded;
	std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
	ASSERT_TRUE(pLoad);
	EXPECT_EQ(rLoaded.get_gizmo(TestEffectC::GIZMO_ATTRIBUTES)->load(pLoad.get()), (uint32_t)IO_END);
	EXPECT_EQ(int_at(rLoaded.mode(), 0), 2);
	EXPECT_EQ(int_at(rLoaded.count(), 0), 1);  // kept its constructed value
}

TEST(Effect, NewEffectIsVisibleWithAnEmptySegment)
{
	TestEffectC rEffect;
	EXPECT_EQ(rEffect.get_flags(), 0x24);
	EXPECT_EQ(rEffect.get_super_class_id(), SUPERCLASS_EFFECT);
	ASSERT_NE(rEffect.get_time_segment(), nullptr);
	// The segment exists from construction but has no keys, and the effect has no layer until it
	// is added to one.
	EXPECT_EQ(rEffect.get_time_segment()->get_key_count(), 0);
	EXPECT_EQ(rEffect.get_layer(), nullptr);
	// Of the default parameters only the position one maps to a parameter; the rotation one has
	// none.
	EXPECT_EQ(rEffect.get_default_param(DEFAULT_PARAM_POSITION), rEffect.position());
	EXPECT_EQ(rEffect.get_default_param(DEFAULT_PARAM_ROTATION), nullptr);
}

TEST(Effect, LocalTimeSubtractsBothSegmentStarts)
{
	Owned<LayerC> pLayer(LayerC::create_new(nullptr));
	TestEffectC* pEffect = new TestEffectC;
	pLayer->add_effect(pEffect);
	TimeSegmentC* pLayerSegment = pLayer->get_time_segment();
	pLayerSegment->set_segment_start(1000);
	pLayerSegment->add_key(1000);
	pLayerSegment->add_key(2000);
	TimeSegmentC* pSegment = pEffect->get_time_segment();
	pSegment->set_segment_start(100);
	pSegment->add_key(100);
	pSegment->add_key(300);

	// Worked: 1150 minus the layer's start 1000 is 150 in layer time, minus the effect's start 100
	// gives 50.
	EXPECT_EQ(pEffect->get_local_time(1150), 50);
	// Active while the layer is (1000..1999) and its own segment is, in
	// layer time (100..299).
	struct Case
	{
		int32_t t;
		bool bActive;
	};
	// 1099 is 99 in layer time, before the effect's key at 100; 1300 is 300, the effect's end key;
	// 999 comes before the layer's first key at 1000.
	const Case rCases[] = { { 1099, false }, { 1100, true }, { 1299, true }, { 1300, false }, { 999, false } };
	for (const Case& c : rCases)
		EXPECT_EQ(pEffect->is_active(c.t), c.bActive) << c.t;
	// 999 is -1 in layer time, which now falls after the effect's new first key at -100, so the
	// expected result rests on the layer's segment alone.
	pSegment->set_segment_start(-100);
	pSegment->add_key(-100);
	pSegment->add_key(2000);
	EXPECT_FALSE(pEffect->is_active(999));  // the layer is off
}

TEST(Effect, DuplicateIsIndependentAndNotifiesItself)
{
	TestEffectC rSource;
	rSource.set_name("Glow");
	rSource.add_flags(ITEM_SELECTED);
	rSource.get_time_segment()->add_key(0);
	rSource.get_time_segment()->add_key(100);
	rSource.mode()->add_flags(PARAM_ANIMATED);
	const int32_t i32One = 1;
	rSource.mode()->set_val(10, &i32One);

	Owned<TestEffectC> pCopy(static_cast<TestEffectC*>(rSource.duplicate()));
	EXPECT_STREQ(pCopy->get_name(), "Glow");
	EXPECT_EQ(pCopy->get_flags(), rSource.get_flags());
	// The copy has its own segment object: moving its key 1 to 500 leaves the source's key at 100.
	ASSERT_NE(pCopy->get_time_segment(), rSource.get_time_segment());
	pCopy->get_time_segment()->set_key_time(1, 500);
	EXPECT_EQ(rSource.get_time_segment()->get_key_time(1), 100);

	// Each copied gizmo must point back to the copy, and each of its parameters to that gizmo, not
	// to the source's.
	for (int32_t g = 0; g < 2; g++) {
		GizmoC* pGizmo = pCopy->get_gizmo(g);
		EXPECT_EQ(pGizmo->get_parent(), pCopy.get());
		for (int32_t i = 0; i < pGizmo->get_param_count(); i++)
			EXPECT_EQ(pGizmo->get_param(i)->get_gizmo(), pGizmo);
	}
	EXPECT_EQ(pCopy->mode()->get_controller()->get_key_count(), 1);
	// Mode's animated key at time 10 is copied into a controller of the copy's own.
	EXPECT_NE(pCopy->mode()->get_controller(), rSource.mode()->get_controller());

	const Vector2C rPos(1, 2);
	pCopy->position()->set_val(7, &rPos);
	EXPECT_EQ(pCopy->m_rNotified.size(), 1u);
	EXPECT_EQ(rSource.m_rNotified.size(), 1u);  // only its own set_val above
}

TEST(Effect, LongNameIsSavedAsItsFirst255Bytes)
{
	TempDir rDir;
	const std::string sPath = rDir.file("effect.bin");
	TestEffectC rSource;
	// The name is 300 bytes long; the reloaded name is expected to be its first 255.
	rSource.set_name(std::string(300, 'n').c_str());
	rSource.set_flags(0x2f);
	rSource.get_time_segment()->set_segment_start(64);
	ASSERT_EQ(save_object(sPath, rSource), (uint32_t)IO_OK);

	TestEffectC rLoaded;
	std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
	ASSERT_TRUE(pLoad);
	// A whole effect read ends with IO_END, as the gizmo load does.
	EXPECT_EQ(rLoaded.load(pLoad.get()), (uint32_t)IO_END);
	EXPECT_EQ(std::string(rLoaded.get_name()), std::string(255, 'n'));
	EXPECT_EQ(rLoaded.get_flags(), 0x2f);  // saved whole
	EXPECT_EQ(rLoaded.get_time_segment()->get_segment_start(), 64);
}
