/*
 * Checks integer and two-component parameters: clamping to a range, keys that set_val writes once
 * a parameter is animated, sorted labels, notifying the owning effect, undo records, duplicate
 * versus clone, and the exact bytes a parameter saves and loads back. Parameters are built with
 * create or make_int and owned through Owned, so release_block frees them. Values are read back
 * through int_at and key_value. Stream tests save into a TempDir file, compare the payload with
 * bytes built by put_header, put_u32 and put_str, then load into a second parameter.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "common/TestEffectC.h"
#include "model/scene/SceneStreams.h"
#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/IntParamC.h"
#include "sdk/UndoC.h"
#include "sdk/Vector2ParamC.h"

namespace {

// Deleter for Owned: the held object is freed with release_block, not delete.
struct ReleaseDeleter
{
	void operator()(DataBlockC* p) const { release_block(p); }
};
template <class T> using Owned = std::unique_ptr<T, ReleaseDeleter>;

// Builds a parameter named Mode with the given value and range; with a range it has flags 0x80 |
// 0x200 | 0x400 and expanded height 60, which the first test checks.
Owned<IntParamC> make_int(int32_t i32Value, int32_t i32Min, int32_t i32Max, GizmoC* pGizmo = nullptr)
{
	return Owned<IntParamC>(IntParamC::create(pGizmo, "Mode", i32Value, 3, 2, true, i32Min, i32Max, 1.0f));
}

// Reads up to four channel values of key i into a zeroed buffer and returns the one channel asked
// for.
float key_value(ControllerC* pController, int32_t i, int32_t i32Channel = 0)
{
	float rValues[4] = { 0, 0, 0, 0 };
	static_cast<FloatKeyC*>(pController->get_key(i))->get_value(rValues);
	return rValues[i32Channel];
}

// Value at time t; 0 if get_val leaves v untouched.
int32_t int_at(IntParamC& rParam, int32_t t)
{
	int32_t v = 0;
	rParam.get_val(t, &v);
	return v;
}

}

TEST(IntParam, BuiltParameterHasItsFlagsRangeAndController)
{
	// Value 7 is clamped into 0..2 at creation.
	Owned<IntParamC> pParam = make_int(7, 0, 2);
	// 0x80 | 0x200 | 0x400 is 0x680, the flag word the exact-bytes test expects for the same kind
	// of parameter.
	EXPECT_EQ(pParam->get_flags(), 0x80 | 0x200 | 0x400);
	EXPECT_EQ(int_at(*pParam, 0), 2);
	EXPECT_EQ(pParam->get_type(), 1);
	EXPECT_EQ(pParam->get_expanded_height(), 60);
	ASSERT_NE(pParam->get_controller(), nullptr);
	EXPECT_EQ(pParam->get_controller()->get_type(), ControllerC::TYPE_INT);

	float rMin[4] = { -9, -9, -9, -9 }, rMax[4] = { -9, -9, -9, -9 };
	// The range is set, so get_min_max returns true and fills one channel with 0 and 2.
	EXPECT_TRUE(pParam->get_min_max(rMin, rMax));
	EXPECT_EQ(rMin[0], 0.0f);
	EXPECT_EQ(rMax[0], 2.0f);
	// One real per channel: the rest of the caller's room is untouched.
	EXPECT_EQ(rMin[1], -9.0f);
	EXPECT_EQ(rMax[1], -9.0f);

	// The increment is stored truncated.
	pParam->set_increment(2.9f);
	EXPECT_EQ(pParam->get_increment(), 2.0f);

	Owned<IntParamC> pPlain(IntParamC::create(nullptr, "Count", 1, 1, 1, false, 0, 0, 1.0f));
	// Built with the boolean off and min equal to max, only 0x80 is set, and get_min_max returns
	// false.
	EXPECT_EQ(pPlain->get_flags(), 0x80);
	EXPECT_FALSE(pPlain->get_min_max(rMin, rMax));

	pParam->set_expanded_height(0);
	// Heights below 1 are raised to 1, for zero and for negatives alike.
	EXPECT_EQ(pParam->get_expanded_height(), 1);
	pParam->set_expanded_height(-20);
	EXPECT_EQ(pParam->get_expanded_height(), 1);
}

TEST(IntParam, SetValClampsOnlyWithARange)
{
	struct Case
	{
		int32_t i32Min, i32Max, i32In, i32Stored;
	};
	const Case rCases[] = {
		{ 0, 0, -5, -5 },  // min = max: no clamping
		{ 0, 2, 7, 2 },
		{ 0, 2, -1, 0 },
		{ -3, 3, 2, 2 },
	};
	// Each case builds a fresh parameter, so no earlier set_val carries over; 7 and -1 land on the
	// ends of 0..2, while 2 already lies inside -3..3.
	for (const Case& c : rCases) {
		Owned<IntParamC> pParam = make_int(0, c.i32Min, c.i32Max);
		pParam->set_val(0, &c.i32In);
		EXPECT_EQ(int_at(*pParam, 0), c.i32Stored) << c.i32Min << ".." << c.i32Max << " set " << c.i32In;
	}
	// Changing the range switches clamping.
	Owned<IntParamC> pParam = make_int(0, 0, 2);
	// Equal bounds turn PARAM_CLAMPED off, as they do at creation.
	pParam->set_min_max(4, 4);
	EXPECT_FALSE(pParam->get_flags() & PARAM_CLAMPED);
	pParam->set_min_max(1, 4);
	EXPECT_TRUE(pParam->get_flags() & PARAM_CLAMPED);
}

TEST(IntParam, AnimatedSetValKeysTheClampedValue)
{
	Owned<IntParamC> pParam = make_int(1, 0, 2);
	pParam->add_flags(PARAM_ANIMATED);
	ControllerC* pController = pParam->get_controller();

	// Animated without keys: the stored value.
	EXPECT_EQ(int_at(*pParam, 500), 1);

	const int32_t i32Seven = 7;
	// 7 is clamped to 2 before it is keyed, so the key holds 2.
	pParam->set_val(100, &i32Seven);
	ASSERT_EQ(pController->get_key_count(), 1);
	EXPECT_EQ(pController->get_key(0)->get_time(), 100);
	EXPECT_EQ(pController->get_key(0)->get_flags(), KeyC::Hold);
	EXPECT_EQ(key_value(pController, 0), 2.0f);

	const int32_t i32Zero = 0;
	pParam->set_val(300, &i32Zero);
	const int32_t i32One = 1;
	pParam->set_val(100, &i32One);  // a key at that time is changed, none added
	// Worked: keys at 100 and 300 only; the second set_val at 100 changed key 0 from 2 to 1.
	ASSERT_EQ(pController->get_key_count(), 2);
	EXPECT_EQ(key_value(pController, 0), 1.0f);

	// Integer keys hold: the value steps at each key.
	EXPECT_EQ(int_at(*pParam, 0), 1);
	// The hold key at 100 keeps 1 up to 299, and the value steps to 0 at the key at 300; time 0,
	// before any key, also reads 1.
	EXPECT_EQ(int_at(*pParam, 299), 1);
	EXPECT_EQ(int_at(*pParam, 300), 0);

	// Not animated any more: the stored value (the last one set).
	pParam->clear_flags(PARAM_ANIMATED);
	// The stored value follows each set_val even while animated, so it is the 1 set at 100, not
	// the 0 set at 300.
	EXPECT_EQ(int_at(*pParam, 300), 1);
}

TEST(IntParam, LabelsStaySortedAndUnique)
{
	Owned<IntParamC> pParam = make_int(0, 0, 2);
	// Added in value order 2, 0, 1, the labels are read back in order 0, 1, 2.
	pParam->add_label(2, "Mult");
	pParam->add_label(0, "Normal");
	pParam->add_label(1, "Add");
	ASSERT_EQ(pParam->get_label_count(), 3);
	const char* rNames[] = { "Normal", "Add", "Mult" };
	for (int32_t i = 0; i < 3; i++) {
		EXPECT_EQ(pParam->get_label_value(i), i);
		EXPECT_STREQ(pParam->get_label_name(i), rNames[i]);
	}
	// A second label for value 1 renames it instead of adding a fourth.
	pParam->add_label(1, std::string("Plus"));
	ASSERT_EQ(pParam->get_label_count(), 3);
	EXPECT_STREQ(pParam->get_label_name(1), "Plus");

	// 5 matches no label, so nothing is removed.
	pParam->remove_label(5);
	EXPECT_EQ(pParam->get_label_count(), 3);
	pParam->remove_label(0);
	ASSERT_EQ(pParam->get_label_count(), 2);
	// With the label for 0 gone, the first remaining label is the one for 1.
	EXPECT_EQ(pParam->get_label_value(0), 1);
	pParam->clear_labels();
	EXPECT_EQ(pParam->get_label_count(), 0);
}

TEST(Vector2Param, ClampsEachComponentUnlessMinEqualsMax)
{
	struct Case
	{
		Vector2C rMin, rMax, rIn, rStored;
		bool bClamped;
	};
	// The second and third cases show clamping works per component once the whole min and max
	// vectors differ: y has min 0 and max 0 there, yet 3 and -1 both become 0.
	const Case rCases[] = {
		{ Vector2C(0, 0), Vector2C(0, 0), Vector2C(5, -5), Vector2C(5, -5), false },
		{ Vector2C(0, 0), Vector2C(1, 0), Vector2C(2, 3), Vector2C(1, 0), true },
		{ Vector2C(0, 0), Vector2C(1, 0), Vector2C(-1, -1), Vector2C(0, 0), true },
		{ Vector2C(-1, -2), Vector2C(1, 2), Vector2C(0.5f, -1.5f), Vector2C(0.5f, -1.5f), true },
	};
	for (const Case& c : rCases) {
		Owned<Vector2ParamC> pParam(Vector2ParamC::create(nullptr, "Position", Vector2C(0, 0), 0, 0x81, true,
			c.rMin, c.rMax, 0.1f));
		EXPECT_EQ((pParam->get_flags() & PARAM_CLAMPED) != 0, c.bClamped);
		pParam->set_val(0, &c.rIn);
		Vector2C rOut;
		pParam->get_val(0, &rOut);
		EXPECT_EQ(rOut.x, c.rStored.x);
		EXPECT_EQ(rOut.y, c.rStored.y);
	}

	Owned<Vector2ParamC> pParam(Vector2ParamC::create(nullptr, "Scale", Vector2C(9, 9), 1, 0x21, true,
		Vector2C(0, 1), Vector2C(2, 3), 0.01f));
	Vector2C rOut;
	pParam->get_val(0, &rOut);
	// The start value (9, 9) lies outside 0..2 by 1..3, so x is clamped to 2 at creation.
	EXPECT_EQ(rOut.x, 2.0f);  // clamped at creation
	float rMin[4] = { -9, -9, -9, -9 }, rMax[4] = { -9, -9, -9, -9 };
	EXPECT_TRUE(pParam->get_min_max(rMin, rMax));
	EXPECT_EQ(rMin[0], 0.0f);
	EXPECT_EQ(rMin[1], 1.0f);
	EXPECT_EQ(rMax[0], 2.0f);
	EXPECT_EQ(rMax[1], 3.0f);
	// Two channels are filled; rMin[2] keeps the caller's -9.
	EXPECT_EQ(rMin[2], -9.0f);
	EXPECT_EQ(pParam->get_type(), 3);
	EXPECT_EQ(pParam->get_controller()->get_type(), ControllerC::TYPE_VECTOR2);
	EXPECT_FLOAT_EQ(pParam->get_increment(), 0.01f);
}

TEST(Vector2Param, AnimatedValueComesFromTheKeys)
{
	Owned<Vector2ParamC> pParam(Vector2ParamC::create(nullptr, "Position", Vector2C(0, 0), 0, 0x81, true,
		Vector2C(0, 0), Vector2C(0, 0), 0.1f));
	pParam->add_flags(PARAM_ANIMATED);
	const Vector2C rA(0, 10), rB(100, -10);
	pParam->set_val(0, &rA);
	pParam->set_val(100, &rB);
	ControllerC* pController = pParam->get_controller();
	ASSERT_EQ(pController->get_key_count(), 2);
	// Vector keys are made Smooth, where integer keys are made Hold.
	EXPECT_EQ(pController->get_key(1)->get_flags(), KeyC::Smooth);
	EXPECT_EQ(key_value(pController, 1, 0), 100.0f);
	EXPECT_EQ(key_value(pController, 1, 1), -10.0f);
	Vector2C rOut;
	pParam->get_val(100, &rOut);
	EXPECT_EQ(rOut.x, 100.0f);
	EXPECT_EQ(rOut.y, -10.0f);
	// Two smooth keys with tension 0 interpolate on the straight line.
	pParam->get_val(50, &rOut);
	// Worked: halfway between (0, 10) at time 0 and (100, -10) at time 100 gives (50, 0);
	// EXPECT_NEAR allows for float rounding.
	EXPECT_NEAR(rOut.x, 50.0f, 1e-3);
	EXPECT_NEAR(rOut.y, 0.0f, 1e-3);
}

TEST(Param, SetValReturnsTheEffectsNotification)
{
	TestEffectC rEffect;
	IntParamC* pMode = rEffect.mode();
	rEffect.m_i32NotifyResult = 1;
	const int32_t i32Value = 1;
	// set_val hands back what the effect's notify returns, which the test steers through
	// m_i32NotifyResult.
	EXPECT_EQ(pMode->set_val(40, &i32Value), 1);
	rEffect.m_i32NotifyResult = 0;
	const Vector2C rPos(3, 4);
	EXPECT_EQ(rEffect.position()->set_val(50, &rPos), 0);
	// One notification per set_val, in order, each carrying the gizmo id, the parameter id and the
	// time.
	ASSERT_EQ(rEffect.m_rNotified.size(), 2u);
	EXPECT_EQ(rEffect.m_rNotified[0].m_i32GizmoId, TestEffectC::GIZMO_ATTRIBUTES);
	EXPECT_EQ(rEffect.m_rNotified[0].m_i32ParamId, TestEffectC::PARAM_MODE);
	EXPECT_EQ(rEffect.m_rNotified[0].m_i32Time, 40);
	EXPECT_EQ(rEffect.m_rNotified[1].m_i32GizmoId, TestEffectC::GIZMO_TRANSFORM);
	EXPECT_EQ(rEffect.m_rNotified[1].m_i32ParamId, TestEffectC::PARAM_POSITION);

	// Without a gizmo there is no one to tell.
	Owned<IntParamC> pLoose = make_int(0, 0, 0);
	EXPECT_EQ(pLoose->set_val(0, &i32Value), 0);
}

TEST(Param, SetValUnderARecordUndoesAndRedoesKeysAndValue)
{
	Owned<IntParamC> pParam(IntParamC::create(nullptr, "Count", 0, 1, 1, true, 0, 0, 1.0f));
	pParam->add_flags(PARAM_ANIMATED);
	const int32_t i32One = 1;
	pParam->set_val(0, &i32One);
	ControllerC* pController = pParam->get_controller();
	KeyC* pFirstKey = pController->get_key(0);

	std::unique_ptr<UndoC> pRecord(new UndoC("Set Value"));
	// begin_edit attaches the record and returns the undo attached before it; set_undo(pPrevious)
	// puts that back once the edits are done.
	UndoC* pPrevious = pParam->begin_edit(pRecord.get());
	const int32_t i32Five = 5, i32Two = 2;
	pParam->set_val(100, &i32Five);  // adds a key
	pParam->set_val(0, &i32Two);     // changes the existing key
	pParam->set_undo(pPrevious);
	// Restoring clears the undo from the parameter, its controller and the existing key alike, so
	// later edits are not recorded.
	EXPECT_EQ(pParam->get_undo(), nullptr);
	EXPECT_EQ(pController->get_undo(), nullptr);
	EXPECT_EQ(pFirstKey->get_undo(), nullptr);

	ASSERT_EQ(pController->get_key_count(), 2);
	KeyC* pAddedKey = pController->get_key(1);
	EXPECT_EQ(int_at(*pParam, 0), 2);
	EXPECT_EQ(int_at(*pParam, 100), 5);

	// Two rounds check that undo and redo repeat, bringing back the same key objects each time.
	for (int iRound = 0; iRound < 2; iRound++) {
		pRecord->undo();
		ASSERT_EQ(pController->get_key_count(), 1);
		EXPECT_EQ(pController->get_key(0), pFirstKey);
		EXPECT_EQ(key_value(pController, 0), 1.0f);
		EXPECT_EQ(int_at(*pParam, 100), 1);
		// Undo keeps the added key object but marks it not alive, so redo can put back the same
		// pointer.
		EXPECT_FALSE(pAddedKey->get_alive());
		// Animation is switched off briefly so int_at reads the stored value instead of the keys.
		pParam->clear_flags(PARAM_ANIMATED);
		EXPECT_EQ(int_at(*pParam, 0), 1);  // the stored value is restored too
		pParam->add_flags(PARAM_ANIMATED);

		pRecord->redo();
		ASSERT_EQ(pController->get_key_count(), 2);
		EXPECT_EQ(pController->get_key(1), pAddedKey);
		EXPECT_TRUE(pAddedKey->get_alive());
		EXPECT_EQ(key_value(pController, 0), 2.0f);
		EXPECT_EQ(key_value(pController, 1), 5.0f);
		EXPECT_EQ(int_at(*pParam, 100), 5);
	}
	// Dropped while undone, the record releases the key it added (the
	// sanitizer build checks for leaks and double frees).
	pRecord->undo();
	pRecord.reset();
	EXPECT_EQ(pController->get_key_count(), 1);
}

TEST(Param, DuplicateOwnsItsControllerAndCloneSharesIt)
{
	TestEffectC rEffect;
	IntParamC* pMode = rEffect.mode();
	pMode->add_flags(PARAM_ANIMATED);
	const int32_t i32Two = 2;
	pMode->set_val(10, &i32Two);

	// duplicate keeps the gizmo, name, labels, flags, style and id, but gives the copy its own
	// controller.
	Owned<IntParamC> pCopy(static_cast<IntParamC*>(pMode->duplicate()));
	EXPECT_NE(pCopy->get_controller(), pMode->get_controller());
	EXPECT_EQ(pCopy->get_gizmo(), pMode->get_gizmo());
	EXPECT_STREQ(pCopy->get_name(), "Mode");
	EXPECT_EQ(pCopy->get_label_count(), 3);
	EXPECT_EQ(pCopy->get_flags(), pMode->get_flags());
	EXPECT_EQ(pCopy->get_style(), 2);
	EXPECT_EQ(pCopy->get_id(), TestEffectC::PARAM_MODE);
	EXPECT_EQ(int_at(*pCopy, 10), 2);
	const int32_t i32One = 1;
	// A key added to the copy leaves the source with its single key at 10.
	pCopy->set_val(50, &i32One);
	EXPECT_EQ(pCopy->get_controller()->get_key_count(), 2);
	EXPECT_EQ(pMode->get_controller()->get_key_count(), 1);

	Owned<EditableC> pSnapshot(pMode->clone());
	// clone, unlike duplicate, shares the very same controller.
	EXPECT_EQ(static_cast<IntParamC*>(pSnapshot.get())->get_controller(), pMode->get_controller());
	pSnapshot.reset();  // leaves the shared controller alive
	EXPECT_EQ(pMode->get_controller()->get_key_count(), 1);
}

TEST(ParamStream, IntegerParameterWithTwoLabelsHasExactBytes)
{
	TempDir rDir;
	Owned<IntParamC> pParam = make_int(1, 0, 2);
	pParam->add_label(1, "On");
	pParam->add_label(0, "Off");
	const std::string sPath = rDir.file("param.bin");
	ASSERT_EQ(save_object(sPath, *pParam), (uint32_t)IO_OK);

	Bytes rExpected;
	// Worked size: 12 header + 4 flags + 4 height + 16 for the nested controller chunk (12 header
	// + 4 bytes) = 36.
	put_header(rExpected, 0x1000, 1, 36);
	put_u32(rExpected, 0x680);  // parameter, animatable, clamped
	put_u32(rExpected, 60);
	put_header(rExpected, 0x1000, 1, 16);  // the controller: channels, type, modes
	rExpected.insert(rExpected.end(), { 1, 1, 1, 1 });
	// 12 header + four u32 values = 28.
	put_header(rExpected, 0x2000, 1, 28);
	put_u32(rExpected, 1);  // value
	put_u32(rExpected, 1);  // increment
	put_u32(rExpected, 0);  // min
	put_u32(rExpected, 2);  // max
	// Labels are written in value order, Off (0) before On (1), though On was added first; 21 = 12
	// header + 2 + 3 bytes for "Off" + 4 for the value, and "On" makes 20.
	put_header(rExpected, 0x2001, 1, 21);
	put_str(rExpected, "Off");
	put_u32(rExpected, 0);
	put_header(rExpected, 0x2001, 1, 20);
	put_str(rExpected, "On");
	put_u32(rExpected, 1);
	EXPECT_EQ(payload(sPath), rExpected);
}

TEST(ParamStream, RoundTripKeepsValuesKeysAndMergesLabels)
{
	TempDir rDir;
	const std::string sPath = rDir.file("param.bin");
	{
		Owned<IntParamC> pParam = make_int(2, 0, 5);
		pParam->add_label(0, "Zero");
		pParam->add_label(4, "Four");
		pParam->add_label(1, std::string(300, 'x'));  // saved as its first 255 bytes
		pParam->set_expanded_height(77);
		pParam->add_flags(PARAM_ANIMATED | ITEM_SELECTED);
		const int32_t i32Three = 3, i32Five = 5;
		pParam->set_val(0, &i32Three);
		pParam->set_val(256, &i32Five);
		ASSERT_EQ(save_object(sPath, *pParam), (uint32_t)IO_OK);
	}
	// A parameter as an effect builds it: other labels, other range.
	Owned<IntParamC> pLoaded = make_int(0, 0, 0);
	pLoaded->add_label(0, "Built");
	pLoaded->add_label(7, "Seven");
	std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
	ASSERT_TRUE(pLoad);
	EXPECT_EQ(pLoaded->load(pLoad.get()), (uint32_t)IO_OK);

	// The stored flags replace the flags, clamp bit included.
	EXPECT_EQ(pLoaded->get_flags(), 0x80 | 0x200 | 0x400 | PARAM_ANIMATED | ITEM_SELECTED);
	EXPECT_EQ(pLoaded->get_expanded_height(), 77);
	EXPECT_EQ(pLoaded->get_min(), 0);
	EXPECT_EQ(pLoaded->get_max(), 5);
	ASSERT_EQ(pLoaded->get_controller()->get_key_count(), 2);
	EXPECT_EQ(pLoaded->get_controller()->get_key(1)->get_time(), 256);
	// 300 lies after the last key at 256, whose hold keeps 5.
	EXPECT_EQ(int_at(*pLoaded, 300), 5);

	// Labels merge in value order: 0, 1 and 4 come from the stream and 7 only from the built
	// parameter, while its "Built" at 0 is replaced by "Zero".
	ASSERT_EQ(pLoaded->get_label_count(), 4);
	EXPECT_STREQ(pLoaded->get_label_name(0), "Zero");  // same value: the loaded text wins
	EXPECT_EQ(std::string(pLoaded->get_label_name(1)), std::string(255, 'x'));
	EXPECT_STREQ(pLoaded->get_label_name(2), "Four");
	EXPECT_STREQ(pLoaded->get_label_name(3), "Seven");
}

TEST(ParamStream, LongLabelIsCutOnACharacterBoundary)
{
	struct Case
	{
		const char* szWhat;
		std::string sTail;  // after 254 ASCII bytes
		size_t uiKept;
	};
	const Case rCases[] = {
		{ "two-byte character straddling the limit", std::string("\xc3\xa9") + "b", 254 },
		{ "three-byte character straddling the limit", "\xe2\x82\xac", 254 },
		// Not UTF-8: Latin-1 e-acute and a no-break space, one byte each.
		{ "Latin-1 bytes", std::string("\xe9\xa0") + "b", 255 },
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(c.szWhat);
		TempDir rDir;
		const std::string sPath = rDir.file("param.bin");
		// 254 ASCII bytes put the tail's first byte at position 255, the length limit.
		const std::string sText = std::string(254, 'a') + c.sTail;
		{
			Owned<IntParamC> pParam = make_int(0, 0, 0);
			pParam->add_label(0, sText);
			ASSERT_EQ(save_object(sPath, *pParam), (uint32_t)IO_OK);
		}
		Owned<IntParamC> pLoaded = make_int(0, 0, 0);
		std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
		ASSERT_TRUE(pLoad);
		ASSERT_EQ(pLoaded->load(pLoad.get()), (uint32_t)IO_OK);
		ASSERT_EQ(pLoaded->get_label_count(), 1);
		// For the two UTF-8 tails, a 255-byte cut would split a character, so 254 are kept; the
		// Latin-1 tail forms no such character and keeps all 255.
		EXPECT_EQ(std::string(pLoaded->get_label_name(0)), sText.substr(0, c.uiKept));
	}
}

TEST(ParamStream, Vector2ChunkHoldsTheIncrementThird)
{
	TempDir rDir;
	const std::string sPath = rDir.file("vector.bin");
	Owned<Vector2ParamC> pParam(Vector2ParamC::create(nullptr, "Pivot", Vector2C(1.5f, -2), 4, 0x300, false,
		Vector2C(-10, -20), Vector2C(10, 20), 0.25f));
	ASSERT_EQ(save_object(sPath, *pParam), (uint32_t)IO_OK);
	const Bytes rBytes = payload(sPath);
	// The base chunk (36 bytes with an empty controller), then 0x4000.
	ASSERT_EQ(rBytes.size(), 36u + 12u + 28u);
	Bytes rExpected;
	// 40 = 12 header + seven floats: value x and y, the increment, min x and y, max x and y.
	put_header(rExpected, 0x4000, 1, 40);
	put_f32(rExpected, 1.5f);
	put_f32(rExpected, -2.0f);
	put_f32(rExpected, 0.25f);
	put_f32(rExpected, -10.0f);
	put_f32(rExpected, -20.0f);
	put_f32(rExpected, 10.0f);
	put_f32(rExpected, 20.0f);
	EXPECT_EQ(Bytes(rBytes.begin() + 36, rBytes.end()), rExpected);

	// Default-constructed, so each field checked below can only come from the stream.
	Owned<Vector2ParamC> pLoaded(new Vector2ParamC);
	std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
	ASSERT_TRUE(pLoad);
	ASSERT_EQ(pLoaded->load(pLoad.get()), (uint32_t)IO_OK);
	Vector2C rValue;
	pLoaded->get_val(0, &rValue);
	EXPECT_EQ(rValue.x, 1.5f);
	EXPECT_EQ(rValue.y, -2.0f);
	EXPECT_EQ(pLoaded->get_increment(), 0.25f);
	EXPECT_EQ(pLoaded->get_min().y, -20.0f);
	EXPECT_EQ(pLoaded->get_max().x, 10.0f);
	// The loaded flags come from the stored base chunk, not from the creation arguments.
	EXPECT_EQ(pLoaded->get_flags(), 0x80 | 0x400);
}

TEST(ParamStream, StoredRowHeightBelowOneBecomesOne)
{
	const int32_t rHeights[] = { 0, -7 };
	for (int32_t i32Height : rHeights) {
		TempDir rDir;
		const std::string sPath = rDir.file("param.bin");
		// A base chunk written by hand: flags and a height, and no controller or value chunk after
		// it.
		ASSERT_EQ(write_stream(sPath, [&](SaveC& rSave) {
			rSave.begin_chunk(0x1000, 1);
			rSave.write_u32(0x80);
			rSave.write_i32(i32Height);
			rSave.end_chunk();
		}), (uint32_t)IO_OK);
		Owned<IntParamC> pParam = make_int(0, 0, 0);
		std::unique_ptr<LoadC> pLoad = open_stream(sPath, nullptr);
		ASSERT_TRUE(pLoad);
		// A stream holding only the base chunk still loads with IO_OK.
		EXPECT_EQ(pParam->load(pLoad.get()), (uint32_t)IO_OK);
		// 0 and -7 both load as 1, the same floor set_expanded_height applies.
		EXPECT_EQ(pParam->get_expanded_height(), 1) << i32Height;
		EXPECT_EQ(pParam->get_flags(), 0x80);
	}
}
