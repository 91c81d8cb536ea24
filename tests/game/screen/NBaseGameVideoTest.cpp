/*
 * The tests set video options on a bare application object and check the sizes, canvas values and
 * mouse positions computed from them, with no window or renderer. Most write the option fields or
 * call a setter, which leads to a new back buffer size, a logical screen derived from it and a
 * call to each listed resolution-sensitive object. Those objects find the application through
 * NCore::Instance, so the fixture points it at its own game for the length of a test. The
 * resolution text parser is tested on its own, as it needs no screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "NBaseGame.h"
#include "NRenderer.h"
#include "NResSensCamera.h"
#include "NResolutionSensitive.h"

namespace
{
// An application object without a window: the video options only compute.
class NBaseGameVideoTest : public testing::Test
{
protected:
	// Gives the sizes that later expectations fall back on: a 1920 x 1080 desktop and fullscreen,
	// and a 1024 x 768 window. One test calls it again before each of its cases to undo the sizes
	// the last case stored.
	void SetUp() override
	{
		NCore::Instance = &game;
		game.desktopWidth = 1920;
		game.desktopHeight = 1080;
		game.WidthWindowed = 1024;
		game.HeightWindowed = 768;
		game.WidthFullscreen = 1920;
		game.HeightFullscreen = 1080;
	}

	void TearDown() override { NCore::Instance = nullptr; }

	// Outlives the cameras and listeners made in a test body, so they can still leave its list
	// when they are destroyed.
	NBaseGame game;
};

// Scale, border, units per pixel and offset, x before y.
using Canvas = std::array<float, 8>;

// The first five values go in and the rest are expected to come out. A fixedAspect of 0 means that
// no aspect is forced.
struct ScreenCase
{
	const char* what;
	int width, height, tate;
	float fixedAspect, pixelSize;
	int logicalWidth, logicalHeight;
	float aspect;
	Canvas canvas;
};

// Records what it is told of the screen, and in which order among its kind.
class Listener : public NResolutionSensitive
{
public:
	// Nothing here joins the application's list: the base class does that on construction and
	// leaves it again on destruction.
	explicit Listener(std::vector<std::string>& heard, const char* name) : heard(heard), name(name) {}
	void ResolutionChanged(int width, int height) override
	{
		heard.push_back(name + (":" + std::to_string(width) + "x" + std::to_string(height)));
	}

	// Shared by the listeners of a test, so one vector shows the order of calls across them. It
	// has to outlive them.
	std::vector<std::string>& heard;
	std::string name;
};

} // namespace

// The canvas is the largest 4:3 area that fits the logical screen, centred. At 1920 x 1080 it is
// 1440 pixels wide, so a pixel is 1024 / 1440 units, the bars take 1 - 1440 / 1920 = 0.25 of the
// width and the offset is -(1920 - 1440) / 2 = -240. Turned to 720 x 1280 it is 540 pixels high,
// which gives -(1280 - 540) / 2 = -370 down the screen instead.
TEST_F(NBaseGameVideoTest, ScreenResolutionTurnsCutsAndScalesTheChosenSize)
{
	// Worked by hand. Canvas units per pixel are the same across and down: pixels stay square.
	// clang-format off
	const ScreenCase cases[] = {
	    {"a plain 16:9 window", 1920, 1080, 0, 0, 1, 1920, 1080, 16.0f / 9,
	     {1 / 682.666667f, 1 / 384.0f, 0.25f, 0, 1024 / 1440.0f, 1024 / 1440.0f, -240, 0}},
	    {"Tate 1 turns it and letterboxes the canvas", 1280, 720, 1, 0, 1, 720, 1280, 0.5625f,
	     {1 / 512.0f, 0.421875f / 384, 0, 0.578125f, 1024 / 720.0f, 1024 / 720.0f, 0, -370}},
	    {"Tate 3 turns it too", 800, 600, 3, 0, 1, 600, 800, 0.75f,
	     {1 / 512.0f, 0.5625f / 384, 0, 0.4375f, 1024 / 600.0f, 1024 / 600.0f, 0, -175}},
	    {"Tate 2 does not", 800, 600, 2, 0, 1, 800, 600, 4.0f / 3,
	     {1 / 512.0f, 1 / 384.0f, 0, 0, 1.28f, 1.28f, 0, 0}},
	    {"Tate -1 does not either", 800, 600, -1, 0, 1, 800, 600, 4.0f / 3,
	     {1 / 512.0f, 1 / 384.0f, 0, 0, 1.28f, 1.28f, 0, 0}},
	    {"exactly 4:3 uses the wide formulas without bars", 1024, 768, 0, 0, 1, 1024, 768, 4.0f / 3,
	     {1 / 512.0f, 1 / 384.0f, 0, 0, 1, 1, 0, 0}},
	    {"a fixed 4:3 cuts the sides", 1920, 1080, 0, 1.3333f, 1, 1440, 1080, 4.0f / 3,
	     {1 / 512.0f, 1 / 384.0f, 0, 0, 1024 / 1440.0f, 1024 / 1440.0f, 0, 0}},
	    {"and pixels of 4 divide what is left", 1920, 1080, 0, 1.3333f, 4, 360, 270, 4.0f / 3,
	     {1 / 512.0f, 1 / 384.0f, 0, 0, 1024 / 360.0f, 1024 / 360.0f, 0, 0}},
	    {"a fixed aspect taller than the screen cuts the sides", 1000, 500, 0, 0.5f, 1, 250, 500, 0.5f,
	     {1 / 512.0f, 0.375f / 384, 0, 0.625f, 4.096f, 4.096f, 0, -156.25f}},
	    {"one wider than the screen cuts top and bottom", 1000, 500, 0, 4, 1, 1000, 250, 4,
	     {1 / 1536.0f, 1 / 384.0f, 2 / 3.0f, 0, 3.072f, 3.072f, -1000 / 3.0f, 0}},
	    {"pixels larger than the screen leave one", 640, 480, 0, 0, 1e9f, 1, 1, 1,
	     {1 / 512.0f, 0.75f / 384, 0, 0.25f, 1024, 1024, 0, -0.125f}},
	    {"an absurd fixed aspect leaves one row", 640, 480, 0, 1e9f, 1, 640, 1, 640,
	     {1 / 245760.0f, 1 / 384.0f, 1 - 1 / 480.0f, 0, 768, 768, -958 / 3.0f, 0}},
	};
	// clang-format on
	for (const ScreenCase& c : cases)
	{
		// One game object serves all cases, so each case sets every option that the result depends
		// on.
		game.Fullscreen = false;
		game.WidthWindowed = c.width;
		game.HeightWindowed = c.height;
		game.Tate = c.tate;
		game.FixedAspectRatio = c.fixedAspect;
		game.PixelSize = c.pixelSize;
		game.SetCurrentScreenRes();
		SCOPED_TRACE(c.what);
		// The back buffer keeps the chosen size; turning, cutting and big pixels change only the
		// logical screen.
		EXPECT_EQ(game.backBufferWidth, c.width);
		EXPECT_EQ(game.backBufferHeight, c.height);
		EXPECT_EQ(game.logicalWidth, c.logicalWidth);
		EXPECT_EQ(game.logicalHeight, c.logicalHeight);
		// The aspect comes from the whole-number logical size, not from the option: 1080 * 1.3333
		// is 1439.96, which rounds to 1440, and 1440 / 1080 is 4:3 again.
		EXPECT_FLOAT_EQ(game.logicalAspect, c.aspect);
		const Canvas seen = {game.canvasScaleX,  game.canvasScaleY,         game.canvasBorderX,
		                     game.canvasBorderY, game.canvasUnitsPerPixelX, game.canvasUnitsPerPixelY,
		                     game.canvasOffsetX, game.canvasOffsetY};
		// The tolerance is absolute up to 1 and relative above it, because the values run from
		// tiny scales to 1024 units per pixel.
		for (size_t i = 0; i < seen.size(); ++i)
			EXPECT_NEAR(seen[i], c.canvas[i], 1e-5f * std::max(1.0f, std::fabs(c.canvas[i])))
			    << "canvas value " << i;
	}
}

TEST_F(NBaseGameVideoTest, ScreenResolutionReachesEveryListedObjectOnceInOrder)
{
	std::vector<std::string> heard;
	Listener first(heard, "first");
	// A camera is in the same list but records nothing in heard; its aspect ratio shows below that
	// it was told too.
	NResSensCamera camera;
	Listener second(heard, "second");
	ASSERT_EQ(game.resolutionSensitives.count, 3u);
	{
		Listener gone(heard, "gone");
	}
	ASSERT_EQ(game.resolutionSensitives.count, 3u) << "an object leaves the list when destroyed";
	game.WidthWindowed = 800;
	game.HeightWindowed = 600;
	game.Fullscreen = false;
	game.Tate = 1;
	// Tate 1 turns 800 x 600 before anyone is told, so listeners hear 600x800 and the camera gets
	// 600 / 800 = 0.75.
	game.SetCurrentScreenRes();
	EXPECT_EQ(heard, (std::vector<std::string>{"first:600x800", "second:600x800"}));
	EXPECT_FLOAT_EQ(camera.aspectRatio, 0.75f);

	NCore::Instance = nullptr;
	{
		Listener stray(heard, "stray");
		EXPECT_EQ(NCore::Instance, nullptr) << "no application object is made for it";
	}
	// Put back before the camera and the two listeners go out of scope, so that their destructors
	// find the application that lists them.
	NCore::Instance = &game;
	EXPECT_EQ(game.resolutionSensitives.count, 3u);
}

// A side may be 1 to 16384, and one bad side discards its whole pair: 0 x 480 becomes 1024 x 768,
// not 1024 x 480. The replacement is not the last usable size, since the case before the zero one
// leaves a window of 16384 x 1.
TEST_F(NBaseGameVideoTest, UnusableSizesNeverReachTheScreen)
{
	struct Case
	{
		const char* what;
		int windowedWidth, windowedHeight, fullscreenWidth, fullscreenHeight;
		int keptWindowedWidth, keptWindowedHeight, keptFullscreenWidth, keptFullscreenHeight;
	};
	const Case cases[] = {
	    {"usable sizes stay", 640, 480, 1280, 720, 640, 480, 1280, 720},
	    {"the largest usable size stays", 16384, 1, 1, 16384, 16384, 1, 1, 16384},
	    {"zero", 0, 480, 1280, 0, 1024, 768, 1920, 1080},
	    {"negative", -640, 480, 1280, -720, 1024, 768, 1920, 1080},
	    {"absurdly large", 16385, 480, 1280, 2000000000, 1024, 768, 1920, 1080},
	};
	for (const Case& c : cases)
	{
		game.WidthWindowed = c.windowedWidth;
		game.HeightWindowed = c.windowedHeight;
		game.WidthFullscreen = c.fullscreenWidth;
		game.HeightFullscreen = c.fullscreenHeight;
		game.SetCurrentScreenRes();
		EXPECT_EQ(game.WidthWindowed, c.keptWindowedWidth) << c.what;
		EXPECT_EQ(game.HeightWindowed, c.keptWindowedHeight) << c.what;
		EXPECT_EQ(game.WidthFullscreen, c.keptFullscreenWidth) << c.what;
		EXPECT_EQ(game.HeightFullscreen, c.keptFullscreenHeight) << c.what;
	}
	// With neither a fullscreen size nor a desktop to take one from, the back buffer ends at 320 x
	// 240.
	game.desktopWidth = game.desktopHeight = -1;
	game.WidthFullscreen = game.HeightFullscreen = -1;
	game.Fullscreen = true;
	game.SetCurrentScreenRes();
	EXPECT_EQ(game.backBufferWidth, 320) << "an unmeasured desktop is no fullscreen size";
	EXPECT_EQ(game.backBufferHeight, 240);
}

// FXAA is held to 0 to 4, so -3 is stored as 0 and 9 as 4. A refused size leaves both stored pairs
// alone, yet the other options of the same call still take effect.
TEST_F(NBaseGameVideoTest, VideoOptionsAreStoredAndComputedWithoutAWindow)
{
	struct Case
	{
		const char* what;
		int width, height;
		bool fullscreen;
		int fxaa;
		bool fullscreenAfter;
		int windowedWidth, windowedHeight, fullscreenWidth, fullscreenHeight, storedFXAA;
	};
	const Case cases[] = {
	    {"a window size goes to the windowed pair", 800, 600, false, -3, false, 800, 600, 1920, 1080, 0},
	    {"a fullscreen size to the fullscreen pair", 1280, 720, true, 9, true, 1024, 768, 1280, 720, 4},
	    {"a window as large as the desktop becomes fullscreen", 1920, 1080, false, 2, true, 1024, 768, 1920,
	     1080, 2},
	    {"a size no window can take is refused", 0, 600, false, 4, false, 1024, 768, 1920, 1080, 4},
	    {"so is one beyond any screen", 640, 16385, true, 0, true, 1024, 768, 1920, 1080, 0},
	};
	for (const Case& c : cases)
	{
		SetUp();
		game.SetAllVideoOptions(c.width, c.height, false, c.fullscreen, false, true, c.fxaa, 7);
		SCOPED_TRACE(c.what);
		EXPECT_EQ(game.Fullscreen, c.fullscreenAfter);
		EXPECT_EQ(game.WidthWindowed, c.windowedWidth);
		EXPECT_EQ(game.HeightWindowed, c.windowedHeight);
		EXPECT_EQ(game.WidthFullscreen, c.fullscreenWidth);
		EXPECT_EQ(game.HeightFullscreen, c.fullscreenHeight);
		EXPECT_EQ(game.FXAA, c.storedFXAA);
		EXPECT_EQ(game.Tate, 7) << "kept as given";
		EXPECT_FALSE(game.VSync);
		EXPECT_FALSE(game.FullscreenWindowed);
		EXPECT_TRUE(game.FullscreenWindowedStretch);
		// When a window of desktop size turns fullscreen, the back buffer follows the fullscreen
		// pair and the windowed pair stays 1024 x 768.
		EXPECT_EQ(game.backBufferWidth, c.fullscreenAfter ? c.fullscreenWidth : c.windowedWidth);
	}
	EXPECT_EQ(NRenderer::Instance, nullptr);
}

TEST_F(NBaseGameVideoTest, FullscreenTogglesBetweenTheTwoSizesAndALinkLeavesIt)
{
	game.SetAllVideoOptions(800, 600, true, false, true, true, 0, 0);
	game.ToggleFullscreen();
	EXPECT_TRUE(game.Fullscreen);
	EXPECT_EQ(game.backBufferWidth, 1920);
	// While fullscreen, a new resolution goes to the fullscreen pair; the 800 x 600 window size
	// waits untouched for the return.
	game.SetResolution(1280, 720);
	EXPECT_EQ(game.WidthFullscreen, 1280);
	game.OpenURL(NString("https://www.brightcairn.example"));
	EXPECT_FALSE(game.Fullscreen);
	EXPECT_EQ(game.backBufferWidth, 800);
	// Opening a page must leave fullscreen, not toggle it: a toggle here would turn the window
	// fullscreen.
	game.OpenDonationWindow();
	EXPECT_FALSE(game.Fullscreen) << "a window stays a window";
	game.ToggleFullscreen();
	game.OpenDonationWindow();
	EXPECT_FALSE(game.Fullscreen);
	game.SwitchToWindowed();
	EXPECT_FALSE(game.Fullscreen);
	EXPECT_EQ(game.WidthFullscreen, 1280);
	EXPECT_EQ(game.WidthWindowed, 800);
}

// Leading spaces and any text after the second number are ignored. Spaces may surround the one
// separator, or be it. Both numbers must fit an int: 2147483647 parses and 2147483648 does not.
TEST_F(NBaseGameVideoTest, ResolutionTextsNeedTwoNumbersAroundOneSeparator)
{
	struct Case
	{
		// The bytes D7 and C3 97 are the multiplication sign in Latin-1 and UTF-8. Those literals
		// are split because a hex escape would otherwise swallow the digits of 480.
		const char* text;
		bool parsed;
		int width, height;
	};
	const Case cases[] = {
	    {"640x480", true, 640, 480},
	    {"640 480", true, 640, 480},
	    {"640 x 480", true, 640, 480},
	    {"640X480", true, 640, 480},
	    {"640\xD7"
	     "480",
	     true, 640, 480},
	    {"640\xC3\x97"
	     "480",
	     true, 640, 480},
	    {"  1920x1080 and more", true, 1920, 1080},
	    {"x480", false, 0, 0},
	    {"640", false, 640, 0},
	    {"640xy", false, 640, 0},
	    {"640xx480", false, 640, 0},
	    {"640 x x 480", false, 640, 0},
	    {"-640x480", false, 0, 0},
	    {"", false, 0, 0},
	    {"99999999999x480", false, 0, 0},
	    {"640x2147483648", false, 640, 0},
	    {"2147483647x1", true, 2147483647, 1},
	};
	for (const Case& c : cases)
	{
		int width = 0;
		int height = 0;
		EXPECT_EQ(NBaseGame::ParseSetResCommand(c.text, width, height), c.parsed) << c.text;
		// After a failed parse the two outputs are not compared.
		if (c.parsed)
		{
			EXPECT_EQ(width, c.width) << c.text;
			EXPECT_EQ(height, c.height) << c.text;
		}
	}
}

TEST_F(NBaseGameVideoTest, WithoutAWindowTheMouseIsAtTheGameCentre)
{
	NVec2 normalised = game.GetGameMousePos(true);
	EXPECT_EQ(normalised, NVec2()) << "before any screen exists";
	game.Fullscreen = false;
	game.PixelSize = 2;
	game.SetCurrentScreenRes();
	// Pixels of 2 make the 1024 x 768 window a logical 512 x 384, whose centre is (256, 192).
	EXPECT_EQ(game.GetGameMousePos(false), NVec2(256, 192));
	EXPECT_EQ(game.GetGameMousePos(true), NVec2());
}
