#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SliderTravel.h"

// Where a slider's knob comes to rest: on its bar, then on a notch when one is near enough and the
// move allows it.

namespace
{
NUtilVector<float> Notches(std::initializer_list<float> values)
{
	NUtilVector<float> notches;
	for (float value : values)
		notches.push(value);
	return notches;
}
} // namespace

// A bar of 480 units with a knob of 32: the knob's centre runs from 16 to 464.
TEST(SliderTravel, TheKnobStaysOnItsBarAndABarNoWiderThanItsKnobHoldsItAtTheStart)
{
	const struct
	{
		const char* what;
		float knob, bar, position;
		float t;
	} cases[] = {
	    {"the left end", 32, 480, 16, 0},
	    {"a quarter", 32, 480, 16 + 112, 0.25f},
	    {"the right end", 32, 480, 464, 1},
	    {"beyond the left end", 32, 480, -300, 0},
	    {"beyond the right end", 32, 480, 5000, 1},
	    {"no number", 32, 480, std::numeric_limits<float>::quiet_NaN(), 0},
	    {"no bar and no knob (no font)", 0, 0, 40, 0},
	    {"a bar as wide as its knob", 32, 32, 20, 0},
	    {"a bar narrower than its knob", 32, 20, 20, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const SliderTravel travel{c.knob, c.bar};
		const float t = travel.Normalized(c.position);
		EXPECT_FLOAT_EQ(t, c.t);
		EXPECT_TRUE(std::isfinite(travel.PositionAt(t)));
	}
	const SliderTravel travel{32, 480};
	EXPECT_FLOAT_EQ(travel.PositionAt(0.25f), 128.0f);
}

TEST(SliderTravel, ANotchPullsTheKnobOnlyFromNearAndOnlyAheadOfAStep)
{
	const struct
	{
		const char* what;
		float t;
		ESliderDirection direction;
		float rests;
	} cases[] = {
	    {"a drag to 0.49", 0.49f, SliderDirection_Absolute, 0.5f},
	    {"a drag to 0.515", 0.515f, SliderDirection_Absolute, 0.5f},
	    {"a drag to 0.53", 0.53f, SliderDirection_Absolute, 0.53f},
	    {"a drag to 0.48, just out of reach", 0.48f, SliderDirection_Absolute, 0.48f},
	    {"a step down from the notch to 0.49", 0.49f, SliderDirection_Decreasing, 0.49f},
	    {"a step down to 0.51", 0.51f, SliderDirection_Decreasing, 0.5f},
	    {"a step up to 0.485", 0.485f, SliderDirection_Increasing, 0.5f},
	    {"a step up to 0.51", 0.51f, SliderDirection_Increasing, 0.51f},
	    {"a step up that lands on the notch", 0.5f, SliderDirection_Increasing, 0.5f},
	};
	const NUtilVector<float> notches = Notches({0.5f});
	for (const auto& c : cases)
		EXPECT_FLOAT_EQ(SliderTravel::Snapped(c.t, notches, c.direction), c.rests) << c.what;
	EXPECT_FLOAT_EQ(SliderTravel::Snapped(0.49f, NUtilVector<float>(), SliderDirection_Absolute), 0.49f)
	    << "no notches";
}

// Only the nearest notch counts: when it lies the wrong way for a step, a farther one the right way
// within reach does not pull either.
TEST(SliderTravel, TheNearestNotchDecidesAndTheFirstAddedWinsATie)
{
	const float above = 0.5f + 1.0f / 128.0f;
	const float below = 0.5f - 1.0f / 128.0f;
	EXPECT_EQ(SliderTravel::Snapped(0.5f, Notches({above, below}), SliderDirection_Absolute), above);
	EXPECT_EQ(SliderTravel::Snapped(0.5f, Notches({below, above}), SliderDirection_Absolute), below);
	EXPECT_EQ(SliderTravel::Snapped(0.5f, Notches({0.25f, above, 0.5f - 1.0f / 64.0f}), SliderDirection_Absolute),
	          above);
	EXPECT_EQ(SliderTravel::Snapped(0.5f, Notches({below, 0.5f + 1.0f / 64.0f}), SliderDirection_Increasing), 0.5f);
}
