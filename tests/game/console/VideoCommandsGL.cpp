/*
 * Runs the video commands against an SDL window and checks three things: the lines they print, the
 * options stored in the game, and the state of the window. Run returns a command's output, so an
 * empty list means that it had nothing to report. The size tests share one expected message for
 * refused input. Commands that leave work to a later frame are checked through the request they
 * set or by running that frame.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"
#include "NRenderer.h"
#include "TestFiles.h"

namespace
{
using Lines = std::vector<std::string>;

const char* const NotParsed = "resolution \"%s\" not parsed. syntax is \"1280x720\"";

// The buffer has room for the message around the longest word used here, 60 digits; a much longer
// one would be cut at 255 characters.
std::string NotParsedLine(const std::string& word)
{
	char line[256];
	snprintf(line, sizeof(line), NotParsed, word.c_str());
	return line;
}

class VideoCommandsGL : public CommandsFixture
{
protected:
	Uint32 FullscreenFlags()
	{
		// SDL's desktop fullscreen value contains the plain fullscreen bit, so callers compare the
		// whole masked value. Testing that bit alone could not tell the two modes apart.
		return SDL_GetWindowFlags(Window()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
	}
};

struct ResolutionCase
{
	const char* arguments;
	int width, height;
};
} // namespace

TEST_F(VideoCommandsGL, SetResAppliesTheSizeItReadsToTheWindow)
{
	EXPECT_EQ(Run("setres 800x600"), Lines{});
	EXPECT_TRUE(WindowSizeBecomes(800, 600));
	EXPECT_EQ(game->WidthWindowed, 800);
	EXPECT_EQ(game->HeightWindowed, 600);
	EXPECT_FALSE(game->Fullscreen);

	// clang-format off
	const ResolutionCase accepted[] = {
	    {"1280X720", 1280, 720},
	    {"1024 720", 1024, 720},
	    {"720x400junk", 720, 400},
	    {"640\xD7" "400", 640, 400},
	    {"  320x200", 320, 200},
	    {"512x 384", 512, 384},
	    {"16384x16384", 16384, 16384},
	};
	// clang-format on
	for (const ResolutionCase& c : accepted)
	{
		// Width and height may be parted by an x in either case, a blank or the byte D7, with
		// blanks allowed before the width and after the x. Text behind the height's digits is
		// ignored, so "720x400junk" gives 720 by 400. The largest accepted side is 16384; the next
		// test refuses 16385.
		EXPECT_EQ(Run(std::string("setres ") + c.arguments), Lines{}) << c.arguments;
		EXPECT_EQ(game->WidthWindowed, c.width) << c.arguments;
		EXPECT_EQ(game->HeightWindowed, c.height) << c.arguments;
	}
}

// A refused size leaves the window as it is.
TEST_F(VideoCommandsGL, SetResRefusesWhatItCannotRead)
{
	EXPECT_EQ(Run("setres"), (Lines{"\"setres\" command requires dimensions of the form \"1280x720\""}));
	struct Case
	{
		const char* arguments;
		const char* firstWord;
	};
	// The message quotes the first word alone, so "1280 x 720" is reported as "1280". Signs, a
	// doubled x, a missing side and a zero side are refused. The twenty-digit numbers exceed 64
	// bits and must be refused too, not wrapped into some valid size.
	const Case refused[] = {
	    {"800", "800"},
	    {"1280 x 720", "1280"},
	    {"x720", "x720"},
	    {"-1280x720", "-1280x720"},
	    {"1280xx720", "1280xx720"},
	    {"0x600", "0x600"},
	    {"800x0", "800x0"},
	    {"16385x600", "16385x600"},
	    {"99999999999999999999x600", "99999999999999999999x600"},
	    {"800x99999999999999999999", "800x99999999999999999999"},
	};
	for (const Case& c : refused)
		EXPECT_EQ(Run(std::string("setres ") + c.arguments), Lines{NotParsedLine(c.firstWord)})
		    << c.arguments;
	// Still the size from before the first refusal, in the options as well as in the window.
	EXPECT_EQ(game->WidthWindowed, 640);
	EXPECT_EQ(game->HeightWindowed, 480);
	EXPECT_TRUE(WindowSizeBecomes(640, 480));
}

// Words handed over by a game's own command line may be long; their join keeps to its buffer.
TEST_F(VideoCommandsGL, SetResJoinsLongWordsWithinItsBuffer)
{
	// The tokens are writable pointers into these strings, so the strings must be non-const and
	// outlive the call.
	std::string wide(60, '1');
	std::string high(60, '2');
	char command[] = "setres";
	NUtilVector<char*> tokens;
	tokens.push(command);
	tokens.push(wide.data());
	tokens.push(high.data());
	game->console.ClearMemory();
	// Calling the handler directly hands it the words as they are, with no line to parse. The
	// result is therefore read from the newest output slot and not from Run.
	NBaseGame::CC_SetRes(tokens, nullptr);
	EXPECT_EQ(std::string(game->console.outputLines[NGameConsole::OUTPUT_LINES - 1]), NotParsedLine(wide));
	EXPECT_EQ(game->WidthWindowed, 640);
}

TEST_F(VideoCommandsGL, FullscreenModeTogglesWindowedFullscreenAndApplies)
{
	// Setting the field does not touch the window; the command applies it along with the mode it
	// flips. The first run ends in exclusive fullscreen, the second in desktop fullscreen.
	game->Fullscreen = true;
	EXPECT_EQ(Run("fullscreenmode"), (Lines{"Fullscreen windowed mode: disabled"}));
	EXPECT_FALSE(game->FullscreenWindowed);
	EXPECT_EQ(FullscreenFlags(), (Uint32)SDL_WINDOW_FULLSCREEN);
	EXPECT_EQ(Run("fullscreenmode"), (Lines{"Fullscreen windowed mode: enabled"}));
	EXPECT_EQ(FullscreenFlags(), (Uint32)SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(VideoCommandsGL, ApplyVideoOptionsAndResetRendererWorkOnTheWindow)
{
	// Changes the stored options alone, so the new window size has to come from the command.
	game->WidthWindowed = 720;
	game->HeightWindowed = 400;
	EXPECT_EQ(Run("applyvideooptions"), Lines{});
	EXPECT_TRUE(WindowSizeBecomes(720, 400));
	EXPECT_EQ(Run("resetrenderer"), Lines{});
	// After a reset the renderer must be initialised again, with window and back buffer still at
	// 720 by 400.
	EXPECT_TRUE(NRenderer::Instance->initialised);
	EXPECT_TRUE(WindowSizeBecomes(720, 400));
	EXPECT_EQ(game->backBufferWidth, 720);
	EXPECT_EQ(game->backBufferHeight, 400);
}

TEST_F(VideoCommandsGL, VideoStatsDescribeTheWindowAndTheOptions)
{
	Run("setres 800x600");
	// Stops here if the size was not reached, since several lines below depend on it.
	ASSERT_TRUE(WindowSizeBecomes(800, 600));
	// Set without applying, which shows that the report reads the game's fields. Tate counts
	// quarter turns, so 2 prints as 180 degrees.
	game->Tate = 2;
	game->FXAA = 3;
	// The desktop lines need a display of 1920x1080. The aspect ratio follows from the window: 800
	// / 600 = 1.333333.
	const Lines expected = {
	    "Cached desktop dimensions are 1920x1080.",
	    "Current monitor dimensions are 1920x1080.",
	    "Current window client dimensions are 800x600.",
	    "Current game dimensions are 800x600.",
	    "Fullscreen game dimensions are 1920x1080.",
	    "Windowed game dimensions are 800x600.",
	    "Fullscreen is disabled.",
	    "Fullscreen mode is windowed.",
	    "Fullscreen windowed stretching is enabled.",
	    "Anti-aliasing quality is 3.",
	    "VSync is enabled.",
	    "Aspect ratio is 1.333333.",
	    "Tate is 180 degrees clockwise.",
	    "Window is not maximized.",
	};
	EXPECT_EQ(Run("videostats"), expected);
}

TEST_F(VideoCommandsGL, VideoTestsListTheManualChecks)
{
	const Lines expected = {
	    "Repeat each test on every OS from XP SP2 to Windows 7:",
	    "1. Alt+Enter to toggle to and from fullscreen.",
	    "    A. In exclusive fullscreen mode.",
	    "    B. In windowed fullscreen mode.",
	    "2. Windows key to escape game.",
	    "    A. From window.",
	    "    B. From exclusive fullscreen.",
	    "    C. From windowed fullscreen.",
	    "3. Alt+Tab to escape game.",
	    "    A. From window.",
	    "    B. From exclusive fullscreen.",
	    "    C. From windowed fullscreen.",
	    "4. Minimize window.",
	    "5. Win+L to lock screen.",
	    "    A. From window.",
	    "    B. From exclusive fullscreen.",
	    "    C. From windowed fullscreen.",
	    "6. Ctrl+Alt+Del to lock screen.",
	    "    A. From window.",
	    "    B. From exclusive fullscreen.",
	    "    C. From windowed fullscreen.",
	};
	// Compares wording, order and indentation exactly, so an edit to the command's list has to be
	// repeated here.
	EXPECT_EQ(Run("videotests"), expected);
}

TEST_F(VideoCommandsGL, ScreenshotIsTakenAfterTheNextFrame)
{
	const std::string folder = UserFolder() + "Screenshots/";
	EXPECT_EQ(Run("screenshot"), Lines{});
	// The command just leaves a request; the file appears once a frame has run. Its number starts
	// at 0000 because the folder holds no earlier screenshot.
	game->RunFrame();
	EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"screen_0000.bmp"});
}

TEST_F(VideoCommandsGL, OutputRenderTargetsAsksTheRendererForItsNextFrame)
{
	EXPECT_EQ(Run("outputrendertargets"), Lines{});
	EXPECT_TRUE(NRenderer::Instance->outputRenderTargets);
}
