#pragma once

// Three reals; a plain carrier with no arithmetic.
class Vector3C
{
public:
	Vector3C(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}
	Vector3C(const Vector3C& other) = default;
	Vector3C& operator=(const Vector3C& other) = default;
	virtual ~Vector3C() {}

	float x;
	float y;
	float z;
};
