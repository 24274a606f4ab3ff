// Scenes read from small hand-written files that a writer would never
// produce: key lists cut off, a controller type no type matches, time starts
// at the ends of 32 bits. What is read is always consistent, and whatever
// was lost is said.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "common/TestEffectC.h"
#include "model/scene/SceneStreams.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/KeyC.h"
#include "sdk/LayerC.h"
#include "sdk/ParamC.h"
#include "sdk/SceneC.h"
#include "sdk/TimeSegmentC.h"

namespace {

typedef ByteBuilder B;

const char* const kCut = "Load Doc: The file ends before its last chunk does; the rest of it is missing.";

// A time segment's chunks: its start, then one key chunk per time.
B segment(int32_t i32Start, const std::vector<int32_t>& rKeys)
{
	B r;
	r.chunk(0x1000, 2, B().i32(i32Start));
	for (int32_t t : rKeys)
		r.chunk(0x2000, 2, B().u8(2).i32(t).u8(0));
	return r;
}

// A controller's chunks: channel count 2, the type, modes 1 and 1, then
// smooth 2-D keys {time, x, y}.
B controller(uint8_t ui8Type, const std::vector<std::vector<float>>& rKeys)
{
	B r;
	r.chunk(0x1000, 1, B().u8(2).u8(ui8Type).u8(1).u8(1));
	for (const std::vector<float>& k : rKeys) {
		r.chunk(0x2000, 1,
			B().u8(2).u8(2).f32(k[1]).f32(k[2]).i32((int32_t)k[0]).u8(KeyC::Smooth).f32(0).f32(0).f32(0).f32(0).f32(0));
	}
	return r;
}

// A test effect whose segment and animated "Position" are given.
B effect(const B& rSegment, const B& rPositionController)
{
	B rParam;
	rParam.u32(PARAM_TYPE_VECTOR2).chunk(0x1000, 1, B().u32(0x81 | PARAM_ANIMATED).i32(40).raw(rPositionController.bytes()));
	B rTransform;
	rTransform.chunk(0x1000, 1, B().str("Transform").u32(0x40)).chunk(0x2000 + TestEffectC::PARAM_POSITION, 1, rParam);
	B rEffect;
	rEffect.u32(TestEffectC::class_id().get_class_a()).u32(TestEffectC::class_id().get_class_b()).str("Test Effect");
	rEffect.chunk(0x1000, 1, B().str("E").u32(0x24).raw(rSegment.bytes()));
	rEffect.chunk(0x2000, 1, rTransform);
	return rEffect;
}

// A scene of one layer with the segment and effects given.
std::string scene(const B& rLayerSegment, const std::vector<B>& rEffects)
{
	B rLayer;
	rLayer.chunk(0x1000, 1, B().str("L").u32(0x14).raw(rLayerSegment.bytes()));
	for (const B& rEffect : rEffects)
		rLayer.chunk(0x2000, 1, rEffect);
	return B().chunk(0x2000, 1, rLayer).bytes();
}

std::vector<int32_t> key_times(const TimeSegmentC* pSegment)
{
	std::vector<int32_t> r;
	for (int32_t i = 0; i < pSegment->get_key_count(); i++)
		r.push_back(pSegment->get_key(i)->get_time());
	return r;
}

std::vector<int32_t> key_times(const ControllerC* pController)
{
	std::vector<int32_t> r;
	for (int32_t i = 0; i < pController->get_key_count(); i++)
		r.push_back(pController->get_key(i)->get_time());
	return r;
}

TestEffectC* only_effect(SceneC& rScene)
{
	if (rScene.get_layer_count() != 1 || rScene.get_layer(0)->get_effect_count() != 1)
		return nullptr;
	return static_cast<TestEffectC*>(rScene.get_layer(0)->get_effect(0));
}

struct RowS
{
	const char* m_szName;
	std::string m_sBytes;
	std::vector<std::string> m_rMessages;
	std::function<void(SceneC&)> m_fCheck;
};

}

TEST(DamagedLoad, WhatIsReadIsConsistentAndWhatIsLostIsSaid)
{
	const B rPlain = segment(0, { 0, 1000 });
	const B rStill = controller(ControllerC::TYPE_VECTOR2, {});
	// Keys stored out of order, then cut off inside the header of a third key.
	const std::string sSegmentCut = scene(segment(0, { 65536, 0, 300 }), {});
	const std::string sControllerCut = scene(rPlain,
		{ effect(rPlain, controller(ControllerC::TYPE_VECTOR2, { { 200, 10, 0 }, { 100, 4, 2 }, { 300, 0, 0 } })) });
	const RowS rRows[] = {
		{ "a cut key list of a segment", sSegmentCut.substr(0, sSegmentCut.size() - 10), { kCut },
			[](SceneC& rScene) {
				ASSERT_EQ(rScene.get_layer_count(), 1);
				EXPECT_EQ(key_times(rScene.get_layer(0)->get_time_segment()), (std::vector<int32_t>{ 0, 65536 }));
			} },
		{ "a cut key list of a controller", sControllerCut.substr(0, sControllerCut.size() - 40), { kCut },
			[](SceneC& rScene) {
				TestEffectC* pEffect = only_effect(rScene);
				ASSERT_NE(pEffect, nullptr);
				ControllerC* pController = pEffect->position()->get_controller();
				ASSERT_EQ(key_times(pController), (std::vector<int32_t>{ 100, 200 }));
				// Two smooth keys of tension 0: the tangents are the step between them.
				float rOut[2] = { 0, 0 };
				static_cast<FloatKeyC*>(pController->get_key(0))->get_out_tan(rOut);
				EXPECT_EQ(rOut[0], 6.0f);
				EXPECT_EQ(rOut[1], -2.0f);
			} },
		{ "an unknown controller type", scene(rPlain, { effect(rPlain, controller(9, { { 0, 1, 2 }, { 50, 3, 4 } })) }),
			{ "Load Controller: Unknown controller type 9 was passed over." },
			[](SceneC& rScene) {
				TestEffectC* pEffect = only_effect(rScene);
				ASSERT_NE(pEffect, nullptr);
				ControllerC* pController = pEffect->position()->get_controller();
				EXPECT_EQ(pController->get_type(), ControllerC::TYPE_VECTOR2);
				EXPECT_EQ(pController->get_channel_count(), 2);
				EXPECT_EQ(key_times(pController), (std::vector<int32_t>{ 0, 50 }));
				Vector2C rValue;
				pEffect->position()->get_val(50, &rValue);
				EXPECT_EQ(rValue.y, 4.0f);
			} },
		{ "starts at the ends of 32 bits",
			scene(segment(INT_MAX, { 0, 10 }), { effect(segment(INT_MIN, { 0, 10 }), rStill) }), {},
			[](SceneC& rScene) {
				TestEffectC* pEffect = only_effect(rScene);
				ASSERT_NE(pEffect, nullptr);
				// INT_MIN - INT_MAX - INT_MIN, taken wide.
				EXPECT_EQ(pEffect->get_local_time(INT_MIN), -INT_MAX);
				EXPECT_FALSE(pEffect->is_active(INT_MIN));
				// Outside its layer the effect's start still subtracts: 0 - INT_MIN saturates.
				pEffect->set_layer(nullptr);
				EXPECT_EQ(pEffect->get_local_time(0), INT_MAX);
				EXPECT_FALSE(pEffect->is_active(0));
				pEffect->set_layer(rScene.get_layer(0));
			} },
	};

	TempDir rDir;
	PluginClassRegistryC rRegistry;
	register_test_effect(rRegistry);
	for (const RowS& rRow : rRows) {
		SCOPED_TRACE(rRow.m_szName);
		const std::string sPath = rDir.file("damaged.bin");
		write_file(sPath, std::string(reinterpret_cast<const char*>(kSceneSig), sizeof(kSceneSig)) + rRow.m_sBytes);
		std::unique_ptr<LoadC> pLoad = open_stream(sPath, &rRegistry);
		ASSERT_TRUE(pLoad);
		SceneC rScene;
		EXPECT_EQ(rScene.load(pLoad.get()), (uint32_t)IO_OK);
		std::vector<std::string> rMessages;
		for (uint32_t i = 0; i < pLoad->get_message_count(); i++)
			rMessages.push_back(pLoad->get_message(i));
		EXPECT_EQ(rMessages, rRow.m_rMessages);
		EXPECT_EQ(pLoad->is_damaged(), !rRow.m_rMessages.empty());
		rRow.m_fCheck(rScene);

		// What was read saves, reads and saves again to the same bytes.
		const std::string sFirst = rDir.file("first.bin"), sSecond = rDir.file("second.bin");
		ASSERT_EQ(save_object(sFirst, rScene), (uint32_t)IO_OK);
		std::unique_ptr<LoadC> pAgain = open_stream(sFirst, &rRegistry);
		ASSERT_TRUE(pAgain);
		SceneC rAgain;
		ASSERT_EQ(rAgain.load(pAgain.get()), (uint32_t)IO_OK);
		EXPECT_FALSE(pAgain->is_damaged());
		ASSERT_EQ(save_object(sSecond, rAgain), (uint32_t)IO_OK);
		EXPECT_EQ(read_file_text(sFirst), read_file_text(sSecond));
	}
}
