/*
 * Exercises two contexts. The first is a device context that holds device interfaces, finds them
 * by super class, class id or index, and deletes each one it removes or still holds when it is
 * destroyed. The second is a time context whose tick rate depends on the tempo and the second
 * constructor argument but not the third. CountedInterfaceC bumps a caller-owned counter in its
 * destructor, so the test can see exactly when the context deletes an interface.
 */
#include <gtest/gtest.h>

#include "sdk/DeviceContextC.h"
#include "sdk/GraphicsDeviceC.h"
#include "sdk/TimeContextC.h"

namespace {

// A device interface that counts its destructions.
class CountedInterfaceC : public DeviceInterfaceC
{
public:
	CountedInterfaceC(SuperClassIdC rSuper, ClassIdC rClass, int* pDestroyed)
		: m_rSuper(rSuper), m_rClass(rClass), m_pDestroyed(pDestroyed) {}
	// Each deletion by the context adds one to the shared counter, so the counter must outlive
	// every interface that points at it.
	~CountedInterfaceC() override { ++*m_pDestroyed; }
	DataBlockC* create() override { return nullptr; }
	SuperClassIdC get_super_class_id() override { return m_rSuper; }
	ClassIdC get_class_id() override { return m_rClass; }
	const char* get_class_name() override { return "Counted"; }
	uint32_t save(SaveC*) override { return 0; }
	uint32_t load(LoadC*) override { return 0; }

private:
	SuperClassIdC m_rSuper;
	ClassIdC m_rClass;
	int* m_pDestroyed;
};

}

TEST(DeviceContext, FindsByFamilyAndClassAndOwnsItsInterfaces)
{
	int destroyed = 0;
	{
		// Scoped so that the context's destructor runs before the final count is checked.
		DeviceContextC rContext;
		auto* pDevice = new CountedInterfaceC(SUPERCLASS_GRAPHICSDEVICE, CLASS_OPENGL_DEVICE, &destroyed);
		auto* pSecond = new CountedInterfaceC(SUPERCLASS_GRAPHICSDEVICE, ClassIdC(5, 5), &destroyed);
		rContext.add_interface(pDevice);
		rContext.add_interface(pSecond);

		// Both interfaces share this super class, and the lookup yields the one added first.
		EXPECT_EQ(rContext.find_interface_by_super(SUPERCLASS_GRAPHICSDEVICE), pDevice);
		EXPECT_EQ(rContext.find_interface_by_super(SUPERCLASS_VIEWPORT), nullptr);
		EXPECT_EQ(rContext.find_interface_by_class(ClassIdC(5, 5)), pSecond);
		// Both -1 and the count itself lie outside the two entries, and each gives null.
		EXPECT_EQ(rContext.get_interface(-1), nullptr);
		EXPECT_EQ(rContext.get_interface(2), nullptr);

		// An id that matches nothing removes and deletes nothing.
		rContext.remove_interface(ClassIdC(9, 9));
		EXPECT_EQ(rContext.get_interface_count(), 2);
		EXPECT_EQ(destroyed, 0);

		// Removal deletes the interface, so pDevice dangles from here on.
		rContext.remove_interface(CLASS_OPENGL_DEVICE);
		EXPECT_EQ(destroyed, 1);
		EXPECT_EQ(rContext.get_interface_count(), 1);
		EXPECT_EQ(rContext.find_interface_by_super(SUPERCLASS_GRAPHICSDEVICE), pSecond);
	}
	// Leaving the scope deleted the remaining interface, which brings the count to two.
	EXPECT_EQ(destroyed, 2);
}

TEST(TimeContext, TicksPerSecondFollowTheTempoOnly)
{
	// Frames are compared exactly: a whole second must not come out a bit short.
	struct Case { int bpm, q, acc; double tps, spt, ticks, fps, frames; };
	// For example, 120 and 4 give 2048 ticks per second, so 4096 ticks at 25 fps is 4096 / 2048 ×
	// 25 = 50 frames.
	const Case rCases[] = {
		{120, 4, 4, 2048, 1.0 / 2048, 4096, 25, 50},
		{120, 4, 32, 2048, 1.0 / 2048, 4096, 25, 50},
		{120, 4, 0, 2048, 1.0 / 2048, 4096, 25, 50},   // no division by the accuracy
		{90, 1, 8, 384, 1.0 / 384, 768, 25, 50},
		{61, 3, 4, 780.8, 1.0 / 780.8, 11712, 24, 360}, // 15 s; times the reciprocal gives 359.99999999999994
		{0, 4, 4, 0, 0, 4096, 25, 0},                  // no tempo: no seconds per tick
		{120, 0, 4, 0, 0, 4096, 25, 0},
	};
	for (const Case& c : rCases) {
		SCOPED_TRACE(testing::Message() << c.bpm << "/" << c.q << "/" << c.acc);
		TimeContextC rTime(c.bpm, c.q, c.acc);
		EXPECT_DOUBLE_EQ(rTime.get_ticks_per_second(), c.tps);
		EXPECT_DOUBLE_EQ(rTime.get_seconds_per_tick(), c.spt);
		// Doubles are compared exactly here, as the note above requires.
		EXPECT_EQ(rTime.ticks_to_frames(c.ticks, c.fps), c.frames);
		EXPECT_EQ(rTime.get_frame_id(), 0);
	}
	TimeContextC rTime(120, 4, 4);
	EXPECT_DOUBLE_EQ(rTime.frames_to_ticks(50, 25), 4096);
	// Zero frames per second gives zero ticks rather than a division by zero.
	EXPECT_DOUBLE_EQ(rTime.frames_to_ticks(50, 0), 0);
	rTime.set_frame_id(17);
	EXPECT_EQ(rTime.get_frame_id(), 17);
}
