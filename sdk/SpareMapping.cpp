/*
 * Keeps one spare mapping under a lock: take empties the slot, and give swaps a new one in.
 */
#include "sdk/SpareMapping.h"

#include <sys/mman.h>

#include <utility>

void* SpareMapping::take(size_t uLeast, size_t uMost, size_t& rMapped)
{
	std::lock_guard<std::mutex> rGuard(m_rLock);
	if (!m_pData || m_uMapped < uLeast || m_uMapped > uMost)
		return nullptr;
	void* p = m_pData;
	rMapped = m_uMapped;
	m_pData = nullptr;
	m_uMapped = 0;
	return p;
}

void SpareMapping::give(void* p, size_t uMapped)
{
	if (uMapped <= m_uLimit) {
		std::lock_guard<std::mutex> rGuard(m_rLock);
		std::swap(m_pData, p);
		std::swap(m_uMapped, uMapped);
	}
	// After the swap, p is the displaced mapping, or the given one when it is over the limit.
	if (p)
		munmap(p, uMapped);
}
