#include <memory>

#include <gtest/gtest.h>

#include "TestItems.h"

namespace {

// Every test must end with no item or child left alive or freed twice.
class Undo : public ::testing::Test
{
protected:
	void SetUp() override
	{
		TestCounters::items() = 0;
		TestCounters::children() = 0;
		TestCounters::shells() = 0;
	}
	void TearDown() override
	{
		EXPECT_EQ(TestCounters::items(), 0);
		EXPECT_EQ(TestCounters::children(), 0);
	}
};

// One edit of an item's value under pUndo.
void edit(TestItemC* pItem, UndoC* pUndo, int32_t i32Value)
{
	UndoC* pPrevious = pItem->begin_edit(pUndo);
	pItem->m_i32Value = i32Value;
	pItem->set_undo(pPrevious);
}

}

TEST_F(Undo, BeginEditSnapshotsAndEndsWithPreviousRecord)
{
	TestItemC* pItem = new TestItemC;
	UndoC rOuter("outer");
	UndoC* pRecord = new UndoC("Move Layer");
	pItem->set_undo(&rOuter);
	UndoC* pPrevious = pItem->begin_edit(pRecord);
	EXPECT_EQ(pPrevious, &rOuter);
	EXPECT_EQ(pItem->get_undo(), pRecord);
	pItem->set_undo(pPrevious);
	EXPECT_EQ(pItem->get_undo(), &rOuter);
	EXPECT_STREQ(pRecord->get_name(), "Move Layer");
	EXPECT_FALSE(pRecord->is_undone());
	// No record: nothing is snapshotted.
	pItem->set_undo(nullptr);
	const int i32Shells = TestCounters::shells();
	EXPECT_EQ(pItem->begin_edit(nullptr), nullptr);
	EXPECT_EQ(TestCounters::shells(), i32Shells);
	delete pRecord;
	release_block(pItem);
	release_block(nullptr);
}

TEST_F(Undo, UndoRedoUndoRestoresTheSameStatesWithOneRedoSnapshotEach)
{
	TestItemC* pA = new TestItemC;
	TestItemC* pB = new TestItemC;
	pA->m_i32Value = 1;
	pB->m_i32Value = 10;
	UndoC* pRecord = new UndoC("Edit");
	// A is begun twice in the record: the older snapshot must win on undo,
	// and redo must come back to the final state.
	edit(pA, pRecord, 2);
	edit(pB, pRecord, 20);
	edit(pA, pRecord, 3);
	EXPECT_EQ(TestCounters::shells(), 3);

	EXPECT_EQ(pRecord->redo(), 0u);
	EXPECT_EQ(pA->m_i32Value, 3);
	EXPECT_EQ(TestCounters::shells(), 3);

	for (int i = 0; i < 3; i++) {
		pRecord->undo();
		EXPECT_TRUE(pRecord->is_undone());
		EXPECT_EQ(pA->m_i32Value, 1);
		EXPECT_EQ(pB->m_i32Value, 10);
		// Redo snapshots are taken once, one per restore snapshot.
		EXPECT_EQ(TestCounters::shells(), 6);
		pRecord->redo();
		EXPECT_TRUE(pRecord->is_undone());
		EXPECT_EQ(pA->m_i32Value, 3);
		EXPECT_EQ(pB->m_i32Value, 20);
	}
	delete pRecord;
	release_block(pA);
	release_block(pB);
}

TEST_F(Undo, RestoreSharesChildrenAndSnapshotsNeverReleaseThem)
{
	TestItemC* pItem = new TestItemC;
	pItem->m_pChild->m_i32Tag = 7;
	TestChildC* pOldChild = pItem->m_pChild;
	UndoC* pRecord = new UndoC("Replace");
	UndoC* pPrevious = pItem->begin_edit(pRecord);
	EXPECT_EQ(TestCounters::children(), 1);  // the snapshot shell allocated none
	pItem->m_pChild = new TestChildC(8);      // the old child now lives only in the snapshot
	pItem->set_undo(pPrevious);

	pRecord->undo();
	EXPECT_EQ(pItem->m_pChild, pOldChild);
	pRecord->redo();
	EXPECT_EQ(pItem->m_pChild->m_i32Tag, 8);
	delete pRecord;
	// Snapshots shared both children and released neither.
	EXPECT_EQ(TestCounters::children(), 2);
	release_block(pOldChild);

	// A deep copy owns a child of its own.
	TestItemC* pCopy = static_cast<TestItemC*>(pItem->duplicate());
	EXPECT_NE(pCopy->m_pChild, pItem->m_pChild);
	EXPECT_EQ(pCopy->m_pChild->m_i32Tag, 8);
	EXPECT_EQ(pCopy->get_snapshot_source(), nullptr);
	EditableC* pSnapshot = pItem->clone();
	EXPECT_EQ(pSnapshot->get_snapshot_source(), pItem);
	release_block(pSnapshot);
	EXPECT_EQ(pItem->m_pChild->m_i32Tag, 8);
	release_block(pCopy);
	release_block(pItem);
}

namespace {

enum RecordEnd { DESTROY_DONE, DESTROY_UNDONE, DESTROY_REDONE };

struct ContainerCaseS
{
	bool bRemove;
	RecordEnd eEnd;
	bool bInContainer;  // where the item is when the record is destroyed
	bool bAlive;
};

}

TEST_F(Undo, RecordOwnsRemovedAndUndoneAddedObjects)
{
	const ContainerCaseS rCases[] = {
		{ false, DESTROY_DONE, true, true },
		{ false, DESTROY_UNDONE, false, false },
		{ false, DESTROY_REDONE, true, true },
		{ true, DESTROY_DONE, false, false },
		{ true, DESTROY_UNDONE, true, true },
		{ true, DESTROY_REDONE, false, false },
	};
	for (const ContainerCaseS& c : rCases) {
		SCOPED_TRACE(testing::Message() << (c.bRemove ? "remove" : "add") << " end " << c.eEnd);
		std::unique_ptr<TestContainerC> pContainer(new TestContainerC);
		TestItemC* pItem = new TestItemC;
		if (c.bRemove)
			pContainer->add(pItem);

		UndoC* pRecord = new UndoC(c.bRemove ? "Delete" : "Add");
		UndoC* pPrevious = pContainer->begin_edit(pRecord);
		if (c.bRemove) {
			pContainer->remove(pItem);
			EXPECT_FALSE(pItem->get_alive());  // a removal clears alive at once
		} else {
			pContainer->add(pItem);
			EXPECT_TRUE(pItem->get_alive());   // an addition leaves it
		}
		pContainer->set_undo(pPrevious);

		if (c.eEnd != DESTROY_DONE)
			pRecord->undo();
		if (c.eEnd == DESTROY_REDONE)
			pRecord->redo();
		EXPECT_EQ(pContainer->contains(pItem), c.bInContainer);
		EXPECT_EQ(pItem->get_alive(), c.bAlive);

		// The record releases the item exactly when it is out of the container.
		delete pRecord;
		EXPECT_EQ(TestCounters::items(), c.bInContainer ? 1 : 0);
		pContainer.reset();
		EXPECT_EQ(TestCounters::items(), 0);
		EXPECT_EQ(TestCounters::children(), 0);
	}
}

TEST_F(Undo, ContainerWithoutRecordRegistersNothing)
{
	TestContainerC rContainer;
	TestItemC* pItem = new TestItemC;
	rContainer.add(pItem);
	rContainer.remove(pItem);
	// Taken out only: still alive and now the caller's.
	EXPECT_TRUE(pItem->get_alive());
	EXPECT_FALSE(rContainer.contains(pItem));
	release_block(pItem);
}

TEST_F(Undo, UnknownDiscardKindAndNullsAreIgnored)
{
	TestItemC rItem;
	{
		UndoC rRecord(nullptr);
		EXPECT_STREQ(rRecord.get_name(), "");
		rRecord.add_discardable_data(&rItem, 3);
		rRecord.add_discardable_data(nullptr, UndoC::DISCARD_REMOVED);
		rRecord.add_restore_data(nullptr);
		rRecord.undo();
		rRecord.redo();
	}
	EXPECT_TRUE(rItem.get_alive());
}
