/*
 * Box arithmetic: center, translation, normalisation, union and clamping of one box to another.
 */
#include "sdk/BBox2C.h"

#include <utility>

Vector2C BBox2C::center() const
{
	return (min + max) * 0.5f;
}

BBox2C BBox2C::operator+(const Vector2C& v) const
{
	return BBox2C(min + v, max + v);
}

BBox2C BBox2C::normalize() const
{
	BBox2C r(*this);
	// Swaps each axis independently so that min ≤ max, for example (5,0)-(1,3) becomes
	// (1,0)-(5,3).
	if (r.min.x > r.max.x)
		std::swap(r.min.x, r.max.x);
	if (r.min.y > r.max.y)
		std::swap(r.min.y, r.max.y);
	return r;
}

// The "not >=" tests are deliberate: a NaN coordinate takes the other box's value.
BBox2C BBox2C::combine(const BBox2C& other) const
{
	// Only this box is normalised; other is taken as given.
	BBox2C r = normalize();
	if (!(other.min.x >= r.min.x))
		r.min.x = other.min.x;
	if (!(other.min.y >= r.min.y))
		r.min.y = other.min.y;
	if (other.max.x > r.max.x)
		r.max.x = other.max.x;
	if (other.max.y > r.max.y)
		r.max.y = other.max.y;
	return r;
}

BBox2C BBox2C::trim(const BBox2C& other) const
{
	// A box lying wholly outside other collapses to other's nearest edge, for example x 0..2
	// against 5..8 gives 5..5. A box overlapping other is clipped, for example 0..10 against 5..8
	// gives 5..8.
	BBox2C q = normalize();
	if (!(q.max.x >= other.min.x))
		q.min.x = q.max.x = other.min.x;
	if (!(q.max.y >= other.min.y))
		q.min.y = q.max.y = other.min.y;
	if (q.min.x > other.max.x)
		q.min.x = q.max.x = other.max.x;
	if (q.min.y > other.max.y)
		q.min.y = q.max.y = other.max.y;
	if (!(q.min.x >= other.min.x))
		q.min.x = other.min.x;
	if (!(q.min.y >= other.min.y))
		q.min.y = other.min.y;
	if (q.max.x > other.max.x)
		q.max.x = other.max.x;
	if (q.max.y > other.max.y)
		q.max.y = other.max.y;
	return q;
}
