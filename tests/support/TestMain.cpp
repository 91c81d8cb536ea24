#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"

// Tests never reach the real per-user folder and never wait on a message box,
// even when a test program is started by hand rather than by the test command.
// Each test process gets a per-user folder of its own (inside the one the test
// command gives, if any), so tests run in parallel or one build after another
// never see each other's files.
static void GuardEnvironment()
{
	setenv("HALCYRA_HEADLESS", "1", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	static TempFolder userData("halcyra-xdg", getenv("XDG_DATA_HOME"));
	setenv("XDG_DATA_HOME", userData.Path().c_str(), 1);
}

int main(int argc, char** argv)
{
	GuardEnvironment();
	testing::InitGoogleTest(&argc, argv);
	return RUN_ALL_TESTS();
}
