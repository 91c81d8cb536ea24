/*
 * Runs the engine's console commands by name in a started game and compares the lines they print
 * and the state they change. The table EngineNames lists each name with its help, its developer
 * flag and the first name whose handler it shares; one test holds the command map to that table,
 * and the others go through the commands' behaviour. Run hands back what a line printed, while
 * Entry and Completions look into the registration itself. Where a figure depends on the machine
 * or the process, the expected text is built from the same engine call or sizeof.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CommandsFixture.h"
#include "ConsoleLines.h"
#include "NDefaultTextEntryMenu.h"
#include "NFileHelpers.h"
#include "NGameMenu.h"
#include "NHashedStringTable.h"
#include "NLocMgr.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "NSteamworks.h"
#include "NThreadTagger.h"
#include "NUtilMapIter.h"

namespace
{
using Lines = std::vector<std::string>;

// Adds two views of the registered commands to the fixture: the map's entry for a name, and the
// names offered for a text.
class EngineCommandsGL : public CommandsFixture
{
protected:
	// The pointer leads into the game's command map and is null for an unknown name, so callers
	// assert before they read through it.
	const ConsoleCommandData* Entry(const char* name)
	{
		auto* node = game->consoleCommands.find(NHashedString(name));
		return node ? &node->entry.value : nullptr;
	}

	// Sorted by name, so a test states which commands are offered without depending on how the
	// console ranks them.
	std::vector<std::string> Completions(const char* text)
	{
		NUtilVector<ConsoleCommandMatch> matches;
		game->GetAutocompleteMatches(text, matches);
		std::vector<std::string> names;
		for (const ConsoleCommandMatch& match : matches)
			names.push_back(match.name.getString());
		std::sort(names.begin(), names.end());
		return names;
	}
};

// One row for each registered name; a command with several names has several rows that share the
// same first.
struct NameCase
{
	const char* name;
	// The first name of its handler.
	const char* first;
	const char* help;
	bool devOnly;
};

// clang-format off
const NameCase EngineNames[] = {
    {"quit", "quit", "", false}, {"exit", "quit", "", false}, {"end", "quit", "", false},
    {"close", "quit", "", false},
    {"crash", "crash", "", false}, {"softcrash", "crash", "", false}, {"hardcrash", "crash", "", false},
    {"resetrenderer", "resetrenderer", "", false},
    {"applyvideooptions", "applyvideooptions", "", false},
    {"clear", "clear", "", false}, {"cls", "clear", "", false},
    {"set", "set", "[section] variable value", false},
    {"unset", "set", "[section] variable", false}, {"reset", "set", "[section] variable", false},
    {"unsetall", "set", "section", false}, {"resetall", "set", "section", false},
    {"show", "show", "[section] variable", false},
    {"setres", "setres", "width x height", false},
    {"screenshot", "screenshot", "", false},
    {"hitch", "hitch", "duration", false},
    {"dumpstrings", "dumpstrings", "", false}, {"dumpstringtable", "dumpstrings", "", false},
    {"dumpcontent", "dumpcontent", "", false}, {"dumpallcontent", "dumpcontent", "", false},
    {"dumprenderinfo", "dumprenderinfo", "", false},
    {"edit", "edit", "", false}, {"editmode", "edit", "", false}, {"editor", "edit", "", false},
    {"slomo", "slomo", "rate", false},
    {"debugname", "debugname", "[name]", true},
    {"showname", "showname", "", false},
    {"clipboard", "clipboard", "copy|paste", false},
    {"uitest", "uitest", "", true}, {"testui", "uitest", "", true},
    {"thread", "thread", "", false}, {"currentthread", "thread", "", false},
    {"threads", "threads", "", false}, {"allthreads", "threads", "", false},
    {"listconfig", "listconfig", "[section]", false},
    {"listconfigsections", "listconfigsections", "", false},
    {"listconfigdeltas", "listconfigdeltas", "", false},
    {"language", "language", "[path]", false}, {"setlanguage", "language", "[path]", false},
    {"stringcount", "stringcount", "", false},
    {"fullscreenmode", "fullscreenmode", "", false},
    {"videostats", "videostats", "", false},
    {"videotests", "videotests", "", false},
    {"open", "open", "[subfolder]", false}, {"goto", "open", "[subfolder]", false},
    {"folder", "open", "[subfolder]", false}, {"files", "open", "[subfolder]", false},
    {"appdata", "open", "[subfolder]", false},
    {"config", "config", "", false},
    {"unlockachievement", "unlockachievement", "name", true},
    {"resetachievements", "resetachievements", "", true},
    {"displayachievements", "displayachievements", "", true},
    {"platformtests", "platformtests", "", false},
    {"outputrendertargets", "outputrendertargets", "", false},
    {"version", "version", "", false},
    {"libconfig", "libconfig", "", false},
    {"locstats", "locstats", "", false},
};
// clang-format on

struct MessageLines
{
	const char* line;
	Lines printed;
};

// A line and the same line under another name of its command: what the console shows must match.
struct AliasCase
{
	const char* line;
	const char* alias;
};

// Adds nothing to its base. Being a type of its own lets a dynamic_cast tell that the menu came
// from MenuGame and not from the engine.
class TextEntryMenu : public NGameMenu
{
};

class MenuGame : public StartupGame
{
public:
	NGameMenu* GetTextEntryMenu(bool) override { return new TextEntryMenu(); }
};

// Keeps a worker thread alive until the semaphore is posted, so that the thread is still there
// when the threads are listed.
int WaitForRelease(void* semaphore)
{
	SDL_SemWait(static_cast<SDL_sem*>(semaphore));
	return 0;
}

// A newline at the very end of the text yields no extra empty line, as getline stops there.
Lines SplitLines(const std::string& text)
{
	Lines lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}
} // namespace

// Every alias takes its first name's handler, so it does exactly what that name does.
TEST_F(EngineCommandsGL, EveryNameIsRegisteredWithItsHelpItsFlagAndItsFirstNamesHandler)
{
	// The equal count and the lookup of every row below work together: a command missing from the
	// table shows in the count, and one missing from the map shows in the lookup.
	int names = 0;
	for (NUtilMapIter<ConsoleCommandData, NHashedString> it(game->consoleCommands); it.isValid(); it.next())
		++names;
	EXPECT_EQ(names, (int)std::size(EngineNames));
	for (const NameCase& c : EngineNames)
	{
		const ConsoleCommandData* entry = Entry(c.name);
		ASSERT_NE(entry, nullptr) << c.name;
		EXPECT_NE(entry->handler, nullptr) << c.name;
		// The first name's entry is read without a null check of its own. Each first name has a
		// row ahead of its aliases, so the assertion above has already passed for it.
		EXPECT_EQ(entry->handler, Entry(c.first)->handler) << c.name;
		// Help is an interned name, spelled as the process first interned it ("Name" is also a key).
		EXPECT_STRCASEEQ(entry->help.getString(), c.help) << c.name;
		EXPECT_EQ(entry->devOnly, c.devOnly) << c.name;
	}
}

TEST_F(EngineCommandsGL, AliasesPrintWhatTheirFirstNamePrints)
{
	const AliasCase cases[] = {
	    {"crash", "softcrash"},
	    {"crash", "HardCrash"},
	    {"clipboard paste", "clipboard PASTE"},
	    {"thread", "currentthread"},
	    {"threads", "allthreads"},
	    {"version", "version"},
	    {"videotests", "videotests"},
	    {"dumpstrings", "dumpstringtable"},
	};
	for (const AliasCase& c : cases)
	{
		std::string aliased = c.alias;
		const std::string line = c.line;
		const size_t blank = line.find(' ');
		// An alias row that carries its own argument stays as written: "clipboard PASTE" already
		// has a blank, so nothing is added and the different spelling of the action is what gets
		// tested.
		if (blank != std::string::npos && aliased.find(' ') == std::string::npos)
			aliased += line.substr(blank);
		EXPECT_EQ(Run(aliased), Run(line)) << aliased;
	}
	// Names that a message repeats are repeated as typed.
	EXPECT_EQ(Run("unset"), (Lines{"\"unset\" command requires variable name"}));
	EXPECT_EQ(Run("reset"), (Lines{"\"reset\" command requires variable name"}));
	EXPECT_EQ(Run("unsetall"), (Lines{"\"unsetall\" command requires section name"}));
	EXPECT_EQ(Run("ResetAll"), (Lines{"\"ResetAll\" command requires section name"}));
}

TEST_F(EngineCommandsGL, DeveloperCommandsAreOfferedInDeveloperModeOnlyButAlwaysRun)
{
	// Outside developer mode "debugname" and "displayachievements" are missing here, as are
	// "uitest" and "unlockachievement" under "u". The flag governs what is offered, not what runs,
	// which the debugname line below shows.
	EXPECT_EQ(Completions("d"), (std::vector<std::string>{"dumpallcontent", "dumpcontent", "dumprenderinfo",
	                                                      "dumpstrings", "dumpstringtable"}));
	EXPECT_EQ(Completions("u"), (std::vector<std::string>{"unset", "unsetall"}));
	EXPECT_EQ(Run("debugname Box").size(), 1u) << "runs outside developer mode";
	// The mode is switched by a console command too, and the next completion already follows it.
	Run("set DevMode true");
	EXPECT_EQ(Completions("d"),
	          (std::vector<std::string>{"debugname", "displayachievements", "dumpallcontent", "dumpcontent",
	                                    "dumprenderinfo", "dumpstrings", "dumpstringtable"}));
	EXPECT_EQ(Completions("u"),
	          (std::vector<std::string>{"uitest", "unlockachievement", "unset", "unsetall"}));
}

TEST_F(EngineCommandsGL, QuitEndsTheRunAndEditTogglesEditMode)
{
	// Two names of one handler take turns, so the second call must undo the first and prove that
	// they toggle the same flag.
	Run("edit");
	EXPECT_TRUE(game->editMode);
	Run("editor");
	EXPECT_FALSE(game->editMode);
	Run("close");
	EXPECT_FALSE(game->isRunning());
}

TEST_F(EngineCommandsGL, ClearLeavesOnlyTheBanner)
{
	Run("version");
	// The whole output buffer is under test here, not the lines one command added, so the command
	// goes straight to the game.
	game->consoleCommand("cls");
	const Lines lines = OutputLines(game->console);
	// The banner's last line is a single blank. OutputLines drops lines whose first byte is zero,
	// so this one still counts as the fourth.
	ASSERT_EQ(lines.size(), 4u);
	EXPECT_EQ(lines.back(), " ");
}

// A crash test reports the stack a crash here would report, and leaves the stack as it was.
TEST_F(EngineCommandsGL, CrashPrintsTheCrashReportWithoutAFault)
{
	// Gives the report a known bottom entry. The two names after it belong to the crash test, and
	// both must be gone afterwards: a leftover would lengthen the second report and raise the
	// final count above 1.
	game->PushExceptionString(NHashedString("Console"));
	EXPECT_EQ(Run("crash"), (Lines{"Checked stack: Console / FakeCrash / DerefNullInt"}));
	EXPECT_EQ(Run("hardcrash"), (Lines{"Checked stack: Console / FakeCrash / DerefNullInt"}));
	ASSERT_EQ(game->exceptionContext.count, 1u);
	EXPECT_EQ(std::string(game->exceptionContext[0].getString()), "Console");
}

struct RateCase
{
	const char* line;
	float slowMotion;
};

TEST_F(EngineCommandsGL, SlomoClampsItsRateAndTakesNoNumberAsZero)
{
	EXPECT_EQ(Run("slomo"), (Lines{"\"slomo\" command requires value"}));
	// Rates are held between 0 and 10, so 20 becomes 10, but infinity becomes 0 like any other
	// value that is no finite number. Each row that expects 0 follows one that set another rate;
	// after a 0, a command that did nothing would pass as well.
	const RateCase cases[] = {
	    {"slomo 0.5", 0.5f}, {"slomo 20", 10.0f},  {"slomo 10", 10.0f}, {"slomo 0", 0.0f},
	    {"slomo 2", 2.0f},   {"slomo -1", 0.0f},   {"slomo 3", 3.0f},   {"slomo nan", 0.0f},
	    {"slomo 4", 4.0f},   {"slomo inf", 0.0f},  {"slomo 5", 5.0f},   {"slomo -inf", 0.0f},
	    {"slomo 6", 6.0f},   {"slomo word", 0.0f},
	};
	for (const RateCase& c : cases)
	{
		EXPECT_EQ(Run(c.line), Lines{}) << c.line;
		EXPECT_EQ(game->slowMotion, c.slowMotion) << c.line;
	}
}

// A stall lasts at least as long as asked; a duration that is no number of seconds stalls nothing.
TEST_F(EngineCommandsGL, HitchStallsForItsDuration)
{
	EXPECT_EQ(Run("hitch"), (Lines{"\"hitch\" command requires variable duration"}));
	const Uint64 start = SDL_GetPerformanceCounter();
	EXPECT_EQ(Run("hitch 0.0625"), Lines{});
	// Counter ticks divided by ticks per second give seconds. Just the lower bound is checked,
	// since a busy machine may stretch the stall. 0.0625 is a sixteenth, which a double holds
	// exactly.
	const double stalled =
	    (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
	EXPECT_GE(stalled, 0.0625);
	// Coming back at all is the check: a wait that took one of these durations literally might
	// never end.
	for (const char* line : {"hitch nan", "hitch inf", "hitch -1", "hitch -inf"})
		EXPECT_EQ(Run(line), Lines{}) << line << " returns";
}

TEST_F(EngineCommandsGL, NamesOfTheComputer)
{
	// A fixed host name makes the printed line the same on every machine.
	game->hostName = NString("workstation");
	EXPECT_EQ(Run("showname"), (Lines{"PC name is workstation."}));
	// The command runs before the hash is read, so the expected text carries the hash that goes
	// with the new name.
	const Lines set = Run("debugname Box");
	EXPECT_EQ(set, (Lines{std::string("Set debug PC name to \"Box\" with hash ") +
	                      game->GetHashedComputerName() + "."}));
	EXPECT_EQ(Run("showname"), (Lines{"PC name is Box."}));
	const Lines cleared = Run("debugname");
	// Finding the text at position 0 means the line starts with it; the digits after "0x" are left
	// open.
	EXPECT_EQ(cleared.front().rfind("Set debug PC name to \"\" with hash 0x", 0), 0u);
	EXPECT_EQ(Run("showname"), (Lines{"PC name is workstation."}));
}

TEST_F(EngineCommandsGL, ClipboardCopiesNowhereAndPastesNothing)
{
	const MessageLines cases[] = {
	    {"clipboard", {"\"clipboard\" command requires action [copy|paste] and optional value if copying"}},
	    {"clipboard paste", {"Clipboard data is: "}},
	    {"clipboard Copy text", {}},
	    {"clipboard copy", {}},
	    {"clipboard cut", {"\"clipboard\" action must be \"copy\" or \"paste\""}},
	};
	// The action is matched without regard to case, as "Copy" shows, and copying prints nothing
	// with or without a value.
	for (const MessageLines& c : cases)
		EXPECT_EQ(Run(c.line), c.printed) << c.line;
}

TEST_F(EngineCommandsGL, ThreadsAreNamedByTheRegistry)
{
	NThreadTagger* registry = NThreadTagger::GetInstance();
	EXPECT_EQ(Run("thread"),
	          (Lines{std::string("Current thread is: ") + registry->GetThreadName(0).getString()}));
	// Starts at zero, so the worker blocks in its wait until the post below.
	SDL_sem* release = SDL_CreateSemaphore(0);
	SDL_Thread* worker = registry->CreateTaggedThread(WaitForRelease, release, "Console Worker");
	ASSERT_NE(worker, nullptr);
	const Lines listed = Run("threads");
	// Post, join, then destroy: the semaphore must outlive the worker that waits on it. The checks
	// on the list come after this, so a failed one cannot leave the thread blocked.
	SDL_SemPost(release);
	SDL_WaitThread(worker, nullptr);
	SDL_DestroySemaphore(release);
	// The heading and at least two threads, the main one and the worker.
	ASSERT_GE(listed.size(), 3u);
	EXPECT_EQ(listed[0], "All threads are:");
	// Counts the lines that begin with a name and its opening bracket. What follows the bracket is
	// not compared, and a count of exactly 1 also catches a thread listed twice.
	const auto named = [&](const char* start)
	{
		return std::count_if(listed.begin(), listed.end(),
		                     [&](const std::string& l) { return l.rfind(start, 0) == 0; });
	};
	EXPECT_EQ(named("Console Worker ["), 1);
	EXPECT_EQ(named("Main Thread ["), 1);
}

TEST_F(EngineCommandsGL, StringCountReportsTheInternedNames)
{
	const Lines lines = Run("stringcount");
	int buckets = 0, entries = 0, shortest = 0, longest = 0;
	float mean = 0, variance = 0, deviation = 0;
	// Read after the command has run, so the figures agree only if no further name is interned
	// between the two.
	NHashedStringTable::GetInstance()->ReportStats(buckets, entries, shortest, longest, mean, variance,
	                                               deviation);
	char expected[6][128];
	snprintf(expected[0], 128, "The hashed string table contains %d strings across %d rows.", entries,
	         buckets);
	snprintf(expected[1], 128, "Min: %d", shortest);
	snprintf(expected[2], 128, "Max: %d", longest);
	snprintf(expected[3], 128, "Mean: %f", mean);
	snprintf(expected[4], 128, "Variance: %f", variance);
	snprintf(expected[5], 128, "Standard deviation: %f", deviation);
	EXPECT_EQ(lines, Lines(std::begin(expected), std::end(expected)));
	// EngineNames has 61 rows, and each of those names is interned as a key of the command map, so
	// the table must hold more than that.
	EXPECT_GT(entries, 61);
	EXPECT_EQ(buckets, 1024);
}

TEST_F(EngineCommandsGL, PlatformTestsGiveTheSizesOfTheTypes)
{
	char path[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(path, game->GetLocalAppDataPathName(), nullptr, false);
	// Built with sizeof, since types such as long and wchar_t differ in size between platforms.
	const Lines expected = {
	    "sizeof(int): " + std::to_string(sizeof(int)),
	    "sizeof(short): " + std::to_string(sizeof(short)),
	    "sizeof(long): " + std::to_string(sizeof(long)),
	    "sizeof(long long): " + std::to_string(sizeof(long long)),
	    "sizeof(float): " + std::to_string(sizeof(float)),
	    "sizeof(double): " + std::to_string(sizeof(double)),
	    "sizeof(long double): " + std::to_string(sizeof(long double)),
	    "sizeof(char): " + std::to_string(sizeof(char)),
	    "sizeof(wchar_t): " + std::to_string(sizeof(wchar_t)),
	    "sizeof(bool): " + std::to_string(sizeof(bool)),
	    "sizeof(void*): " + std::to_string(sizeof(void*)),
	    std::string("Game data path: ") + path,
	};
	EXPECT_EQ(Run("platformtests"), expected);
	// Ties the path the engine reports to the folder the fixture uses, including the slash at its
	// end.
	EXPECT_EQ(expected.back(), "Game data path: " + UserFolder());
}

TEST_F(EngineCommandsGL, VersionAndLibraryBanners)
{
	EXPECT_EQ(Run("version"), (Lines{"ZELM Base Game (1.00.0000) QELT Game Engine (1.08.0000)"}));
	const Lines banners = SplitLines(game->GetCompleteConfigString());
	// The five lines are a floor, so that two empty results cannot pass as equal.
	ASSERT_GE(banners.size(), 5u);
	Lines printed = Run("libconfig");
	// Empty lines at the end of the output are trimmed before the comparison; one in the middle
	// would still count as a difference.
	while (!printed.empty() && printed.back().empty())
		printed.pop_back();
	EXPECT_EQ(printed, banners);
}

TEST_F(EngineCommandsGL, AchievementsAreNeverUnlockedWithoutAService)
{
	EXPECT_EQ(Run("unlockachievement"), (Lines{"\"unlockachievement\" command requires achievement name"}));
	EXPECT_EQ(Run("unlockachievement X"), (Lines{"Achievement \"X\" not unlocked."}));
	// The request is remembered although the printed answer says the achievement was not unlocked;
	// the reset below forgets it.
	EXPECT_TRUE(NSteamworks::GetInstance()->grantedAchievements.exists(NHashedString("X"))) << "asked for";
	EXPECT_EQ(Run("resetachievements"), Lines{});
	EXPECT_FALSE(NSteamworks::GetInstance()->grantedAchievements.exists(NHashedString("X")));
	EXPECT_EQ(Run("displayachievements"), Lines{});
}

// The engine's own string files, without a language.
TEST_F(EngineCommandsGL, LocStatsReportTheLanguageAndItsCoverage)
{
	int strings = 0, words = 0;
	// With no language loaded there are no known strings to cover, hence 0 / 0 and a percentage
	// printed as 0.00. The string and word totals come from the default strings.
	NLocMgr::GetInstance()->GetDefaultStringStats(strings, words);
	EXPECT_GT(strings, 30);
	EXPECT_GT(words, strings);
	const Lines expected = {
	    "Current language: English",
	    "Percent of localization of known strings: 0.00% (0 / 0)",
	    "Number of strings: " + std::to_string(strings),
	    "Number of words: " + std::to_string(words),
	};
	EXPECT_EQ(Run("locstats"), expected);
}

TEST_F(EngineCommandsGL, DumpRenderInfoDoesNothing)
{
	EXPECT_EQ(Run("dumprenderinfo"), Lines{});
}

TEST_F(EngineCommandsGL, UITestOpensTheEnginesWidgetTestPageUnderItsHeader)
{
	NMenuMgr* menus = NMenuMgr::GetInstance();
	// The count before the command is also the index of the request it adds. The assertion on the
	// new count keeps that index within the queue.
	const unsigned int before = menus->requestQueue.count;
	EXPECT_EQ(Run("uitest"), Lines{});
	ASSERT_EQ(menus->requestQueue.count, before + 1);
	// The cast gives null for a menu of another type, so it is asserted before the page's members
	// are read.
	const auto* page = dynamic_cast<NDefaultTextEntryMenu*>(menus->requestQueue[before].menu);
	ASSERT_NE(page, nullptr);
	EXPECT_EQ(page->HeaderLabel->text, NString("Test Menu"));
	EXPECT_FALSE(page->HasCancel);
}

// Starts with MenuGame, whose GetTextEntryMenu supplies a menu, so the command takes the game's
// page in place of the engine's own.
class UITestGL : public CommandsFixture
{
protected:
	void SetUp() override
	{
		// Has to be on disk before StartUp, which reads the preferences; it keeps the game in a
		// window.
		WriteUserFile("Config/", "Config.ini", "[Video]\r\nFullscreen: false\r\n");
		StartUp(new MenuGame());
	}
};

TEST_F(UITestGL, UITestOpensTheGamesTextEntryMenu)
{
	NMenuMgr* menus = NMenuMgr::GetInstance();
	const unsigned int before = menus->requestQueue.count;
	// Set to the opposite direction first, so that the Forward found at the end can only come from
	// the command.
	menus->navigation = MenuNavigation_Back;
	Run("testui");
	ASSERT_EQ(menus->requestQueue.count, before + 1);
	EXPECT_EQ(menus->requestQueue[before].type, NMenuMgr::APIMessage::Open);
	EXPECT_NE(dynamic_cast<TextEntryMenu*>(menus->requestQueue[before].menu), nullptr);
	EXPECT_EQ(menus->navigation, MenuNavigation_Forward);
}
