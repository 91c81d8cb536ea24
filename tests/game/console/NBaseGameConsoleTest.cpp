/*
 * Checks how the application object's command table registers, finds, runs and completes console
 * commands. Recording handlers copy the words they get into two shared vectors, which the fixture
 * empties before a test starts. A test registers names, passes lines to consoleCommand, then
 * compares those records or the console's output. Completion goes through a helper that turns the
 * match list into plain names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConsoleLines.h"
#include "NBaseGame.h"

namespace
{
using Words = std::vector<std::string>;

// The words each test command was run with, the command as typed first.
std::vector<Words> runs;
// Which of the two recording commands ran: 1 or 2.
std::vector<int> runners;

// Handlers get pointers to characters. Storing strings keeps a record independent of the buffer
// they point into.
Words Copy(NUtilVector<char*>& tokens)
{
	return Words(tokens.begin(), tokens.end());
}

void RecordFirst(NUtilVector<char*>& tokens, void* context)
{
	EXPECT_EQ(context, nullptr) << "a command run by name has no context";
	runs.push_back(Copy(tokens));
	runners.push_back(1);
}

void RecordSecond(NUtilVector<char*>& tokens, void*)
{
	runs.push_back(Copy(tokens));
	runners.push_back(2);
}

// Runs another line in the middle of its own, then records its own words as it sees them after.
void RunInner(NUtilVector<char*>& tokens, void*)
{
	// The nested line runs before tokens is read, so words kept in storage shared between lines
	// would already be overwritten when they are copied.
	NBaseGame::GetRunningInstance()->consoleCommand("inner x y z");
	runs.push_back(Copy(tokens));
}

class ConsoleTable : public testing::Test
{
protected:
	void SetUp() override
	{
		NCore::Instance = &game;
		// Both vectors are globals that outlive the fixture, so leftovers from the previous test
		// would join this one's records.
		runs.clear();
		runners.clear();
	}
	// Runs before the game member is destroyed, so the global pointer does not outlast its object.
	void TearDown() override { NCore::Instance = nullptr; }

	void Register(const char* name, ConsoleCommandHandler handler = RecordFirst, const char* help = "",
	              bool devOnly = false)
	{
		game.RegisterConsoleCommand(NHashedString(name), handler, NString(help), devOnly);
	}

	// The names offered for the text, and the length of its first word.
	Words Matches(const char* text, int* wordLength = nullptr)
	{
		NUtilVector<ConsoleCommandMatch> matches;
		// The return value is the length of the first word; the number of matches is
		// matches.count.
		const int length = game.GetAutocompleteMatches(text, matches);
		if (wordLength)
			*wordLength = length;
		Words names;
		for (const ConsoleCommandMatch& match : matches)
			names.push_back(match.name.getString());
		return names;
	}

	NBaseGame game;
};
} // namespace

TEST_F(ConsoleTable, NamesIgnoreCaseAndRegisteringANameAgainReplacesItsEntry)
{
	Register("quit");
	// All three spellings reach the one entry, while the recorded words keep the case that was
	// typed.
	for (const char* typed : {"QUIT", "Quit", "quit now"})
		game.consoleCommand(typed);
	EXPECT_EQ(runs, (std::vector<Words>{{"QUIT"}, {"Quit"}, {"quit", "now"}}));

	// Spelling, handler, help and flag all differ from the first registration. A count still at 1
	// shows that the entry was replaced and not joined by a second.
	Register("Quit", RecordSecond, "[when]", true);
	EXPECT_EQ(game.consoleCommands.count, 1u);
	game.consoleCommand("quit");
	EXPECT_EQ(runners, (std::vector<int>{1, 1, 1, 2}));
	const ConsoleCommandData& entry = game.consoleCommands[NHashedString("quit")];
	EXPECT_STREQ(entry.help.getString(), "[when]");
	EXPECT_TRUE(entry.devOnly);
}

TEST_F(ConsoleTable, EveryLineIsEchoedAndAnUnknownFirstWordIsReportedAsFirstSpelled)
{
	Register("say");
	// A command registered without a handler is known and does nothing.
	Register("hush", nullptr);
	// Interns this spelling before the line runs. Names compare without case, so "FROBNICATE" is
	// reported as "Frobnicate".
	NHashedString("Frobnicate");
	for (const char* line : {"say \"a b\" c", "FROBNICATE now", "   \t", "hush", ""})
		game.consoleCommand(line);
	EXPECT_EQ(OutputLines(game.console),
	          (Words{"> say \"a b\" c", "> FROBNICATE now", "command \"Frobnicate\" unrecognized", ">    \t",
	                 "> hush", "> "}));
	// The quotes hold "a b" together as one word and are not part of it.
	EXPECT_EQ(runs, (std::vector<Words>{{"say", "a b", "c"}}));
}

TEST_F(ConsoleTable, ACommandThatRunsAnotherLineKeepsItsOwnWords)
{
	Register("outer", RunInner);
	Register("inner");
	game.consoleCommand("outer first 'second word' third");
	// The inner record comes first because the outer handler records after the nested call
	// returns.
	EXPECT_EQ(runs,
	          (std::vector<Words>{{"inner", "x", "y", "z"}, {"outer", "first", "second word", "third"}}));
}

TEST_F(ConsoleTable, DeveloperOnlyCommandsRunOutsideDeveloperMode)
{
	Register("debugname", RecordFirst, "[name]", true);
	game.DevMode = false;
	game.consoleCommand("debugname box");
	EXPECT_EQ(runs, (std::vector<Words>{{"debugname", "box"}}));
	EXPECT_TRUE(Matches("debug").empty()) << "but autocomplete does not offer them";
}

TEST_F(ConsoleTable, AutocompleteOffersWhatTheFirstWordCouldNameInTableOrder)
{
	const Words names = {"set", "setres", "show", "slomo", "screenshot", "quit", "Sundial"};
	for (const std::string& name : names)
		Register(name.c_str());
	Register("sdebug", RecordFirst, "", true);
	// Table order is the order of the names' interned ids; a name is spelled as the process
	// first interned it (the engine's "Screenshot" control may come before this command).
	auto inTableOrder = [](Words words)
	{
		// Sorting by interned id, then swapping in the interned spelling, gives the expected names
		// the same order and case as the table's.
		std::sort(words.begin(), words.end(),
		          [](const std::string& a, const std::string& b)
		          { return NHashedString(a.c_str()) < NHashedString(b.c_str()); });
		for (std::string& word : words)
			word = NHashedString(word.c_str()).getString();
		return words;
	};
	struct Case
	{
		const char* text;
		bool devMode;
		Words matches;
		int wordLength;
	};
	// A first word still being typed matches as a prefix; a blank after it makes it a whole name.
	// So "set" offers set and setres, while "set " offers set alone, both with length 3. Leading
	// blanks are not counted: "  sho" has length 3. A word that fits nothing still reports its
	// length, as the 13 of "setresolution" shows.
	const Case cases[] = {
	    {"s", false, {"set", "setres", "show", "slomo", "screenshot", "Sundial"}, 1},
	    {"s", true, {"set", "setres", "show", "slomo", "screenshot", "Sundial", "sdebug"}, 1},
	    {"SE", false, {"set", "setres"}, 2},
	    {"set", false, {"set", "setres"}, 3},
	    {"set ", false, {"set"}, 3},
	    {"set Video Fullscreen false", false, {"set"}, 3},
	    {"  sho", false, {"show"}, 3},
	    {"sx", false, {}, 2},
	    {"setresolution", false, {}, 13},
	    {"", false, {}, 0},
	    {" \t ", true, {}, 0},
	};
	for (const Case& c : cases)
	{
		game.DevMode = c.devMode;
		int wordLength = -1;
		EXPECT_EQ(Matches(c.text, &wordLength), inTableOrder(c.matches)) << '"' << c.text << '"';
		EXPECT_EQ(wordLength, c.wordLength) << '"' << c.text << '"';
	}
}

TEST_F(ConsoleTable, MatchesCarryTheirHelpAndACommandWithoutArgumentsHasAnEmptyOne)
{
	Register("set", RecordFirst, "[section] variable value");
	Register("screenshot");
	NUtilVector<ConsoleCommandMatch> matches;
	game.GetAutocompleteMatches("set x", matches);
	ASSERT_EQ(matches.count, 1u);
	EXPECT_STREQ(matches[0].help.getString(), "[section] variable value");
	// Reuses the filled list: a count of 1 afterwards shows that the call replaces earlier matches
	// and does not append to them.
	game.GetAutocompleteMatches("screenshot", matches);
	ASSERT_EQ(matches.count, 1u);
	EXPECT_STREQ(matches[0].help.getString(), "") << "not the null name's \"NULL\"";
}
