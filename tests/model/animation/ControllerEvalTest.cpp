/*
 * Checks how ControllerC turns keys into values: linear, hold and Hermite interpolation with
 * tension, continuity, bias and ease, and the constant, repeat and loop modes outside the key
 * range. It also covers tangent computation, integer conversion, multi-channel types, adding and
 * removing keys, type changes and file keys. build and build_files make each controller from a
 * small table of key definitions, and build zeroes every tangent before compute_tangents so
 * results depend only on the keys. Each test creates its controllers with ControllerC::create and
 * releases them itself.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/ColorC.h"
#include "sdk/ControllerC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileKeyC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/Vector2C.h"
#include "sdk/Vector3C.h"

namespace {

// Short names used in the tables: key flags L, S and H, and modes C1, R2 and L3 for times before
// and after the key range.
const int32_t L = KeyC::Linear;
const int32_t S = KeyC::Smooth;
const int32_t H = KeyC::Hold;
const int32_t C1 = ControllerC::Constant;
const int32_t R2 = ControllerC::Repeat;
const int32_t L3 = ControllerC::Loop;

// One key of a one-channel controller. Fields after flags default to 0, so a brace list can stop
// early: { 100, 10.0f, S, 0.5f, 0.5f, 0.5f } sets tension, cont and bias and leaves both eases at
// 0.
struct KeyDef
{
	int32_t t;
	float v;
	int32_t flags;
	float tension = 0.0f;
	float cont = 0.0f;
	float bias = 0.0f;
	float easeIn = 0.0f;
	float easeOut = 0.0f;
};

// A one-channel controller with the keys as given and every tangent
// computed from zero, so the expected values follow from the formulas alone.
ControllerC* build(const std::vector<KeyDef>& rKeys, int32_t i32Before, int32_t i32After)
{
	ControllerC* pController = ControllerC::create(ControllerC::TYPE_FLOAT);
	pController->set_start_ort(i32Before);
	pController->set_end_ort(i32After);
	for (const KeyDef& d : rKeys) {
		FloatKeyC* pKey = static_cast<FloatKeyC*>(pController->add_key(d.t));
		pKey->set_value(&d.v);
		pKey->set_flags(d.flags);
		pKey->set_tension(d.tension);
		pKey->set_cont(d.cont);
		pKey->set_bias(d.bias);
		pKey->set_ease_in(d.easeIn);
		pKey->set_ease_out(d.easeOut);
	}
	const float fZero = 0.0f;
	for (int32_t i = 0; i < pController->get_key_count(); i++) {
		FloatKeyC* pKey = static_cast<FloatKeyC*>(pController->get_key(i));
		pKey->set_in_tan(&fZero);
		pKey->set_out_tan(&fZero);
	}
	pController->compute_tangents();
	return pController;
}

// One evaluation: keys, the before and after modes, the time, and the expected value of channel 0.
struct EvalCase
{
	const char* szName;
	std::vector<KeyDef> rKeys;
	int32_t i32Before;
	int32_t i32After;
	int32_t i32Time;
	float fExpected;
};

// Range 0..100, values 0..10, and times outside it shift by whole ranges. After repeat, 150
// becomes 50 and gives 5; after loop, 250 becomes 50; before repeat, -30 becomes 70 and gives 7.
// The time 100 itself wraps to 0 under after-repeat but stays 10 under constant.
const std::vector<KeyDef> kLinear = { { 0, 0.0f, L }, { 100, 10.0f, L } };
// Range 150. Under loop, 175 and -125 both map to 25 and give the same 1.125 as 25 itself. Without
// loop the end keys have no neighbour across the seam, and 25 gives 4.0625.
const std::vector<KeyDef> kLoop4 = { { 0, 0.0f, S }, { 50, 10.0f, S }, { 100, 30.0f, S }, { 150, 0.0f, S } };
// Only the middle key carries tension, continuity and bias of 0.5, and its spans are unequal: 100
// before it and 200 after.
const std::vector<KeyDef> kTcb = { { 0, 0.0f, S }, { 100, 10.0f, S, 0.5f, 0.5f, 0.5f }, { 300, 30.0f, S } };

// Every expected value worked out by hand from the interpolation formulas.
const EvalCase kCases[] = {
	{ "linear half", kLinear, C1, C1, 50, 5.0f },
	{ "linear quarter", kLinear, C1, C1, 25, 2.5f },
	{ "after constant", kLinear, C1, C1, 150, 10.0f },
	{ "at last key constant", kLinear, C1, C1, 100, 10.0f },
	{ "after repeat", kLinear, C1, R2, 150, 5.0f },
	{ "after repeat at last key wraps to first", kLinear, C1, R2, 100, 0.0f },
	{ "after loop two ranges on", kLinear, C1, L3, 250, 5.0f },
	{ "before constant", kLinear, C1, C1, -30, 0.0f },
	{ "before repeat", kLinear, R2, C1, -30, 7.0f },
	{ "before repeat whole range lands on last key", kLinear, R2, C1, -100, 10.0f },
	{ "before loop two ranges back", kLinear, L3, C1, -250, 5.0f },
	// -100 lands on the last key's time, which the after mode wraps again.
	{ "before and after repeat whole range", kLinear, R2, R2, -100, 0.0f },
	{ "linear into hold", { { 0, 0.0f, L }, { 100, 10.0f, H } }, C1, C1, 50, 5.0f },
	// out0 = 15, in1 = 7.5: 5 + 15/8 - 7.5/8
	{ "linear into smooth is hermite", { { 0, 0.0f, L }, { 100, 10.0f, S } }, C1, C1, 50, 5.9375f },
	{ "hold keeps value", { { 0, 0.0f, H }, { 100, 10.0f, H } }, C1, C1, 99, 0.0f },
	{ "hold steps at next key", { { 0, 0.0f, H }, { 100, 10.0f, H } }, C1, C1, 100, 10.0f },
	{ "hold wins over linear", { { 0, 0.0f, H | L }, { 100, 10.0f, L } }, C1, C1, 50, 0.0f },
	{ "two smooth keys tension 0 are straight", { { 0, 0.0f, S }, { 100, 10.0f, S } }, C1, C1, 25, 2.5f },
	{ "two smooth keys tension 0.5", { { 0, 0.0f, S, 0.5f }, { 100, 10.0f, S, 0.5f } }, C1, C1, 25, 2.03125f },
	// in1 = 4.6875, out1 = 8.0208, out0 = 12.65625, in2 = 25.9896
	{ "tcb before the key", kTcb, C1, C1, 50, 5.99609375f },
	{ "tcb after the key", kTcb, C1, C1, 200, 17.75390625f },
	{ "ease 0.5 and 0.5 at a quarter", { { 0, 0.0f, L, 0, 0, 0, 0, 0.5f }, { 100, 10.0f, L, 0, 0, 0, 0.5f, 0 } }, C1, C1, 25,
		1.25f },
	{ "ease 0.5 and 0.5 at half", { { 0, 0.0f, L, 0, 0, 0, 0, 0.5f }, { 100, 10.0f, L, 0, 0, 0, 0.5f, 0 } }, C1, C1, 50, 5.0f },
	{ "ease 0.5 and 0.5 at three quarters", { { 0, 0.0f, L, 0, 0, 0, 0, 0.5f }, { 100, 10.0f, L, 0, 0, 0, 0.5f, 0 } }, C1, C1,
		75, 8.75f },
	{ "ease 1 and 1 normalised", { { 0, 0.0f, L, 0, 0, 0, 0, 1.0f }, { 100, 10.0f, L, 0, 0, 0, 1.0f, 0 } }, C1, C1, 25, 1.25f },
	{ "ease out only, inside it", { { 0, 0.0f, L, 0, 0, 0, 0, 0.25f }, { 100, 10.0f, L } }, C1, C1, 10, 0.2285714f },
	{ "ease out only, past it", { { 0, 0.0f, L, 0, 0, 0, 0, 0.25f }, { 100, 10.0f, L } }, C1, C1, 50, 4.2857143f },
	{ "ease in only, inside it", { { 0, 0.0f, L }, { 100, 10.0f, L, 0, 0, 0, 0.25f, 0 } }, C1, C1, 90, 9.7714286f },
	// Seam: first key out -16 (tn 200, tp -50), last key in -10.
	{ "loop seam first span", kLoop4, L3, L3, 25, 1.125f },
	{ "loop seam last span", kLoop4, L3, L3, 125, 15.625f },
	{ "loop seam after", kLoop4, L3, L3, 175, 1.125f },
	{ "loop seam before", kLoop4, L3, L3, -125, 1.125f },
	{ "same keys without loop", kLoop4, C1, C1, 25, 4.0625f },
	{ "one key before", { { 40, 3.0f, S } }, R2, R2, -1000, 3.0f },
	{ "one key after", { { 40, 3.0f, S } }, R2, R2, 1000, 3.0f },
	{ "no keys", {}, R2, R2, 10, 0.0f },
};

}

// Each case builds and releases its own controller, and rOut starts at -99 so any unwritten
// channel shows. The "no keys" case expects 0, so evaluate writes 0 when there are no keys. Ease
// on the first key's out side and the second key's in side reshapes time: a quarter of the way
// gives 1.25 instead of 2.5, while halfway still gives 5.
TEST(ControllerEvaluate, HandComputedTable)
{
	for (const EvalCase& c : kCases) {
		SCOPED_TRACE(c.szName);
		ControllerC* pController = build(c.rKeys, c.i32Before, c.i32After);
		float rOut[4] = { -99.0f, -99.0f, -99.0f, -99.0f };
		pController->evaluate(rOut, c.i32Time);
		EXPECT_NEAR(rOut[0], c.fExpected, 1e-5f);
		// One channel: nothing beyond it is written.
		EXPECT_EQ(rOut[1], -99.0f);
		pController->release();
	}
}

// The keys span 4,000,000,000, which does not fit in int32_t, and the times sit at the int limits.
// The test only requires each result to lie between the two key values.
TEST(ControllerEvaluate, TimesFarOutsideTheKeysDoNotOverflow)
{
	ControllerC* pController = build({ { -2000000000, 0.0f, L }, { 2000000000, 10.0f, L } }, R2, L3);
	float f = -1.0f;
	pController->get_float_value(&f, INT32_MIN);
	EXPECT_GE(f, 0.0f);
	EXPECT_LE(f, 10.0f);
	pController->get_float_value(&f, INT32_MAX);
	EXPECT_GE(f, 0.0f);
	EXPECT_LE(f, 10.0f);
	pController->release();
}

TEST(ControllerTangents, LoopSeamWithThreeKeys)
{
	// Key 1 stands on both sides of the first key: tn 50 -> 150, tp 50 -> -50,
	// so fp = 0.5 and fn = 1.5 before the continuity step.
	struct
	{
		float cont, bias, in0, out0;
	} rCases[] = {
		{ 0.0f, 0.5f, -2.5f, -7.5f },
		{ 0.5f, 0.0f, 3.75f, -6.25f },
	};
	// Between cases only the first key's continuity and bias change; tension is 0 throughout.
	for (const auto& c : rCases) {
		ControllerC* pController =
			build({ { 0, 0.0f, S, 0.0f, c.cont, c.bias }, { 50, 10.0f, S }, { 100, 20.0f, S } }, L3, L3);
		float fIn = 0.0f;
		float fOut = 0.0f;
		FloatKeyC* pFirst = static_cast<FloatKeyC*>(pController->get_key(0));
		pFirst->get_in_tan(&fIn);
		pFirst->get_out_tan(&fOut);
		EXPECT_NEAR(fIn, c.in0, 1e-5f);
		EXPECT_NEAR(fOut, c.out0, 1e-5f);
		// The last key takes key 1 before it at 50 and after it at 150:
		// fp = fn = 1, dp = 10, dn = -10.
		FloatKeyC* pLast = static_cast<FloatKeyC*>(pController->get_key(2));
		pLast->get_in_tan(&fIn);
		pLast->get_out_tan(&fOut);
		EXPECT_NEAR(fIn, 0.0f, 1e-5f);
		EXPECT_NEAR(fOut, 0.0f, 1e-5f);
		pController->release();
	}
}

TEST(ControllerTangents, KeysAtOneTimeGiveZeroTangents)
{
	for (int32_t i32Mode : { C1, L3 }) {
		// All three keys share time 20, so every span between neighbours is 0. The tangents must
		// still come out finite in both constant and loop modes.
		ControllerC* pController = build({ { 20, 1.0f, S }, { 20, 2.0f, S }, { 20, 4.0f, S } }, i32Mode, i32Mode);
		for (int32_t i = 0; i < 3; i++) {
			float fIn = -1.0f;
			float fOut = -1.0f;
			FloatKeyC* pKey = static_cast<FloatKeyC*>(pController->get_key(i));
			pKey->get_in_tan(&fIn);
			pKey->get_out_tan(&fOut);
			EXPECT_TRUE(std::isfinite(fIn)) << i;
			EXPECT_TRUE(std::isfinite(fOut)) << i;
		}
		// The interior key's span is zero whatever the mode.
		float fIn = -1.0f;
		static_cast<FloatKeyC*>(pController->get_key(1))->get_in_tan(&fIn);
		EXPECT_EQ(fIn, 0.0f);
		float rOut[4];
		// rOut is left uninitialised, and only channel 0, which the one-channel controller writes,
		// is read.
		pController->evaluate(rOut, 20);
		EXPECT_TRUE(std::isfinite(rOut[0]));
		pController->release();
	}
}

// A new INT key starts with Hold flags, so 50 still gives the first key's -2.7. That converts to
// -2, toward zero rather than down to -3. At 100 the second key's 5.9 gives 5.
TEST(ControllerValues, IntegerKeysHoldAndTruncateTowardZero)
{
	ControllerC* pController = ControllerC::create(ControllerC::TYPE_INT);
	KeyC* pKey = pController->add_key(0);
	EXPECT_EQ(pKey->get_flags(), KeyC::Hold);
	const float fFirst = -2.7f;
	static_cast<FloatKeyC*>(pKey)->set_value(&fFirst);
	const float fSecond = 5.9f;
	static_cast<FloatKeyC*>(pController->add_key(100))->set_value(&fSecond);
	int32_t i = 0;
	pController->get_int_value(&i, 50);
	EXPECT_EQ(i, -2);
	pController->get_int_value(&i, 100);
	EXPECT_EQ(i, 5);
	pController->release();
}

// Each case has one key at time 0. Values past the int range clamp to INT32_MAX or INT32_MIN, NaN
// gives 0, and -0.99 truncates to 0. i starts at 12345, so every case proves that a write
// happened.
TEST(ControllerValues, IntegerConversionSaturates)
{
	struct
	{
		float v;
		int32_t expected;
	} rCases[] = {
		{ 3.0e9f, INT32_MAX },
		{ -3.0e9f, INT32_MIN },
		{ std::numeric_limits<float>::quiet_NaN(), 0 },
		{ std::numeric_limits<float>::infinity(), INT32_MAX },
		{ -0.99f, 0 },
	};
	for (const auto& c : rCases) {
		ControllerC* pController = ControllerC::create(ControllerC::TYPE_INT);
		static_cast<FloatKeyC*>(pController->add_key(0))->set_value(&c.v);
		int32_t i = 12345;
		pController->get_int_value(&i, 0);
		EXPECT_EQ(i, c.expected) << c.v;
		pController->release();
	}
}

// The colour keys are made Linear, so at 25 each channel is a quarter of the way along. R going 0
// to 1 gives 0.25, G and A going 1 to 0 give 0.75, and B stays 0.5.
TEST(ControllerValues, VectorAndColourChannels)
{
	ControllerC* pColor = ControllerC::create(ControllerC::TYPE_COLOR);
	EXPECT_EQ(pColor->get_channel_count(), 4);
	const float rA[4] = { 0.0f, 1.0f, 0.5f, 1.0f };
	const float rB[4] = { 1.0f, 0.0f, 0.5f, 0.0f };
	KeyC* pA = pColor->add_key(0);
	KeyC* pB = pColor->add_key(100);
	static_cast<FloatKeyC*>(pA)->set_value(rA);
	static_cast<FloatKeyC*>(pB)->set_value(rB);
	pA->set_flags(KeyC::Linear);
	pB->set_flags(KeyC::Linear);
	ColorC rColor(9, 9, 9, 9);
	pColor->get_color_value(&rColor, 25);
	EXPECT_FLOAT_EQ(rColor.m_fR, 0.25f);
	EXPECT_FLOAT_EQ(rColor.m_fG, 0.75f);
	EXPECT_FLOAT_EQ(rColor.m_fB, 0.5f);
	EXPECT_FLOAT_EQ(rColor.m_fA, 0.75f);
	pColor->release();

	ControllerC* pVector = ControllerC::create(ControllerC::TYPE_VECTOR3);
	const float rV[3] = { 1.0f, 2.0f, 3.0f };
	// Time 0 lies before the only key at 7 and still gives that key's values.
	static_cast<FloatKeyC*>(pVector->add_key(7))->set_value(rV);
	Vector3C r3(0, 0, 0);
	pVector->get_vector3_value(&r3, 0);
	EXPECT_EQ(r3.x, 1.0f);
	EXPECT_EQ(r3.y, 2.0f);
	EXPECT_EQ(r3.z, 3.0f);
	pVector->release();

	ControllerC* pVector2 = ControllerC::create(ControllerC::TYPE_VECTOR2);
	// The VECTOR2 key takes the first two of the three floats in rV.
	static_cast<FloatKeyC*>(pVector2->add_key(7))->set_value(rV);
	Vector2C r2;
	pVector2->get_vector2_value(&r2, 0);
	EXPECT_EQ(r2, Vector2C(1.0f, 2.0f));
	pVector2->release();
}

// A key added between two linear keys takes the curve's current value, 5 at 50, and Smooth flags
// rather than its neighbours' Linear. It lands at index 1 in time order. get_key_at matches exact
// times only, and get_key returns null outside 0..count-1.
TEST(ControllerKeys, AddKeyTakesTheCurrentValueAndTheTypeFlags)
{
	ControllerC* pController = build(kLinear, C1, C1);
	FloatKeyC* pNew = static_cast<FloatKeyC*>(pController->add_key(50));
	ASSERT_NE(pNew, nullptr);
	float f = 0.0f;
	pNew->get_value(&f);
	EXPECT_EQ(f, 5.0f);
	EXPECT_EQ(pNew->get_flags(), KeyC::Smooth);
	EXPECT_EQ(pNew->get_channel_count(), 1);
	EXPECT_EQ(pController->get_key(1), pNew);
	EXPECT_EQ(pController->get_key_at(50), pNew);
	EXPECT_EQ(pController->get_key_at(51), nullptr);
	EXPECT_EQ(pController->get_key(3), nullptr);
	EXPECT_EQ(pController->get_key(-1), nullptr);
	EXPECT_EQ(pController->get_min_time(), 0);
	EXPECT_EQ(pController->get_max_time(), 100);
	pController->release();

	// Nothing to animate: no key.
	ControllerC* pNone = static_cast<ControllerC*>(ControllerC().create());
	EXPECT_EQ(pNone->get_type(), ControllerC::TYPE_NONE);
	EXPECT_EQ(pNone->add_key(0), nullptr);
	EXPECT_EQ(pNone->get_key_count(), 0);
	EXPECT_EQ(pNone->get_min_time(), 0);
	pNone->release();
}

TEST(ControllerKeys, RemoveKeyWithoutRecordHandsItToTheCaller)
{
	// Removing index 5, past the two keys, changes nothing. Removing index 0 detaches the key
	// without destroying it: it stays alive and the caller must release it.
	ControllerC* pController = build(kLinear, C1, C1);
	KeyC* pFirst = pController->get_key(0);
	pController->remove_key(5);
	EXPECT_EQ(pController->get_key_count(), 2);
	pController->remove_key(0);
	EXPECT_EQ(pController->get_key_count(), 1);
	EXPECT_TRUE(pFirst->get_alive());
	pFirst->release();
	pController->release();
}

TEST(ControllerKeys, SetTypeFollowsTheTableAndKeepsKeysFitting)
{
	// Types 0 through 6 map to these channel counts. Type 9 lies outside that range, is ignored,
	// and leaves type 4 with its 3 channels.
	const int32_t rChannels[7] = { 0, 1, 1, 2, 3, 4, 0 };
	ControllerC rController;
	for (int32_t i32Type = 0; i32Type <= 6; i32Type++) {
		rController.set_type(i32Type);
		EXPECT_EQ(rController.get_type(), i32Type);
		EXPECT_EQ(rController.get_channel_count(), rChannels[i32Type]);
	}
	rController.set_type(4);
	rController.set_type(9);
	EXPECT_EQ(rController.get_channel_count(), 3);

	// With keys held, a type needing another key class or count is refused.
	ControllerC* pController = build(kLinear, C1, C1);
	pController->set_type(ControllerC::TYPE_FILE);
	pController->set_type(ControllerC::TYPE_COLOR);
	EXPECT_EQ(pController->get_type(), ControllerC::TYPE_FLOAT);
	FileHandleC* pFile = nullptr;
	int32_t i32Local = -1;
	// A non-file controller answers get_file_at with a null file and local time 0.
	pController->get_file_at(&pFile, &i32Local, 10);
	EXPECT_EQ(pFile, nullptr);
	EXPECT_EQ(i32Local, 0);
	pController->set_type(ControllerC::TYPE_INT);
	EXPECT_EQ(pController->get_type(), ControllerC::TYPE_INT);
	pController->release();
}

namespace {

// One file key: time, time scale, time offset and handle.
struct FileKeyDef
{
	int32_t t;
	float scale;
	int32_t offset;
	FileHandleC* file;
};

// Creates a file controller with the given modes and keys; file keys get no tangents.
ControllerC* build_files(const std::vector<FileKeyDef>& rKeys, int32_t i32Before, int32_t i32After)
{
	ControllerC* pController = ControllerC::create(ControllerC::TYPE_FILE);
	pController->set_start_ort(i32Before);
	pController->set_end_ort(i32After);
	for (const FileKeyDef& d : rKeys) {
		FileKeyC* pKey = static_cast<FileKeyC*>(pController->add_key(d.t));
		pKey->set_file(d.file);
		pKey->set_time_scale(d.scale);
		pKey->set_time_offset(d.offset);
	}
	return pController;
}

}

// Local time is (t - key time + offset) * scale of the key in force, so at 120 key B gives (20 +
// 10) * 2 = 60. Times outside the range wrap first, as for float keys: under before-repeat, -10
// becomes 90 under key A, and under after-loop, 130 becomes 30.
TEST(ControllerFiles, FileAndLocalTimeAtATime)
{
	FileHandleC rA;
	FileHandleC rB;
	const std::vector<FileKeyDef> rKeys = { { 0, 1.0f, 0, &rA }, { 100, 2.0f, 10, &rB } };
	struct
	{
		const char* name;
		int32_t before, after, t;
		FileHandleC* file;
		int32_t local;
	} rCases[] = {
		{ "after the last key", C1, C1, 120, &rB, 60 },
		{ "between", C1, C1, 50, &rA, 50 },
		{ "before constant", C1, C1, -10, &rA, -10 },
		{ "before repeat", R2, C1, -10, &rA, 90 },
		{ "after repeat on the last key", C1, R2, 100, &rA, 0 },
		{ "after loop", C1, L3, 130, &rA, 30 },
	};
	for (const auto& c : rCases) {
		SCOPED_TRACE(c.name);
		ControllerC* pController = build_files(rKeys, c.before, c.after);
		FileHandleC* pFile = nullptr;
		int32_t i32Local = -12345;
		pController->get_file_at(&pFile, &i32Local, c.t);
		EXPECT_EQ(pFile, c.file);
		EXPECT_EQ(i32Local, c.local);
		// A file controller has no channels to write.
		float rOut[4] = { -99.0f, -99.0f, -99.0f, -99.0f };
		pController->evaluate(rOut, c.t);
		EXPECT_EQ(rOut[0], -99.0f);
		pController->release();
	}

	// An empty file controller overwrites both outputs with null and 0.
	ControllerC* pEmpty = ControllerC::create(ControllerC::TYPE_FILE);
	FileHandleC* pFile = &rA;
	int32_t i32Local = 5;
	pEmpty->get_file_at(&pFile, &i32Local, 10);
	EXPECT_EQ(pFile, nullptr);
	EXPECT_EQ(i32Local, 0);
	pEmpty->release();

	// A scale beyond the int range saturates instead of being undefined.
	ControllerC* pHuge = build_files({ { 0, 1.0e30f, 0, &rA } }, C1, C1);
	pHuge->get_file_at(&pFile, &i32Local, 5);
	EXPECT_EQ(i32Local, INT32_MAX);
	pHuge->get_file_at(&pFile, &i32Local, -5);
	EXPECT_EQ(i32Local, INT32_MIN);
	pHuge->release();
}

// A new file key copies the file and scale of the key before it, or of the first key when it comes
// before all keys, and starts at offset 0. On an empty controller the new key gets a null file and
// scale 1.
TEST(ControllerFiles, NewFileKeyInheritsFileAndScale)
{
	FileHandleC rA;
	FileHandleC rB;
	ControllerC* pController = build_files({ { 0, 1.5f, 4, &rA }, { 100, 2.0f, 10, &rB } }, C1, C1);
	FileKeyC* pNew = static_cast<FileKeyC*>(pController->add_key(60));
	EXPECT_EQ(pNew->get_flags(), KeyC::FileKey);
	EXPECT_EQ(pNew->get_file(), &rA);
	EXPECT_EQ(pNew->get_time_scale(), 1.5f);
	EXPECT_EQ(pNew->get_time_offset(), 0);
	FileKeyC* pLater = static_cast<FileKeyC*>(pController->add_key(200));
	EXPECT_EQ(pLater->get_file(), &rB);
	EXPECT_EQ(pLater->get_time_scale(), 2.0f);
	FileKeyC* pEarlier = static_cast<FileKeyC*>(pController->add_key(-50));
	EXPECT_EQ(pEarlier->get_file(), &rA);
	EXPECT_EQ(pController->get_key(0), pEarlier);
	pController->release();

	ControllerC* pEmpty = ControllerC::create(ControllerC::TYPE_FILE);
	FileKeyC* pFirst = static_cast<FileKeyC*>(pEmpty->add_key(0));
	EXPECT_EQ(pFirst->get_file(), nullptr);
	EXPECT_EQ(pFirst->get_time_scale(), 1.0f);
	pEmpty->release();
}
