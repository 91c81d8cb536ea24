/*
 * Builds the page alone, with no game or menu manager, and compares the two fields its constructor
 * sets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DemoIdleMenu.h"

TEST(DemoIdleMenu, CountsTheSecondsItIsGivenOrTheDefault)
{
	const struct
	{
		const char* what;
		bool noResume;
		float seconds;
		float remaining;
	} cases[] = {
	    {"the forced countdown of the demo keys", true, 5.99f, 5.99f},
	    {"the player's idle countdown", false, -1.0f, 15.99f},
	    {"no seconds", false, 0.0f, 15.99f},
	    {"not a number", false, std::nanf(""), 15.99f},
	    {"a short one", false, 0.25f, 0.25f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const DemoIdleMenu menu(c.noResume, c.seconds);
		EXPECT_EQ(menu.NoResume, c.noResume);
		// NaN compares false with every number, so it gets the default only if the constructor's
		// test is written to reject it.
		EXPECT_EQ(menu.RemainingTime, c.remaining);
	}
}
