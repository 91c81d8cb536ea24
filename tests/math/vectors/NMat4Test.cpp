/*
 * Pins down the matrix class and its builder functions, above all which way round each one works.
 * Elements are stored row by row, and matrix * vector treats the vector as a column. The rotation,
 * projection and reflection builders are tested in that column form, while the translation, view,
 * perspective and orthographic builders keep their translation in the last row and are tested
 * through RowTimes. Most exact comparisons use small integers, which float arithmetic represents
 * without rounding; results that involve roots or trigonometry get a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MathTestHelpers.h"
#include "NMat4.h"

namespace
{
constexpr float HalfPi = std::numbers::pi_v<float> / 2;

// An invertible matrix (determinant -96) that is not symmetric, so mixing up rows and columns
// changes the result.
NMat4 Sample()
{
	const float e[16] = {2, 0, 1, 3, 1, 4, 0, -1, 0, 2, 5, 1, 3, 0, 1, 2};
	return NMat4(e);
}

// A row vector times the matrix, the layout of the translation, view and projection builders.
NVec4 RowTimes(const NVec4& v, const NMat4& m)
{
	// The library's own vector * matrix gives the same as matrix * vector, so a true row product
	// has to go through the transpose.
	return m.getTranspose() * v;
}
} // namespace

TEST(NMat4, DefaultIsIdentityAndArrayConstructorCopiesInOrder)
{
	const NMat4 identity;
	// The diagonal of a 4x4 array sits at 0, 5, 10 and 15, the multiples of 5.
	for (int i = 0; i < 16; ++i)
		EXPECT_EQ(identity.m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
	const float e[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
	const NMat4 m(e);
	for (int i = 0; i < 16; ++i)
		EXPECT_EQ(m.m[i], e[i]);
}

TEST(NMat4, ElementWiseArithmetic)
{
	const NMat4 a = Sample();
	const NMat4 b = a.getTranspose();
	const NMat4 sum = a + b;
	const NMat4 difference = a - b;
	const NMat4 scaled = a * 3.0f;
	const NMat4 divided = a / 4.0f;
	for (int i = 0; i < 16; ++i)
	{
		EXPECT_EQ(sum.m[i], a.m[i] + b.m[i]);
		EXPECT_EQ(difference.m[i], a.m[i] - b.m[i]);
		EXPECT_EQ(scaled.m[i], a.m[i] * 3.0f);
		EXPECT_EQ(divided.m[i], a.m[i] * 0.25f);
	}
	NMat4 c = a;
	// Each compound assignment works on the value the one before it left in c, and its returned
	// reference is what gets compared. Adding and then subtracting b restores a exactly because
	// the elements are small integers.
	EXPECT_EQ(c += b, sum);
	EXPECT_EQ(c -= b, a);
	EXPECT_EQ(c *= 3.0f, scaled);
	c = a;
	EXPECT_EQ(c /= 4.0f, divided);
}

TEST(NMat4, ProductIsTheOrdinaryMatrixProduct)
{
	// Scale then translate: the translation in the row layout is left alone ...
	const NMat4 st = CreateScaleMatrix(2.0f) * CreateTranslationMatrix(NVec3(1, 2, 3));
	// The row layout keeps x, y and z of the translation in elements 12 to 14. Here the scale
	// comes first, so the last row stays (1, 2, 3); in the other order it is multiplied by 2.
	EXPECT_EQ(st.m[0], 2);
	EXPECT_EQ(st.m[5], 2);
	EXPECT_EQ(st.m[10], 2);
	EXPECT_EQ(st.m[12], 1);
	EXPECT_EQ(st.m[13], 2);
	EXPECT_EQ(st.m[14], 3);
	// ... translate then scale scales it.
	const NMat4 ts = CreateTranslationMatrix(NVec3(1, 2, 3)) * CreateScaleMatrix(2.0f);
	EXPECT_EQ(ts.m[12], 2);
	EXPECT_EQ(ts.m[13], 4);
	EXPECT_EQ(ts.m[14], 6);

	// Against a product worked out by hand.
	const float expected[16] = {13, 2, 10, 13, 3, 16, 0, -3, 5, 18, 26, 5, 12, 2, 10, 14};
	// Element 0, for example, is row 0 times column 0: 2*2 + 0*1 + 1*0 + 3*3 = 13.
	EXPECT_EQ(Sample() * Sample(), NMat4(expected));
	NMat4 inPlace = Sample();
	inPlace *= Sample();
	EXPECT_EQ(inPlace, NMat4(expected));
}

TEST(NMat4, ProductComposesWithMatrixTimesColumnVector)
{
	const NMat4 a = Sample();
	const NMat4 b = CreateRotationMatrixY(0.3f) * CreateScaleMatrix(NVec3(1, 2, 3));
	const NVec4 v(0.5f, -1, 2, 1);
	EXPECT_TRUE(VecNear((a * b) * v, a * (b * v), 1e-4f));
}

TEST(NMat4, VectorProductsUseTheLastColumnAsTranslation)
{
	const NMat4 t = CreateTranslationMatrix(NVec3(1, 2, 3));
	// Untransposed, the translation is in the last row and ends up in w, which a three-component
	// result drops. The transpose moves it to the last column, where the implied w of 1 adds it to
	// the point.
	EXPECT_EQ(t * NVec3(0, 0, 0), NVec3(0, 0, 0));
	EXPECT_EQ(t.getTranspose() * NVec3(0, 0, 0), NVec3(1, 2, 3));
	EXPECT_EQ(RowTimes(NVec4(5, 5, 5, 1), t), NVec4(6, 7, 8, 1));

	const NMat4 m = Sample();
	// (x, y) is taken as (x, y, 1, 1) and (x, y, z) as (x, y, z, 1).
	EXPECT_EQ(m * NVec2(1, 2), NVec2(2 + 1 + 3, 1 + 8 + 0 - 1));
	EXPECT_EQ(m * NVec3(1, 2, 3), NVec3(2 + 3 + 3, 1 + 8 - 1, 4 + 15 + 1));
	EXPECT_EQ(m * NVec4(1, 2, 3, 4), NVec4(2 + 3 + 12, 1 + 8 - 4, 4 + 15 + 4, 3 + 3 + 8));
}

TEST(NMat4, DeterminantAndCofactorSigns)
{
	EXPECT_FLOAT_EQ(CreateScaleMatrix(NVec3(2, 3, 4)).getDeterminant(), 24.0f);
	// Swapping two rows of the identity flips the sign.
	const float swapped[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
	EXPECT_FLOAT_EQ(NMat4(swapped).getDeterminant(), -1.0f);
	EXPECT_FLOAT_EQ(Sample().getDeterminant(), -96.0f);
	// The arguments are row, then column. Leaving out row 0 and column 1 gives a minor of 9 + 15 =
	// 24, and the odd index sum makes the cofactor -24. With the arguments swapped the result
	// would be -2.
	EXPECT_FLOAT_EQ(Sample().cofactor(0, 1),
	                -(1 * (5 * 2 - 1 * 1) - 0 * (0 * 2 - 1 * 3) + (-1) * (0 * 1 - 5 * 3)));
	// Row 1 is twice row 0, so the rows are dependent and the determinant is exactly 0.
	const float singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 0, 0, 1};
	EXPECT_EQ(NMat4(singular).getDeterminant(), 0.0f);
}

TEST(NMat4, InverseTimesMatrixIsIdentity)
{
	const NMat4 matrices[] = {
	    Sample(),
	    CreateScaleMatrix(NVec3(2, 0.5f, 4)) * CreateRotationMatrix(NVec3(1, 2, 3), 0.7f) *
	        CreateTranslationMatrix(NVec3(-3, 4, 10)),
	    CreateProjMatrix(1.0f, 1.5f, 0.1f, 100.0f, 1.0f),
	    CreateViewMatrix(NVec3(1, 2, 3), NVec3(0, 0, -1), NVec3(-1, 0, 0), NVec3(0, 1, 0)),
	};
	// Both orders are checked, over a general matrix, an affine one, a perspective one whose last
	// element is 0 and a view matrix.
	for (const NMat4& m : matrices)
	{
		EXPECT_TRUE(MatNear(m.getInverse() * m, NMat4(), 1e-4f));
		EXPECT_TRUE(MatNear(m * m.getInverse(), NMat4(), 1e-4f));
	}
	const float singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 0, 0, 1};
	// Inverting has no fallback for a zero determinant: the division shows up as a non-finite
	// element, so a caller that may hold a singular matrix must test for it.
	EXPECT_FALSE(std::isfinite(NMat4(singular).getInverse().m[0]));
}

TEST(NMat4, InverseIsTheTransposedCofactorsOverTheDeterminant)
{
	const NMat4 m = Sample();
	const NMat4 inverse = m.getInverse();
	// The swapped indices in cofactor(c, r) are the transposition; with (r, c) the test would fail
	// for a matrix that is not symmetric.
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			EXPECT_NEAR(inverse.m[r * 4 + c], m.cofactor(c, r) / m.getDeterminant(), 1e-6f) << r << "," << c;
}

TEST(NMat4, RotationBuildersTurnCounterClockwise)
{
	struct Case
	{
		NMat4 rotation;
		NVec3 from;
		NVec3 to;
	};
	// The axis need not have unit length: (0, 0, 5) turns exactly like the z axis. A negative axis
	// reverses the turn, so y goes to -z instead of z. A third of a turn about (1, 1, 1) moves
	// each coordinate axis onto the next.
	const Case cases[] = {
	    {CreateRotationMatrixZ(HalfPi), NVec3(1, 0, 0), NVec3(0, 1, 0)},
	    {CreateRotationMatrixX(HalfPi), NVec3(0, 1, 0), NVec3(0, 0, 1)},
	    {CreateRotationMatrixY(HalfPi), NVec3(0, 0, 1), NVec3(1, 0, 0)},
	    {CreateRotationMatrix(NVec3(0, 0, 5), HalfPi), NVec3(1, 0, 0), NVec3(0, 1, 0)},
	    {CreateRotationMatrix(NVec3(-2, 0, 0), HalfPi), NVec3(0, 1, 0), NVec3(0, 0, -1)},
	    {CreateRotationMatrix(NVec3(1, 1, 1), 2 * std::numbers::pi_v<float> / 3), NVec3(1, 0, 0),
	     NVec3(0, 1, 0)},
	};
	for (const Case& c : cases)
		EXPECT_TRUE(VecNear(c.rotation * c.from, c.to));
	EXPECT_TRUE(MatNear(CreateRotationMatrix(NVec3(0, 3, 0), 0.4f), CreateRotationMatrixY(0.4f)));
	// A zero axis has no direction to turn about, so only finite elements are required, not a
	// particular matrix.
	const NMat4 zeroAxis = CreateRotationMatrix(NVec3(0, 0, 0), 1.0f);
	for (float e : zeroAxis.m)
		EXPECT_TRUE(std::isfinite(e));
}

TEST(NMat4, RotationFromAxesAndGetAxesAreRows)
{
	const NVec3 a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
	const NMat4 m = CreateRotationMatrix(a, b, c);
	const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
	EXPECT_EQ(m, NMat4(expected));
	// ra starts with other values to show that GetAxes overwrites its arguments instead of adding
	// to them.
	NVec3 ra(9, 9, 9), rb, rc;
	m.GetAxes(ra, rb, rc);
	EXPECT_EQ(ra, a);
	EXPECT_EQ(rb, b);
	EXPECT_EQ(rc, c);
}

// Projection takes v to v - (n.v)n and reflection to v - 2(n.v)n. With n = (0, 2, 0) and v = (0,
// 1, 0), n.v is 2, so projecting gives 1 - 2*2 = -3 in y; callers who want a true projection must
// pass a unit normal.
TEST(NMat4, ProjectionAndReflectionAcrossAPlane)
{
	const NVec3 n(0, 1, 0);
	EXPECT_EQ(CreateProjectionMatrix(n) * NVec3(1, 2, 3), NVec3(1, 0, 3));
	EXPECT_EQ(CreateReflectionMatrix(n) * NVec3(1, 2, 3), NVec3(1, -2, 3));
	const NVec3 d = Normalize(NVec3(1, 1, 0));
	EXPECT_TRUE(VecNear(CreateReflectionMatrix(d) * NVec3(1, 0, 0), NVec3(0, -1, 0)));
	// The normal is used as given: a longer one projects further.
	EXPECT_EQ(CreateProjectionMatrix(NVec3(0, 2, 0)) * NVec3(0, 1, 0), NVec3(0, -3, 0));
}

TEST(NMat4, ViewMatrixMovesTheEyeToTheOriginLookingDownNegativeZ)
{
	const NVec3 eye(3, -2, 7);
	const NVec3 forward = Normalize(NVec3(1, 0, -1));
	const NVec3 up(0, 1, 0);
	// The side argument points to the camera's left: y cross -z is -x. The last check uses the
	// opposite product, Cross(forward, up), to get the right.
	const NVec3 side = Normalize(Cross(up, forward));
	const NMat4 view = CreateViewMatrix(eye, forward, side, up);
	EXPECT_TRUE(VecNear(RowTimes(NVec4(eye, 1), view), NVec4(0, 0, 0, 1)));
	EXPECT_TRUE(VecNear(RowTimes(NVec4(eye + forward * 5, 1), view), NVec4(0, 0, -5, 1)));
	EXPECT_TRUE(VecNear(RowTimes(NVec4(eye + up * 2, 1), view), NVec4(0, 2, 0, 1)));
	// With up y and forward into the screen, the camera's right is +x.
	EXPECT_TRUE(VecNear(RowTimes(NVec4(eye + Cross(forward, up), 1), view), NVec4(1, 0, 0, 1)));
}

TEST(NMat4, PerspectiveMapsNearToDepthZeroAndFarToOne)
{
	const float nearZ = 0.5f, farZ = 200.0f;
	const NMat4 p = CreateProjMatrix(1.2f, 1.6f, nearZ, farZ, 1.0f);
	// m[11] = -1 and m[15] = 0 make w the distance in front of the eye, so depth only becomes 0 to
	// 1 after dividing z by w.
	const NVec4 atNear = RowTimes(NVec4(0, 0, -nearZ, 1), p);
	const NVec4 atFar = RowTimes(NVec4(0, 0, -farZ, 1), p);
	EXPECT_NEAR(atNear.z / atNear.w, 0.0f, 1e-6f);
	EXPECT_NEAR(atFar.z / atFar.w, 1.0f, 1e-6f);
	EXPECT_EQ(p.m[11], -1.0f);
	EXPECT_EQ(p.m[15], 0.0f);
	// Wide enough: the vertical view is kept.
	EXPECT_FLOAT_EQ(p.m[5], 1.0f / std::tan(0.6f));
	EXPECT_FLOAT_EQ(p.m[0], p.m[5] / 1.6f);
}

TEST(NMat4, PerspectiveNarrowerThanMinimumAspectKeepsTheHorizontalView)
{
	const float fov = 1.0f;
	const NMat4 p = CreateProjMatrix(fov, 1.0f, 0.1f, 10.0f, 1.333f);
	// Below the minimum aspect the width is fixed at what the minimum would show, and the height
	// follows from it. For a field of view of 1, xScale is 1 / (1.333 * tan 0.5), about 1.373, and
	// at aspect 1.0 the vertical scale is the same instead of about 1.830.
	const float xScale = 1.0f / std::tan(std::atan(1.333f * std::tan(fov / 2)));
	EXPECT_FLOAT_EQ(p.m[0], xScale);
	EXPECT_FLOAT_EQ(p.m[5], 1.0f * xScale);
	// At the minimum aspect itself both branches agree.
	const NMat4 atMinimum = CreateProjMatrix(fov, 1.333f, 0.1f, 10.0f, 1.333f);
	// An aspect a hair under the limit takes the other branch, so a jump between the two formulas
	// would show here.
	EXPECT_NEAR(CreateProjMatrix(fov, 1.3329999f, 0.1f, 10.0f, 1.333f).m[0], atMinimum.m[0], 1e-4f);
}

TEST(NMat4, OrthoMapsTheBoxToClipSpace)
{
	// The arguments are left, right, top, bottom, near and far. x and y map to -1 to 1 but depth
	// to 0 to 1, with near and far given as distances along -z. The centre of the box, (10, -5,
	// -51), therefore lands on (0, 0, 0.5).
	const NMat4 o = CreateOrthoMatrix(-10, 30, 5, -15, 1, 101);
	struct Case
	{
		NVec3 point;
		NVec3 clip;
	};
	const Case cases[] = {
	    {NVec3(-10, 5, -1), NVec3(-1, 1, 0)},
	    {NVec3(30, -15, -101), NVec3(1, -1, 1)},
	    {NVec3(10, -5, -51), NVec3(0, 0, 0.5f)},
	};
	for (const Case& c : cases)
		EXPECT_TRUE(VecNear(RowTimes(NVec4(c.point, 1), o), NVec4(c.clip, 1)));
}
