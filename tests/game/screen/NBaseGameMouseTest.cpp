#include <SDL.h>

#include <ostream>
#include <string>

#include "MathTestHelpers.h"
#include "NWindowSub.h"
#include "StartupFixture.h"

namespace
{
// A 640 x 480 window on the test command's 1920 x 1080 screen.
const char* const WindowedConfig =
    "\r\n[Video]\r\nWidthWindowed: 640\r\nHeightWindowed: 480\r\nFullscreen: false\r\n";

class MouseGL : public StartupFixture
{
protected:
	SDL_Window* Window() { return game->window->window; }

	// Puts the pointer at a window position and waits until SDL has seen it there.
	bool PlaceMouse(int x, int y)
	{
		SDL_WarpMouseInWindow(Window(), x, y);
		return PumpUntil(
		    [&]
		    {
			    int seenX = -1;
			    int seenY = -1;
			    SDL_GetMouseState(&seenX, &seenY);
			    return seenX == x && seenY == y;
		    });
	}

	// Asked for, whether or not SDL holds the grab this moment: it takes it only while the
	// window has the focus.
	bool GrabRequested() { return (SDL_GetWindowFlags(Window()) & SDL_WINDOW_MOUSE_GRABBED) != 0; }

	bool HasFocus(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

	// The keyboard focus goes to the window, as a click on it would give it.
	bool Focus(SDL_Window* window)
	{
		SDL_SetWindowInputFocus(window);
		return PumpUntil([&] { return HasFocus(window); });
	}
};

NVec3 Flat(const NVec2& v)
{
	return NVec3(v.x, v.y, 0);
}
} // namespace

TEST_F(MouseGL, GamePositionUndoesPixelSizeAndRotationAboutTheCentre)
{
	WriteUserFile("Config/", "Config.ini", WindowedConfig);
	StartUp();
	struct Case
	{
		const char* what;
		int tate;
		float pixelSize;
		int x, y;
		NVec2 game;
		NVec2 normalised;
	};
	// From (100, 50) the centre (320, 240) is (-220, -190) away.
	const Case cases[] = {
	    {"the window position itself", 0, 1, 100, 50, NVec2(100, 50), NVec2(-0.6875f, 0.7916667f)},
	    {"pixels of 2 halve the distance from the centre", 0, 2, 100, 50, NVec2(50, 25),
	     NVec2(-0.6875f, 0.7916667f)},
	    {"a quarter turn", 1, 1, 100, 50, NVec2(50, 540), NVec2(-0.7916667f, -0.6875f)},
	    {"a half turn", 2, 1, 100, 50, NVec2(540, 430), NVec2(0.6875f, -0.7916667f)},
	    {"three quarters", 3, 1, 100, 50, NVec2(430, 100), NVec2(0.7916667f, 0.6875f)},
	    {"the top left corner", 0, 1, 0, 0, NVec2(0, 0), NVec2(-1, 1)},
	    {"the centre, turned", 1, 1, 320, 240, NVec2(240, 320), NVec2()},
	    {"the centre, turned and in big pixels", 3, 4, 320, 240, NVec2(60, 80), NVec2()},
	};
	for (const Case& c : cases)
	{
		game->PixelSize = c.pixelSize;
		game->SetAllVideoOptions(640, 480, true, false, true, true, 0, c.tate);
		ASSERT_TRUE(PlaceMouse(c.x, c.y)) << c.what;
		EXPECT_TRUE(VecNear(Flat(game->GetGameMousePos(false)), Flat(c.game), 1e-3f)) << c.what;
		EXPECT_TRUE(VecNear(Flat(game->GetGameMousePos(true)), Flat(c.normalised), 1e-5f)) << c.what;
	}
}

TEST_F(MouseGL, AStretchedDesktopWindowIsScaledToTheGame)
{
	// Fullscreen windowed and stretched, as a fresh preference file has it.
	StartUp();
	game->SetResolution(1280, 720);
	ASSERT_EQ(game->backBufferWidth, 1280);
	ASSERT_TRUE(PumpUntil(
	    [&]
	    {
		    int width = 0;
		    int height = 0;
		    SDL_GetWindowSize(Window(), &width, &height);
		    return width == 1920;
	    }));
	ASSERT_TRUE(PlaceMouse(480, 270));
	EXPECT_TRUE(VecNear(Flat(game->GetGameMousePos(false)), NVec3(320, 180, 0), 1e-3f));
	game->desktopWidth = game->desktopHeight = -1;
	EXPECT_TRUE(VecNear(Flat(game->GetGameMousePos(false)), NVec3(640, 360, 0)))
	    << "an unmeasured desktop gives the centre";
}

TEST_F(MouseGL, TheCursorIsGrabbedOnlyWhileTheWindowHasTheFocus)
{
	WriteUserFile("Config/", "Config.ini", WindowedConfig);
	StartUp();
	EXPECT_TRUE(GrabRequested()) << "the shown window has the focus";
	SDL_Window* other = SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
	ASSERT_NE(other, nullptr);
	ASSERT_TRUE(Focus(other));
	EXPECT_FALSE(game->AppWndHasFocus());
	game->UnlockCursor();
	game->LockCursor(false);
	EXPECT_FALSE(GrabRequested()) << "another window has the focus";
	game->LockCursor(true);
	EXPECT_TRUE(GrabRequested()) << "forced";

	game->UnlockCursor();
	ASSERT_TRUE(Focus(Window()));
	EXPECT_TRUE(game->AppWndHasFocus());
	game->TryCooperativeLevelChange(true);
	EXPECT_TRUE(GrabRequested());
	EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "the playing mouse is hidden";

	// A paused keyboard-and-mouse player gets the cursor back.
	game->editMode = true;
	game->OnPrimaryDeviceChanged(HLD_KeyboardMouse, HLD_KeyboardMouse);
	EXPECT_TRUE(game->cursorReleased);
	EXPECT_FALSE(GrabRequested());
	EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

	// Unless the player asked for it to stay in the window.
	game->LockCursorPref = true;
	ASSERT_TRUE(Focus(other));
	game->LockCursor(false);
	EXPECT_TRUE(GrabRequested());
	game->DeactivateWindow();
	EXPECT_FALSE(GrabRequested());
	game->LockCursorPref = false;
	game->editMode = false;
	game->TryCooperativeLevelChange(false);
	EXPECT_FALSE(GrabRequested()) << "still another window's focus";
	game->ActivateWindow(false);
	EXPECT_TRUE(GrabRequested()) << "activated";
	SDL_DestroyWindow(other);
}
