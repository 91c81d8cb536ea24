#include <gtest/gtest.h>

#include <SDL.h>

#include "NTimer.h"

// The clock runs on the real performance counter. Instead of waiting, the tests
// move the timer's recorded counter values back by whole seconds, which is what
// the passing of that time would have done; the real time between two calls
// here is far below the tolerance.
namespace
{
double const Tolerance = 0.05;

uint64_t Counts(double seconds)
{
	return static_cast<uint64_t>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
}

// As if the timer had been started the given number of seconds ago.
void StartedAgo(NTimer& timer, double seconds)
{
	timer.start -= Counts(seconds);
	timer.last -= Counts(seconds);
}
} // namespace

TEST(NTimer, AbsoluteTimeStartsAtZeroAndMovesOnlyOnUpdate)
{
	NTimer timer;
	EXPECT_TRUE(timer.init());
	EXPECT_EQ(timer.getAbsoluteTime(), 0.0f);
	StartedAgo(timer, 3.0);
	EXPECT_EQ(timer.getAbsoluteTime(), 0.0f);
	timer.update();
	EXPECT_NEAR(timer.getAbsoluteTime(), 3.0, Tolerance);
	EXPECT_NEAR(timer.delta, 3.0, Tolerance);
}

TEST(NTimer, DeltaIsTheTimeBetweenUpdatesAndZeroWhilePaused)
{
	NTimer timer;
	timer.init();
	timer.last -= Counts(0.5);
	timer.update();
	EXPECT_NEAR(timer.delta, 0.5, Tolerance);
	timer.update();
	EXPECT_NEAR(timer.delta, 0.0, Tolerance);

	timer.pause(true);
	timer.last -= Counts(1.0);
	timer.update();
	EXPECT_EQ(timer.delta, 0.0);
}

TEST(NTimer, PausedSpanIsLeftOutOfTheAbsoluteTime)
{
	NTimer timer;
	timer.init();
	StartedAgo(timer, 5.0);
	timer.update();
	ASSERT_NEAR(timer.getAbsoluteTime(), 5.0, Tolerance);

	EXPECT_TRUE(timer.pause());
	// Two seconds pass while paused, with a frame update in between.
	timer.pauseStart -= Counts(2.0);
	StartedAgo(timer, 2.0);
	timer.update();
	EXPECT_NEAR(timer.getAbsoluteTime(), 7.0, Tolerance);

	EXPECT_FALSE(timer.pause());
	timer.update();
	EXPECT_NEAR(timer.getAbsoluteTime(), 5.0, Tolerance);
	EXPECT_GT(timer.delta, 0.0);
}

TEST(NTimer, PauseWithoutUpdatesNeverReadsAsAHugeTime)
{
	NTimer timer;
	timer.init();
	timer.update();
	timer.pause(true);
	// Two seconds pass while paused, with no update until the pause ends.
	timer.pauseStart -= Counts(2.0);
	StartedAgo(timer, 2.0);
	timer.pause(false);
	EXPECT_LT(timer.getAbsoluteTime(), 1.0f);
	timer.update();
	EXPECT_NEAR(timer.getAbsoluteTime(), 0.0, Tolerance);
}

TEST(NTimer, EndingAPauseThatNeverBeganChangesNothing)
{
	NTimer timer;
	timer.init();
	timer.pause(true);
	timer.pause(false);
	uint64_t const start = timer.start;
	timer.pauseStart -= Counts(10.0);
	timer.pause(false);
	EXPECT_EQ(timer.start, start);
	EXPECT_FALSE(timer.paused);
}
