/*
 * Runs playtest as a child process on bad input and checks that it exits with status 2 and
 * explains itself on its error output. The first test rewrites one script file per table entry, a
 * valid prefix with the fault after it; the second gives bad options, where there is no script
 * line to name. Messages are matched as substrings, so an expected text may leave out the end of
 * the real one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestFiles.h"
#include "ToolRun.h"

// Scripts with one fault each: playtest names the file and the line and starts no game.

namespace
{
// Lines 1 to 3; every fault below is on line 4.
const char PREFIX[] = "# a fault follows\n"
                      "0 key Return down\n"
                      "2 key Return up\n";

struct Refusal
{
	const char* line;
	// Must match from the start of the message, since the test looks for it straight after
	// "<script>:4: ".
	const char* message;
};

// Frame 5 comes after the prefix's last frame, 2, so those lines are not out of order; frame 1 is
// the entry that is. The clicks at x 1024 and y 768 are the first positions past the far edges, as
// the space counts from 0.
const Refusal REFUSALS[] = {
    {"5 key Enterr down", "\"Enterr\" is no key"},
    {"5 key Return pressed", "a key goes \"down\" or \"up\", not \"pressed\""},
    {"5 key Return", "\"key\" takes 2 word(s) after it"},
    {"5 pad start", "\"pad\" takes 2 word(s) after it"},
    {"5 pad turbo down", "\"turbo\" is no pad button"},
    {"1 key Escape down", "frame 1 comes before frame 2 of an earlier line"},
    {"x key Escape down", "\"x\" is no frame number"},
    {"-4 quit", "\"-4\" is no frame number"},
    {"5 click 1024 10", "the click at 1024, 10 lies outside the menu space of 1024 x 768"},
    {"5 click 10 -1", "the click at 10, -1 lies outside the menu space of 1024 x 768"},
    {"5 click 10 768", "the click at 10, 768 lies outside the menu space"},
    {"5 click 10 y", "a click needs two numbers"},
    {"5 play nowhere.nir", "the route \"nowhere.nir\" is not beside the script"},
    {"5 shot ../escape", "a shot's name is letters, digits, \"-\" and \"_\", not \"../escape\""},
    {"5 shot", "\"shot\" takes 1 word(s) after it"},
    {"5 type", "\"type\" takes a text after it"},
    {"5 quit now", "\"quit\" takes 0 word(s) after it"},
    {"5 jump", "\"jump\" is no event (key, click, pad, type, play, shot or quit)"},
    {"5", "an event needs a kind after its frame"},
};
} // namespace

TEST(PlaytestScriptRefusals, EachFaultIsNamedWithItsFileAndLineBeforeAnyGameStarts)
{
	TempFolder folder("playtest-script");
	const std::string script = folder.File("script.txt");
	for (const Refusal& refusal : REFUSALS)
	{
		WriteBytes(script, std::string(PREFIX) + refusal.line + "\n9 quit\n");
		const ToolRun run(PLAYTEST_PATH, {"--script", script, "--", "QuickStart", "KRV.vdd", "Ice World", "0", "0"});
		EXPECT_EQ(run.status, 2) << refusal.line;
		EXPECT_NE(run.err.find("playtest: " + script + ":4: " + refusal.message), std::string::npos)
		    << refusal.line << "\n"
		    << run.err;
	}
}

TEST(PlaytestScriptRefusals, AMissingScriptAndShotsWithoutAScriptAreRefused)
{
	TempFolder folder("playtest-script");
	// The first script is never written to the folder, so its path names a file that cannot be
	// opened.
	const struct
	{
		std::vector<std::string> args;
		std::string message;
	} cases[] = {
	    {{"--script", folder.File("none.txt"), "--"}, folder.File("none.txt") + ": cannot read the file"},
	    {{"--shots", folder.Path(), "--"}, "--shots needs --script"},
	};
	for (const auto& c : cases)
	{
		const ToolRun run(PLAYTEST_PATH, c.args);
		EXPECT_EQ(run.status, 2) << c.message;
		EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
	}
}
