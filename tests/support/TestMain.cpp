#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"

// Tests never reach the real per-user folder and never wait on a message box,
// even when a test program is started by hand rather than by the test command.
static void GuardEnvironment()
{
	setenv("HALCYRA_HEADLESS", "1", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	if (!getenv("XDG_DATA_HOME"))
	{
		static TempFolder userData("halcyra-xdg");
		setenv("XDG_DATA_HOME", userData.Path().c_str(), 1);
	}
}

int main(int argc, char** argv)
{
	GuardEnvironment();
	testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
