/*
 * Tests the two-, three- and four-component vectors: conversions between them, the free geometric
 * functions, products with a matrix and the text parser atov. The edge cases fix what callers may
 * rely on for zero vectors, null text and odd separators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NMat4.h"
#include "NVec4.h"

TEST(NVector, ConversionsDropOrZeroFillComponents)
{
	const NVec2 v2(1, 2);
	const NVec3 v3(1, 2, 3);
	const NVec4 v4(1, 2, 3, 4);
	EXPECT_EQ(NVec2(v3), NVec2(1, 2));
	EXPECT_EQ(NVec2(v4), NVec2(1, 2));
	EXPECT_EQ(NVec3(v2), NVec3(1, 2, 0));
	EXPECT_EQ(NVec3(v2, 9), NVec3(1, 2, 9));
	EXPECT_EQ(NVec3(v4), NVec3(1, 2, 3));
	EXPECT_EQ(NVec4(v2), NVec4(1, 2, 0, 0));
	EXPECT_EQ(NVec4(v2, 8, 9), NVec4(1, 2, 8, 9));
	// Widening leaves w at 0, so the matrix translation does not apply to the result; a point
	// needs the explicit 1.
	EXPECT_EQ(NVec4(v3), NVec4(1, 2, 3, 0));
	EXPECT_EQ(NVec4(v3, 9), NVec4(1, 2, 3, 9));
}

TEST(NVector, NormalizeScalesToUnitLengthAndKeepsZeroVectorsZero)
{
	EXPECT_EQ(Normalize(NVec3(0, 0, 0)), NVec3(0, 0, 0));
	// Its squared length underflows to 0, which must not turn into infinities.
	EXPECT_EQ(Normalize(NVec3(1e-30f, 0, 0)), NVec3(0, 0, 0));
	const NVec3 n = Normalize(NVec3(3, 0, 4));
	EXPECT_FLOAT_EQ(n.x, 0.6f);
	EXPECT_FLOAT_EQ(n.y, 0.0f);
	EXPECT_FLOAT_EQ(n.z, 0.8f);
	EXPECT_FLOAT_EQ(Length(Normalize(NVec3(-2, 7, 0.5f))), 1.0f);
}

TEST(NVector, ProjectionOntoDirection)
{
	// The direction need not be of unit length: the dot product 6 over the squared length 4 gives
	// 1.5 * (0, 0, 2). A zero direction returns the vector unchanged rather than dividing by 0.
	EXPECT_EQ(Projection(NVec3(1, 2, 3), NVec3(0, 0, 2)), NVec3(0, 0, 3));
	EXPECT_EQ(Projection(NVec3(1, 2, 3), NVec3(0, 0, 0)), NVec3(1, 2, 3));
	EXPECT_EQ(Projection(NVec3(4, 4, 0), NVec3(-1, 0, 0)), NVec3(4, 0, 0));
}

TEST(NVector, CrossProductIsRightHanded)
{
	EXPECT_EQ(Cross(NVec3(1, 0, 0), NVec3(0, 1, 0)), NVec3(0, 0, 1));
	EXPECT_EQ(Cross(NVec3(0, 1, 0), NVec3(0, 0, 1)), NVec3(1, 0, 0));
	EXPECT_EQ(Cross(NVec3(0, 0, 1), NVec3(1, 0, 0)), NVec3(0, 1, 0));
	EXPECT_EQ(Cross(NVec3(2, 3, 4), NVec3(2, 3, 4)), NVec3(0, 0, 0));
}

TEST(NVector, VectorTimesMatrixEqualsMatrixTimesVector)
{
	// Not symmetric, so treating the vector as a row would give different numbers.
	const float e[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
	const NMat4 m(e);
	EXPECT_EQ(NVec2(1, 2) * m, m * NVec2(1, 2));
	EXPECT_EQ(NVec3(1, 2, 3) * m, m * NVec3(1, 2, 3));
	EXPECT_EQ(NVec4(1, 2, 3, 4) * m, m * NVec4(1, 2, 3, 4));
	NVec3 v(1, 2, 3);
	v *= m;
	EXPECT_EQ(v, m * NVec3(1, 2, 3));
}

TEST(NVector, AtovReadsUpToFourSpaceSeparatedNumbers)
{
	struct Case
	{
		const char* text;
		NVec4 expected;
	};
	// Each run of spaces starts the next component. Text that is no number still takes its place
	// as 0, as in "abc 4", and a fifth number is ignored. In "1\t2 3" the 2 is lost, because the
	// next component starts only after the space.
	const Case cases[] = {
	    {"1   2.5  -3", NVec4(1, 2.5f, -3, 0)},
	    {"1 2 3 4 5", NVec4(1, 2, 3, 4)},
	    {"7", NVec4(7, 0, 0, 0)},
	    {"", NVec4(0, 0, 0, 0)},
	    {nullptr, NVec4(0, 0, 0, 0)},
	    {"1 2   ", NVec4(1, 2, 0, 0)},
	    // Only the space separates: a tab ends the reading after the first value.
	    {"1\t2 3", NVec4(1, 3, 0, 0)},
	    {"1\t2", NVec4(1, 0, 0, 0)},
	    {"abc 4", NVec4(0, 4, 0, 0)},
	    {"0.5 1e2", NVec4(0.5f, 100, 0, 0)},
	};
	for (const Case& c : cases)
		EXPECT_EQ(atov(c.text), c.expected) << (c.text ? c.text : "(null)");
}
