#pragma once
#include <cstdint>
#include <vector>

#include "sdk/DataBlockC.h"
#include "sdk/UndoC.h"

// The children an editable object owns (a scene's layers, a layer's
// effects, a gizmo's parameters, the keys of a controller or a segment):
// released with their owner, duplicated by copy, shared by restore, and
// handed to the undo record when one is taken out under it. Holds nothing
// but the pointers, so it takes the room of the vector it replaces.
template <class T> class OwnedListC
{
public:
	typedef typename std::vector<T*>::iterator iterator;
	typedef typename std::vector<T*>::const_iterator const_iterator;

	int32_t count() const { return (int32_t)m_rItems.size(); }
	bool has(int32_t i) const { return i >= 0 && i < (int32_t)m_rItems.size(); }
	// Null when i is outside the list.
	T* get(int32_t i) const { return has(i) ? m_rItems[i] : nullptr; }

	// Releases every entry; only an owner that is no snapshot may.
	void release_all()
	{
		for (T* p : m_rItems)
			release_block(p);
		m_rItems.clear();
	}
	// Releases the entries and takes a duplicate of each of the source's,
	// handing every copy to fAdopt (to point it at its new owner).
	template <class F> void copy_from(const OwnedListC& rSource, F fAdopt)
	{
		release_all();
		m_rItems.reserve(rSource.m_rItems.size());
		for (T* p : rSource.m_rItems) {
			T* pCopy = static_cast<T*>(p->duplicate());
			fAdopt(pCopy);
			m_rItems.push_back(pCopy);
		}
	}
	void copy_from(const OwnedListC& rSource)
	{
		copy_from(rSource, [](T*) {});
	}
	// The source's entries themselves: a restore shares them.
	void share(const OwnedListC& rSource) { m_rItems = rSource.m_rItems; }

	// Takes entry i out and returns it; null (and nothing taken) outside the list.
	T* take(int32_t i)
	{
		if (!has(i))
			return nullptr;
		T* p = m_rItems[i];
		m_rItems.erase(m_rItems.begin() + i);
		return p;
	}
	// Takes entry i out; with an undo record it goes to the record as
	// removed, without one it belongs to the caller.
	void remove(int32_t i, UndoC* pUndo)
	{
		T* p = take(i);
		if (p && pUndo)
			pUndo->add_discardable_data(p, UndoC::DISCARD_REMOVED);
	}
	// Inserts at i, kept inside 0..count.
	void insert_at(int32_t i, T* p)
	{
		if (i < 0)
			i = 0;
		if (i >= (int32_t)m_rItems.size())
			m_rItems.push_back(p);
		else
			m_rItems.insert(m_rItems.begin() + i, p);
	}

	// Plain vector access for the owner's own bookkeeping.
	std::vector<T*>& items() { return m_rItems; }
	const std::vector<T*>& items() const { return m_rItems; }
	size_t size() const { return m_rItems.size(); }
	bool empty() const { return m_rItems.empty(); }
	T* operator[](size_t i) const { return m_rItems[i]; }
	T* front() const { return m_rItems.front(); }
	T* back() const { return m_rItems.back(); }
	void push_back(T* p) { m_rItems.push_back(p); }
	void clear() { m_rItems.clear(); }
	iterator begin() { return m_rItems.begin(); }
	iterator end() { return m_rItems.end(); }
	const_iterator begin() const { return m_rItems.begin(); }
	const_iterator end() const { return m_rItems.end(); }

private:
	std::vector<T*> m_rItems;
};
