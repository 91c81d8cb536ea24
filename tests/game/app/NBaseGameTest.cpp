/*
 * Checks how NBaseGame is created, run and torn down, how it splits and forwards command lines,
 * and the texts it builds for exceptions, versions, computer names and warnings. The run and
 * command-line tests use recording subclasses whose overrides append each call to a list, which
 * the test then compares with the expected order. The fixture resets the shared statics
 * NCore::Instance and NCore::WantsToQuit around each test and deletes whatever Instance still
 * points to. A test that stores a stack object there, or deletes the object itself, therefore has
 * to clear the pointer before it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BoxCapture.h"
#include "NBaseGame.h"
#include "NLocMgr.h"
#include "NTextHash.h"

namespace
{
// Runs each test without an application object and leaves none behind.
class NBaseGameTest : public testing::Test
{
protected:
	void SetUp() override
	{
		NCore::Instance = nullptr;
		NCore::WantsToQuit = false;
	}

	void TearDown() override
	{
		delete NCore::Instance;
		NCore::Instance = nullptr;
		NCore::WantsToQuit = false;
		// The localisation manager keeps XOutTest once a command line has set it, so it goes too,
		// or one test's masking would reach the next.
		delete NLocMgr::Instance;
	}
};

// Records the phases instead of starting anything, and the command-line passes it is given.
class RecordingGame : public NBaseGame
{
public:
	void preinit() override { Record("preinit"); }
	void init() override { Record("init"); }
	void postinit() override { Record("postinit"); }
	// The frame loop ends at once.
	bool isRunning() override
	{
		Record("isRunning");
		return false;
	}
	void deinit() override { Record("deinit"); }
	void runCommandLine(NUtilVector<char*>& tokens, bool secondPass) override
	{
		// Each token is added with a space before it, so the quoted token "Font Gen" reads the
		// same in the record as two separate tokens would.
		std::string line = secondPass ? "second:" : "first:";
		for (char* token : tokens)
			line += std::string(" ") + token;
		Record(line);
		// The base still handles the tokens, so commands such as TestLoc take effect while being
		// recorded.
		NBaseGame::runCommandLine(tokens, secondPass);
	}

	void Record(const std::string& what)
	{
		calls.push_back(what);
		// Once false this stays false, so a single call made while another object, or none, was
		// the instance shows at the end.
		sawItselfAsInstance = sawItselfAsInstance && Instance == this;
	}

	std::vector<std::string> calls;
	bool sawItselfAsInstance = true;
	// Static because RunApplication deletes the game before the test can look at it.
	static std::vector<std::string> lastRun;
};

std::vector<std::string> RecordingGame::lastRun;

// Leaves its record behind when the program deletes it.
class ForgetfulGame : public RecordingGame
{
public:
	~ForgetfulGame() override
	{
		// The base part is still alive while this destructor runs, so its members can be copied
		// here.
		lastRun = calls;
		lastRunSawItself = sawItselfAsInstance;
	}
	static bool lastRunSawItself;
};

bool ForgetfulGame::lastRunSawItself = false;

// Runs the tokenizer on one text. The tokens are char pointers, so they are copied into strings
// while the buffer is still in scope.
std::vector<std::string> Tokens(const char* text, bool* closed = nullptr)
{
	NBaseGame::CommandText buffer;
	NUtilVector<char*> tokens;
	const bool result = NBaseGame::parseCommand(text, tokens, buffer);
	if (closed)
		*closed = result;
	return std::vector<std::string>(tokens.begin(), tokens.end());
}
} // namespace

TEST_F(NBaseGameTest, GetInstanceNeverTakesAPlainCoreForTheApplication)
{
	NCore* standIn = NCore::GetInstance();
	EXPECT_EQ(NBaseGame::GetInstance(), nullptr);
	EXPECT_EQ(NCore::Instance, standIn) << "the stand-in is left where it is";
	delete standIn;

	NCore::Instance = nullptr;
	NBaseGame* made = NBaseGame::GetInstance();
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(NCore::Instance, made);
	EXPECT_EQ(NBaseGame::GetInstance(), made);
	delete made;

	NCore::Instance = nullptr;
	NCore::WantsToQuit = true;
	EXPECT_EQ(NBaseGame::GetInstance(), nullptr);
	EXPECT_EQ(NCore::Instance, nullptr) << "nothing is made once quitting began";
}

TEST_F(NBaseGameTest, RunApplicationReplacesAStandInAndRunsThePhasesInOrder)
{
	NCore::GetInstance();
	const int result = NBaseGame::RunApplication([]() -> NBaseGame* { return new ForgetfulGame(); });
	EXPECT_EQ(result, 0);
	EXPECT_EQ(NCore::Instance, nullptr);
	// isRunning appears once because its first answer is false, which leads straight to deinit.
	const std::vector<std::string> expected = {"preinit", "init", "postinit", "isRunning", "deinit"};
	EXPECT_EQ(RecordingGame::lastRun, expected);
	EXPECT_TRUE(ForgetfulGame::lastRunSawItself) << "the game is the instance while it runs";
}

TEST_F(NBaseGameTest, RunStoresItsArgumentsAndTheCommandLineReachesBothPasses)
{
	RecordingGame game;
	NCore::Instance = &game;
	int native = 0;
	char text[] = "TestLoc  'Font Gen'";
	game.run(&native, nullptr, text, 7);
	// The game lives on the stack, so the pointer is cleared before TearDown could delete it.
	NCore::Instance = nullptr;
	EXPECT_EQ(game.platformArg1, &native);
	EXPECT_EQ(game.platformArg2, nullptr);
	EXPECT_EQ(game.commandLineText, text);
	EXPECT_EQ(game.showMode, 7);
	// Checked before the commandLine calls below, which record with no instance set and so turn
	// the flag false.
	EXPECT_TRUE(game.sawItselfAsInstance);

	game.calls.clear();
	game.commandLine(text, false);
	game.commandLine(text, true);
	// An empty line and a null one never reach runCommandLine, so four calls leave two records.
	game.commandLine("", false);
	game.commandLine(nullptr, true);
	const std::vector<std::string> expected = {"first: TestLoc Font Gen", "second: TestLoc Font Gen"};
	EXPECT_EQ(game.calls, expected);
}

TEST_F(NBaseGameTest, ACommandLineLongerThanTheTokenizerHoldsIsRefusedNotCut)
{
	RecordingGame game;
	// The words up to the last blank take 25 bytes, so 39 sevens make exactly 64 and one more
	// makes 65.
	const std::string fits = "QuickStart A.vdd Map 1 0 " + std::string(64 - 25, '7');
	const std::string over = fits + "7";
	game.commandLine(fits.c_str(), false);
	game.commandLine(over.c_str(), false);
	game.commandLine(over.c_str(), true);
	ASSERT_EQ(game.calls.size(), 1u) << "only the line of 64 bytes ran";
	EXPECT_EQ(game.calls[0], "first: " + std::string("QuickStart A.vdd Map 1 0 ") + std::string(39, '7'));
}

TEST_F(NBaseGameTest, TestLocMasksTextsInTheFirstPassOnly)
{
	RecordingGame game;
	// The command comes second and in capitals, so neither its place nor its case may matter.
	char upper[] = "FontGen TESTLOC";
	// The second pass goes first, while the flag is still unset; after a first pass it could no
	// longer show that this pass leaves it alone.
	game.commandLine(upper, true);
	EXPECT_FALSE(NLocMgr::GetInstance()->XOutTest);
	game.commandLine(upper, false);
	EXPECT_TRUE(NLocMgr::GetInstance()->XOutTest);
}

TEST_F(NBaseGameTest, TokenizerCutsAtBlanksAndKeepsQuotedStretchesWhole)
{
	struct Case
	{
		const char* text;
		std::vector<std::string> tokens;
		// In these cases the result is true once a blank or a quote mark has ended some token,
		// even if the last token runs to the end of the text: "quit " gives true, "quit" gives
		// false.
		bool closed;
	};
	const Case cases[] = {
	    {"set Video Fullscreen false", {"set", "Video", "Fullscreen", "false"}, true},
	    {"set \"Video\" 'Fullscreen' false", {"set", "Video", "Fullscreen", "false"}, true},
	    {"say \"a b\" c", {"say", "a b", "c"}, true},
	    {"say \"unterminated", {"say", "unterminated"}, true},
	    {"say \"\"", {"say", ""}, true},
	    {"it's", {"it's"}, false},
	    {"quit", {"quit"}, false},
	    {"quit ", {"quit"}, true},
	    {" \t\r\n", {}, false},
	    {"", {}, false},
	};
	for (const Case& c : cases)
	{
		// Starts as the opposite of the expected value, so the check passes only if Tokens really
		// wrote the result.
		bool closed = !c.closed;
		EXPECT_EQ(Tokens(c.text, &closed), c.tokens) << c.text;
		EXPECT_EQ(closed, c.closed) << c.text;
	}
}

TEST_F(NBaseGameTest, TokenizerKeepsAtMost64BytesAndNeverCutsACharacter)
{
	const std::string word(70, 'w');
	EXPECT_EQ(Tokens(word.c_str()), std::vector<std::string>{std::string(64, 'w')});
	// "é" takes bytes 64 and 65: it goes whole.
	const std::string accented = std::string(63, 'a') + "\xC3\xA9" + "zz";
	// One byte is still free after the 63 letters, but the z behind the accent does not move into
	// it: the token ends at the first character that does not fit.
	EXPECT_EQ(Tokens(accented.c_str()), std::vector<std::string>{std::string(63, 'a')});
	const std::string fits = std::string(62, 'a') + "\xC3\xA9" + "zz";
	EXPECT_EQ(Tokens(fits.c_str()), std::vector<std::string>{std::string(62, 'a') + "\xC3\xA9"});
}

TEST_F(NBaseGameTest, ExceptionContextNamesTheCheckedStepsOldestFirst)
{
	NBaseGame game;
	char text[128];
	game.PopExceptionString();
	EXPECT_EQ(game.exceptionContext.count, 0u) << "popping an empty stack";
	ASSERT_TRUE(game.PopulateUnhandledExceptionString(text, sizeof(text)));
	EXPECT_STREQ(text, "Checked stack:");
	// Names no other test interns, so they keep these spellings however the tests are ordered.
	for (const char* name : {"Ascend", "Brook", "Crest", "Dusk"})
		game.PushExceptionString(NHashedString(name));
	game.PopExceptionString();
	game.PopulateUnhandledExceptionString(text, sizeof(text));
	EXPECT_STREQ(text, "Checked stack: Ascend / Brook / Crest");
	EXPECT_TRUE(game.exceptionContext.noShrink);
	EXPECT_EQ(game.exceptionContext.minCapacity, 16u);
}

TEST_F(NBaseGameTest, ExceptionTextNeverRunsPastTheBuffer)
{
	NBaseGame game;
	game.PushExceptionString(NHashedString("Loading"));
	game.PushExceptionString(NHashedString("Rooms"));
	// The heading has 14 characters and the whole text 30, so size 15 holds just the heading, 30
	// loses the final s and 31 is the first to hold everything with its terminator.
	const std::string full = "Checked stack: Loading / Rooms";
	for (unsigned int size : {0u, 1u, 5u, 15u, 30u, 31u, 64u})
	{
		char text[80];
		// The filler shows any write past the given size; 80 bytes keep text[size] inside the
		// array even for size 64.
		std::memset(text, '#', sizeof(text));
		EXPECT_TRUE(game.PopulateUnhandledExceptionString(text, size));
		if (size == 0)
		{
			EXPECT_EQ(text[0], '#') << "size 0 writes nothing";
			// Without a terminator the array is no string, and size - 1 would wrap round for an
			// unsigned zero.
			continue;
		}
		EXPECT_EQ(std::string(text), full.substr(0, size - 1)) << "size " << size;
		EXPECT_EQ(text[size], '#') << "size " << size;
	}
}

TEST_F(NBaseGameTest, VersionTextsCarryTheChangeList)
{
	// This game is the shared instance, so TearDown deletes it.
	NBaseGame* game = NBaseGame::GetInstance();
	char text[NBaseGame::VERSION_TEXT_SIZE];
	game->GetProjectVersionIdentifier(text);
	EXPECT_STREQ(text, "ZELM Base Game (1.00.0000) QELT Game Engine (1.08.0000)") << "without a version file";
	// The change list is padded to four digits, so 123 becomes 0123 in the version.
	game->versionFile.CreateEntry(NHashedString("Version"), NHashedString("EngineVersion"), NString("123"));
	EXPECT_STREQ(game->GetEngineVersion(), "1.08.0123");
	game->GetDate(text);
	EXPECT_STREQ(text, "(unknown)");
}

TEST_F(NBaseGameTest, HashedComputerNamePrefersTheOverride)
{
	NBaseGame game;
	game.hostName = "workshop";
	char expected[16];
	snprintf(expected, sizeof(expected), "0x%08x", (unsigned int)GetTextHashValue_ELF("workshop"));
	EXPECT_STREQ(game.GetHashedComputerName(), expected);
	// The host name stays set, so the second result shows which of the two wins.
	game.computerNameOverride = "tester";
	snprintf(expected, sizeof(expected), "0x%08x", (unsigned int)GetTextHashValue_ELF("tester"));
	EXPECT_STREQ(game.GetHashedComputerName(), expected);
}

TEST_F(NBaseGameTest, CompleteConfigStringJoinsTheFiveBannersInOrder)
{
	NBaseGame game;
	// Each banner ends with a carriage return and line feed, the last one included, and nothing
	// else stands between them.
	EXPECT_STREQ(game.GetCompleteConfigString(),
	             "ZELM Math:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"
	             "ZELM Util:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"
	             "ZELM Renderer:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"
	             "ZELM Audio:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"
	             "ZELM Game:  _QELT _FINALRELEASE _PLAT_LINUX\r\n");
}

TEST_F(NBaseGameTest, WarningBoxListsEachWarningBetweenHeaderAndFooter)
{
	NBaseGame game;
	NUtilVector<NHashedString> warnings;
	warnings.push(NHashedString("NoVSync"));
	// A name made of printf conversions has to come out as it stands; used as a format it would
	// reach for arguments that are not there.
	warnings.push(NHashedString("%s%n"));
	BoxCapture box;
	game.ShowWarningBox(NHashedString("D3DInitWarnings"), warnings);
	// The lookups find no text, so each message spells out its key, the box's name, a dot and the
	// entry. Blank lines set off header and footer, while warnings are one line apart.
	EXPECT_NE(box.Text().find("Message box \"Warning\": "
	                          "[File General for string D3DInitWarnings.Header not found]\n\n"
	                          "[File General for string D3DInitWarnings.NoVSync not found]\n"
	                          "[File General for string D3DInitWarnings.%s%n not found]\n\n"
	                          "[File General for string D3DInitWarnings.Footer not found]"),
	          std::string::npos)
	    << box.Text();
}
