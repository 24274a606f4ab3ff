/*
 * Builds, multiplies and inverts the 3x2 affine matrices, and applies them to row vectors whose
 * third coordinate is taken as 1.
 */
#include "sdk/Matrix2C.h"

#include <cmath>

void Matrix2C::set_identity()
{
	m_rRows[0] = Vector2C(1, 0);
	m_rRows[1] = Vector2C(0, 1);
	m_rRows[2] = Vector2C(0, 0);
}

void Matrix2C::set_trans(const Vector2C& v)
{
	set_identity();
	m_rRows[2] = v;
}

void Matrix2C::set_scale(const Vector2C& v)
{
	set_identity();
	m_rRows[0].x = v.x;
	m_rRows[1].y = v.y;
}

void Matrix2C::rotation(float fAngle)
{
	set_identity();
	const float c = std::cos(fAngle);
	const float s = std::sin(fAngle);
	// With row vectors this turns counterclockwise with y up: at a quarter turn, (1, 0) maps to
	// (0, 1).
	m_rRows[0] = Vector2C(c, s);
	m_rRows[1] = Vector2C(-s, c);
}

Matrix2C Matrix2C::operator*(const Matrix2C& b) const
{
	const Matrix2C& a = *this;
	Matrix2C r;
	for (int i = 0; i < 3; i++) {
		r[i].x = a[i].x * b[0].x + a[i].y * b[1].x;
		r[i].y = a[i].x * b[0].y + a[i].y * b[1].y;
	}
	// The loop already sent a's translation row through b's linear part, and adding b's own
	// translation completes "a, then b".
	r[2].x += b[2].x;
	r[2].y += b[2].y;
	return r;
}

Matrix2C Matrix2C::invert() const
{
	const float m00 = m_rRows[0].x, m01 = m_rRows[0].y;
	const float m10 = m_rRows[1].x, m11 = m_rRows[1].y;
	const float m20 = m_rRows[2].x, m21 = m_rRows[2].y;
	Matrix2C r;
	const float det = m00 * m11 - m10 * m01;
	// A singular matrix has no inverse, so identity is returned instead.
	if (det == 0) {
		r.set_identity();
		return r;
	}
	r[0].x = m11 / det;
	r[0].y = -m01 / det;
	r[1].x = -m10 / det;
	r[1].y = m00 / det;
	// The new translation is minus the old one mapped through the inverted linear part, which
	// brings a moved point back to where it started.
	r[2].x = -(r[0].x * m20 + r[1].x * m21);
	r[2].y = -(r[0].y * m20 + r[1].y * m21);
	return r;
}

Vector2C operator*(const Vector2C& v, const Matrix2C& m)
{
	return Vector2C(v.x * m[0].x + v.y * m[1].x + m[2].x,
	                v.x * m[0].y + v.y * m[1].y + m[2].y);
}
