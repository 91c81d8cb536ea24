/*
 * Tests quaternions mainly against the matrix builders: both must describe the same turn of a
 * column vector. Construction, conversion to and from matrices, products, inverses, normalising
 * and slerp are covered, along with zero and non-unit input. Where an operation may return either
 * sign of a rotation, SameRotation does the comparison; elsewhere QuatNear or exact equality also
 * fixes the sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MathTestHelpers.h"
#include "NMat4.h"
#include "NQuat.h"

namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

// q and -q are the same rotation.
testing::AssertionResult SameRotation(const NQuat& a, const NQuat& b, float tolerance = 1e-5f)
{
	if (QuatNear(a, b, tolerance))
		return testing::AssertionSuccess();
	return QuatNear(a, NQuat(-b.w, NVec3(-b.x, -b.y, -b.z)), tolerance);
}
} // namespace

TEST(NQuat, AxisAngleMatchesTheRotationBuilders)
{
	NQuat q(NVec3(0, 0, 1), Pi / 2);
	// toMatrix(false) gives the form that multiplies column vectors and toMatrix(true) its
	// transpose. toVector returns where the x axis ends up.
	EXPECT_TRUE(MatNear(q.toMatrix(false), CreateRotationMatrixZ(Pi / 2)));
	EXPECT_TRUE(MatNear(q.toMatrix(true), CreateRotationMatrixZ(Pi / 2).getTranspose()));
	EXPECT_TRUE(VecNear(q.toVector(), NVec3(0, 1, 0)));

	NQuat arbitrary(NVec3(1, -2, 0.5f), 2.2f);
	EXPECT_TRUE(MatNear(arbitrary.toMatrix(false), CreateRotationMatrix(NVec3(1, -2, 0.5f), 2.2f)));

	const NQuat zeroAxis(NVec3(0, 0, 0), 1.0f);
	// Only the vector part depends on the axis, so a zero axis leaves w = cos(angle / 2) with x, y
	// and z at 0; the result is not of unit length.
	EXPECT_FLOAT_EQ(zeroAxis.w, std::cos(0.5f));
	EXPECT_EQ(NVec3(zeroAxis.x, zeroAxis.y, zeroAxis.z), NVec3(0, 0, 0));
}

TEST(NQuat, VectorPartConstructorCompletesAUnitQuaternion)
{
	// w is the non-negative root that completes length 1: sqrt(1 - 0.36) = 0.8. A vector part
	// longer than 1 has no such root and gives NaN, as with (1, 1, 0).
	const NQuat q(0.6f, 0.0f, 0.0f);
	EXPECT_FLOAT_EQ(q.w, 0.8f);
	EXPECT_EQ(NQuat(0, 0, 0).w, 1.0f);
	EXPECT_TRUE(std::isnan(NQuat(1.0f, 1.0f, 0.0f).w));
}

TEST(NQuat, FromMatrixInvertsToMatrixOnEveryBranch)
{
	// Small angles take the trace branch; half turns about x, y and z each take their own.
	const NQuat rotations[] = {
	    NQuat(NVec3(1, 2, 3), 0.4f),       NQuat(NVec3(1, 0, 0), Pi),
	    NQuat(NVec3(0, 1, 0), Pi),         NQuat(NVec3(0, 0, 1), Pi),
	    NQuat(NVec3(1, 0.2f, 0.1f), 3.1f), NQuat(NVec3(0.1f, 1, 0.2f), 3.1f),
	    NQuat(NVec3(0.1f, 0.2f, 1), 3.1f),
	};
	// At a half turn w is about 0, so it cannot serve as the divisor for the other components. The
	// conversion may also come back with the opposite sign, which SameRotation accepts.
	for (NQuat q : rotations)
	{
		const NQuat back(q.toMatrix(false));
		// Near half turns the square roots lose some float precision.
		EXPECT_TRUE(SameRotation(back, q, 2e-4f));
	}
}

TEST(NQuat, ProductComposesRotationsLikeTheirMatrices)
{
	NQuat a(NVec3(1, 0, 0), 0.7f);
	NQuat b(NVec3(0, 1, 1), -1.3f);
	NQuat ab = a * b;
	// a * b turns by b first and then by a, the same order as the matrix product on column
	// vectors.
	EXPECT_TRUE(MatNear(ab.toMatrix(false), a.toMatrix(false) * b.toMatrix(false)));
	NQuat inPlace = a;
	inPlace *= b;
	EXPECT_EQ(inPlace, a * b);
	EXPECT_TRUE(SameRotation(NQuat(NVec3(0, 0, 1), 0.5f) * NQuat(NVec3(0, 0, 1), 0.25f),
	                         NQuat(NVec3(0, 0, 1), 0.75f)));
}

TEST(NQuat, ConjugateAndInverse)
{
	const NQuat q(0.5f, NVec3(0.5f, -0.5f, 0.5f));
	EXPECT_EQ(q.getConjugate(), NQuat(0.5f, NVec3(-0.5f, 0.5f, -0.5f)));
	EXPECT_TRUE(QuatNear(q * q.getInverse(), NQuat()));
	// Divided by the length, not its square: the inverse of the normalised quaternion.
	EXPECT_EQ(NQuat(2, NVec3(0, 0, 0)).getInverse(), NQuat(1, NVec3(0, 0, 0)));
	// Unlike normalize(), which leaves a zero quaternion alone, the inverse divides by the zero
	// length and yields NaN.
	EXPECT_TRUE(std::isnan(NQuat(0, NVec3(0, 0, 0)).getInverse().w));
}

TEST(NQuat, NormalizeKeepsZeroAndScalesOthers)
{
	NQuat zero(0, NVec3(0, 0, 0));
	zero.normalize();
	EXPECT_EQ(zero, NQuat(0, NVec3(0, 0, 0)));
	NQuat q(0, NVec3(3, 0, 4));
	q.normalize();
	EXPECT_TRUE(QuatNear(q, NQuat(0, NVec3(0.6f, 0, 0.8f))));
}

TEST(NQuat, ToVectorsNormaliseInPlaceAndOverwriteTheAxes)
{
	NQuat q(NVec3(0, 0, 1), Pi / 2);
	// Three times the unit quaternion is still the same rotation, but the axes only come out with
	// length 1 if toVectors normalises first. The last check shows that q itself was changed.
	q = NQuat(q.w * 3, NVec3(q.x * 3, q.y * 3, q.z * 3));
	NVec3 a(7, 7, 7), b(7, 7, 7), c(7, 7, 7);
	q.toVectors(a, b, c);
	EXPECT_TRUE(VecNear(a, NVec3(0, 1, 0)));
	EXPECT_TRUE(VecNear(b, NVec3(-1, 0, 0)));
	EXPECT_TRUE(VecNear(c, NVec3(0, 0, 1)));
	EXPECT_NEAR(std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z), 1.0f, 1e-6f);
}

TEST(NQuat, SlerpInterpolatesAlongTheShorterArc)
{
	const NQuat identity;
	const NQuat quarter(NVec3(0, 0, 1), Pi / 2);
	EXPECT_TRUE(QuatNear(Slerp(identity, quarter, 0.5f), NQuat(NVec3(0, 0, 1), Pi / 4)));
	EXPECT_TRUE(QuatNear(Slerp(identity, quarter, 0.0f), identity));
	EXPECT_TRUE(QuatNear(Slerp(identity, quarter, 1.0f), quarter));
	// The negated end is the same rotation, reached the short way.
	const NQuat negated(-quarter.w, NVec3(-quarter.x, -quarter.y, -quarter.z));
	// The dot product with the identity is about -0.707, and its negative sign is what selects the
	// short way round.
	EXPECT_TRUE(SameRotation(Slerp(identity, negated, 0.5f), NQuat(NVec3(0, 0, 1), Pi / 4)));
}

TEST(NQuat, SlerpOfEqualOrOppositeQuaternions)
{
	// Equal inputs come back unchanged, even when not normalised.
	const NQuat a(2, NVec3(0.5f, 0, -1));
	EXPECT_EQ(Slerp(a, a, 0.3f), a);
	const NQuat unit(NVec3(1, 1, 0), 0.9f);
	const NQuat opposite(-unit.w, NVec3(-unit.x, -unit.y, -unit.z));
	// The sign follows the second argument even at t = 0, so the start is not returned as it was
	// passed in.
	for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
		EXPECT_TRUE(QuatNear(Slerp(unit, opposite, t), opposite)) << t;
}
