#pragma once
#include <cstddef>
#include <mutex>

// One mapping of anonymous memory kept when it is let go, for the next of
// its kind: a fresh mapping costs every page again when first written, even
// with its pages made at once, and memory filled again and again (a picture
// decoded, a track's waveform) would pay that each time. Only one is kept,
// and none larger than the limit.
class SpareMapping
{
public:
	explicit SpareMapping(size_t uLimit) : m_uLimit(uLimit) {}
	SpareMapping(const SpareMapping&) = delete;
	SpareMapping& operator=(const SpareMapping&) = delete;

	// The kept mapping when it has from uLeast to uMost bytes, its size in
	// rMapped; null otherwise.
	void* take(size_t uLeast, size_t uMost, size_t& rMapped);
	// Keeps the mapping and unmaps the one kept before; one over the limit is
	// unmapped.
	void give(void* p, size_t uMapped);

private:
	const size_t m_uLimit;
	std::mutex m_rLock;
	void* m_pData = nullptr;
	size_t m_uMapped = 0;
};
