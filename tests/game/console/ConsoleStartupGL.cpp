#include <string>
#include <vector>

#include "ConsoleLines.h"
#include "NConsoleBackdrop.h"
#include "StartupFixture.h"
#include "TestFiles.h"

namespace
{
using Lines = std::vector<std::string>;

// Enters a line into the history once started, then quits at once.
class HistoryGame : public StartupGame
{
public:
	void postinit() override
	{
		StartupGame::postinit();
		snprintf(console.memoryLines[NGameConsole::MEMORY_LINES - 1], NGameConsole::LINE_SIZE, "%s",
		         "newest");
	}
	bool isRunning() override { return false; }
};

// A start-up that cannot open its window stops before the console exists; the run ends at once.
class WindowlessGame : public StartupGame
{
public:
	void setupWindow() override {}
	bool isRunning() override { return false; }
};

class ConsoleStartupGL : public StartupFixture
{
protected:
	static std::string History() { return ReadBytes(UserFolder() + "Config/ConsoleMemory.txt"); }
};
} // namespace

TEST_F(ConsoleStartupGL, StartUpReadsThePlayersHistoryAndShutDownWritesItBack)
{
	WriteUserFile("Config/", "ConsoleMemory.txt", "MemoryLine03: set Video VSync false\r\n");
	Run(new HistoryGame());
	EXPECT_EQ(OutputLines(game->console).size(), 4u) << "the banner";
	EXPECT_EQ(SortedLines(History()), (Lines{"MemoryLine00: set Video VSync false", "MemoryLine01: newest"}));
}

TEST_F(ConsoleStartupGL, WithoutAFileTheHistoryStartsEmpty)
{
	Run(new HistoryGame());
	EXPECT_EQ(History(), "MemoryLine00: newest\r\n");
}

TEST_F(ConsoleStartupGL, AStartUpThatStoppedWithoutAWindowLeavesThePlayersHistory)
{
	const std::string players = "MemoryLine00: quit\r\nMemoryLine01: show DevMode\r\n";
	WriteUserFile("Config/", "ConsoleMemory.txt", players);
	Run(new WindowlessGame());
	EXPECT_EQ(History(), players);
}

// One start-up a process: the preferences stay bound to the application that registered them.
struct StartInConsoleCase
{
	const char* prefs;
	bool open;
};

class StartInConsoleGL : public StartupFixture, public testing::WithParamInterface<StartInConsoleCase>
{
};

TEST_P(StartInConsoleGL, OpensTheConsoleAtTheEndOfStartUpExceptInDemoMode)
{
	WriteUserFile("Config/", "Config.ini", GetParam().prefs);
	StartUp();
	const bool open = GetParam().open;
	EXPECT_EQ(game->console.isOpen, open);
	EXPECT_EQ(game->GamePaused(), open);
	EXPECT_EQ(game->consoleBackdrop->visible, open);
	EXPECT_EQ(game->textInputs.count, open ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Preferences, StartInConsoleGL,
                         testing::Values(StartInConsoleCase{"StartInConsole: true\r\n", true},
                                         StartInConsoleCase{"StartInConsole: true\r\nDemoMode: true\r\n",
                                                            false},
                                         StartInConsoleCase{"StartInConsole: false\r\n", false}));

// The backdrop goes with the engine's assets; the console no longer reaches for it.
TEST_F(ConsoleStartupGL, TheConsoleOpensAndDrawsAfterTheEngineAssetsAreGone)
{
	StartUp();
	ASSERT_EQ(game->console.backdrop, game->consoleBackdrop);
	game->UnloadEngineAssets();
	EXPECT_EQ(game->console.backdrop, nullptr);
	game->console.Toggle();
	game->console.Draw();
	EXPECT_TRUE(game->console.isOpen);
	game->console.Toggle();
}
