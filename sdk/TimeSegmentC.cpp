/*
 * Keeps a start time and a list of keys whose times are relative to that start, held sorted by
 * time. Callers use absolute times, and each accessor subtracts or adds the start in 64-bit
 * arithmetic before narrowing. Keys 0 and 1, 2 and 3, and so on open and close the intervals in
 * which is_active is true. An odd last key opens nothing. Edits made under an undo record register
 * added or removed keys with it, and load reads segment and key chunks, then sorts.
 */
#include "sdk/TimeSegmentC.h"

#include <algorithm>

#include "sdk/ChunkLoop.h"
#include "sdk/KeyC.h"
#include "sdk/LoadC.h"
#include "sdk/SaveC.h"
#include "sdk/UndoC.h"

namespace {

const uint32_t CHUNK_SEGMENT = 0x1000;
const uint32_t CHUNK_KEY = 0x2000;

}

TimeSegmentC::TimeSegmentC() : m_i32Start(0)
{
}

TimeSegmentC::TimeSegmentC(EditableC* pSnapshotSource) : EditableC(pSnapshotSource), m_i32Start(0)
{
}

TimeSegmentC::~TimeSegmentC()
{
	// A snapshot shares the keys of its source.
	if (!get_snapshot_source())
		m_rKeys.release_all();
}

DataBlockC* TimeSegmentC::create()
{
	return new TimeSegmentC;
}

EditableC* TimeSegmentC::create(EditableC* pSource)
{
	return new TimeSegmentC(pSource);
}

void TimeSegmentC::copy(EditableC* pSource)
{
	TimeSegmentC* pSegment = static_cast<TimeSegmentC*>(pSource);
	if (pSegment == this)
		return;
	m_i32Start = pSegment->m_i32Start;
	m_rKeys.copy_from(pSegment->m_rKeys);
}

void TimeSegmentC::restore(EditableC* pSource)
{
	TimeSegmentC* pSegment = static_cast<TimeSegmentC*>(pSource);
	m_i32Start = pSegment->m_i32Start;
	// Takes the source's key objects through share rather than copying them as copy_from does in
	// copy.
	m_rKeys.share(pSegment->m_rKeys);
}

uint32_t TimeSegmentC::save(SaveC* pSave)
{
	// Version 2 holds the start alone. Load also accepts version 1, which carries one more i32
	// after it.
	pSave->begin_chunk(CHUNK_SEGMENT, 2);
	pSave->write_i32(m_i32Start);
	pSave->end_chunk();
	for (KeyC* pKey : m_rKeys) {
		pSave->begin_chunk(CHUNK_KEY, 2);
		pKey->save(pSave);
		pSave->end_chunk();
	}
	// Only the stream's error is returned; the keys' own save results are not checked.
	return pSave->get_error();
}

uint32_t TimeSegmentC::load(LoadC* pLoad)
{
	const uint32_t ui32Result = read_chunks(pLoad, [&](uint32_t ui32Id, uint32_t ui32Version) {
		uint32_t r = IO_OK;
		if (ui32Id == CHUNK_SEGMENT && (ui32Version == 1 || ui32Version == 2)) {
			int32_t i32Start = 0;
			r = pLoad->read_i32(i32Start);
			if (r == IO_OK) {
				m_i32Start = i32Start;
				// The extra value of version 1 is read and thrown away, so the next chunk is read
				// from the right place.
				if (ui32Version == 1) {
					int32_t i32Dropped = 0;
					r = pLoad->read_i32(i32Dropped);
				}
			}
		} else if (ui32Id == CHUNK_KEY && (ui32Version == 1 || ui32Version == 2)) {
			KeyC* pKey = new KeyC;
			r = pKey->load(pLoad);
			// A key cut short is not taken.
			if (r == IO_OK || r == IO_END)
				m_rKeys.push_back(pKey);
			else
				release_block(pKey);
		} else {
			// Any other id or version is skipped whole, so an unknown chunk does not stop the
			// load.
			r = pass_over_unknown(pLoad);
		}
		return r;
	});
	// The keys read before a failure stay, and a key list is always in order.
	sort_keys();
	return ui32Result;
}

int32_t TimeSegmentC::get_segment_start() const
{
	return m_i32Start;
}

void TimeSegmentC::set_segment_start(int32_t i32Start)
{
	m_i32Start = i32Start;
}

int32_t TimeSegmentC::get_key_count() const
{
	return m_rKeys.count();
}

KeyC* TimeSegmentC::get_key(int32_t i) const
{
	return m_rKeys.get(i);
}

void TimeSegmentC::remove_key(int32_t i)
{
	m_rKeys.remove(i, m_pUndo);
}

int32_t TimeSegmentC::get_key_time(int32_t i) const
{
	if (!m_rKeys.has(i))
		return 0;
	// Example: start 100 and a key at 20 give 120. The sum is made in 64 bits before narrowing.
	return (int32_t)((int64_t)m_i32Start + m_rKeys[i]->get_time());
}

void TimeSegmentC::set_key_time(int32_t i, int32_t i32Time)
{
	if (!m_rKeys.has(i))
		return;
	KeyC* pKey = m_rKeys[i];
	// begin_edit returns the record it replaced, and set_undo puts that record back after the
	// change.
	UndoC* pPrevious = pKey->begin_edit(m_pUndo);
	pKey->set_time((int32_t)((int64_t)i32Time - m_i32Start));
	pKey->set_undo(pPrevious);
	// The key may move in the list, so after this call i may name a different key.
	sort_keys();
}

KeyC* TimeSegmentC::get_key_at(int32_t i32Time) const
{
	// Example: start 100 and time 130 look for a key at relative time 30. The first match in list
	// order is returned.
	const int64_t i64Relative = (int64_t)i32Time - m_i32Start;
	for (KeyC* pKey : m_rKeys) {
		if (pKey->get_time() == i64Relative)
			return pKey;
	}
	return nullptr;
}

KeyC* TimeSegmentC::add_key(int32_t i32Time)
{
	KeyC* pKey = new KeyC;
	pKey->set_time((int32_t)((int64_t)i32Time - m_i32Start));
	m_rKeys.push_back(pKey);
	// Sorting puts the new key in time order, so its index depends on the other keys, but the
	// returned pointer still names it.
	sort_keys();
	if (m_pUndo)
		m_pUndo->add_discardable_data(pKey, UndoC::DISCARD_ADDED);
	return pKey;
}

void TimeSegmentC::sort_keys()
{
	std::sort(m_rKeys.begin(), m_rKeys.end(),
		[](const KeyC* pA, const KeyC* pB) { return pA->get_time() < pB->get_time(); });
}

bool TimeSegmentC::is_active(int32_t i32Time) const
{
	// Wide arithmetic: a start far from the time must not overflow.
	const int64_t i64Relative = (int64_t)i32Time - m_i32Start;
	// Keys are taken in pairs. With times 10, 20, 40 and 50 the segment is active in [10, 20) and
	// [40, 50). A fifth key has no partner and is not checked.
	for (size_t j = 0; 2 * j + 1 < m_rKeys.size(); j++) {
		if (m_rKeys[2 * j]->get_time() <= i64Relative && i64Relative < m_rKeys[2 * j + 1]->get_time())
			return true;
	}
	return false;
}
