// An expanded row's curve samples its controller over the visible frames
// and scales to the samples, the clamp range or, while values are being
// adjusted, the range it had.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/FloatParamC.h"
#include "sdk/Vector2ParamC.h"
#include "ui/timeline/RowCurveCache.h"

namespace {

// Lets unique_ptr hand data blocks to release_block rather than to delete.
struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
using OwnedParam = std::unique_ptr<ParamC, ReleaseDeleter>;

// Ticks per frame; keys are placed at a frame number times T.
const int32_t T = 32;

// Linear keys at the frames (parameter time), with their channel values.
struct KeyS
{
	int32_t m_i32Frame;
	std::vector<float> m_rValues;
};

// Each key's value vector must hold one value per channel of the parameter. A key already at that
// tick is overwritten rather than added again.
void set_keys(ParamC* pParam, const std::vector<KeyS>& rKeys)
{
	ControllerC* pController = pParam->get_controller();
	for (const KeyS& rKey : rKeys) {
		KeyC* pKey = pController->get_key_at(rKey.m_i32Frame * T);
		if (!pKey)
			pKey = pController->add_key(rKey.m_i32Frame * T);
		static_cast<FloatKeyC*>(pKey)->set_value(rKey.m_rValues.data());
		pKey->set_flags(KeyC::Linear);
	}
	// Tangents are computed once, after every key is in place.
	pController->compute_tangents();
}

// As the cases show, a minimum equal to the maximum leaves the parameter unclamped. Any other pair
// clamps both the values and the curve's range.
OwnedParam real(float fMin, float fMax)
{
	return OwnedParam(FloatParamC::create(nullptr, "Real", 0, 0, 0, true, fMin, fMax, 0.01f));
}

// n frames after the first give n + 1 samples, so frames(0, 10) yields 11.
CurveFrames frames(int32_t i32First, int32_t n)
{
	CurveFrames r;
	r.m_i32FirstFrame = i32First;
	r.m_i32Frames = n;
	r.m_i32TicksPerFrame = T;
	return r;
}

}

TEST(RowCurveCache, SamplesTheVisibleFramesAndFindsTheRange)
{
	struct Case
	{
		const char* szWhat;
		std::function<OwnedParam()> fnParam;
		std::vector<KeyS> rKeys;
		int32_t i32First, i32Offset;
		// Channel 0 of frames 0, 2, 5 and 10, then the range.
		float afSamples[4];
		float fMin, fMax;
		int32_t i32Channels;
	};
	// On the line from 0 to 1 over ten frames, frame 5 samples 0.5. The clamped case cuts frame 10
	// from 1 to 0.5.
	const Case kCases[] = {
		{ "a linear real from 0 to 1", [] { return real(0, 0); }, { { 0, { 0 } }, { 10, { 1 } } }, 0, 0,
			{ 0, 0.2f, 0.5f, 1 }, 0, 1, 1 },
		{ "clamped to [0, 0.5]", [] { return real(0, 0.5f); }, { { 0, { 0 } }, { 10, { 1 } } }, 0, 0,
			{ 0, 0.2f, 0.5f, 0.5f }, 0, 0.5f, 1 },
		{ "a constant widens by a half each way", [] { return real(0, 0); }, { { 4, { 2 } } }, 0, 0, { 2, 2, 2, 2 },
			1.5f, 2.5f, 1 },
		{ "the first frame and the offset place the samples", [] { return real(0, 0); },
			{ { 0, { 0 } }, { 10, { 1 } } }, 2, 2 * T, { 0, 0.2f, 0.5f, 1 }, 0, 1, 1 },
		{ "the range covers every channel",
			[] {
				return OwnedParam(Vector2ParamC::create(
					nullptr, "Vector", Vector2C(0, 0), 0, 0, true, Vector2C(0, 0), Vector2C(0, 0), 0.1f));
			},
			{ { 0, { 0, -1 } }, { 10, { 1, 2 } } }, 0, 0, { 0, 0.2f, 0.5f, 1 }, -1, 2, 2 },
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.szWhat);
		OwnedParam pParam = c.fnParam();
		set_keys(pParam.get(), c.rKeys);
		TimelineRow rRow;
		RowCurveCache* pCache =
			BuildRowCurve(rRow, pParam.get(), pParam->get_controller(), c.i32Offset, frames(c.i32First, 10), PressNone);
		ASSERT_TRUE(pCache);
		// The cache is stored in the row, and the same pointer is returned.
		EXPECT_EQ(rRow.get_cache(), pCache);
		EXPECT_EQ(pCache->GetFrameCount(), 11u);
		EXPECT_EQ(pCache->GetChannelCount(), c.i32Channels);
		const uint32_t aFrames[4] = { 0, 2, 5, 10 };
		for (int i = 0; i < 4; i++)
			EXPECT_FLOAT_EQ(pCache->GetSamples(aFrames[i])[0], c.afSamples[i]) << "frame " << aFrames[i];
		EXPECT_FLOAT_EQ(pCache->m_fMin, c.fMin);
		EXPECT_FLOAT_EQ(pCache->m_fMax, c.fMax);
		// Past the frame count reads frame 0.
		EXPECT_EQ(pCache->GetSamples(11), pCache->GetSamples(0));
	}
}

TEST(RowCurveCache, AdjustingValuesKeepsTheOldRangeUnlessTheParameterClamps)
{
	OwnedParam pFree = real(0, 0);
	OwnedParam pClamped = real(-1, 4);
	for (ParamC* pParam : { pFree.get(), pClamped.get() }) {
		const bool bClamps = pParam == pClamped.get();
		SCOPED_TRACE(bClamps ? "clamped" : "free");
		set_keys(pParam, { { 0, { 0 } }, { 10, { 1 } } });
		TimelineRow rRow;
		// No earlier cache: the samples give the range, pressed or not.
		const RowCurveCache* pFirst =
			BuildRowCurve(rRow, pParam, pParam->get_controller(), 0, frames(0, 10), PressAdjustKeys);
		ASSERT_TRUE(pFirst);
		EXPECT_FLOAT_EQ(pFirst->m_fMax, bClamps ? 4 : 1);

		set_keys(pParam, { { 10, { 3 } } });
		const RowCurveCache* pPressed =
			BuildRowCurve(rRow, pParam, pParam->get_controller(), 0, frames(0, 10), PressAdjustKeys);
		ASSERT_TRUE(pPressed);
		// While keys are pressed, the samples still follow the new key value of 3.
		EXPECT_FLOAT_EQ(pPressed->GetSamples(10)[0], 3);
		EXPECT_FLOAT_EQ(pPressed->m_fMin, bClamps ? -1 : 0);
		// The range stays at 0 to 1 from the earlier build even though a sample now reaches 3.
		EXPECT_FLOAT_EQ(pPressed->m_fMax, bClamps ? 4 : 1);

		const RowCurveCache* pReleased =
			BuildRowCurve(rRow, pParam, pParam->get_controller(), 0, frames(0, 10), PressNone);
		ASSERT_TRUE(pReleased);
		// Once released, the free range grows to the sample maximum of 3. The clamped range stays
		// at −1 to 4.
		EXPECT_FLOAT_EQ(pReleased->m_fMax, bClamps ? 4 : 3);
	}
}

TEST(RowCurveCache, BuildsNothingWithoutFramesOrForFiles)
{
	OwnedParam pParam = real(0, 0);
	set_keys(pParam.get(), { { 0, { 0 } }, { 10, { 1 } } });
	std::unique_ptr<ControllerC, ReleaseDeleter> pFiles(ControllerC::create(ControllerC::TYPE_FILE));
	std::unique_ptr<ControllerC, ReleaseDeleter> pNone(ControllerC::create(ControllerC::TYPE_NONE));
	TimelineRow rRow;
	// This cache must survive every failed build below.
	RowCurveCache* pKept = BuildRowCurve(rRow, pParam.get(), pParam->get_controller(), 0, frames(0, 10), PressNone);
	ASSERT_TRUE(pKept);

	CurveFrames rNoTicks = frames(0, 10);
	rNoTicks.m_i32TicksPerFrame = 0;
	// A file controller, a controller with no channels, zero frames or zero ticks per frame each
	// return null.
	EXPECT_FALSE(BuildRowCurve(rRow, pParam.get(), pFiles.get(), 0, frames(0, 10), PressNone)) << "file controller";
	EXPECT_FALSE(BuildRowCurve(rRow, pParam.get(), pNone.get(), 0, frames(0, 10), PressNone)) << "no channels";
	EXPECT_FALSE(BuildRowCurve(rRow, pParam.get(), pParam->get_controller(), 0, frames(0, 0), PressNone)) << "n = 0";
	EXPECT_FALSE(BuildRowCurve(rRow, pParam.get(), pParam->get_controller(), 0, rNoTicks, PressNone)) << "no ticks";
	// A failed build leaves the row's earlier cache in place.
	EXPECT_EQ(rRow.get_cache(), pKept);
}
