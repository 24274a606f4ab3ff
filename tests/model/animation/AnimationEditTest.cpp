/*
 * Checks float controllers and time segments from the outside: their undo records, their two kinds
 * of copy and their timing rules. Every recorded edit follows one order. begin_edit hands the
 * object a record and returns the previous one, the edits run, and set_undo puts the previous
 * record back, after which undo and redo replay the record. curve samples a controller at fixed
 * times before and after each edit, so any key or tangent change shows up. Records are deleted
 * both while undone and while their edit stands, which checks who ends up owning the keys.
 */
#include <vector>

#include <gtest/gtest.h>

#include "sdk/ControllerC.h"
#include "sdk/FloatKeyC.h"
#include "sdk/KeyC.h"
#include "sdk/TimeSegmentC.h"
#include "sdk/UndoC.h"

namespace {

// Keys at times 0, 100 and 200 with values 0, 10 and 4; tangents are computed once all three
// exist.
ControllerC* three_smooth_keys()
{
	ControllerC* pController = ControllerC::create(ControllerC::TYPE_FLOAT);
	const float rValues[3] = { 0.0f, 10.0f, 4.0f };
	for (int32_t i = 0; i < 3; i++)
		static_cast<FloatKeyC*>(pController->add_key(100 * i))->set_value(&rValues[i]);
	pController->compute_tangents();
	return pController;
}

std::vector<float> curve(ControllerC* pController)
{
	std::vector<float> r;
	// 25 samples, every 10 from -20 to 220, so times before the first key and after the last key
	// are covered too.
	for (int32_t t = -20; t <= 220; t += 10) {
		float f = 0.0f;
		pController->get_float_value(&f, t);
		r.push_back(f);
	}
	return r;
}

}

TEST(ControllerUndo, AddedKeyComesAndGoes)
{
	ControllerC* pController = three_smooth_keys();
	const std::vector<float> rBefore = curve(pController);
	UndoC* pRecord = new UndoC("Add Key");
	UndoC* pPrevious = pController->begin_edit(pRecord);
	// A key at 150 sits between 100 and 200, so recomputing tangents also changes those
	// neighbours.
	KeyC* pKey = pController->add_key(150);
	const float fValue = 20.0f;
	static_cast<FloatKeyC*>(pKey)->set_value(&fValue);
	pController->compute_tangents();
	pController->set_undo(pPrevious);
	const std::vector<float> rAfter = curve(pController);
	EXPECT_NE(rAfter, rBefore);

	// Undo must remove the key and restore the neighbours' tangents; redo brings both back.
	pRecord->undo();
	EXPECT_EQ(pController->get_key_count(), 3);
	EXPECT_FALSE(pKey->get_alive());
	// The neighbours' tangents were snapshotted too.
	EXPECT_EQ(curve(pController), rBefore);
	pRecord->redo();
	EXPECT_EQ(pController->get_key_count(), 4);
	EXPECT_TRUE(pKey->get_alive());
	EXPECT_EQ(curve(pController), rAfter);
	// Undone again and dropped: the record releases the key it owns.
	pRecord->undo();
	delete pRecord;
	EXPECT_EQ(curve(pController), rBefore);
	pController->release();
}

TEST(ControllerUndo, RemovedKeyBelongsToTheRecord)
{
	ControllerC* pController = three_smooth_keys();
	KeyC* pKey = pController->get_key(1);
	UndoC* pRecord = new UndoC("Delete Key(s)");
	UndoC* pPrevious = pController->begin_edit(pRecord);
	pController->remove_key(1);
	pController->set_undo(pPrevious);
	EXPECT_FALSE(pKey->get_alive());
	EXPECT_EQ(pController->get_key_count(), 2);
	pRecord->undo();
	EXPECT_TRUE(pKey->get_alive());
	EXPECT_EQ(pController->get_key(1), pKey);
	// Dropped while undone: the key is the controller's again.
	delete pRecord;
	pController->release();

	// Dropped while the removal stands: the record releases the key.
	ControllerC* pOther = three_smooth_keys();
	// This record lives on the stack and is destroyed at scope end, after the controller is
	// released, while the removal still stands.
	UndoC rRecord("Delete Key(s)");
	pPrevious = pOther->begin_edit(&rRecord);
	pOther->remove_key(0);
	pOther->set_undo(pPrevious);
	pOther->release();
}

TEST(ControllerUndo, KeySnapshotKeepsItsOwnValues)
{
	ControllerC* pController = three_smooth_keys();
	FloatKeyC* pKey = static_cast<FloatKeyC*>(pController->get_key(1));
	const std::vector<float> rBefore = curve(pController);
	UndoC rRecord("Adjust Keys");
	UndoC* pPrevious = pController->begin_edit(&rRecord);
	// The key and its controller each start an edit on the same record; the key's edit is closed
	// before the controller's.
	UndoC* pKeyPrevious = pKey->begin_edit(&rRecord);
	const float fValue = -30.0f;
	pKey->set_value(&fValue);
	pKey->set_undo(pKeyPrevious);
	pController->compute_tangents();
	pController->set_undo(pPrevious);
	EXPECT_NE(curve(pController), rBefore);
	rRecord.undo();
	EXPECT_EQ(curve(pController), rBefore);
	pController->release();
}

TEST(ControllerCopies, DuplicateIsDeepAndCloneShares)
{
	ControllerC* pController = three_smooth_keys();
	pController->set_start_ort(ControllerC::Loop);
	pController->compute_tangents();
	const std::vector<float> rCurve = curve(pController);

	// The copy must keep the type, the channel count and the Loop setting, but hold different key
	// objects.
	ControllerC* pCopy = static_cast<ControllerC*>(pController->duplicate());
	EXPECT_EQ(pCopy->get_type(), ControllerC::TYPE_FLOAT);
	EXPECT_EQ(pCopy->get_channel_count(), 1);
	EXPECT_EQ(pCopy->get_start_ort(), ControllerC::Loop);
	ASSERT_EQ(pCopy->get_key_count(), 3);
	EXPECT_NE(pCopy->get_key(0), pController->get_key(0));

	// The clone records its source and holds the very same key objects.
	ControllerC* pSnapshot = static_cast<ControllerC*>(pController->clone());
	EXPECT_EQ(pSnapshot->get_snapshot_source(), pController);
	EXPECT_EQ(pSnapshot->get_key(2), pController->get_key(2));
	// A snapshot leaves the shared keys alone.
	pSnapshot->release();
	pController->release();
	// The copy still gives the original curve after both others are released, so its keys are its
	// own.
	EXPECT_EQ(curve(pCopy), rCurve);
	pCopy->release();
}

TEST(TimeSegment, ActiveIntervals)
{
	struct
	{
		int32_t start;
		std::vector<int32_t> keys;
		std::vector<int32_t> active;
		std::vector<int32_t> inactive;
	} rCases[] = {
		{ 100, { 0, 50 }, { 100, 149 }, { 99, 150 } },
		{ 0, { 0, 50, 80 }, { 0, 49 }, { 50, 80, 200 } },
		{ 0, { 0, 50, 60, 90 }, { 0, 49, 60, 89 }, { 55, 90, -1 } },
		{ 0, {}, {}, { 0 } },
		{ -2000000000, { 0, 10 }, { -2000000000 }, { INT32_MAX, 2000000000 } },
	};
	// Keys pair into half-open active spans: with keys 0, 50, 60 and 90, times 0–49 and 60–89 are
	// active. An unpaired last key, such as 80 in the second case, opens no span, and with no keys
	// nothing is active. The last case keeps start plus key inside int32.
	for (const auto& c : rCases) {
		TimeSegmentC rSegment;
		rSegment.set_segment_start(c.start);
		// add_key takes absolute times, and the segment stores each one less its start.
		for (int32_t t : c.keys)
			rSegment.add_key(c.start + t);
		for (int32_t t : c.active)
			EXPECT_TRUE(rSegment.is_active(t)) << t;
		for (int32_t t : c.inactive)
			EXPECT_FALSE(rSegment.is_active(t)) << t;
	}
}

TEST(TimeSegment, KeysAreRelativeToTheStart)
{
	TimeSegmentC rSegment;
	rSegment.set_segment_start(100);
	KeyC* pA = rSegment.add_key(110);
	KeyC* pB = rSegment.add_key(160);
	EXPECT_EQ(pA->get_time(), 10);
	EXPECT_EQ(rSegment.get_key_at(160), pB);
	EXPECT_EQ(rSegment.get_key_at(60), nullptr);
	rSegment.set_segment_start(200);
	EXPECT_EQ(rSegment.get_key_time(0), 210);
	EXPECT_EQ(rSegment.get_key_time(1), 260);
	// Past the next key: the keys reorder.
	rSegment.set_key_time(0, 300);
	EXPECT_EQ(rSegment.get_key(0), pB);
	EXPECT_EQ(rSegment.get_key(1), pA);
	// Times stay relative to the start: 300, set while the start is 200, is stored as 100.
	EXPECT_EQ(pA->get_time(), 100);
	EXPECT_EQ(rSegment.get_key(2), nullptr);
}

TEST(TimeSegment, EditsUnderARecord)
{
	TimeSegmentC* pSegment = new TimeSegmentC;
	pSegment->add_key(0);
	pSegment->add_key(50);
	UndoC* pRecord = new UndoC("Move Keys");
	UndoC* pPrevious = pSegment->begin_edit(pRecord);
	KeyC* pAdded = pSegment->add_key(80);
	// After adding 80 and moving the first key to 20, the keys are 20, 50 and 80, so index 1
	// removes the key at 50 and leaves two.
	pSegment->set_key_time(0, 20);
	KeyC* pRemoved = pSegment->get_key(1);
	pSegment->remove_key(1);
	pSegment->set_undo(pPrevious);
	EXPECT_FALSE(pRemoved->get_alive());
	EXPECT_EQ(pSegment->get_key_count(), 2);
	// Undo restores the keys at 0 and 50 and drops the added key, which again makes two.
	pRecord->undo();
	EXPECT_EQ(pSegment->get_key_count(), 2);
	EXPECT_EQ(pSegment->get_key_time(0), 0);
	EXPECT_EQ(pSegment->get_key_time(1), 50);
	EXPECT_FALSE(pAdded->get_alive());
	EXPECT_TRUE(pRemoved->get_alive());
	delete pRecord;

	// Copies: the duplicate owns its keys, the snapshot shares them.
	TimeSegmentC* pCopy = static_cast<TimeSegmentC*>(pSegment->duplicate());
	TimeSegmentC* pSnapshot = static_cast<TimeSegmentC*>(pSegment->clone());
	EXPECT_NE(pCopy->get_key(0), pSegment->get_key(0));
	EXPECT_EQ(pSnapshot->get_key(0), pSegment->get_key(0));
	pSnapshot->release();
	pSegment->release();
	// The copy still reads 50 after the original and the snapshot are released.
	EXPECT_EQ(pCopy->get_key_time(1), 50);
	pCopy->release();
}
