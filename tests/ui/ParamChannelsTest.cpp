// One channel of a parameter's value at a time, the parameter's time
// offset and the trimming of formatted numbers.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/TestEffectC.h"
#include "sdk/ColorParamC.h"
#include "sdk/ControllerC.h"
#include "sdk/FileParamC.h"
#include "sdk/FloatParamC.h"
#include "sdk/LayerC.h"
#include "sdk/TimeSegmentC.h"
#include "ui/timeline/ParamChannels.h"

namespace {

// Frees each block through release_block rather than delete.
struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
// Owned<T> holds a parameter, layer or gizmo for the test and releases it when the scope ends.
template <class T> using Owned = std::unique_ptr<T, ReleaseDeleter>;

// One parameter of each kind the helpers handle, not animated.
struct Params
{
	// Channel values all differ, so a read from the wrong channel shows as a wrong number.
	Params()
		: m_pInt(IntParamC::create(nullptr, "Int", 5, 0, 0, true, 0, 0, 1)),
		  m_pReal(FloatParamC::create(nullptr, "Real", 0.75f, 1, 0, true, 0, 0, 0.01f)),
		  m_pVector(Vector2ParamC::create(
			  nullptr, "Vector", Vector2C(1.25f, -2), 2, 0, true, Vector2C(0, 0), Vector2C(0, 0), 0.1f))
	{
		// Colour channels 0 to 3 read back as red, green, blue and alpha, here 0.1, 0.2, 0.3 and
		// 0.4.
		const ColorC rColor(0.1f, 0.2f, 0.3f, 0.4f);
		m_pColor.reset(ColorParamC::create(nullptr, "Colour", &rColor, 3, 0, true));
	}
	Vector2C vector() const
	{
		Vector2C r;
		// Reads at time 0, the time every test writes at.
		m_pVector->get_val(0, &r);
		return r;
	}
	ColorC color() const
	{
		ColorC r(0, 0, 0, 0);
		m_pColor->get_val(0, &r);
		return r;
	}

	Owned<IntParamC> m_pInt;
	Owned<FloatParamC> m_pReal;
	Owned<Vector2ParamC> m_pVector;
	Owned<ColorParamC> m_pColor;
};

}

TEST(ParamChannels, ReadOneChannelOfEachType)
{
	Params p;
	const struct
	{
		const ParamC* pParam;
		int32_t i32Channel;
		float fExpected;
	} kCases[] = {
		{ p.m_pInt.get(), 0, 5 },
		{ p.m_pReal.get(), 0, 0.75f },
		{ p.m_pVector.get(), 0, 1.25f },
		{ p.m_pVector.get(), 1, -2 },
		{ p.m_pColor.get(), 0, 0.1f },
		{ p.m_pColor.get(), 2, 0.3f },
		{ p.m_pColor.get(), 3, 0.4f },
		// Channels a type does not have.
		{ p.m_pInt.get(), 1, 0 },
		{ p.m_pVector.get(), 2, 0 },
		{ p.m_pColor.get(), 4, 0 },
		{ nullptr, 0, 0 },
	};
	// A channel the type lacks and a null parameter both read as 0, so those rows expect 0.
	for (const auto& c : kCases)
		EXPECT_FLOAT_EQ(GetParamChannel(c.pParam, 0, c.i32Channel), c.fExpected)
			<< (c.pParam ? c.pParam->get_name() : "none") << " channel " << c.i32Channel;
}

TEST(ParamChannels, SetOneChannelKeepingTheOthers)
{
	Params p;
	// These parameters have no gizmo and the call returns 0; -2.7 is truncated toward zero to -2.
	EXPECT_EQ(SetParamChannel(p.m_pInt.get(), 0, 0, -2.7f), 0);
	int32_t i32Value = 0;
	p.m_pInt->get_val(0, &i32Value);
	EXPECT_EQ(i32Value, -2) << "truncated toward zero";
	SetParamChannel(p.m_pInt.get(), 0, 0, 2.7f);
	p.m_pInt->get_val(0, &i32Value);
	EXPECT_EQ(i32Value, 2);
	// 1e20 lies far beyond the int32 range; the value saturates at INT32_MAX instead of wrapping.
	SetParamChannel(p.m_pInt.get(), 0, 0, 1e20f);
	p.m_pInt->get_val(0, &i32Value);
	EXPECT_EQ(i32Value, INT32_MAX) << "beyond the integers";

	SetParamChannel(p.m_pReal.get(), 0, 0, 0.25f);
	EXPECT_FLOAT_EQ(GetParamChannel(p.m_pReal.get(), 0, 0), 0.25f);

	// Channel 1 of a vector is y; x must keep its 1.25.
	SetParamChannel(p.m_pVector.get(), 0, 1, 3.5f);
	EXPECT_FLOAT_EQ(p.vector().x, 1.25f);
	EXPECT_FLOAT_EQ(p.vector().y, 3.5f);

	SetParamChannel(p.m_pColor.get(), 0, 3, 0.9f);
	EXPECT_FLOAT_EQ(p.color().m_fR, 0.1f);
	EXPECT_FLOAT_EQ(p.color().m_fG, 0.2f);
	EXPECT_FLOAT_EQ(p.color().m_fB, 0.3f);
	EXPECT_FLOAT_EQ(p.color().m_fA, 0.9f);

	// A channel the type lacks changes nothing.
	EXPECT_EQ(SetParamChannel(p.m_pVector.get(), 0, 2, 7), 0);
	EXPECT_FLOAT_EQ(p.vector().x, 1.25f);
	EXPECT_FLOAT_EQ(p.vector().y, 3.5f);
}

TEST(ParamChannels, SettingGivesTheGizmosResult)
{
	TestEffectC rEffect;
	// Both setters hand back the gizmo's notify result, so callers see 7 here.
	rEffect.m_i32NotifyResult = 7;
	EXPECT_EQ(SetParamChannel(rEffect.position(), 0, 0, 1), 7);
	EXPECT_EQ(StoreKeyAtTime(rEffect.count(), 0), 7);
}

TEST(ParamChannels, StoreKeyAtTimeKeysTheValueThere)
{
	TestEffectC rEffect;
	ParamC* pCount = rEffect.count();
	ParamC* pPosition = rEffect.position();
	// A file parameter joins the int count and the vector position, so keying is checked on a
	// third kind.
	FileParamC* pFile = FileParamC::create(rEffect.get_gizmo(1), "Image", SuperClassIdC(0), ClassIdC(0, 0), 9, 0, true);
	rEffect.get_gizmo(1)->add_param(pFile);
	for (ParamC* pParam : { pCount, pPosition, static_cast<ParamC*>(pFile) }) {
		// Flagged animated so keys go into its controller.
		pParam->add_flags(PARAM_ANIMATED);
		SCOPED_TRACE(pParam->get_name());
		// Keys at 0 and 640 must leave exactly two keys, one of them at 640.
		StoreKeyAtTime(pParam, 0);
		StoreKeyAtTime(pParam, 640);
		ControllerC* pController = pParam->get_controller();
		ASSERT_EQ(pController->get_key_count(), 2);
		EXPECT_TRUE(pController->get_key_at(640));
	}
	// Keyed at the value they had.
	int32_t i32Count = 0;
	// The count keyed at 640 holds 1, and position channel 0 holds 0: the values they had when
	// keyed.
	static_cast<IntParamC*>(pCount)->get_val(640, &i32Count);
	EXPECT_EQ(i32Count, 1);
	EXPECT_FLOAT_EQ(GetParamChannel(pPosition, 640, 0), 0);
}

TEST(ParamChannels, TimeOffsetIsMinusTheSegmentStartsAbove)
{
	Owned<LayerC> pLayer(new LayerC);
	// Starts add up along the chain: layer 256 plus effect 128 is 384, and the offset is its
	// negative, -384.
	pLayer->get_time_segment()->set_segment_start(256);
	TestEffectC* pEffect = new TestEffectC;
	pEffect->get_time_segment()->set_segment_start(128);
	pLayer->add_effect(pEffect);
	EXPECT_EQ(GetParamTimeOffset(pEffect->count()), -384);

	TestEffectC rAlone;
	rAlone.get_time_segment()->set_segment_start(128);
	EXPECT_EQ(GetParamTimeOffset(rAlone.count()), -128) << "without a layer";
	Params p;
	// Each missing link, whether gizmo, effect or the parameter itself, gives offset 0.
	EXPECT_EQ(GetParamTimeOffset(p.m_pInt.get()), 0) << "without a gizmo";
	Owned<GizmoC> pGizmo(GizmoC::create(nullptr, "Loose", 0));
	Owned<IntParamC> pLoose(IntParamC::create(pGizmo.get(), "Int", 0, 0, 0, true, 0, 0, 1));
	EXPECT_EQ(GetParamTimeOffset(pLoose.get()), 0) << "without an effect";
	EXPECT_EQ(GetParamTimeOffset(nullptr), 0);
}

TEST(ParamChannels, TrimTrailingZeros)
{
	// Zeros after the point go, and the point too once nothing follows it; "100" keeps its zeros
	// because it has no point.
	const std::pair<const char*, const char*> kCases[] = {
		{ "2.50", "2.5" },
		{ "3.000", "3" },
		{ "7.", "7" },
		{ "12", "12" },
		{ "100", "100" },
		{ "0.0", "0" },
		{ "-0.250", "-0.25" },
		{ "10.05", "10.05" },
	};
	for (const auto& c : kCases) {
		std::string s = c.first;
		TrimTrailingZeros(s);
		EXPECT_EQ(s, c.second) << c.first;
	}
}
