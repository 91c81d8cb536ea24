#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "NColor8.h"
#include "ShotPicture.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "ToolRun.h"

// playtest driven by a script as a player drives the game: Return on the title's New Game, Start
// on the script's pad, a click on the pause menu's Options, shots of the window (1024 x 768, the menu space
// pixel for pixel) and of "Clean Frame". Each run has a fresh per-user folder and a time limit.

namespace
{
const char* const RUN_SECONDS = "180";

const char* const SCRIPT = "# The prompt, New Game, Original, pause on the pad, Options.\n"
                           "300 key Return down\n"
                           "302 key Return up\n"
                           "360 key Return down\n"
                           "362 key Return up\n"
                           "420 key Return down\n"
                           "422 key Return up\n"
                           "560 pad start down\n"
                           "562 pad start up\n"
                           "600 shot pause\n"
                           "610 click 512 384\n"
                           "660 shot options\n"
                           "670 quit\n";

const char* const SHOTS[] = {"pause_window.bmp",   "pause_clean.bmp",   "pause_place.ini",
                             "options_window.bmp", "options_clean.bmp", "options_place.ini"};

// What a run left: its exit and its shots' bytes, by name.
struct ScriptRun
{
	int status = -1;
	std::string out;
	std::string err;
	std::vector<std::string> shots;
	std::vector<std::string> names;
};

// The script in a folder of its own, with the files beside it; the arguments go before "--" and
// the command line after it.
ScriptRun Play(const std::string& script, const std::vector<std::string>& files = {},
               const std::vector<std::string>& options = {}, const std::vector<std::string>& commandLine = {})
{
	TempFolder user("playtest-user");
	TempFolder scratch("playtest-script");
	WriteBytes(scratch.File("script.txt"), script);
	for (const std::string& file : files)
		std::filesystem::copy_file(file, scratch.File(std::filesystem::path(file).filename().string()));
	// The flat picture in a window of the menu space's size, so the window shows the frame's colours
	// and a menu unit is a pixel.
	std::filesystem::create_directories(user.File("Brightcairn/Quintarra/Config"));
	WriteBytes(user.File("Brightcairn/Quintarra/Config/Config.ini"),
	           "DoLogging: true\r\n[Video]\r\nCRTSim: false\r\nFullscreen: false\r\nWidthWindowed: 1024\r\n"
	           "HeightWindowed: 768\r\n");
	std::vector<std::string> args{RUN_SECONDS, PLAYTEST_PATH};
	if (!script.empty())
		args.insert(args.end(), {"--script", scratch.File("script.txt"), "--shots", scratch.File("shots")});
	args.insert(args.end(), options.begin(), options.end());
	args.push_back("--");
	args.insert(args.end(), commandLine.begin(), commandLine.end());
	const ToolRun run("/usr/bin/timeout", args, true, {"XDG_DATA_HOME=" + user.Path()});
	ScriptRun result{run.status, run.out, run.err, {}, {}};
	if (std::filesystem::is_directory(scratch.File("shots")))
		for (const auto& entry : std::filesystem::directory_iterator(scratch.File("shots")))
			result.names.push_back(entry.path().filename().string());
	std::sort(result.names.begin(), result.names.end());
	for (const std::string& name : result.names)
		result.shots.push_back(ReadBytes(scratch.File("shots/" + name)));
	return result;
}

// Pixels of the window's text colours (the selected white, the unselected grey) across the menu
// row at y.
int TextPixels(const ShotPicture& window, float y, int grey)
{
	int count = 0;
	for (int row = (int)y - 16; row <= (int)y + 16; ++row)
		for (int x = 312; x < 712; ++x)
		{
			const NColor8 c = window.getPixel(x, row);
			const int low = std::min({c.r, c.g, c.b});
			const int high = std::max({c.r, c.g, c.b});
			count += std::abs(low - grey) <= 24 && high - low <= 16 ? 1 : 0;
		}
	return count;
}

const std::string& Shot(const ScriptRun& run, const char* name)
{
	static const std::string none;
	const auto at = std::find(run.names.begin(), run.names.end(), name);
	return at == run.names.end() ? none : run.shots[(size_t)(at - run.names.begin())];
}
} // namespace

TEST(PlaytestScriptGL, TwoRunsOfTheScriptShootThePauseMenuAndTheOptionsItsClickOpenedOnTheSameGameFrames)
{
	const ScriptRun first = Play(SCRIPT);
	ASSERT_EQ(first.status, 0) << first.err;
	std::vector<std::string> expected(std::begin(SHOTS), std::end(SHOTS));
	std::sort(expected.begin(), expected.end());
	ASSERT_EQ(first.names, expected);

	const ShotPicture pause(Shot(first, "pause_window.bmp"));
	ASSERT_EQ(pause.width, 1024);
	ASSERT_EQ(pause.height, 768);
	EXPECT_GT(TextPixels(pause, 328.0f, 255), 40) << "Resume, selected";
	EXPECT_GT(TextPixels(pause, 384.0f, 128), 40) << "Options";
	EXPECT_GT(TextPixels(pause, 440.0f, 128), 40) << "Title";
	EXPECT_EQ(TextPixels(pause, 496.0f, 255) + TextPixels(pause, 496.0f, 128), 0) << "nothing below";
	const ShotPicture clean(Shot(first, "pause_clean.bmp"));
	EXPECT_EQ(clean.width, 256);
	EXPECT_EQ(clean.height, 224);
	const ShotPicture options(Shot(first, "options_window.bmp"));
	EXPECT_EQ(TextPixels(options, 328.0f, 255), 0) << "the pause menu's Resume gone under the options";

	const ScriptRun second = Play(SCRIPT);
	ASSERT_EQ(second.status, 0) << second.err;
	ASSERT_EQ(second.names, first.names);
	// The window with the menus' translucent highlights over the game's frame is the same to the
	// pixel as well as the frame.
	for (size_t i = 0; i < first.shots.size(); ++i)
		EXPECT_TRUE(first.shots[i] == second.shots[i]) << first.names[i] << " differs between the runs";
}

TEST(PlaytestScriptGL, AScriptWithoutQuitEndsAtItsFrameBoundWithAShot)
{
	const ScriptRun run = Play("10 key Return down\n12 key Return up\n");
	EXPECT_EQ(run.status, 0) << run.err;
	EXPECT_NE(std::find(run.names.begin(), run.names.end(), "bound_window.bmp"), run.names.end());
	EXPECT_NE((run.out + run.err).find("The playtest script ended at frame 12 without quit; the run ends at frame 612"),
	          std::string::npos);
}

// Where a route leaves the player, by the report of the step count given.
TEST(PlaytestScriptGL, ARoutePlayedFromTheScriptEndsWhereTheRoutePlayedAloneEnds)
{
	TempFolder built("playtest-route");
	const std::string route = built.File("spikes.nir");
	const ToolRun routetool(ROUTETOOL_PATH, {"build", HALCYRA_SOURCE_DIR "/tests/data/routes/spikes.txt", route});
	ASSERT_EQ(routetool.status, 0) << routetool.err;
	const std::vector<std::string> quickStart{"QuickStart", "KRV.vdd", "Ice World", "0", "0", "3", "24"};
	const std::string alone = built.File("alone.ini");
	const std::string scripted = built.File("scripted.ini");
	const ScriptRun played = Play("", {}, {"--play", route, "--steps", "400", "--report", alone}, quickStart);
	ASSERT_EQ(played.status, 0) << played.err;
	const ScriptRun fromScript =
	    Play("0 play spikes.nir\n", {route}, {"--steps", "400", "--report", scripted}, quickStart);
	ASSERT_EQ(fromScript.status, 0) << fromScript.err;
	const std::string report = ReadBytes(alone);
	// The route walks into the spikes once.
	EXPECT_NE(report.find("Deaths: 1"), std::string::npos) << report;
	EXPECT_EQ(ReadBytes(scripted), report);
}

// Text typed into the developer's console reaches it as typed: "die" is a command, "dye" none.
TEST(PlaytestScriptGL, TextTypedIntoTheConsoleRunsItsCommand)
{
	const struct
	{
		const char* typed;
		const char* deaths;
	} cases[] = {{"die", "Deaths: 1"}, {"dye", "Deaths: 0"}};
	for (const auto& c : cases)
	{
		TempFolder folder("playtest-report");
		const std::string report = folder.File("report.ini");
		const std::string script = std::string("20 key grave down\n22 key grave up\n30 type ") + c.typed +
		                           "\n32 key Return down\n34 key Return up\n36 key grave down\n38 key grave up\n";
		const ScriptRun run = Play(script, {}, {"--steps", "120", "--report", report},
		                           {"QuickStart", "KRV.vdd", "Ice World", "0", "0", "3", "24"});
		ASSERT_EQ(run.status, 0) << run.err;
		EXPECT_NE(ReadBytes(report).find(c.deaths), std::string::npos) << c.typed << "\n" << ReadBytes(report);
	}
}
