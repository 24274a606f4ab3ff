#pragma once
#include <cstdint>

// Identity of one class. Crosses module boundaries by value, so the member
// order and widths are part of the plug-in binary interface.
class ClassIdC
{
public:
	// constexpr, so the shipped ids below are set before any code runs:
	// a descriptor built at start-up from one of them never sees it unset.
	constexpr ClassIdC() : m_ui32ClassA(0), m_ui32ClassB(0) {}
	constexpr ClassIdC(uint32_t a, uint32_t b) : m_ui32ClassA(a), m_ui32ClassB(b) {}
	ClassIdC(const ClassIdC& other) = default;
	ClassIdC& operator=(const ClassIdC& other) = default;
	virtual ~ClassIdC() {}

	uint32_t get_class_a() const { return m_ui32ClassA; }
	uint32_t get_class_b() const { return m_ui32ClassB; }

	bool operator==(const ClassIdC& other) const
	{
		return m_ui32ClassA == other.m_ui32ClassA && m_ui32ClassB == other.m_ui32ClassB;
	}
	bool operator!=(const ClassIdC& other) const { return !(*this == other); }

private:
	uint32_t m_ui32ClassA;
	uint32_t m_ui32ClassB;
};

// Class ids of the shipped classes. Defined in the model library, so each
// module that links it carries its own copy.
extern const ClassIdC NULL_CLASSID;
extern const ClassIdC CLASS_SCENE_EFFECT;          // (0, 10)
extern const ClassIdC CLASS_SCENE_IMPORT;          // (0, 11)
extern const ClassIdC CLASS_SCENE_TO_IMAGE;        // (0, 12)
extern const ClassIdC CLASS_JPEG_IMPORT;           // (0, 201)
extern const ClassIdC CLASS_ALPHA_TRESHOLD;        // (0xb4a49fec, 0xe56f4a24)
extern const ClassIdC CLASS_IMAGE_GLOW;            // (0x3b41017e, 0xb9804cd4)
extern const ClassIdC CLASS_COLOR_COMMON_DIALOG;   // (0, 1000)
extern const ClassIdC CLASS_OPENGL_DEVICE;         // (0, 10000)
extern const ClassIdC CLASS_OPENGL_VIEWPORT;       // (0, 10001)
extern const ClassIdC CLASS_OPENGL_GUIDRAW;        // (0, 10002)
extern const ClassIdC CLASS_OPENGL_BUFFER;         // (0, 10003)
