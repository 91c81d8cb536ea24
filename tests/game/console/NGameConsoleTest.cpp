/*
 * Drives the console of an application object directly, covering its output lines, input line,
 * opening and closing, and the ranking of matches. The fixture makes that object the global
 * instance; typing goes in as SDL text events, while other state is set and read through the
 * console's fields. Tests that type first deal with skipNextText, which swallows one event. Output
 * and history both keep their newest entry in the highest slot.
 */
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConsoleLines.h"
#include "HeldClock.h"
#include "NBaseGame.h"
#include "NInputHandler.h"
#include "NMenuMgr.h"
#include "QuickSort.h"

namespace
{
using Lines = std::vector<std::string>;

// The console of an application object that was never started: no window, no font.
class ConsoleTest : public testing::Test
{
protected:
	void SetUp() override { NCore::Instance = &game; }
	void TearDown() override
	{
		// These globals would otherwise carry over into the next test. Deleting a null pointer
		// does nothing, so a test without a menu manager needs no check.
		NCore::Instance = nullptr;
		NInputHandler::DestroyInstance();
		delete NMenuMgr::Instance;
	}

	// As SDL sends it: events of at most 31 bytes.
	void Type(const std::string& text)
	{
		// The second condition sends one event even for empty text. A text of 64 bytes goes out as
		// 31, 31 and 2. The split counts bytes, so a longer text needs its multi-byte characters
		// clear of the boundaries to arrive whole.
		for (size_t at = 0; at < text.size() || at == 0; at += 31)
		{
			SDL_TextInputEvent event = {};
			event.type = SDL_TEXTINPUT;
			snprintf(event.text, sizeof(event.text), "%s", text.substr(at, 31).c_str());
			console.InputText(event);
		}
	}

	NBaseGame game;
	// Names the game's own console, so messages the game logs, such as edit mode's, show up here
	// too.
	NGameConsole& console = game.console;
};

const Lines Banner = {"ZELM Base Game 1.00.0000", "QELT Game Engine 1.08.0000",
                      "Copyright (C) Brightcairn Brightcairn", " "};
} // namespace

TEST_F(ConsoleTest, TheBannerFillsTheLastFourLinesAndClearingLeavesOnlyIt)
{
	console.Init();
	EXPECT_EQ(Lines(std::begin(console.outputLines) + 20, std::end(console.outputLines)), Banner);
	// Two more lines push the banner up to slots 18 to 21. Clearing has to bring it back to 20 to
	// 23 and leave slot 19 empty.
	console.ConsoleLog("one\ntwo");
	console.ClearMemory();
	EXPECT_EQ(OutputLines(console), Banner);
	EXPECT_EQ(console.outputLines[19][0], 0);
}

TEST_F(ConsoleTest, OutputIsSplitAtLineFeedsScrolledUpAndCutBetweenCharacters)
{
	struct Case
	{
		std::string text;
		Lines newest;
	};
	const std::string e = "\xC3\xA9";
	// Line feeds separate lines, so "\n\n" makes three empty ones. A line holds 256 bytes: 255
	// letters and a two-byte character would need 257, so the character is dropped whole, while
	// 254 and the same character fit exactly.
	const Case cases[] = {
	    {"one", {"one"}},
	    {"two\nthree", {"two", "three"}},
	    {"ends in a line feed\n", {"ends in a line feed", ""}},
	    {"\n\n", {"", "", ""}},
	    {std::string(300, 'x'), {std::string(256, 'x')}},
	    {std::string(255, 'a') + e, {std::string(255, 'a')}},
	    {std::string(254, 'a') + e + "\nnext", {std::string(254, 'a') + e, "next"}},
	};
	for (const Case& c : cases)
	{
		console.ConsoleLog(c.text.c_str());
		// Output piles up from case to case, so the comparison takes as many of the newest lines
		// as the case expects.
		const Lines all(std::begin(console.outputLines), std::end(console.outputLines));
		EXPECT_EQ(Lines(all.end() - (long)c.newest.size(), all.end()), c.newest) << c.text;
	}
	// Thirty lines go into 24 slots: 0 to 5 scroll out, leaving 6 at the top and 29 at the bottom.
	for (int i = 0; i < 30; ++i)
		console.ConsoleLog(std::to_string(i).c_str());
	EXPECT_STREQ(console.outputLines[0], "6") << "the oldest lines scroll away";
	EXPECT_STREQ(console.outputLines[23], "29");
}

TEST_F(ConsoleTest, TypedTextFillsAtMost64BytesOfWholeCharacters)
{
	HeldClock clock;
	// A held time lets lastEditTime be compared exactly.
	clock.Set(2.0);
	// A new console drops its first text event and does not count it as an edit. Using that up
	// here lets the cases below type normally.
	Type("`");
	EXPECT_EQ(console.inputLength, 0);
	EXPECT_FALSE(console.changed);
	const std::string e = "\xC3\xA9";
	const std::string euro = "\xE2\x82\xAC";
	struct Case
	{
		std::string before;
		std::string typed;
		std::string after;
	};
	// The line holds 64 bytes, and insertion stops at the first character that does not fit. After
	// 62 letters the three-byte character would need 65, so it is refused, and the "z" behind it
	// is not taken either, though it would fit. Invalid bytes are skipped without stopping the
	// rest.
	const Case cases[] = {
	    {"", "abc", "abc"},
	    {std::string(64, 'a'), "b", std::string(64, 'a')},
	    {std::string(63, 'a'), e, std::string(63, 'a')},
	    {std::string(62, 'a'), e + "z", std::string(62, 'a') + e},
	    {std::string(62, 'a'), euro + "z", std::string(62, 'a')},
	    {std::string(63, 'a'), "z" + e + "z", std::string(63, 'a') + "z"},
	    {"",
	     "\x80"
	     "a\xC3"
	     "b\xF8"
	     "c\xE2\x82",
	     "abc"},
	};
	for (const Case& c : cases)
	{
		console.inputLine[0] = 0;
		console.cursor = console.inputLength = 0;
		Type(c.before);
		// Cleared after the starting text is typed, since that typing sets both fields as well.
		console.changed = false;
		console.lastEditTime = 0.0f;
		Type(c.typed);
		EXPECT_EQ(console.inputLine, c.after) << c.before << " + " << c.typed;
		EXPECT_EQ(console.inputLength, (int)c.after.size());
		EXPECT_EQ(console.cursor, console.inputLength);
		// Text that adds nothing must neither mark the line as changed nor move the edit time.
		const bool grew = c.after.size() > c.before.size();
		EXPECT_EQ(console.changed, grew) << c.before << " + " << c.typed;
		EXPECT_EQ(console.lastEditTime, grew ? 2.0f : 0.0f);
	}
}

TEST_F(ConsoleTest, TextGoesInAtTheCaret)
{
	console.skipNextText = false;
	Type("a"
	     "\xC3\xA9"
	     "d");
	// The caret is a byte offset: "a" takes one byte and the accented letter two, so 3 lies just
	// before "d". Two inserted bytes move it to 5.
	console.cursor = 3;
	Type("bc");
	EXPECT_STREQ(console.inputLine, "a\xC3\xA9"
	                                "bcd");
	EXPECT_EQ(console.cursor, 5);
}

TEST_F(ConsoleTest, TogglingTakesTheTextInputAndPausesWhileOpeningAndClosingAloneDoNot)
{
	console.skipNextText = false;
	Type("kept");
	console.memoryIndex = 4;
	console.Toggle();
	EXPECT_TRUE(console.isOpen);
	EXPECT_TRUE(game.GamePaused());
	EXPECT_EQ(game.pauseCount, 1);
	EXPECT_EQ(game.textInputs.count, 1u);
	EXPECT_EQ(console.memoryIndex, 4) << "a line being typed keeps the place in the history";
	// Opening sets skipNextText again, so this event is discarded whole and the line still reads
	// "kept".
	Type("dropped");
	console.Toggle();
	EXPECT_FALSE(console.isOpen);
	EXPECT_FALSE(game.GamePaused());
	EXPECT_EQ(game.textInputs.count, 0u);
	EXPECT_STREQ(console.inputLine, "kept") << "the line survives closing";

	// With an empty line, opening resets the place in the history to -1, unlike the 4 that was
	// kept above.
	console.inputLine[0] = 0;
	console.cursor = console.inputLength = 0;
	console.Open();
	EXPECT_TRUE(console.isOpen);
	EXPECT_EQ(console.memoryIndex, -1);
	EXPECT_TRUE(console.skipNextText);
	EXPECT_EQ(game.textInputs.count, 1u);
	EXPECT_EQ(game.pauseCount, 0) << "opening alone does not pause";
	console.Close();
	EXPECT_FALSE(console.isOpen);
	EXPECT_EQ(game.textInputs.count, 0u);
}

TEST_F(ConsoleTest, EditModeClosesTheConsoleAndSaysSoInIt)
{
	console.Toggle();
	game.ToggleEditMode();
	EXPECT_FALSE(console.isOpen);
	EXPECT_EQ(game.textInputs.count, 0u);
	EXPECT_EQ(game.pauseCount, 1) << "the console's pause is taken back, edit mode's is made";
	EXPECT_STREQ(console.outputLines[23], "Edit mode enabled");
	game.ToggleEditMode();
	EXPECT_STREQ(console.outputLines[23], "Edit mode disabled");
	EXPECT_EQ(game.pauseCount, 0);
}

TEST_F(ConsoleTest, MatchesUsedMoreRecentlyComeFirstThenShorterNames)
{
	// The slot stands for recency: "set" was last used at 22, "show" at 21 and "slomo" at 10.
	// Names found in no slot rank behind these, the shorter first.
	const char* firstWords[NGameConsole::MEMORY_LINES] = {};
	firstWords[10] = "slomo";
	firstWords[20] = "SET";
	firstWords[21] = "show";
	firstWords[22] = "set";
	for (int i = 0; i < NGameConsole::MEMORY_LINES; ++i)
		snprintf(console.memoryFirstWords[i], NGameConsole::LINE_SIZE, "%s",
		         firstWords[i] ? firstWords[i] : "");
	auto match = [](const char* name) { return ConsoleCommandMatch{NHashedString(name), NHashedString("")}; };
	struct Case
	{
		const char* a;
		const char* b;
		int sign;
	};
	const Case cases[] = {
	    {"set", "show", -1},  {"show", "set", 1},         {"slomo", "show", 1},  {"show", "quit", -1},
	    {"quit", "slomo", 1}, {"quit", "screenshot", -1}, {"say", "setres", -1}, {"screenshot", "say", 1},
	};
	for (const Case& c : cases)
	{
		const ConsoleCommandMatch a = match(c.a);
		const ConsoleCommandMatch b = match(c.b);
		const int result = NGameConsole::SortPotentialMatches(&a, &b, &console);
		// The size of the result is left open; its sign is what has to match.
		EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " against " << c.b;
	}
	std::vector<ConsoleCommandMatch> matches;
	for (const char* name : {"screenshot", "quit", "slomo", "setres", "show", "set"})
		matches.push_back(match(name));
	// The console travels along as the context from which the comparison reads the remembered
	// first words.
	QuickSort(matches.data(), (unsigned int)matches.size(), NGameConsole::SortPotentialMatches, &console);
	Lines names;
	for (const ConsoleCommandMatch& m : matches)
		names.push_back(m.name.getString());
	EXPECT_EQ(names, (Lines{"set", "show", "slomo", "quit", "setres", "screenshot"}));
}

// ReadInput runs with no font to draw in: typed text still finds its matches.
TEST_F(ConsoleTest, WithoutAFontNothingIsDrawnButTheKeysAndMatchesStillWork)
{
	game.RegisterConsoleCommand(NHashedString("setres"), nullptr, NString("width x height"), false);
	console.skipNextText = false;
	Type("se");
	// Typing marks the line as changed; the matches are worked out during this call, which then
	// clears the mark. With "se" typed, the rest of "setres" is "tres".
	console.Draw();
	EXPECT_FALSE(console.changed);
	EXPECT_EQ(MatchNames(console), Lines{"setres"});
	EXPECT_STREQ(console.completionHint, "tres");
	EXPECT_STREQ(console.completionInsert, "tres");
}
