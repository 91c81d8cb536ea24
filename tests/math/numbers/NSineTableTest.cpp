/*
 * Checks a 256-entry sine table and the lookup built on it. A few stored entries are compared
 * exactly and the whole table against std::sin; then angles in radians go through TableSine to
 * test interpolation, wrapping and input that has no usable index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "NSineTable.h"

TEST(NSineTable, EntriesAreSinesRoundedToSixDecimals)
{
	struct Case
	{
		int entry;
		float expected;
	};
	const Case cases[] = {{0, 0.0f}, {1, 0.024541f}, {2, 0.049068f}, {64, 1.0f},
	                      {128, 0.0f}, {192, -1.0f}, {255, -0.024541f}};
	for (const Case& c : cases)
		EXPECT_EQ(sintable[c.entry], c.expected) << "entry " << c.entry;
	// 5e-7 is half a unit in the sixth decimal, the largest error that rounding to six places can
	// leave.
	for (int k = 0; k < 256; ++k)
		EXPECT_NEAR(sintable[k], std::sin(2.0 * std::numbers::pi * k / 256.0), 5e-7) << "entry " << k;
}

TEST(NSineTable, LookupInterpolatesAndWrapsEveryAngle)
{
	const float step = 2.0f * std::numbers::pi_v<float> / 256.0f;
	struct Case
	{
		float angle;
		float expected;
		const char* what;
	};
	// Entry k stands for k * step radians, so 255.5 steps blends entry 255 with entry 0: half of
	// -0.024541.
	const Case cases[] = {
	    {0.0f, 0.0f, "zero"},
	    {64 * step, 1.0f, "a quarter turn"},
	    {0.5f * step, 0.5f * 0.024541f, "half-way between entries 0 and 1"},
	    {255.5f * step, 0.5f * -0.024541f, "half-way between the last entry and the first"},
	    {-64 * step, -1.0f, "a negative quarter turn"},
	    {-1.5f * step, -0.036812f, "a negative angle between entries"},
	    {256 * step * 1000 + 64 * step, 1.0f, "a thousand turns on"},
	};
	for (const Case& c : cases)
		EXPECT_NEAR(TableSine(c.angle), c.expected, 2e-4) << c.what;
	// Far beyond the int range of the entry index, both ways.
	for (float huge : {1e12f, -1e12f, 3e38f, -3e38f})
		EXPECT_LE(std::fabs(TableSine(huge)), 1.0f) << huge;
	EXPECT_EQ(TableSine(std::nanf("")), 0.0f);
	EXPECT_EQ(TableSine(INFINITY), 0.0f);
}
