/*
 * Drives the in-game console through X11 key presses and SDL text events, then checks the input
 * line, caret, completion, history and open state that result. The fixture empties the engine's
 * command map and opens the console with its own key, so a test meets just the commands it adds
 * through Register. Those commands run Say, which stores their tokens in said for comparison.
 * Several tests carry state from one step to the next, so the order of their rows matters.
 */
#include <X11/keysym.h>

#include <functional>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "ConsoleLines.h"
#include "NConsoleBackdrop.h"
#include "NMenuMgr.h"

namespace
{
using Lines = std::vector<std::string>;

// The lines the test command "say" was run with.
std::vector<Lines> said;

// Stores the tokens with the command's own name first and spelled as typed, so "SAY HI" arrives as
// "SAY", "HI" even though the command was registered as "say".
void Say(NUtilVector<char*>& tokens, void*)
{
	said.push_back(Lines(tokens.begin(), tokens.end()));
}

// The console as a player works it: real keys into a focused window, typed text through SDL's
// text events, the engine's own frames.
class ConsoleKeysGL : public ConsoleFixture
{
protected:
	void SetUp() override
	{
		// The list lives at namespace scope and outlives a test, so it is emptied before each one.
		said.clear();
		StartWithKeys();
		// Each test matches against the few commands it registers, not the engine's.
		game->consoleCommands.clear();
		ToggleWithKey();
		ASSERT_TRUE(Console().isOpen);
	}

	void Register(const char* name, const char* help = "", bool devOnly = false)
	{
		game->RegisterConsoleCommand(NHashedString(name), Say, NString(help), devOnly);
	}
};

// Characters of two and three UTF-8 bytes, used to show that the caret and the limit count bytes
// while the keys act on whole characters.
const std::string E = "\xC3\xA9";
const std::string Euro = "\xE2\x82\xAC";
} // namespace

TEST_F(ConsoleKeysGL, TheKeyThatOpensTheConsoleTypesNothingAndEscapeClosesIt)
{
	EXPECT_EQ(Input(), "") << "the grave accent of the opening key";
	EXPECT_TRUE(game->GamePaused());
	EXPECT_TRUE(game->consoleBackdrop->visible);
	TypeText("a");
	ToggleWithKey();
	EXPECT_FALSE(Console().isOpen);
	EXPECT_FALSE(game->GamePaused());
	EXPECT_FALSE(game->consoleBackdrop->visible);
	ToggleWithKey();
	EXPECT_EQ(Input(), "a") << "the line survives closing, and reopening types nothing";
	Tap(XK_Escape);
	EXPECT_FALSE(Console().isOpen);
	EXPECT_TRUE(NMenuMgr::GetInstance()->Empty()) << "the pause key closed the console, not opening a menu";

	const struct
	{
		const char* what;
		bool blocked;
		bool demo;
		bool opens;
	} cases[] = {
	    {"the hotkey blocked", true, false, false},
	    {"demo mode", false, true, false},
	    {"neither", false, false, true},
	};
	// The Escape above left the console closed, and the two refused cases keep it closed. The case
	// that opens it comes last, since after an opening the next press would close the console and
	// prove nothing about a refusal.
	for (const auto& c : cases)
	{
		game->consoleHotkeyBlocked = c.blocked;
		game->DemoMode = c.demo;
		ToggleWithKey();
		EXPECT_EQ(Console().isOpen, c.opens) << c.what;
	}
}

TEST_F(ConsoleKeysGL, EditingKeysStepOverWholeCharacters)
{
	struct Step
	{
		const char* what;
		std::function<void()> act;
		std::string input;
		int cursor;
	};
	// The rows act on one line, so each starts from the text and caret the row before it left. The
	// caret counts bytes: after "say" at 3 the e acute moves it to 5 and the euro to 8, and one
	// Left takes it from 8 back to 5.
	const Step steps[] = {
	    {"typed", [&] { TypeText("sy"); }, "sy", 2},
	    {"Left", [&] { Tap(XK_Left); }, "sy", 1},
	    {"typed at the caret", [&] { TypeText("a"); }, "say", 2},
	    {"End", [&] { Tap(XK_End); }, "say", 3},
	    {"e acute", [&] { TypeCharacter(XK_eacute); }, "say" + E, 5},
	    {"euro", [&] { TypeCharacter(0x10020AC); }, "say" + E + Euro, 8},
	    {"Left over the euro", [&] { Tap(XK_Left); }, "say" + E + Euro, 5},
	    {"Left over the e acute", [&] { Tap(XK_Left); }, "say" + E + Euro, 3},
	    {"Right over the e acute", [&] { Tap(XK_Right); }, "say" + E + Euro, 5},
	    {"Backspace takes the e acute", [&] { Tap(XK_BackSpace); }, "say" + Euro, 3},
	    {"Delete takes the euro", [&] { Tap(XK_Delete); }, "say", 3},
	    {"Delete at the end", [&] { Tap(XK_Delete); }, "say", 3},
	    {"Right at the end", [&] { Tap(XK_Right); }, "say", 3},
	    {"Home", [&] { Tap(XK_Home); }, "say", 0},
	    {"Backspace at the start", [&] { Tap(XK_BackSpace); }, "say", 0},
	    {"Left at the start", [&] { Tap(XK_Left); }, "say", 0},
	    {"Delete", [&] { Tap(XK_Delete); }, "ay", 0},
	};
	for (const Step& step : steps)
	{
		step.act();
		EXPECT_EQ(Input(), step.input) << step.what;
		EXPECT_EQ(Console().inputLength, (int)step.input.size()) << step.what;
		EXPECT_EQ(Console().cursor, step.cursor) << step.what;
	}
}

TEST_F(ConsoleKeysGL, TheLineHoldsAtMost64BytesWhateverIsTypedOrCompleted)
{
	// With 60 bytes typed, 4 are free, so Tab adds "bcde" out of the 9 bytes the hint offers.
	const std::string a60(60, 'a');
	Register((a60 + "bcdefghij").c_str());
	TypeText(a60);
	EXPECT_EQ(std::string(Console().completionHint), "bcdefghij");
	Tap(XK_Tab);
	EXPECT_EQ(Input(), a60 + "bcde") << "Tab stops at 64 bytes";
	// Removing the "e" leaves 63 bytes and room for one. The two-byte e acute is refused whole
	// rather than split, then "x" takes the last byte and "y" is dropped.
	Tap(XK_BackSpace);
	TypeCharacter(XK_eacute);
	EXPECT_EQ(Input(), a60 + "bcd") << "two bytes do not fit in one";
	TypeText("xy");
	EXPECT_EQ(Input(), a60 + "bcdx") << "a 65th byte does nothing";
}

TEST_F(ConsoleKeysGL, EnterRunsTheLineAndRecordsItOnceAsTheNewest)
{
	Register("say");
	SetHistory({"older"});
	struct Entry
	{
		const char* typed;
		KeySym key;
		std::vector<Lines> said;
		Lines output;
		Lines history;
	};
	// Each history builds on the rows before it. Running "older" again moves it to the end instead
	// of storing it twice, and "SAY HI" takes the place of "say hi", so letter case does not make
	// a line new. Three blanks are echoed and remembered; an empty line changes neither output nor
	// history.
	const Entry entries[] = {
	    {"say hi", XK_Return, {{"say", "hi"}}, {"> say hi"}, {"older", "say hi"}},
	    {"older", XK_KP_Enter, {}, {"> older", "command \"older\" unrecognized"}, {"say hi", "older"}},
	    {"SAY HI", XK_Return, {{"SAY", "HI"}}, {"> SAY HI"}, {"older", "SAY HI"}},
	    {"   ", XK_Return, {}, {">    "}, {"older", "SAY HI", "   "}},
	    {"", XK_Return, {}, {}, {"older", "SAY HI", "   "}},
	};
	for (const Entry& entry : entries)
	{
		said.clear();
		const Lines before = OutputLines(Console());
		TypeText(entry.typed);
		Tap(entry.key);
		const Lines after = OutputLines(Console());
		EXPECT_EQ(said, entry.said) << entry.typed;
		// The lines beyond the former count are what this entry printed, which holds as long as no
		// earlier output has been pushed out.
		EXPECT_EQ(Lines(after.begin() + (long)before.size(), after.end()), entry.output) << entry.typed;
		EXPECT_EQ(Remembered(Console()), entry.history) << entry.typed;
		EXPECT_EQ(Input(), "");
		EXPECT_EQ(Console().memoryIndex, -1);
	}

	Lines full;
	for (int i = 0; i < NGameConsole::MEMORY_LINES; ++i)
		full.push_back("line" + std::to_string(i));
	// Every slot is taken, so storing "newest" must drop "line0" and shift the rest by one.
	SetHistory(full);
	TypeText("newest");
	Tap(XK_Return);
	full.erase(full.begin());
	full.push_back("newest");
	EXPECT_EQ(MemoryLines(Console()), full) << "the oldest of 25 lines goes";
}

TEST_F(ConsoleKeysGL, UpShowsOlderLinesDownNewerAndBothWrap)
{
	TypeText("draft");
	Tap(XK_Up);
	EXPECT_EQ(Input(), "draft") << "an empty history leaves the line being typed";
	SetHistory({"a", "b", "c"});
	// Starts at the newest line, and the fourth Up wraps from "a" to "c". Each line is one byte
	// long, so a caret of 1 means the end of the line.
	for (const char* shown : {"c", "b", "a", "c"})
	{
		Tap(XK_Up);
		EXPECT_EQ(Input(), shown);
		EXPECT_EQ(Console().cursor, 1);
	}
	Tap(XK_Down);
	EXPECT_EQ(Input(), "a") << "from c the next newer line wraps to the oldest";

	// Closing with an empty line ends the browsing.
	Tap(XK_BackSpace);
	// The first press closes the console on an empty line and the second reopens it. Had the
	// browsing gone on from "a", the Down that follows would show "b".
	ToggleWithKey();
	ToggleWithKey();
	Tap(XK_Down);
	EXPECT_EQ(Input(), "a") << "Down starts from the oldest line";
}

// Frames of a sixteenth of a second: the second act comes four frames after the press, then
// one in every frame (the interval is shorter than a frame).
TEST_F(ConsoleKeysGL, AHeldKeyRepeatsAfterAQuarterSecondThenEveryTwentiethOfOne)
{
	TypeText("abcdefghij");
	keys.PressKey(XK_BackSpace);
	std::vector<int> lengths;
	// Frame 0 deletes at once (10 to 9), frames 1 to 3 wait, frame 4 deletes again (8), and frames
	// 5 to 7 delete one each. The ninth length is taken after the release and stays at 5.
	for (int frame = 0; frame < 8; ++frame)
	{
		Frame();
		lengths.push_back(Console().inputLength);
	}
	keys.ReleaseKey(XK_BackSpace);
	Frame();
	lengths.push_back(Console().inputLength);
	EXPECT_EQ(lengths, (std::vector<int>{9, 9, 9, 9, 8, 7, 6, 5, 5}));
}

TEST_F(ConsoleKeysGL, TabCompletesTheMostRecentlyUsedCommandAndCyclesThroughEveryMatch)
{
	for (const char* name : {"say", "set", "setres", "show", "quit"})
		Register(name);
	Register("sdebug", "", true);
	// The newest line, "quit", does not start with "s", so "set" leads, then "show"; the unused
	// "say" and "setres" follow. "sdebug" is left out because it is for developers only.
	SetHistory({"show me", "set Video VSync true", "quit"});
	TypeText("s");
	EXPECT_EQ(MatchNames(Console()), (Lines{"set", "show", "say", "setres"}));
	EXPECT_EQ(std::string(Console().completionHint), "et");
	// Four matches and five Tabs: the last one wraps round to "set".
	for (const char* completed : {"set", "show", "say", "setres", "set"})
	{
		Tap(XK_Tab);
		EXPECT_EQ(Input(), completed);
		EXPECT_EQ(std::string(Console().completionHint), "") << "the hint goes with the first Tab";
	}
	Tap(XK_BackSpace);
	EXPECT_EQ(Input(), "se");
	EXPECT_EQ(MatchNames(Console()), (Lines{"set", "setres"})) << "an edit finds the matches again";
	EXPECT_EQ(std::string(Console().completionHint), "t");

	// Completion continues the first word, wherever it lies; the only match comes again.
	struct Case
	{
		const char* typed;
		const char* completed;
	};
	const Case cases[] = {
	    {"  sh", "  show"},
	    {"set ", "set "},
	    {"setres 1", "setres 1"},
	};
	for (const Case& c : cases)
	{
		while (Console().inputLength > 0)
			Tap(XK_BackSpace);
		TypeText(c.typed);
		for (int tab = 1; tab <= 2; ++tab)
		{
			Tap(XK_Tab);
			EXPECT_EQ(Input(), c.completed) << '"' << c.typed << "\" after Tab " << tab;
		}
	}

	while (Console().inputLength > 0)
		Tap(XK_BackSpace);
	TypeText("s");
	// "sh" matches "show" alone, whereas the matches of the earlier "s" would have given "set".
	TypeKeys("h");
	Frame();
	Tap(XK_Tab);
	EXPECT_EQ(Input(), "show") << "text that arrives with the Tab completes from its own matches";
}

TEST_F(ConsoleKeysGL, CopyAndPasteNeverReachTheSystemClipboard)
{
	ASSERT_EQ(SDL_SetClipboardText("from elsewhere"), 0);
	TypeText("kept");
	for (KeySym key : {XK_c, XK_v})
	{
		// Control stays down around the tap so that the key arrives as a shortcut. A working copy
		// would put "kept" on the clipboard, and a working paste would lengthen the line.
		keys.PressKey(XK_Control_L);
		Tap(key);
		keys.ReleaseKey(XK_Control_L);
		Frame();
	}
	EXPECT_EQ(Input(), "kept");
	char* clipboard = SDL_GetClipboardText();
	EXPECT_STREQ(clipboard, "from elsewhere");
	SDL_free(clipboard);
}
