#include <gtest/gtest.h>

#include "ui/ViewGeometry.h"

namespace {

void expect_box(const BBox2C& rBox, float fMinX, float fMinY, float fMaxX, float fMaxY)
{
	EXPECT_FLOAT_EQ(rBox.min.x, fMinX);
	EXPECT_FLOAT_EQ(rBox.min.y, fMinY);
	EXPECT_FLOAT_EQ(rBox.max.x, fMaxX);
	EXPECT_FLOAT_EQ(rBox.max.y, fMaxY);
}

}

TEST(ZoomLevels, CentreTheLayoutWithWholePixelHalvesAndSizes)
{
	// A 640 x 480 layout (centre 320, 240) in a 640 x 481 view.
	struct CaseS
	{
		int32_t m_i32Percent;
		float m_fMinX, m_fMinY, m_fMaxX, m_fMaxY;
	};
	const CaseS aCases[] = {
		{ ZOOM_50, 320 - 640, 240 - 480, 320 - 640 + 1280, 240 - 480 + 962 },
		{ ZOOM_100, 0, 0, 640, 481 },
		{ ZOOM_200, 320 - 160, 240 - 120, 320 - 160 + 320, 240 - 120 + 240 },
		{ ZOOM_300, 320 - 106, 240 - 80, 320 - 106 + 213, 240 - 80 + 160 },
		{ ZOOM_400, 320 - 80, 240 - 60, 320 - 80 + 160, 240 - 60 + 120 },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.m_i32Percent);
		expect_box(ZoomedViewRect(c.m_i32Percent, 640, 480, 640, 481), c.m_fMinX, c.m_fMinY, c.m_fMaxX, c.m_fMaxY);
	}
}

TEST(PanDrag, MovesTheAreaOfThePressByTheDelta)
{
	const BBox2C rAtPress(Vector2C(-10, 5), Vector2C(630, 485));
	expect_box(PannedViewRect(rAtPress, Vector2C(25, -7)), 15, -2, 655, 478);
}

TEST(ZoomDrag, HundredPixelsUpHalvesDownDoublesBackRestores)
{
	const BBox2C rAtPress(Vector2C(0, 0), Vector2C(640, 480));
	expect_box(ZoomDraggedViewRect(rAtPress, -100), 160, 120, 480, 360);
	expect_box(ZoomDraggedViewRect(rAtPress, 100), -320, -240, 960, 720);
	expect_box(ZoomDraggedViewRect(rAtPress, 0), 0, 0, 640, 480);
	// Up and down are not mirror images: 50 down grows by 1.5, 50 up shrinks by 1.5.
	expect_box(ZoomDraggedViewRect(rAtPress, 50), -160, -120, 800, 600);
	expect_box(ZoomDraggedViewRect(rAtPress, -50), 320 - 320 / 1.5f, 240 - 240 / 1.5f, 320 + 320 / 1.5f,
		240 + 240 / 1.5f);
}

TEST(ResizeGrowth, KeepsTheZoomAndRefusesSizesWithoutExtent)
{
	Vector2C rGrowth;
	ASSERT_TRUE(ResizeGrowth(640, 480, 740, 480, rGrowth));
	// Each side grows by (100 / 2) / 640 of the width: 50 pixels' worth.
	EXPECT_FLOAT_EQ(rGrowth.x * 640, 50);
	EXPECT_FLOAT_EQ(rGrowth.y, 0);
	ASSERT_TRUE(ResizeGrowth(800, 600, 400, 300, rGrowth));
	EXPECT_FLOAT_EQ(rGrowth.x, -0.25f);
	EXPECT_FLOAT_EQ(rGrowth.y, -0.25f);

	const int32_t aaSizes[][4] = { { 0, 480, 800, 600 }, { 640, 0, 800, 600 }, { 1, 1, 800, 600 },
		{ 640, 480, 1, 600 }, { 640, 480, 800, 0 } };
	for (const auto& a : aaSizes) {
		rGrowth = Vector2C(7, 7);
		EXPECT_FALSE(ResizeGrowth(a[0], a[1], a[2], a[3], rGrowth)) << a[0] << "x" << a[1] << " to " << a[2] << "x" << a[3];
		EXPECT_FLOAT_EQ(rGrowth.x, 7);
	}
}

TEST(GridSnap, RoundsToTheNearestLineHalfUpAndDoesNothingWithoutASize)
{
	struct CaseS
	{
		float m_fValue;
		int32_t m_i32Grid;
		float m_fSnapped;
	};
	const CaseS aCases[] = {
		{ 13, 10, 10 }, { 15, 10, 20 }, { 26, 10, 30 }, { 0, 10, 0 },
		// Left of or below the layout as on it: -13 is nearer -10, -17 nearer
		// -20, and a half step rounds up.
		{ -13, 10, -10 }, { -3, 10, 0 }, { -17, 10, -20 }, { -15, 10, -10 }, { -25, 10, -20 },
		// No grid: the value stays as it is, whatever it is.
		{ 13.5f, 0, 13.5f }, { -7.25f, -10, -7.25f },
		{ 3e10f, 10, 3e10f },
	};
	for (const CaseS& c : aCases)
		EXPECT_FLOAT_EQ(SnapToGrid(c.m_fValue, c.m_i32Grid), c.m_fSnapped) << c.m_fValue << " on " << c.m_i32Grid;
}
