/*
 * These tests run the application with a real SDL window and check that the window, the game's
 * back buffer and the renderer agree after start-up, toggling and resizing. Each writes its video
 * preferences first, starts up, and then changes the mode through the game or from outside through
 * the X server. Window sizes arrive later as events, so they are waited for, while flags and back
 * buffer sizes are read at once. The last test covers a start-up in which no window can be made.
 */
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "BoxCapture.h"
#include "DesktopResize.h"
#include "NRenderer.h"
#include "NWindowSub.h"
#include "StartupFixture.h"

namespace
{
// SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so testing for one bit
// would not tell the modes apart. The masked value is compared as a whole, and 0 means a plain
// window.
const Uint32 FULLSCREEN_FLAGS = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;

// The given lines land in the Video section, and options they leave out keep their defaults.
// Logging is on for the test that counts log lines.
std::string VideoConfig(const std::string& lines)
{
	return "DoLogging: true\r\n\r\n[Video]\r\n" + lines;
}

// A window of 640 x 480 on the test command's 1920 x 1080 screen.
const std::string Windowed = "WidthWindowed: 640\r\nHeightWindowed: 480\r\nFullscreen: false\r\n";

class WindowGL : public StartupFixture
{
protected:
	SDL_Window* Window() { return game->window->window; }

	Uint32 FullscreenFlags() { return SDL_GetWindowFlags(Window()) & FULLSCREEN_FLAGS; }

	// The window's size once the X server has answered the last request.
	bool WindowSizeBecomes(int width, int height)
	{
		int w = 0;
		int h = 0;
		return PumpUntil(
		    [&]
		    {
			    SDL_GetWindowSize(Window(), &w, &h);
			    return w == width && h == height;
		    });
	}
};

// The window and back buffer sizes are separate because they can differ: unstretched, a 1280 x 720
// back buffer sits in a 1920 x 1080 window.
struct ModeCase
{
	const char* name;
	const char* lines;
	Uint32 fullscreenFlags;
	int windowWidth, windowHeight;
	int backBufferWidth, backBufferHeight;
};

// GoogleTest finds this by argument-dependent lookup; without it, a failure would show the case as
// raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out)
{
	*out << c.name;
}

// One start-up per process: each mode runs as a test of its own.
class WindowModeGL : public WindowGL, public testing::WithParamInterface<ModeCase>
{
};
} // namespace

TEST_P(WindowModeGL, StartsInTheModeThePreferencesName)
{
	const ModeCase& c = GetParam();
	WriteUserFile("Config/", "Config.ini", VideoConfig(c.lines));
	StartUp();
	ASSERT_NE(game->window, nullptr);
	EXPECT_EQ(FullscreenFlags(), c.fullscreenFlags);
	EXPECT_TRUE(WindowSizeBecomes(c.windowWidth, c.windowHeight));
	EXPECT_EQ(game->backBufferWidth, c.backBufferWidth);
	EXPECT_EQ(game->backBufferHeight, c.backBufferHeight);
	EXPECT_EQ(NRenderer::Instance->backBufferWidth, c.backBufferWidth) << "the renderer follows";
	// Only a plain window has a position of its own. It is centred: 640 x 480 starts at (640,
	// 300).
	if (c.fullscreenFlags == 0)
	{
		int x = 0;
		int y = 0;
		SDL_GetWindowPosition(Window(), &x, &y);
		EXPECT_EQ(x, (1920 - c.windowWidth) / 2);
		EXPECT_EQ(y, (1080 - c.windowHeight) / 2);
	}
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WindowModeGL,
    testing::Values(
        ModeCase{"Windowed", Windowed.c_str(), 0, 640, 480, 640, 480},
        ModeCase{"FullscreenWindowed", "", SDL_WINDOW_FULLSCREEN_DESKTOP, 1920, 1080, 1920, 1080},
        ModeCase{"FullscreenWindowedUnstretched",
                 "WidthFullscreen: 1280\r\nHeightFullscreen: 720\r\nFullscreenWindowedStretch: false\r\n",
                 SDL_WINDOW_FULLSCREEN_DESKTOP, 1920, 1080, 1280, 720},
        ModeCase{"Exclusive", "FullscreenWindowed: false\r\n", SDL_WINDOW_FULLSCREEN, 1920, 1080, 1920,
                 1080}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

namespace
{
// The parameter is the FullscreenWindowed preference: true for desktop fullscreen, false for
// exclusive.
class DesktopSizeGL : public WindowGL, public testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P(DesktopSizeGL, AWindowAsLargeAsTheDesktopBecomesFullscreen)
{
	const bool windowed = GetParam();
	WriteUserFile("Config/", "Config.ini",
	              VideoConfig(Windowed + "FullscreenWindowed: " + (windowed ? "true" : "false") + "\r\n"));
	StartUp();
	ASSERT_TRUE(ResizeLikeTheDesktop(Window(), 1920, 1080));
	ASSERT_TRUE(PumpUntil(
	    [&]
	    {
		    // The game has to be polled on each try, as its main loop would do, for the new window
		    // size to reach its options.
		    game->isRunning();
		    return game->Fullscreen;
	    }));
	EXPECT_EQ(FullscreenFlags(), (Uint32)(windowed ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_FULLSCREEN));
	EXPECT_EQ(game->WidthWindowed, 640) << "the window's own size is kept for leaving fullscreen";
	game->ActivateWindow(true);
	const std::vector<std::string> lines = LogLines();
	// Counts over the whole log so far, so the switch to fullscreen itself must not have written
	// this line either.
	EXPECT_EQ(std::count(lines.begin(), lines.end(), "(ExclusiveFullscreen() && !DeviceLost)"),
	          windowed ? 0 : 1)
	    << "activating an exclusive window resets the renderer";
	// Leaving fullscreen returns to 640 x 480, which works only because the desktop-sized resize
	// was never stored as the window's size.
	game->ToggleFullscreen();
	EXPECT_EQ(FullscreenFlags(), 0u);
	EXPECT_TRUE(WindowSizeBecomes(640, 480));
}

INSTANTIATE_TEST_SUITE_P(Modes, DesktopSizeGL, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "FullscreenWindowed" : "Exclusive"; });

TEST_F(WindowGL, ToggledAndResizedTheWindowAndRendererFollow)
{
	WriteUserFile("Config/", "Config.ini", VideoConfig(Windowed));
	StartUp();
	game->ToggleFullscreen();
	// The preferences name no fullscreen kind, so the default, desktop fullscreen, is used.
	EXPECT_EQ(FullscreenFlags(), (Uint32)SDL_WINDOW_FULLSCREEN_DESKTOP);
	EXPECT_TRUE(WindowSizeBecomes(1920, 1080));
	EXPECT_EQ(NRenderer::Instance->backBufferWidth, 1920);
	game->ToggleFullscreen();
	EXPECT_EQ(FullscreenFlags(), 0u);
	EXPECT_TRUE(WindowSizeBecomes(640, 480));
	game->SetResolution(800, 600);
	EXPECT_TRUE(WindowSizeBecomes(800, 600));
	EXPECT_EQ(NRenderer::Instance->backBufferWidth, 800);
	EXPECT_EQ(NRenderer::Instance->backBufferHeight, 600);
	// Sizes no window can take leave it as it is.
	game->SetResolution(0, 600);
	// 20000 is over the limit of 16384 for a side, so the valid 800 is refused along with it.
	game->SetResolution(800, 20000);
	EXPECT_TRUE(WindowSizeBecomes(800, 600));
	EXPECT_EQ(game->WidthWindowed, 800);
	EXPECT_EQ(game->HeightWindowed, 600);
}

TEST_F(WindowGL, AWindowSDLCannotMakeEndsTheRunWithAnErrorBox)
{
	// SDL's dummy video driver has no OpenGL, so no window with it can be made.
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	// Has to exist before the run, as the error box appears during start-up.
	BoxCapture boxes;
	Run(new StartupGame());
	// Unset straight after the run, or a later SDL start in this process would get the dummy
	// driver too.
	unsetenv("SDL_VIDEODRIVER");
	EXPECT_EQ(game->window, nullptr);
	EXPECT_TRUE(game->startupStopped);
	EXPECT_FALSE(game->windowShown);
	EXPECT_EQ(game->frameTimes, nullptr) << "nothing after the window started";
	EXPECT_NE(boxes.Text().find("Error"), std::string::npos);
	EXPECT_NE(boxes.Text().find("The game window could not be created"), std::string::npos);
	// The flag is static and outlives the game object, so it is cleared for whatever runs next in
	// the process.
	NCore::WantsToQuit = false;
}
