#pragma once

#include "NVec2.h"

class NVec4;
class NMat4;

// Three-component float vector.
class NVec3
{
public:
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;

	constexpr NVec3() = default;
	constexpr NVec3(float x, float y, float z) : x(x), y(y), z(z) {}
	constexpr explicit NVec3(const NVec2& v) : x(v.x), y(v.y) {}
	constexpr NVec3(const NVec2& v, float z) : x(v.x), y(v.y), z(z) {}
	explicit NVec3(const NVec4& v);

	constexpr NVec3 operator+(const NVec3& o) const { return NVec3(x + o.x, y + o.y, z + o.z); }
	constexpr NVec3 operator-(const NVec3& o) const { return NVec3(x - o.x, y - o.y, z - o.z); }
	constexpr NVec3 operator-() const { return NVec3(-x, -y, -z); }
	constexpr NVec3 operator*(float s) const { return NVec3(x * s, y * s, z * s); }
	constexpr NVec3 operator/(float s) const { return NVec3(x / s, y / s, z / s); }
	NVec3& operator+=(const NVec3& o) { return *this = *this + o; }
	NVec3& operator-=(const NVec3& o) { return *this = *this - o; }
	NVec3& operator*=(float s) { return *this = *this * s; }
	NVec3& operator/=(float s) { return *this = *this / s; }
	constexpr bool operator==(const NVec3&) const = default;

	// The matrix applied to this vector taken as a column (see NMat4).
	NVec3 operator*(const NMat4& m) const;
	NVec3& operator*=(const NMat4& m);
};

constexpr float Dot(const NVec3& a, const NVec3& b)
{
	return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr NVec3 Cross(const NVec3& a, const NVec3& b)
{
	return NVec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float Length(const NVec3& v);

// A zero vector stays zero rather than turning into infinities.
NVec3 Normalize(const NVec3& v);

// The part of v along direction; v itself for a zero direction.
NVec3 Projection(const NVec3& v, const NVec3& direction);
