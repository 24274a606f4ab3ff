/*
 * A float pair with componentwise add, subtract, negate and scale; the virtual destructor gives
 * every instance a vtable pointer besides x and y.
 */
#pragma once

// Two reals. Equality is exact: no tolerance.
class Vector2C
{
public:
	Vector2C() : x(0), y(0) {}
	Vector2C(float fX, float fY) : x(fX), y(fY) {}
	Vector2C(const Vector2C& other) = default;
	Vector2C& operator=(const Vector2C& other) = default;
	virtual ~Vector2C() {}

	Vector2C operator+(const Vector2C& v) const { return Vector2C(x + v.x, y + v.y); }
	Vector2C operator-(const Vector2C& v) const { return Vector2C(x - v.x, y - v.y); }
	Vector2C operator-() const { return Vector2C(-x, -y); }
	Vector2C operator*(float f) const { return Vector2C(x * f, y * f); }
	// NaN never equals itself, and values that differ only by rounding compare unequal.
	bool operator==(const Vector2C& v) const { return x == v.x && y == v.y; }

	float x;
	float y;
};
