/*
 * Checks numeric helpers for hexadecimal text, reciprocals, cosine transforms, fields of view,
 * period counts and conversion to int. The tests rely on known values, on inverse pairs that must
 * return their input, and on edge cases such as null, zero, infinity and NaN. The transforms work
 * in place, so the round trips keep a separate copy of the input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "NMath.h"

TEST(NMath, AtoxReadsHexadecimal)
{
	struct Case
	{
		const char* text;
		int expected;
	};
	// A ninth digit pushes the first out of the 32 bits, so 123456789 keeps 0x23456789. Eight Fs
	// set all bits, which is -1.
	const Case cases[] = {
	    {"1F", 31},
	    {"0x1F", 31},
	    {"zz", 0},
	    {"", 0},
	    {nullptr, 0},
	    {"aBcD", 0xABCD},
	    // Non-digits count as 0 but still shift.
	    {"1g", 0x10},
	    {"FFFFFFFF", -1},
	    {"123456789", 0x23456789},
	};
	for (const Case& c : cases)
		EXPECT_EQ(atox(c.text), c.expected) << (c.text ? c.text : "(null)");
}

TEST(NMath, NormalizeFactorIsZeroForAZeroLength)
{
	EXPECT_EQ(NormalizeFactor(0.0f), 0.0f);
	// The reciprocal of 1e-39 would overflow a float to infinity, so this length counts as zero.
	EXPECT_EQ(NormalizeFactor(1e-39f), 0.0f);
	EXPECT_EQ(NormalizeFactor(4.0f), 0.25f);
}

TEST(NMath, DCTOfKnownInputs)
{
	float data[4] = {1, 2, 3, 4};
	DCT(data, 4);
	// The first value is the sum over the square root of the count: 10 / 2 = 5.
	const float expected[4] = {5.0f, -2.2304425f, 0.0f, -0.15851267f};
	for (int i = 0; i < 4; ++i)
		EXPECT_NEAR(data[i], expected[i], 1e-5f) << i;

	float single[1] = {5};
	DCT(single, 1);
	EXPECT_FLOAT_EQ(single[0], 5.0f);
	// Null data and a zero count must return without touching memory; getting past these calls is
	// the check.
	DCT(nullptr, 3);
	DCT(data, 0);
}

TEST(NMath, DCTRoundTripsAndKeepsEnergy)
{
	const std::vector<float> input = {0.5f, -3, 7, 2.25f, 0, 1, -1, 9, 4};
	std::vector<float> data = input;
	DCT(data.data(), static_cast<int>(data.size()));
	double energyIn = 0, energyOut = 0;
	for (size_t i = 0; i < data.size(); ++i)
	{
		energyIn += input[i] * input[i];
		energyOut += data[i] * data[i];
	}
	// The transform is scaled to keep the sum of squares, here 162.3125.
	EXPECT_NEAR(energyOut, energyIn, 1e-3);
	DCTi(data.data(), static_cast<int>(data.size()));
	for (size_t i = 0; i < data.size(); ++i)
		EXPECT_NEAR(data[i], input[i], 1e-4f) << i;
}

TEST(NMath, DCT2OfAConstantAndRoundTrip)
{
	float a[3] = {1, 1, 1};
	float b[3] = {1, 1, 1};
	float* rows[2] = {a, b};
	DCT2(rows, 2, 3);
	EXPECT_NEAR(a[0], std::sqrt(6.0f), 1e-5f);
	for (float v : {a[1], a[2], b[0], b[1], b[2]})
		EXPECT_NEAR(v, 0.0f, 1e-5f);

	const float original[3][4] = {{1, 2, 3, 4}, {-5, 0, 2.5f, 8}, {0, 0, 1, -1}};
	float grid[3][4];
	float* gridRows[3] = {grid[0], grid[1], grid[2]};
	std::copy(&original[0][0], &original[0][0] + 12, &grid[0][0]);
	DCT2(gridRows, 3, 4);
	// Row 0, column 0 is the scaled mean: sum / sqrt(12).
	EXPECT_NEAR(grid[0][0], 15.5f / std::sqrt(12.0f), 1e-5f);
	DCT2i(gridRows, 3, 4);
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 4; ++c)
			EXPECT_NEAR(grid[r][c], original[r][c], 1e-4f) << r << "," << c;
}

TEST(NMath, FieldOfViewConversions)
{
	EXPECT_NEAR(HorizontalFOV(90.0f, 1.0f), 90.0f, 1e-4f);
	// The tangent of the half angle grows with the aspect ratio: tan(30) * 16 / 9 is about 1.0264,
	// the tangent of 45.746 degrees.
	EXPECT_NEAR(HorizontalFOV(60.0f, 16.0f / 9.0f), 91.492844f, 1e-3f);
	EXPECT_NEAR(VerticalFOV(91.492844f, 16.0f / 9.0f), 60.0f, 1e-3f);
	EXPECT_NEAR(VerticalFOV(HorizontalFOV(45.0f, 2.5f), 2.5f), 45.0f, 1e-3f);
}

// The count matches stepping one period at a time for ordinary values; huge and non-finite values
// answer at once.
TEST(NMath, PeriodsIntoRangeMatchesSteppingAndEndsForAnyValue)
{
	for (const float value : {0.0f, 256.0f, -10.0f, -256.0f, -256.5f, -768.0f, 300.0f, 512.0f, 768.5f,
	                          -0.25f, 1e-7f, 4000.125f, -4000.125f})
	{
		// Both ends of the range count as inside, so 256 needs 0 periods and 512 needs -1, while
		// -256.5 needs 2 and lands on 255.5.
		float stepped = value;
		float count = 0.0f;
		while (stepped < 0.0f)
		{
			stepped += 256.0f;
			++count;
		}
		while (stepped > 256.0f)
		{
			stepped -= 256.0f;
			--count;
		}
		EXPECT_EQ(PeriodsIntoRange(value, 256.0f), count) << value;
		EXPECT_EQ(value + PeriodsIntoRange(value, 256.0f) * 256.0f, stepped) << value;
	}
	// At this size adding 224 leaves a float unchanged, so stepping would never end.
	const float huge = PeriodsIntoRange(-3e38f, 224.0f);
	EXPECT_TRUE(std::isfinite(huge));
	EXPECT_GT(huge, 1e35f);
	for (const float value : {NAN, INFINITY, -INFINITY})
		EXPECT_EQ(PeriodsIntoRange(value, 224.0f), 0.0f) << value;
	EXPECT_EQ(PeriodsIntoRange(-10.0f, 0.0f), 0.0f) << "no period";
}

// C++ leaves the conversion of a double outside the range of int undefined, so the limits and NaN
// must be handled before any cast.
TEST(NMath, SaturatingIntTruncatesAndClampsEveryDouble)
{
	const struct
	{
		double value;
		int expected;
	} cases[] = {
	    {12.9, 12},          {-12.9, -12},          {0.0, 0},
	    {2147483646.7, 2147483646}, {2147483647.5, INT_MAX}, {1e300, INT_MAX},
	    {-2147483648.5, INT_MIN},   {-1e300, INT_MIN},       {INFINITY, INT_MAX},
	    {-INFINITY, INT_MIN},       {NAN, 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(SaturatingInt(c.value), c.expected) << c.value;
}
