// The real-number and colour parameters: clamping, animation and their
// stored chunks.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "model/scene/SceneStreams.h"
#include "sdk/ColorParamC.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/FloatParamC.h"

namespace {

struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
template <class T> using Owned = std::unique_ptr<T, ReleaseDeleter>;

float real_at(const FloatParamC& rParam, int32_t t)
{
	float f = -99;
	rParam.get_val(t, &f);
	return f;
}

ColorC color_at(const ColorParamC& rParam, int32_t t)
{
	ColorC c(-9, -9, -9, -9);
	rParam.get_val(t, &c);
	return c;
}

void expect_color(const ColorC& c, float r, float g, float b, float a)
{
	EXPECT_EQ(c.m_fR, r);
	EXPECT_EQ(c.m_fG, g);
	EXPECT_EQ(c.m_fB, b);
	EXPECT_EQ(c.m_fA, a);
}

}

// Each row creates a parameter with bounds fMin and fMax, reads it, sets fSet and reads again.
// get_min_max returns whether clamping is on and writes back the bounds as passed, even equal
// ones. Example "set below": range 0..1, value 0.5, then -3 is set and read back as 0. With "no
// range", min and max are both 0, so 7.5 is kept as set.
TEST(FloatParam, ClampsOnlyWhenMinAndMaxDiffer)
{
	struct CaseS
	{
		const char* szName;
		float fCreate, fMin, fMax, fSet;
		float fAfterCreate, fAfterSet;
		bool bClamped;
	};
	const CaseS rCases[] = {
		{ "no range", 3.0f, 0, 0, 7.5f, 3.0f, 7.5f, false },
		{ "created above", 2.0f, 0, 1, 0.25f, 1.0f, 0.25f, true },
		{ "set below", 0.5f, 0, 1, -3.0f, 0.5f, 0.0f, true },
		{ "set above", 0.5f, -1, 1, 9.0f, 0.5f, 1.0f, true },
		// Min is applied first, so an inverted range ends on max.
		{ "inverted range", 0.5f, 1, 0, 0.5f, 0.0f, 0.0f, true },
	};
	// SCOPED_TRACE tags every failure inside the loop with the row's name.
	for (const CaseS& c : rCases) {
		SCOPED_TRACE(c.szName);
		Owned<FloatParamC> pParam(FloatParamC::create(nullptr, "Real", c.fCreate, 0, 0x21, true, c.fMin, c.fMax, 0.01f));
		EXPECT_EQ(pParam->get_type(), 2);
		EXPECT_EQ(real_at(*pParam, 0), c.fAfterCreate);
		pParam->set_val(0, &c.fSet);
		EXPECT_EQ(real_at(*pParam, 0), c.fAfterSet);
		float fMin = -9, fMax = -9;
		EXPECT_EQ(pParam->get_min_max(&fMin, &fMax), c.bClamped);
		EXPECT_EQ(fMin, c.fMin);
		EXPECT_EQ(fMax, c.fMax);
	}
	// Equal bounds switch the clamping off again.
	Owned<FloatParamC> pParam(FloatParamC::create(nullptr, "Real", 0.5f, 0, 1, true, 0, 1, 0.01f));
	// The parameter was created clamping to 0..1. Giving both bounds the same value, 4, must clear
	// PARAM_CLAMPED rather than pin the value to 4.
	pParam->set_min_max(4, 4);
	EXPECT_EQ(pParam->get_flags() & PARAM_CLAMPED, 0);
}

// Keys store the clamped value: 300 becomes 255 at time 0, and 100 stays 100 at time 100. Halfway,
// at time 50, the value reads (255 + 100) / 2 = 177.5 within 1e-2.
TEST(FloatParam, AnimatedValueIsKeyedClampedAndReadBackClamped)
{
	Owned<FloatParamC> pParam(FloatParamC::create(nullptr, "Treshold", 0, 3, 1, true, 0, 255, 1.0f));
	EXPECT_EQ(pParam->get_controller()->get_type(), ControllerC::TYPE_FLOAT);
	// With PARAM_ANIMATED set, each set_val at a new time adds a controller key, so the two calls
	// below give two keys.
	pParam->add_flags(PARAM_ANIMATED);
	const float fHigh = 300.0f, fLow = 100.0f;
	pParam->set_val(0, &fHigh);
	pParam->set_val(100, &fLow);
	ControllerC* pController = pParam->get_controller();
	ASSERT_EQ(pController->get_key_count(), 2);
	float rValues[4] = { 0, 0, 0, 0 };
	// A key's value is a four-slot array; a real parameter is checked in slot 0 only.
	static_cast<FloatKeyC*>(pController->get_key(0))->get_value(rValues);
	EXPECT_EQ(rValues[0], 255.0f);
	EXPECT_EQ(real_at(*pParam, 0), 255.0f);
	EXPECT_NEAR(real_at(*pParam, 50), 177.5f, 1e-2);
	// A key edited past the range is clamped on the way out.
	const float rOver[4] = { 900, 0, 0, 0 };
	// Writing the key directly bypasses set_val, so the 255 read at time 100 comes from clamping
	// on read.
	static_cast<FloatKeyC*>(pController->get_key(1))->set_value(rOver);
	EXPECT_EQ(real_at(*pParam, 100), 255.0f);
}

// Creation stores the colour unchecked, so 2 and -1 read back as given. set_val clamps each
// channel to 0..1, so 1.5 becomes 1 and -0.2 becomes 0. The type read back is the 5 passed to
// create.
TEST(ColorParam, ChannelsClampOnSetButNotAtCreation)
{
	const ColorC rWide(2, -1, 0.5f, 1);
	Owned<ColorParamC> pParam(ColorParamC::create(nullptr, "Color", &rWide, 5, 0x10, true));
	EXPECT_EQ(pParam->get_type(), 5);
	EXPECT_EQ(pParam->get_controller()->get_type(), ControllerC::TYPE_COLOR);
	expect_color(color_at(*pParam, 0), 2, -1, 0.5f, 1);

	const ColorC rSet(1.5f, -0.2f, 0.5f, 1);
	pParam->set_val(0, &rSet);
	expect_color(color_at(*pParam, 0), 1, 0, 0.5f, 1);

	// The increment does not take the 5 given here; it stays at 1/256.
	pParam->set_increment(5);
	EXPECT_EQ(pParam->get_increment(), 1.0f / 256);
	float rMin[4] = { -1, -1, -1, -1 }, rMax[4] = { -1, -1, -1, -1 };
	// The colour reports its clamping as on, with 0..1 for each of the four channels.
	EXPECT_TRUE(pParam->get_min_max(rMin, rMax));
	for (int i = 0; i < 4; i++) {
		EXPECT_EQ(rMin[i], 0.0f);
		EXPECT_EQ(rMax[i], 1.0f);
	}

	// Animated: four channels in the key, read back clamped.
	pParam->add_flags(PARAM_ANIMATED);
	const ColorC rKeyed(0.25f, 0.5f, 0.75f, 0.5f);
	pParam->set_val(10, &rKeyed);
	ASSERT_EQ(pParam->get_controller()->get_key_count(), 1);
	const float rOver[4] = { 3, -2, 0.5f, 1 };
	// Written straight into the key, 3 and -2 still read back as 1 and 0 at the key's time.
	static_cast<FloatKeyC*>(pParam->get_controller()->get_key(0))->set_value(rOver);
	expect_color(color_at(*pParam, 10), 1, 0, 0.5f, 1);
}

TEST(RealColorStream, ChunksHoldTheirFieldsInOrderAndLoadUnclamped)
{
	TempDir rDir;
	const std::string sReal = rDir.file("real.bin");
	Owned<FloatParamC> pReal(FloatParamC::create(nullptr, "Count", 0.5f, 0, 0x21, true, 0, 1, 0.01f));
	ASSERT_EQ(save_object(sReal, *pReal), (uint32_t)IO_OK);
	Bytes rBytes = payload(sReal);
	// The base chunk (36 bytes with an empty controller), then 0x3000.
	ASSERT_EQ(rBytes.size(), 36u + 12u + 16u);
	Bytes rExpected;
	// The real's chunk order is value, increment, min, max.
	put_header(rExpected, 0x3000, 1, 28);
	put_f32(rExpected, 0.5f);
	put_f32(rExpected, 0.01f);
	put_f32(rExpected, 0.0f);
	put_f32(rExpected, 1.0f);
	EXPECT_EQ(Bytes(rBytes.begin() + 36, rBytes.end()), rExpected);

	// A stored value outside its range stays as stored.
	const std::string sWide = rDir.file("wide.bin");
	// A hand-written chunk stores the value 7 above its max of 1. Loading keeps 7 as stored, and
	// get_val returns it unchanged.
	ASSERT_EQ(write_stream(sWide, [&](SaveC& rSave) {
		rSave.begin_chunk(0x3000, 1);
		rSave.write_f32(7.0f);
		rSave.write_f32(0.5f);
		rSave.write_f32(0.0f);
		rSave.write_f32(1.0f);
		rSave.end_chunk();
	}), (uint32_t)IO_OK);
	Owned<FloatParamC> pLoaded(new FloatParamC);
	std::unique_ptr<LoadC> pLoad = open_stream(sWide, nullptr);
	ASSERT_TRUE(pLoad);
	ASSERT_EQ(pLoaded->load(pLoad.get()), (uint32_t)IO_OK);
	EXPECT_EQ(real_at(*pLoaded, 0), 7.0f);
	EXPECT_EQ(pLoaded->get_increment(), 0.5f);
	EXPECT_EQ(pLoaded->get_max(), 1.0f);

	const std::string sColor = rDir.file("color.bin");
	const ColorC rColor(0.25f, 0.5f, 0.75f, 1);
	Owned<ColorParamC> pColor(ColorParamC::create(nullptr, "Color", &rColor, 5, 0x10, true));
	ASSERT_EQ(save_object(sColor, *pColor), (uint32_t)IO_OK);
	rBytes = payload(sColor);
	ASSERT_EQ(rBytes.size(), 36u + 12u + 16u);
	rExpected.clear();
	// The colour's chunk holds R, G, B, A in that order.
	put_header(rExpected, 0x6000, 1, 28);
	put_f32(rExpected, 0.25f);
	put_f32(rExpected, 0.5f);
	put_f32(rExpected, 0.75f);
	put_f32(rExpected, 1.0f);
	EXPECT_EQ(Bytes(rBytes.begin() + 36, rBytes.end()), rExpected);

	const std::string sOver = rDir.file("over.bin");
	ASSERT_EQ(write_stream(sOver, [&](SaveC& rSave) {
		rSave.begin_chunk(0x6000, 1);
		rSave.write_f32(2.0f);
		rSave.write_f32(0.0f);
		rSave.write_f32(0.0f);
		rSave.write_f32(1.0f);
		rSave.end_chunk();
	}), (uint32_t)IO_OK);
	Owned<ColorParamC> pColorLoaded(new ColorParamC);
	pLoad = open_stream(sOver, nullptr);
	ASSERT_TRUE(pLoad);
	ASSERT_EQ(pColorLoaded->load(pLoad.get()), (uint32_t)IO_OK);
	// Red comes back as 2 after loading, although set_val would have clamped it to 1.
	expect_color(color_at(*pColorLoaded, 0), 2, 0, 0, 1);
}
