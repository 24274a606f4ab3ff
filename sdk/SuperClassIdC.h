#pragma once
#include <cstdint>

// Family of a class (effect, importable, device interface...).
class SuperClassIdC
{
public:
	// constexpr, so the families below are set before any code runs: a
	// descriptor built at start-up from one of them never sees it unset.
	constexpr SuperClassIdC() : m_ui32Id(0) {}
	constexpr explicit SuperClassIdC(uint32_t id) : m_ui32Id(id) {}
	SuperClassIdC(const SuperClassIdC& other) = default;
	SuperClassIdC& operator=(const SuperClassIdC& other) = default;
	virtual ~SuperClassIdC() {}

	uint32_t get_id() const { return m_ui32Id; }

	bool operator==(const SuperClassIdC& other) const { return m_ui32Id == other.m_ui32Id; }
	bool operator!=(const SuperClassIdC& other) const { return m_ui32Id != other.m_ui32Id; }

private:
	uint32_t m_ui32Id;
};

extern const SuperClassIdC NULL_SUPERCLASS;                // 0
extern const SuperClassIdC SUPERCLASS_EFFECT;              // 0x1000000
extern const SuperClassIdC SUPERCLASS_IMPORT;              // 0x2000000
extern const SuperClassIdC SUPERCLASS_IMAGE_IMPORT;        // 0x2000001
extern const SuperClassIdC SUPERCLASS_GRAPHICSDEVICE;      // 0x3000001
extern const SuperClassIdC SUPERCLASS_VIEWPORT;            // 0x3000002
extern const SuperClassIdC SUPERCLASS_GUIDRAWINTERFACE;    // 0x3000003
extern const SuperClassIdC SUPERCLASS_GRAPHICSBUFFER;      // 0x3000004
