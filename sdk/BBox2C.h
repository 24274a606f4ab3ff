/*
 * Axis-aligned 2-D box held as two corners, min and max, which are not kept ordered until
 * normalize is called.
 */
#pragma once
#include "sdk/Vector2C.h"

// Axis-aligned 2-D box. Every operation returns a new box.
class BBox2C
{
public:
	BBox2C() {}
	BBox2C(const Vector2C& rMin, const Vector2C& rMax) : min(rMin), max(rMax) {}
	BBox2C(const BBox2C& other) = default;
	BBox2C& operator=(const BBox2C& other) = default;
	virtual ~BBox2C() {}

	Vector2C center() const;
	BBox2C operator+(const Vector2C& v) const;
	BBox2C normalize() const;
	BBox2C combine(const BBox2C& other) const;
	BBox2C trim(const BBox2C& other) const;

	Vector2C min;
	Vector2C max;
};
