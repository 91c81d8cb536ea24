#pragma once

#include "NVec3.h"

class NMat4;

// Quaternion, w first.
class NQuat
{
public:
	float w = 1.0f;
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;

	constexpr NQuat() = default;
	constexpr NQuat(float w, const NVec3& v) : w(w), x(v.x), y(v.y), z(v.z) {}
	// Rotation by angle radians about the axis (a zero axis gives no vector part).
	NQuat(const NVec3& axis, float angle);
	// The unit quaternion with this vector part and a positive w; NaN w when the
	// vector part is longer than 1.
	NQuat(float x, float y, float z);
	// From a rotation matrix in the column layout of toMatrix(false).
	explicit NQuat(const NMat4& m);

	bool operator==(const NQuat&) const = default;

	// Normalises in place first; transpose gives the row-vector layout.
	NMat4 toMatrix(bool transpose);
	void normalize();
	NQuat operator*(const NQuat& o) const;
	NQuat& operator*=(const NQuat& o);
	NQuat getConjugate() const;
	// Divided by the length, so exact for unit quaternions only.
	NQuat getInverse() const;
	// Normalise in place, then give the rotated x, y and z axes.
	void toVectors(NVec3& xAxis, NVec3& yAxis, NVec3& zAxis);
	NVec3 toVector();
};

// Spherical interpolation along the shorter way; the result is not normalised.
NQuat Slerp(NQuat a, NQuat b, float t);
