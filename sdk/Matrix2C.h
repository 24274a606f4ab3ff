#pragma once
#include "sdk/Vector2C.h"

// 3x2 affine matrix for row vectors (x, y, 1); row 2 is the translation.
// A product a * b applies a first, then b.
class Matrix2C
{
public:
	Matrix2C() {}
	Matrix2C(const Matrix2C& other) = default;
	Matrix2C& operator=(const Matrix2C& other) = default;
	virtual ~Matrix2C() {}

	void set_identity();
	void set_trans(const Vector2C& v);
	void set_scale(const Vector2C& v);
	void rotation(float fAngle);

	Matrix2C operator*(const Matrix2C& other) const;
	Matrix2C invert() const;

	Vector2C& operator[](int i) { return m_rRows[i]; }
	const Vector2C& operator[](int i) const { return m_rRows[i]; }

	Vector2C m_rRows[3];
};

Vector2C operator*(const Vector2C& v, const Matrix2C& m);
