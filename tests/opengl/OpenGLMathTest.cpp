// The driver's arithmetic, without GL: exact numbers from the formulas.
#include <cmath>

#include <gtest/gtest.h>

#include "plugins/opengl/OpenGLMath.h"
#include "plugins/opengl/OpenGLViewportC.h"

namespace {

// Passes the corners in the order given, since several cases below deliberately put max below min.
BBox2C box(float x0, float y0, float x1, float y1)
{
	return BBox2C(Vector2C(x0, y0), Vector2C(x1, y1));
}

ViewportMathC viewport(int w, int h, const BBox2C& rVisible, int x = 0, int y = 0)
{
	// Sets the pixel rectangle before the visible area that is measured against it, and returns
	// the maths object by value.
	ViewportMathC v;
	v.set_viewport(x, y, w, h);
	v.set_visible_area(rVisible);
	return v;
}

// One table row: viewport size in pixels, visible area in layout units, an input vector and the
// four expected results.
struct ConversionCaseS
{
	const char* m_szName;
	int m_iWidth, m_iHeight;
	BBox2C m_rVisible;
	Vector2C m_rIn;
	Vector2C m_rClientToLayout, m_rLayoutToClient, m_rDeltaClientToLayout, m_rDeltaLayoutToClient;
};

}

TEST(ViewportMath, ConversionsFollowTheScales)
{
	// In the offset case, 200 x 100 pixels show 100 x 50 units, two pixels a unit. Client (40, 10)
	// gives layout (-10 + 40 / 2, 20 + 10 / 2) = (10, 25), and layout (40, 10) gives client ((40 +
	// 10) * 2, (10 - 20) * 2) = (100, -20); the deltas drop the offset. The reversed case keeps
	// scale 1 from its first corner, so (10, 10) becomes 60 and -40. With one pixel across or a
	// flat area, client points map to the area's first corner and everything else to zero.
	const ConversionCaseS aCases[] = {
		{"two pixels per unit", 640, 480, box(0, 0, 320, 240), Vector2C(100, 50), Vector2C(50, 25),
			Vector2C(200, 100), Vector2C(50, 25), Vector2C(200, 100)},
		{"offset visible area", 200, 100, box(-10, 20, 90, 70), Vector2C(40, 10), Vector2C(10, 25),
			Vector2C(100, -20), Vector2C(20, 5), Vector2C(80, 20)},
		{"reversed visible area keeps positive scales", 100, 100, box(50, 50, -50, -50), Vector2C(10, 10),
			Vector2C(60, 60), Vector2C(-40, -40), Vector2C(10, 10), Vector2C(10, 10)},
		{"one pixel wide: no scale", 1, 100, box(5, 6, 105, 106), Vector2C(30, 40), Vector2C(5, 6),
			Vector2C(0, 0), Vector2C(0, 0), Vector2C(0, 0)},
		{"flat visible area: no scale", 100, 100, box(5, 6, 105, 6), Vector2C(30, 40), Vector2C(5, 6),
			Vector2C(0, 0), Vector2C(0, 0), Vector2C(0, 0)},
	};
	for (const ConversionCaseS& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		const ViewportMathC v = viewport(c.m_iWidth, c.m_iHeight, c.m_rVisible);
		// Exact comparison works because every expected value is exactly representable as a float.
		EXPECT_EQ(c.m_rClientToLayout, v.client_to_layout(c.m_rIn));
		EXPECT_EQ(c.m_rLayoutToClient, v.layout_to_client(c.m_rIn));
		EXPECT_EQ(c.m_rDeltaClientToLayout, v.delta_client_to_layout(c.m_rIn));
		EXPECT_EQ(c.m_rDeltaLayoutToClient, v.delta_layout_to_client(c.m_rIn));
	}
}

TEST(ViewportMath, OrthoMapsTheBoxAndExtendsOverTheVisibleArea)
{
	const ViewportMathC v = viewport(200, 200, box(-50, -50, 150, 150));
	// Box and corners equal to the visible area: exactly the visible area.
	ProjectionS p = v.ortho(box(-50, -50, 150, 150), -50, 150, 150, -50, -1, 1);
	EXPECT_EQ(-50.0, p.m_dLeft);
	EXPECT_EQ(150.0, p.m_dRight);
	EXPECT_EQ(-50.0, p.m_dBottom);
	EXPECT_EQ(150.0, p.m_dTop);
	EXPECT_EQ(-1.0, p.m_dNear);
	EXPECT_EQ(1.0, p.m_dFar);
	// A unit box: 0.01 per layout unit, continued past the box.
	p = v.ortho(box(0, 0, 100, 100), 0, 1, 1, 0, 2, 5);
	EXPECT_DOUBLE_EQ(-0.5, p.m_dLeft);
	EXPECT_DOUBLE_EQ(1.5, p.m_dRight);
	EXPECT_DOUBLE_EQ(-0.5, p.m_dBottom);
	EXPECT_DOUBLE_EQ(1.5, p.m_dTop);
	EXPECT_EQ(2.0, p.m_dNear);
	EXPECT_EQ(5.0, p.m_dFar);
	// Top below bottom flips the vertical axis.
	p = v.ortho(box(0, 0, 100, 100), 0, 100, 0, 100, -1, 1);
	EXPECT_DOUBLE_EQ(150.0, p.m_dBottom);
	EXPECT_DOUBLE_EQ(-50.0, p.m_dTop);
}

TEST(ViewportMath, PerspectivePutsTheBoxCentreOnTheAxis)
{
	// One pixel per unit, a 101 x 51 viewport (so width - 1 = 100).
	const ViewportMathC v = viewport(101, 51, box(0, 0, 101, 51));
	// The viewport's height over its width, which scales the vertical extents.
	const double m = 51.0 / 101.0;
	// Box centre (25, 12.5), 50 pixels wide: l = tan(45 deg) * 1 * 100 / 50.
	ProjectionS p = v.perspective(box(0, 0, 50, 25), 90.0f, 1.0f, 1.0f, 10.0f);
	EXPECT_NEAR(-1.0, p.m_dLeft, 1e-9);
	EXPECT_NEAR(3.0, p.m_dRight, 1e-9);
	EXPECT_NEAR(-m, p.m_dBottom, 1e-9);
	EXPECT_NEAR(3.0 * m, p.m_dTop, 1e-9);
	EXPECT_EQ(1.0, p.m_dNear);
	EXPECT_EQ(10.0, p.m_dFar);
	// A box centred in the viewport gives a symmetric frustum.
	p = v.perspective(box(25, 12.5f, 75, 37.5f), 90.0f, 2.0f, 0.5f, 10.0f);
	EXPECT_NEAR(-p.m_dRight, p.m_dLeft, 1e-9);
	EXPECT_NEAR(-p.m_dTop, p.m_dBottom, 1e-9);
	EXPECT_NEAR(1.0, p.m_dRight, 1e-9);
	EXPECT_NEAR(2.0 * m, p.m_dTop, 1e-9);
}

TEST(ViewportMath, ScissorBoxIsTrimmedToTheLayoutAndRounded)
{
	// 400 pixels over 200 units is 2 pixels a unit, and the viewport origin (3, 5) is added to
	// each scissor position.
	ViewportMathC v = viewport(400, 400, box(0, 0, 200, 200), 3, 5);
	v.set_layout_rect(box(0, 0, 100, 100));
	// First case: x is 3 + 10.25 * 2 = 23.5, rounded to 24; y is 5 + 20 * 2 = 45; width 19.75 * 2
	// = 39.5 rounds to 40. The second case is cut at the layout's top, 100, so its height is 80 *
	// 2 = 160. The third collapses onto layout corner (100, 100), which is pixel (203, 205).
	struct
	{
		const char* m_szName;
		BBox2C m_rBox;
		int x, y, w, h;
	} aCases[] = {
		{"inside, half pixels round up", box(10.25f, 20, 30, 40), 24, 45, 40, 40},
		{"partly outside: only the part inside", box(10.25f, 20, 50, 300), 24, 45, 80, 160},
		{"wholly outside: zero size on the layout's edge", box(150, 150, 160, 170), 203, 205, 0, 0},
		{"reversed box is normalised", box(30, 40, 10.25f, 20), 24, 45, 40, 40},
	};
	for (const auto& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		const PixelRectS r = v.scissor(c.m_rBox);
		EXPECT_EQ(c.x, r.m_i32X);
		EXPECT_EQ(c.y, r.m_i32Y);
		EXPECT_EQ(c.w, r.m_i32Width);
		EXPECT_EQ(c.h, r.m_i32Height);
	}
}

TEST(ViewportMath, FreeWindowLetterboxesTheLayout)
{
	// The layout is 100 x 50 units, and whichever axis fits tighter sets the scale. At 1280 x
	// 1024, 100 units across 1280 pixels make 1024 * 100 / 1280 = 80 units high. That leaves 30
	// spare, 15 above and 15 below.
	struct
	{
		const char* m_szName;
		int w, h;
		BBox2C m_rExpected;
	} aCases[] = {
		{"twice as wide: equal margins left and right", 200, 50, box(-50, 0, 150, 50)},
		{"taller: equal margins top and bottom", 100, 100, box(0, -25, 100, 75)},
		{"same shape: the layout exactly", 300, 150, box(0, 0, 100, 50)},
		{"desktop 1280 x 1024", 1280, 1024, box(0, -15, 100, 65)},
	};
	// The layout's own corner is not used: it is taken to start at 0, 0.
	const BBox2C rLayout = box(7, 9, 107, 59);
	for (const auto& c : aCases) {
		SCOPED_TRACE(c.m_szName);
		const BBox2C r = fit_layout(c.w, c.h, rLayout);
		EXPECT_EQ(c.m_rExpected.min, r.min);
		EXPECT_EQ(c.m_rExpected.max, r.max);
	}
}

TEST(ViewportMath, EmbeddedWindowGrowsKeepingScaleAndCentre)
{
	// Half a unit per pixel; 100 x 50 pixels more is 25 x 12.5 units a side.
	const ViewportMathC v = viewport(200, 100, box(0, 0, 100, 50));
	BBox2C r = grow_visible_area(v, 300, 150);
	EXPECT_EQ(Vector2C(-25, -12.5f), r.min);
	EXPECT_EQ(Vector2C(125, 62.5f), r.max);
	r = grow_visible_area(v, 200, 100);
	EXPECT_EQ(Vector2C(0, 0), r.min);
	EXPECT_EQ(Vector2C(100, 50), r.max);
	// Shrinking to 100 x 50 takes 25 and 12.5 units from each side instead. The original size
	// returns the area unchanged.
	r = grow_visible_area(v, 100, 50);
	EXPECT_EQ(Vector2C(25, 12.5f), r.min);
	EXPECT_EQ(Vector2C(75, 37.5f), r.max);
}

TEST(ViewportMath, FullscreenAcceptsOnlyTheDesktopMode)
{
	DisplayModeS rDesktop;
	rDesktop.m_i32Width = 1280;
	rDesktop.m_i32Height = 1024;
	rDesktop.m_i32BitsPerPixel = 24;
	// Any size up to the desktop's passes. A depth of 0 passes, as does the desktop's own 24; 16
	// fails, and so does one pixel over in either dimension.
	EXPECT_TRUE(fullscreen_mode_fits(rDesktop, 640, 480, 0));
	EXPECT_TRUE(fullscreen_mode_fits(rDesktop, 640, 480, 24));
	EXPECT_TRUE(fullscreen_mode_fits(rDesktop, 1280, 1024, 24));
	EXPECT_FALSE(fullscreen_mode_fits(rDesktop, 640, 480, 16));
	EXPECT_FALSE(fullscreen_mode_fits(rDesktop, 1281, 480, 0));
	EXPECT_FALSE(fullscreen_mode_fits(rDesktop, 640, 1025, 0));
}

TEST(OverlayShapes, GridHasInnerPointsOnlyRowByRow)
{
	std::vector<Vector2C> rPoints;
	// 640 / 10 is 64 steps, of which only the inner 63 columns (10 to 630) are visited, and 480
	// gives 47 rows. x varies fastest, so index 63 starts the second row.
	for_each_grid_point(640, 480, 10, [&](float x, float y) { rPoints.push_back(Vector2C(x, y)); });
	ASSERT_EQ(63u * 47u, rPoints.size());
	EXPECT_EQ(Vector2C(10, 10), rPoints.front());
	EXPECT_EQ(Vector2C(20, 10), rPoints[1]);
	EXPECT_EQ(Vector2C(10, 20), rPoints[63]);
	EXPECT_EQ(Vector2C(630, 470), rPoints.back());

	int iCount = 0;
	// A width of 15 or a height of 19.9 is under two spacings and leaves no inner line.
	for_each_grid_point(15, 480, 10, [&](float, float) { iCount++; });
	EXPECT_EQ(0, iCount) << "one column";
	for_each_grid_point(640, 19.9f, 10, [&](float, float) { iCount++; });
	EXPECT_EQ(0, iCount) << "one row";
	// Zero, negative, NaN and a vanishingly small spacing must each yield no points, so iCount
	// stays 0 after all four.
	for (float fSpacing : { 0.0f, -10.0f, std::nanf(""), 1e-30f })
		for_each_grid_point(640, 480, fSpacing, [&](float, float) { iCount++; });
	EXPECT_EQ(0, iCount) << "no usable spacing";

	// Repeated addition, not multiplication: the float sum is what lands.
	float fSum = 0.1f;
	// Nine terms of 0.1 summed one at a time, the way the grid steps.
	for (int i = 1; i < 9; i++)
		fSum += 0.1f;
	ASSERT_NE(fSum, 9 * 0.1f) << "the case must tell the two apart";
	rPoints.clear();
	// Width 1.0 gives ten steps of 0.1 and so nine inner columns. Height 0.25 allows one row, so
	// the last point is the ninth column.
	for_each_grid_point(1.0f, 0.25f, 0.1f, [&](float x, float y) { rPoints.push_back(Vector2C(x, y)); });
	ASSERT_EQ(9u, rPoints.size());
	EXPECT_EQ(fSum, rPoints.back().x);
}

TEST(OverlayShapes, CircleStartsAboveAndRunsClockwise)
{
	Vector2C a[16];
	// Sixteen points 22.5 degrees apart. Index 0 is straight above at (10, 27), index 4 to the
	// right at (17, 20) and index 8 below at y 13, so the run is clockwise.
	circle_points(Vector2C(10, 20), 7, a);
	EXPECT_FLOAT_EQ(10.0f, a[0].x);
	EXPECT_FLOAT_EQ(27.0f, a[0].y);
	EXPECT_NEAR(17.0f, a[4].x, 1e-5);
	EXPECT_NEAR(20.0f, a[4].y, 1e-5);
	EXPECT_NEAR(13.0f, a[8].y, 1e-5);
	// The cross arms end on the circle at 45 and 225, 135 and 315 degrees.
	const float d = 7.0f * std::sqrt(0.5f);
	EXPECT_NEAR(10 + d, a[2].x, 1e-5);
	EXPECT_NEAR(20 + d, a[2].y, 1e-5);
	EXPECT_NEAR(10 - d, a[10].x, 1e-5);
	EXPECT_NEAR(20 - d, a[10].y, 1e-5);
	EXPECT_NEAR(10 + d, a[6].x, 1e-5);
	EXPECT_NEAR(20 - d, a[6].y, 1e-5);
	EXPECT_NEAR(10 - d, a[14].x, 1e-5);
	EXPECT_NEAR(20 + d, a[14].y, 1e-5);
}

TEST(ConfigText, ListsTheStringsAndOneExtensionPerLine)
{
	// Every heading and string ends in CRLF, with a blank line between sections. The extension
	// list is split on spaces, and the trailing space adds no empty line.
	EXPECT_EQ("VENDOR:\r\nACME\r\n\r\nRENDERER:\r\nSoft GL\r\n\r\nVERSION:\r\n2.1 Mesa\r\n\r\nEXTENSIONS:\r\n"
			  "GL_A\r\nGL_B\r\n",
		config_text("ACME", "Soft GL", "2.1 Mesa", "GL_A GL_B "));
	// A string GL cannot give is empty.
	EXPECT_EQ("VENDOR:\r\n\r\n\r\nRENDERER:\r\n\r\n\r\nVERSION:\r\n\r\n\r\nEXTENSIONS:\r\n",
		config_text(nullptr, nullptr, nullptr, nullptr));
}

TEST(OpenGLViewport, IdentityAndSetters)
{
	OpenGLViewportC v;
	EXPECT_EQ(OPENGL_VIEWPORT_CLASS_ID, v.get_class_id());
	EXPECT_EQ(SUPERCLASS_VIEWPORT, v.get_super_class_id());
	EXPECT_STREQ("OpenGL Viewport", v.get_class_name());
	// The viewport does not return itself when asked for its own superclass interface.
	EXPECT_EQ(nullptr, v.get_interface(&SUPERCLASS_VIEWPORT));
	v.set_viewport(1, 2, 300, 200);
	const BBox2C rVisible = box(0, 0, 150, 100);
	v.set_visible_area(&rVisible);
	const BBox2C rLayout = box(10, 10, 20, 20);
	v.set_layout_rect(&rLayout);
	EXPECT_EQ(300, v.get_width());
	EXPECT_EQ(200, v.get_height());
	EXPECT_EQ(rVisible.max, v.get_visible_area()->max);
	EXPECT_EQ(rLayout.min, v.get_layout_rect()->min);
	Vector2C rOut;
	const Vector2C rIn(30, 40);
	// 300 x 200 pixels over 150 x 100 units is half a unit per pixel, so (30, 40) becomes (15,
	// 20). The call returns its output pointer.
	EXPECT_EQ(&rOut, v.client_to_layout(&rOut, &rIn));
	EXPECT_EQ(Vector2C(15, 20), rOut);
}
