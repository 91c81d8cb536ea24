/*
 * Holds the three-component operations that need a square root, a division guard or the full
 * matrix type.
 */
#include "NVec3.h"

#include <cmath>

#include "NMat4.h"
#include "NMath.h"
#include "NVec4.h"

NVec3::NVec3(const NVec4& v) : x(v.x), y(v.y), z(v.z) {}

NVec3 NVec3::operator*(const NMat4& m) const
{
	return m * *this;
}

NVec3& NVec3::operator*=(const NMat4& m)
{
	return *this = m * *this;
}

float Length(const NVec3& v)
{
	return std::sqrt(Dot(v, v));
}

NVec3 Normalize(const NVec3& v)
{
	return v * NormalizeFactor(Length(v));
}

NVec3 Projection(const NVec3& v, const NVec3& direction)
{
	const float directionSquared = Dot(direction, direction);
	if (directionSquared <= 0.0f)
		return v;
	// The direction need not be unit length: (3, 4, 0) along (2, 0, 0) gives (2, 0, 0) * 6 / 4 =
	// (3, 0, 0).
	return direction * (Dot(v, direction) / directionSquared);
}
