/*
 * Tolerant comparisons for matrices, vectors and quaternions, returned as assertion results that
 * carry the differing values into the test log. The three-component and quaternion forms both end
 * in the four-component VecNear.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "NMat4.h"
#include "NQuat.h"

// Element-wise comparisons within rounding.
inline testing::AssertionResult MatNear(const NMat4& a, const NMat4& b, float tolerance = 1e-5f)
{
	// The negated <= makes a NaN difference fail; a plain > would let it through.
	for (int i = 0; i < 16; ++i)
		if (!(std::fabs(a.m[i] - b.m[i]) <= tolerance))
			return testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
	return testing::AssertionSuccess();
}

inline testing::AssertionResult VecNear(const NVec4& a, const NVec4& b, float tolerance = 1e-5f)
{
	const float d[4] = {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
	for (int i = 0; i < 4; ++i)
		if (!(std::fabs(d[i]) <= tolerance))
			return testing::AssertionFailure()
			       << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", "
			       << b.y << ", " << b.z << ", " << b.w << ")";
	return testing::AssertionSuccess();
}

inline testing::AssertionResult VecNear(const NVec3& a, const NVec3& b, float tolerance = 1e-5f)
{
	return VecNear(NVec4(a), NVec4(b), tolerance);
}

inline testing::AssertionResult QuatNear(const NQuat& a, const NQuat& b, float tolerance = 1e-5f)
{
	// w goes first, so a failure prints (w, x, y, z). q and -q count as different here.
	return VecNear(NVec4(a.w, a.x, a.y, a.z), NVec4(b.w, b.x, b.y, b.z), tolerance);
}
