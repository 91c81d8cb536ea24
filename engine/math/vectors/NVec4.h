/*
 * Supplies a four-float vector that can be widened from the shorter ones, with compound
 * assignments built on the plain operators. Arithmetic and comparison treat w like the other
 * components.
 */
#pragma once

#include "NVec3.h"

class NMat4;

// Four-component float vector.
class NVec4
{
public:
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;
	float w = 0.0f;

	constexpr NVec4() = default;
	constexpr NVec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
	// Components not passed keep their member default of 0.
	constexpr explicit NVec4(const NVec2& v) : x(v.x), y(v.y) {}
	constexpr NVec4(const NVec2& v, float z, float w) : x(v.x), y(v.y), z(z), w(w) {}
	// Leaves w at 0; where w must be 1, use the constructor below that takes it.
	constexpr explicit NVec4(const NVec3& v) : x(v.x), y(v.y), z(v.z) {}
	constexpr NVec4(const NVec3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

	constexpr NVec4 operator+(const NVec4& o) const { return NVec4(x + o.x, y + o.y, z + o.z, w + o.w); }
	constexpr NVec4 operator-(const NVec4& o) const { return NVec4(x - o.x, y - o.y, z - o.z, w - o.w); }
	constexpr NVec4 operator-() const { return NVec4(-x, -y, -z, -w); }
	constexpr NVec4 operator*(float s) const { return NVec4(x * s, y * s, z * s, w * s); }
	constexpr NVec4 operator/(float s) const { return NVec4(x / s, y / s, z / s, w / s); }
	NVec4& operator+=(const NVec4& o) { return *this = *this + o; }
	NVec4& operator-=(const NVec4& o) { return *this = *this - o; }
	NVec4& operator*=(float s) { return *this = *this * s; }
	NVec4& operator/=(float s) { return *this = *this / s; }
	// Exact comparison in all four components, with no tolerance for rounding.
	constexpr bool operator==(const NVec4&) const = default;

	// The matrix applied to this vector taken as a column (see NMat4).
	NVec4 operator*(const NMat4& m) const;
	NVec4& operator*=(const NMat4& m);
};

// Includes w: two vectors that both carry w = 1 get 1 added to their three-component dot product.
constexpr float Dot(const NVec4& a, const NVec4& b)
{
	return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Up to four space-separated numbers; missing components are 0.
NVec4 atov(const char* text);
