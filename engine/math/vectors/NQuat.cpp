/*
 * Converts rotations between axis and angle, quaternion and matrix, and combines and blends them.
 * The matrix constructor inverts the formulas of toMatrix, so the two must keep the same element
 * layout. toVectors and toVector go through toMatrix, which normalises the object itself, so
 * reading axes can change the stored components.
 */
#include "NQuat.h"

#include <algorithm>
#include <cmath>

#include "NMat4.h"
#include "NMath.h"

namespace
{
float Dot(const NQuat& a, const NQuat& b)
{
	return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

NQuat Scaled(const NQuat& q, float s)
{
	return NQuat(q.w * s, NVec3(q.x * s, q.y * s, q.z * s));
}

NQuat Sum(const NQuat& a, const NQuat& b)
{
	return NQuat(a.w + b.w, NVec3(a.x + b.x, a.y + b.y, a.z + b.z));
}

// The tolerance scales with the smaller magnitude, so 0 matches only 0, however tiny the other
// value is.
bool NearlyEqual(float a, float b)
{
	return std::fabs(a - b) <= 0.00001f * std::min(std::fabs(a), std::fabs(b));
}
} // namespace

NQuat::NQuat(const NVec3& axis, float angle)
{
	// Half the angle goes in: a quarter turn about z gives w and z of about 0.707.
	const NVec3 v = Normalize(axis) * std::sin(angle / 2.0f);
	*this = NQuat(std::cos(angle / 2.0f), v);
}

NQuat::NQuat(float x, float y, float z) : w(std::sqrt(1.0f - (x * x + y * y + z * z))), x(x), y(y), z(z) {}

NQuat::NQuat(const NMat4& m)
{
	const float* e = m.m;
	const float trace = e[0] + e[5] + e[10] + 1.0f;
	// For a rotation matrix this sum is 4w². Near a half turn w nears 0 and dividing by it would
	// blow up, so the other branches start from the largest diagonal element. A half turn about x
	// has diagonal 1, -1, -1: the sum is 0 and x = sqrt(4) / 2 = 1.
	if (trace > 0.0001f)
	{
		w = std::sqrt(trace) / 2.0f;
		const float d = 0.25f / w;
		x = d * (e[9] - e[6]);
		y = d * (e[2] - e[8]);
		z = d * (e[4] - e[1]);
	}
	else if (e[0] >= e[5] && e[0] >= e[10])
	{
		x = std::sqrt(e[0] + 1.0f - e[5] - e[10]) / 2.0f;
		const float d = 0.25f / x;
		y = d * (e[4] + e[1]);
		z = d * (e[2] + e[8]);
		w = d * (e[9] - e[6]);
	}
	else if (e[5] >= e[0] && e[5] >= e[10])
	{
		y = std::sqrt(e[5] + 1.0f - e[0] - e[10]) / 2.0f;
		const float d = 0.25f / y;
		x = d * (e[4] + e[1]);
		z = d * (e[9] + e[6]);
		w = d * (e[2] - e[8]);
	}
	else
	{
		z = std::sqrt(e[10] + 1.0f - e[0] - e[5]) / 2.0f;
		const float d = 0.25f / z;
		x = d * (e[2] + e[8]);
		y = d * (e[9] + e[6]);
		w = d * (e[4] - e[1]);
	}
}

NMat4 NQuat::toMatrix(bool transpose)
{
	normalize();
	NMat4 r;
	r.m[0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
	r.m[1] = 2.0f * x * y - 2.0f * w * z;
	r.m[2] = 2.0f * x * z + 2.0f * w * y;
	r.m[4] = 2.0f * x * y + 2.0f * w * z;
	r.m[5] = 1.0f - 2.0f * x * x - 2.0f * z * z;
	r.m[6] = 2.0f * y * z - 2.0f * w * x;
	r.m[8] = 2.0f * x * z - 2.0f * w * y;
	r.m[9] = 2.0f * y * z + 2.0f * w * x;
	r.m[10] = 1.0f - 2.0f * x * x - 2.0f * y * y;
	return transpose ? r.getTranspose() : r;
}

void NQuat::normalize()
{
	*this = Scaled(*this, NormalizeFactor(std::sqrt(Dot(*this, *this))));
}

NQuat NQuat::operator*(const NQuat& o) const
{
	// Order matters: in the column layout, o's rotation applies first, then this one.
	return NQuat(w * o.w - x * o.x - y * o.y - z * o.z,
	             NVec3(w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
	                   w * o.z + x * o.y - y * o.x + z * o.w));
}

NQuat& NQuat::operator*=(const NQuat& o)
{
	return *this = *this * o;
}

NQuat NQuat::getConjugate() const
{
	return NQuat(w, NVec3(-x, -y, -z));
}

NQuat NQuat::getInverse() const
{
	const float length = std::sqrt(Dot(*this, *this));
	return NQuat(w / length, NVec3(-x / length, -y / length, -z / length));
}

void NQuat::toVectors(NVec3& xAxis, NVec3& yAxis, NVec3& zAxis)
{
	const NMat4 r = toMatrix(false);
	// Each product picks out one matrix column.
	xAxis = r * NVec3(1.0f, 0.0f, 0.0f);
	yAxis = r * NVec3(0.0f, 1.0f, 0.0f);
	zAxis = r * NVec3(0.0f, 0.0f, 1.0f);
}

NVec3 NQuat::toVector()
{
	return toMatrix(false) * NVec3(1.0f, 0.0f, 0.0f);
}

NQuat Slerp(NQuat a, NQuat b, float t)
{
	if (NearlyEqual(a.w, b.w) && NearlyEqual(a.x, b.x) && NearlyEqual(a.y, b.y) && NearlyEqual(a.z, b.z))
		return a;
	float cosine = Dot(a, b);
	if (cosine < 0.0f)
	{
		// Take the shorter way round: -a is the same rotation.
		a = Scaled(a, -1.0f);
		// Negating a negates the dot product too, so it need not be computed again.
		cosine = -cosine;
	}
	// Linear weights remain when the angle is too small to divide by its sine, or when rounding
	// pushes cosine above 1, where acos gives NaN.
	float weightA = 1.0f - t;
	float weightB = t;
	if (cosine <= 1.0f)
	{
		const float theta = std::acos(cosine);
		const float sine = std::sin(theta);
		if (sine >= 0.00001f)
		{
			// At 90 degrees between a and b and t = 0.5, both weights are about 0.707.
			weightA = std::sin((1.0f - t) * theta) / sine;
			weightB = std::sin(t * theta) / sine;
		}
	}
	return Sum(Scaled(a, weightA), Scaled(b, weightB));
}
