/*
 * Narrows longer vectors by dropping their trailing components, and forwards matrix products to
 * NMat4's operator.
 */
#include "NVec2.h"

#include "NMat4.h"
#include "NVec3.h"
#include "NVec4.h"

NVec2::NVec2(const NVec3& v) : x(v.x), y(v.y) {}

NVec2::NVec2(const NVec4& v) : x(v.x), y(v.y) {}

NVec2 NVec2::operator*(const NMat4& m) const
{
	return m * *this;
}

NVec2& NVec2::operator*=(const NMat4& m)
{
	return *this = m * *this;
}
