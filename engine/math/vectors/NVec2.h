/*
 * Supplies a float pair whose compound assignments go through the plain operators, so both forms
 * give the same result.
 */
#pragma once

// Declared only: NVec3.h includes this header, so including it back would form a cycle.
class NVec3;
class NVec4;
class NMat4;

// Two-component float vector.
class NVec2
{
public:
	float x = 0.0f;
	float y = 0.0f;

	constexpr NVec2() = default;
	constexpr NVec2(float x, float y) : x(x), y(y) {}
	// Explicit, because the conversion loses components.
	explicit NVec2(const NVec3& v);
	explicit NVec2(const NVec4& v);

	constexpr NVec2 operator+(const NVec2& o) const { return NVec2(x + o.x, y + o.y); }
	constexpr NVec2 operator-(const NVec2& o) const { return NVec2(x - o.x, y - o.y); }
	constexpr NVec2 operator-() const { return NVec2(-x, -y); }
	constexpr NVec2 operator*(float s) const { return NVec2(x * s, y * s); }
	constexpr NVec2 operator/(float s) const { return NVec2(x / s, y / s); }
	NVec2& operator+=(const NVec2& o) { return *this = *this + o; }
	NVec2& operator-=(const NVec2& o) { return *this = *this - o; }
	NVec2& operator*=(float s) { return *this = *this * s; }
	NVec2& operator/=(float s) { return *this = *this / s; }
	// Exact comparison without tolerance; a NaN component makes a vector unequal even to itself.
	constexpr bool operator==(const NVec2&) const = default;

	// The matrix applied to this vector taken as a column (see NMat4).
	NVec2 operator*(const NMat4& m) const;
	// Despite the written order, v *= m stores m * v.
	NVec2& operator*=(const NMat4& m);
};

constexpr float Dot(const NVec2& a, const NVec2& b)
{
	return a.x * b.x + a.y * b.y;
}
