/*
 * Declares test doubles for undo tests: TestItemC holds a value and a child block, and
 * TestContainerC holds raw item pointers. Each type has two kinds of instance. A full object owns
 * what it points at, builds it in copy and frees it in its destructor. A snapshot, built from a
 * source editable, only borrows pointers through restore and never frees them. TestCounters lets a
 * test check that every item and child made was freed exactly once.
 */
#pragma once
// A small editable with a shared child, and a container that registers the
// items it gains and loses with its current undo record.
#include <algorithm>
#include <vector>

#include "sdk/EditableC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/UndoC.h"

// Counts live objects so tests see exactly what a record released.
struct TestCounters
{
	// Function-local statics keep the header free of out-of-line definitions; tests reset all
	// three in SetUp. children and items go up on construction and down on destruction, so they
	// count live objects; shells only goes up, so it counts snapshot constructions since the last
	// reset.
	static int& children() { static int i = 0; return i; }
	static int& items() { static int i = 0; return i; }
	static int& shells() { static int i = 0; return i; }
};

class TestChildC : public DataBlockC
{
public:
	// The default tag is 0, which is also the tag create() gives.
	explicit TestChildC(int32_t i32Tag = 0) : m_i32Tag(i32Tag) { TestCounters::children()++; }
	~TestChildC() override { TestCounters::children()--; }
	DataBlockC* create() override { return new TestChildC; }
	int32_t m_i32Tag;
};

class TestItemC : public EditableC
{
public:
	// A full item owns a fresh child from the start.
	TestItemC() : m_i32Value(0), m_pChild(new TestChildC) { TestCounters::items()++; }
	// A snapshot shell allocates no child, so any child it later holds is a pointer shared with
	// another item.
	explicit TestItemC(EditableC* pSource) : EditableC(pSource), m_i32Value(0), m_pChild(nullptr)
	{
		TestCounters::items()++;
		TestCounters::shells()++;
	}
	~TestItemC() override
	{
		TestCounters::items()--;
		// Only a full item frees its child; a snapshot's child belongs to the live item, and
		// freeing it here would free it twice.
		if (!get_snapshot_source())
			release_block(m_pChild);
	}

	using EditableC::create;
	DataBlockC* create() override { return new TestItemC; }
	EditableC* create(EditableC* pSource) override { return new TestItemC(pSource); }
	// Deep copy: the value is taken, the old child is released and a new child carries the
	// source's tag, or 0 when the source has no child, as a snapshot shell may not.
	void copy(EditableC* pSource) override
	{
		TestItemC* p = static_cast<TestItemC*>(pSource);
		m_i32Value = p->m_i32Value;
		release_block(m_pChild);
		m_pChild = new TestChildC(p->m_pChild ? p->m_pChild->m_i32Tag : 0);
	}
	// Shallow restore: the child pointer is shared as it is; no child is released or allocated
	// here.
	void restore(EditableC* pSource) override
	{
		TestItemC* p = static_cast<TestItemC*>(pSource);
		m_i32Value = p->m_i32Value;
		m_pChild = p->m_pChild;
	}
	uint32_t save(SaveC* pSave) override
	{
		// One chunk with the same id and version that load looks for.
		pSave->begin_chunk(0x1000, 1);
		pSave->write_i32(m_i32Value);
		pSave->end_chunk();
		return pSave->get_error();
	}
	// Walks every chunk at this level and reads the value only from the matching chunk; other
	// chunks are closed unread. A read returning IO_END counts as success. Running out of chunks
	// (IO_END from open_chunk) maps to IO_OK, and any other open code is returned as it is.
	uint32_t load(LoadC* pLoad) override
	{
		uint32_t ui32Code = pLoad->open_chunk();
		while (ui32Code == IO_OK) {
			uint32_t r = IO_OK;
			if (pLoad->get_chunk_id() == 0x1000 && pLoad->get_chunk_version() == 1)
				r = pLoad->read_i32(m_i32Value);
			pLoad->close_chunk();
			if (r != IO_OK && r != IO_END)
				return r;
			ui32Code = pLoad->open_chunk();
		}
		return ui32Code == IO_END ? (uint32_t)IO_OK : ui32Code;
	}

	int32_t m_i32Value;
	TestChildC* m_pChild;
};

class TestContainerC : public EditableC
{
public:
	TestContainerC() = default;
	explicit TestContainerC(EditableC* pSource) : EditableC(pSource) {}
	~TestContainerC() override
	{
		// Only a full container owns its items; a snapshot's vector holds the live container's
		// pointers.
		if (!get_snapshot_source()) {
			for (TestItemC* p : m_rItems)
				release_block(p);
		}
	}

	using EditableC::create;
	DataBlockC* create() override { return new TestContainerC; }
	EditableC* create(EditableC* pSource) override { return new TestContainerC(pSource); }
	// Deep copy: own items are released first, then each source item is duplicated, so the two
	// containers never share an item.
	void copy(EditableC* pSource) override
	{
		for (TestItemC* p : m_rItems)
			release_block(p);
		m_rItems.clear();
		for (TestItemC* p : static_cast<TestContainerC*>(pSource)->m_rItems)
			m_rItems.push_back(static_cast<TestItemC*>(p->duplicate()));
	}
	// Shares the item pointers of the source; nothing is released or duplicated.
	void restore(EditableC* pSource) override { m_rItems = static_cast<TestContainerC*>(pSource)->m_rItems; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }

	void add(TestItemC* pItem)
	{
		m_rItems.push_back(pItem);
		// m_pUndo is the current record set through begin_edit or set_undo; with none, nothing is
		// registered.
		if (m_pUndo)
			m_pUndo->add_discardable_data(pItem, UndoC::DISCARD_ADDED);
	}
	// Without a record the removed item belongs to the caller.
	void remove(TestItemC* pItem)
	{
		// Precondition: pItem must be in the container, since erasing the end iterator that find
		// returns for a missing item is undefined.
		m_rItems.erase(std::find(m_rItems.begin(), m_rItems.end(), pItem));
		if (m_pUndo)
			m_pUndo->add_discardable_data(pItem, UndoC::DISCARD_REMOVED);
	}
	bool contains(TestItemC* pItem) const
	{
		return std::find(m_rItems.begin(), m_rItems.end(), pItem) != m_rItems.end();
	}

	std::vector<TestItemC*> m_rItems;
};
