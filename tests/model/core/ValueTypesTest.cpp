/*
 * Checks the core value types: class and super-class ids, exact vector equality, the order of
 * matrix products and inversion, bounding-box combining, trimming and normalising, and colour
 * conversion from bytes. bits exposes a float's bit pattern, so tests can compare values exactly
 * or step to the neighbouring float.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "sdk/BBox2C.h"
#include "sdk/ClassIdC.h"
#include "sdk/ColorC.h"
#include "sdk/Matrix2C.h"
#include "sdk/SuperClassIdC.h"

namespace {

uint32_t bits(float f)
{
	uint32_t u;
	// Copying the four bytes reads the pattern without breaking aliasing rules.
	std::memcpy(&u, &f, 4);
	return u;
}

void expect_box(const BBox2C& b, float x0, float y0, float x1, float y1)
{
	EXPECT_EQ(b.min.x, x0);
	EXPECT_EQ(b.min.y, y0);
	EXPECT_EQ(b.max.x, x1);
	EXPECT_EQ(b.max.y, y1);
}

}

TEST(ClassIds, BothWordsTakePart)
{
	EXPECT_NE(CLASS_SCENE_EFFECT, CLASS_SCENE_IMPORT);
	EXPECT_NE(ClassIdC(1, 0), ClassIdC(0, 1));
	EXPECT_EQ(ClassIdC(0, 10000), CLASS_OPENGL_DEVICE);
	EXPECT_EQ(ClassIdC(), NULL_CLASSID);
	EXPECT_EQ(CLASS_JPEG_IMPORT.get_class_a(), 0u);
	EXPECT_EQ(CLASS_JPEG_IMPORT.get_class_b(), 201u);
	EXPECT_EQ(SUPERCLASS_IMAGE_IMPORT.get_id(), 0x2000001u);
	EXPECT_NE(SUPERCLASS_IMPORT, SUPERCLASS_IMAGE_IMPORT);
	EXPECT_EQ(SuperClassIdC(), NULL_SUPERCLASS);
}

TEST(Vector2, EqualityHasNoTolerance)
{
	Vector2C a(0.1f, 0.2f), b(0.1f, 0.2f);
	EXPECT_EQ(a, b);
	// Adding one to the bit pattern gives the next float up, the smallest possible change.
	uint32_t u = bits(b.y) + 1;
	std::memcpy(&b.y, &u, 4);
	EXPECT_FALSE(a == b);
	EXPECT_EQ(-(a + a) * 0.5f, Vector2C(-0.1f, -0.2f));
}

TEST(Matrix2, ProductAppliesLeftFirst)
{
	Matrix2C t, s;
	t.set_trans(Vector2C(5, 7));
	s.set_scale(Vector2C(2, 2));
	// Vectors multiply on the left, so (1,1) is first moved to (6,8) and then doubled to (12,16).
	// The other order gives (2,2) + (5,7) = (7,9).
	EXPECT_EQ(Vector2C(1, 1) * (t * s), Vector2C(12, 16));
	EXPECT_EQ(Vector2C(1, 1) * (s * t), Vector2C(7, 9));

	Matrix2C zero;
	EXPECT_EQ(Vector2C(3, 4) * zero, Vector2C(0, 0));
	Matrix2C id;
	id.set_identity();
	// A default matrix is all zeros; inverting it gives the identity, compared over indices 0 to
	// 2.
	Matrix2C inv = zero.invert();
	for (int i = 0; i < 3; i++)
		EXPECT_EQ(inv[i], id[i]);

	// rotation: row 0 is (cos, sin), so (1, 0) turns towards +y.
	Matrix2C r;
	r.rotation(1.5707964f);
	Vector2C p = Vector2C(1, 0) * r;
	EXPECT_NEAR(p.x, 0, 1e-6);
	EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(Matrix2, InvertUndoesTransform)
{
	Matrix2C r, s, t;
	r.rotation(0.3f);
	s.set_scale(Vector2C(2, 3));
	t.set_trans(Vector2C(-4, 9));
	Matrix2C m = r * s * t;
	Vector2C p = Vector2C(1.5f, -2.5f) * m * m.invert();
	EXPECT_NEAR(p.x, 1.5f, 1e-5);
	EXPECT_NEAR(p.y, -2.5f, 1e-5);
}

TEST(BBox2, CombineAndTrim)
{
	// other's max corner is compared as stored, not normalised.
	expect_box(BBox2C(Vector2C(0, 0), Vector2C(1, 1)).combine(BBox2C(Vector2C(5, 5), Vector2C(2, 2))), 0, 0, 2, 2);
	// This box is first normalised to (1,1)-(3,3). Taking the min with (0,2) and the max with
	// (2,5) then gives (0,1)-(3,5).
	expect_box(BBox2C(Vector2C(3, 3), Vector2C(1, 1)).combine(BBox2C(Vector2C(0, 2), Vector2C(2, 5))), 0, 1, 3, 5);
	// Trim clamps both corners into the other box, so a box wholly outside it collapses onto its
	// nearest corner.
	expect_box(BBox2C(Vector2C(10, 10), Vector2C(20, 20)).trim(BBox2C(Vector2C(0, 0), Vector2C(5, 5))), 5, 5, 5, 5);
	expect_box(BBox2C(Vector2C(-3, 2), Vector2C(4, 8)).trim(BBox2C(Vector2C(0, 0), Vector2C(5, 5))), 0, 2, 4, 5);
	expect_box(BBox2C(Vector2C(-9, -9), Vector2C(-8, -8)).trim(BBox2C(Vector2C(0, 0), Vector2C(5, 5))), 0, 0, 0, 0);
	expect_box(BBox2C(Vector2C(4, 6), Vector2C(2, 0)).normalize(), 2, 0, 4, 6);
	expect_box(BBox2C(Vector2C(0, 0), Vector2C(2, 4)) + Vector2C(1, 1), 1, 1, 3, 5);
	EXPECT_EQ(BBox2C(Vector2C(0, 0), Vector2C(2, 4)).center(), Vector2C(1, 2));
}

TEST(Color, SetBytesMultipliesByTheFloatReciprocal)
{
	ColorC c(0, 0, 0, 0);
	// Both 255 and 0x1ff give exactly 1.0. The 128 is multiplied by the float constant, and its
	// bits are compared with that exact product.
	c.set_bytes(255, 128, 0, 0x1ff);
	EXPECT_EQ(c.m_fR, 1.0f);
	EXPECT_EQ(bits(c.m_fG), bits(128.0f * 0.003921569f));
	EXPECT_NEAR(c.m_fG, 0.50196f, 1e-5);
	EXPECT_EQ(c.m_fB, 0.0f);
	EXPECT_EQ(c.m_fA, 1.0f);
}
