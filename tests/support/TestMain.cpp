#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OwnDisplay.h"
#include "TempFolder.h"

namespace
{
// Tests never reach the real per-user folder and never wait on a message box,
// even when a test program is started by hand rather than by the test command.
// Each test process gets a per-user folder of its own (inside the one the test
// command gives, if any), so tests run in parallel or one build after another
// never see each other's files.
const std::string& GuardEnvironment()
{
	setenv("HALCYRA_HEADLESS", "1", 0);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	static TempFolder userData("halcyra-xdg", getenv("XDG_DATA_HOME"));
	setenv("XDG_DATA_HOME", userData.Path().c_str(), 1);
	return userData.Path();
}

// Each test starts from an empty per-user folder, as it does when the test command runs
// it alone, so a program run whole never hands one test's preferences, bindings, saves
// or logs to the next.
class FreshUserFolder : public testing::EmptyTestEventListener
{
public:
	explicit FreshUserFolder(const std::string& parent) : parent(parent) {}

	void OnTestStart(const testing::TestInfo&) override
	{
		folder = std::make_unique<TempFolder>("halcyra-test-xdg", parent.c_str());
		setenv("XDG_DATA_HOME", folder->Path().c_str(), 1);
	}
	void OnTestEnd(const testing::TestInfo&) override
	{
		setenv("XDG_DATA_HOME", parent.c_str(), 1);
		folder.reset();
	}

private:
	std::string parent;
	std::unique_ptr<TempFolder> folder;
};
} // namespace

int main(int argc, char** argv)
{
	ClaimOwnDisplay();
	const std::string& userData = GuardEnvironment();
	testing::InitGoogleTest(&argc, argv);
	testing::UnitTest::GetInstance()->listeners().Append(new FreshUserFolder(userData));
	return RUN_ALL_TESTS();
}
