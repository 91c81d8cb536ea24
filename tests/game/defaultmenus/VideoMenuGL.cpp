#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "MenuWindowFixture.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultVideoMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NWindowSub.h"
#include "RecordingMenu.h"
#include "SelectedController.h"

// The engine's video page as a player works it in the window of the engine's application on the
// test command's 1920 x 1080 screen: keys, clicks on the spinners' halves and a pad, the texts the
// menu font queues, and after Yes the preferences, the window and a drawn frame's viewport.

namespace
{
using Log = std::vector<std::string>;

// Its brightness page is a recording menu.
class VideoGame : public StartupGame
{
public:
	NGameMenu* GetBrightnessMenu() override { return new RecordingMenu("Brightness", log); }

	Log log;
};

std::vector<ScreenResolution> Sizes(std::initializer_list<ScreenResolution> sizes)
{
	return std::vector<ScreenResolution>(sizes);
}

class VideoMenuGL : public MenuWindowFixture
{
protected:
	// A window of that size, the resolution list the test's own.
	void Start(int width, int height, const std::vector<ScreenResolution>& list,
	           const std::string& videoLines = "")
	{
		StartMenus(width, height, application, false, "DoLogging: true\r\n", videoLines);
		SetList(list);
		callsBefore = AllVideoCalls();
	}
	void SetList(const std::vector<ScreenResolution>& list)
	{
		game->displayModes.clear();
		for (const ScreenResolution& size : list)
			game->displayModes.push(size);
	}
	NDefaultVideoMenu* Open()
	{
		Show(game->GetVideoMenu());
		return Page();
	}
	NDefaultVideoMenu* Page() const { return dynamic_cast<NDefaultVideoMenu*>(menus->TopMenu()); }
	NDefaultConfirmationMenu* Question() const
	{
		return dynamic_cast<NDefaultConfirmationMenu*>(menus->TopMenu());
	}
	const NMenuButton* Selected() const { return Page()->ButtonAt(Page()->selectedIndex); }
	// Up walks the column from Back (at the bottom) to the widget of that name.
	void SelectByKeys(const char* name)
	{
		for (int step = 0; step < 5 && Selected()->name != NHashedString(name); ++step)
			Tap(XK_Up);
		ASSERT_EQ(Selected()->name, NHashedString(name));
	}
	// The pad's button held for a frame, then let go.
	void PadTap(SelectedController& pad, int button)
	{
		pad.Press(button, true);
		Frame();
		pad.Press(button, false);
		Frame();
	}
	const NMenuButton* Widget(int index) const { return Page()->buttons[(unsigned int)index]; }
	// The widget's text as the last frame queued it in the menu font.
	std::string Shows(int index) const
	{
		const std::string text = Widget(index)->text.GetText();
		return Queued(text) ? text : "(not queued: " + text + ")";
	}
	// A click on the left or right half of the widget.
	void ClickHalf(int index, bool right)
	{
		const NMenuButton* widget = Widget(index);
		Click(NVec2(widget->left + widget->width * (right ? 0.75f : 0.25f),
		            widget->top + widget->height * 0.5f));
	}
	// The calls of SetAllVideoOptions the log names since the start.
	size_t VideoCalls() const { return AllVideoCalls() - callsBefore; }
	static size_t AllVideoCalls()
	{
		const std::vector<std::string> lines = LogLines();
		return (size_t)std::count(lines.begin(), lines.end(), "SetAllVideoOptions() called");
	}
	// The window's size once the X server has answered the last request.
	bool WindowSizeBecomes(int width, int height)
	{
		int w = 0;
		int h = 0;
		return PumpUntil(
		    [&]
		    {
			    SDL_GetWindowSize(game->window->window, &w, &h);
			    return w == width && h == height;
		    });
	}

	VideoGame* application = new VideoGame();
	size_t callsBefore = 0;
};

const std::string RESOLUTION = "< Resolution: ";
} // namespace

// The ratio is reduced by the greatest common divisor, 8:5 shows as 16:10 and the two near-16:9
// sizes with a "~"; a mode reported as 0 x 0 shows 0:0. Right walks the list from the active size
// and wraps from the last to the first; left wraps from the first to the last.
TEST_F(VideoMenuGL, TheResolutionSpinnerNamesEachSizeWithItsRatioAndWrapsBothWays)
{
	const char* const texts[] = {"0x0 (0:0)",        "1024x768 (4:3)",   "1280x800 (16:10)",
	                             "1280x1024 (5:4)",  "1360x768 (~16:9)", "1366x768 (~16:9)",
	                             "1440x900 (16:10)", "1920x1080 (16:9)", "2560x1080 (64:27)"};
	Start(1024, 768,
	      Sizes({{0, 0},
	             {1024, 768},
	             {1280, 800},
	             {1280, 1024},
	             {1360, 768},
	             {1366, 768},
	             {1440, 900},
	             {1920, 1080},
	             {2560, 1080}}));
	Open();
	ASSERT_NE(Page(), nullptr);
	EXPECT_EQ(Shows(1), RESOLUTION + texts[1] + " >") << "the active size";
	Tap(XK_Down);
	ASSERT_EQ(Selected()->name, NHashedString("Spinner_AvailRes")) << "down from Back wraps to the top";
	for (int step = 2; step <= 9; ++step)
	{
		Tap(XK_Right);
		EXPECT_EQ(Shows(1), RESOLUTION + texts[step % 9] + " >");
	}
	Tap(XK_Right);
	Tap(XK_Left);
	Tap(XK_Left);
	EXPECT_EQ(Shows(1), RESOLUTION + texts[8] + " >") << "left from the first gives the last";
	EXPECT_GE(Page()->underlays[0]->width, 960.0f) << "the panel is widened";
}

// The listed entry of the active size, else the largest below it, else the first: here a window
// of 1500 x 1000 on lists of the test's own.
TEST_F(VideoMenuGL, TheResolutionSpinnerStartsAtTheActiveSizeOrTheLargestBelowIt)
{
	const struct
	{
		const char* what;
		std::vector<ScreenResolution> list;
		const char* shown;
	} cases[] = {
	    {"listed", Sizes({{1280, 720}, {1500, 1000}, {1920, 1080}}), "1500x1000 (3:2)"},
	    {"between two entries", Sizes({{1280, 720}, {1440, 900}, {1600, 900}, {1920, 1080}}),
	     "1440x900 (16:10)"},
	    {"the same width, lower", Sizes({{1500, 900}, {1500, 1200}}), "1500x900 (5:3)"},
	    {"below every entry", Sizes({{1600, 900}, {1920, 1080}}), "1600x900 (16:9)"},
	};
	Start(1500, 1000, {});
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		SetList(c.list);
		Open();
		EXPECT_EQ(Shows(1), RESOLUTION + c.shown + " >");
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
}

// Windowing steps both ways and wraps, by keys and by clicks on its halves; vertical sync flips
// whichever way; accept steps either forward; accept on the resolution changes nothing and leaves
// nothing to confirm. A pad's d-pad and A do as the keys do.
TEST_F(VideoMenuGL, TheSpinnersStepByKeysClicksAndPad)
{
	Start(1024, 768, Sizes({{800, 600}, {1024, 768}}), "VSync: true\r\n");
	SelectedController pad("Video Pad");
	Open();
	EXPECT_EQ(Shows(2), "< Display: Windowed >");
	EXPECT_EQ(Shows(3), "< Vertical Sync: On >");
	SelectByKeys("Spinner_AvailRes");
	Tap(XK_Return);
	EXPECT_EQ(Shows(1), RESOLUTION + "1024x768 (4:3) >");
	EXPECT_FALSE(Page()->changesPending) << "accept on the resolution is no change";
	const struct
	{
		const char* how;
		std::function<void()> act;
		int widget;
		const char* shown;
	} steps[] = {
	    {"Right from 0",
	     [&]
	     {
		     SelectByKeys("Spinner_Windowing");
		     Tap(XK_Right);
	     },
	     2, "< Display: Fullscreen >"},
	    {"Right from 1", [&] { Tap(XK_Right); }, 2, "< Display: Windowed >"},
	    {"Left from 0", [&] { Tap(XK_Left); }, 2, "< Display: Fullscreen >"},
	    {"a click on the left half", [&] { ClickHalf(2, false); }, 2, "< Display: Windowed >"},
	    {"a click on the right half", [&] { ClickHalf(2, true); }, 2, "< Display: Fullscreen >"},
	    {"Enter", [&] { Tap(XK_Return); }, 2, "< Display: Windowed >"},
	    {"the pad's A", [&] { PadTap(pad, SDL_CONTROLLER_BUTTON_A); }, 2, "< Display: Fullscreen >"},
	    {"the pad's d-pad down and left",
	     [&]
	     {
		     PadTap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
		     PadTap(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
	     },
	     3, "< Vertical Sync: Off >"},
	    {"Left", [&] { Tap(XK_Left); }, 3, "< Vertical Sync: On >"},
	    {"Right", [&] { Tap(XK_Right); }, 3, "< Vertical Sync: Off >"},
	    {"a click on the left half", [&] { ClickHalf(3, false); }, 3, "< Vertical Sync: On >"},
	    {"Enter", [&] { Tap(XK_Return); }, 3, "< Vertical Sync: Off >"},
	};
	for (const auto& step : steps)
	{
		step.act();
		EXPECT_EQ(Shows(step.widget), step.shown) << step.how;
	}
	EXPECT_TRUE(Page()->changesPending);
	EXPECT_EQ(Page()->WindowingMode, 1);
	EXPECT_FALSE(Page()->VSyncOn);
	EXPECT_EQ(VideoCalls(), 0u) << "nothing is applied while stepping";
}

// Leaving asks only once a left or right was pressed, whatever it changed; Back and the cancel
// input leave alike.
TEST_F(VideoMenuGL, LeavingAsksOnceAnythingWasStepped)
{
	const struct
	{
		const char* what;
		std::vector<KeySym> keys;
		bool asks;
	} cases[] = {
	    {"Back at once", {XK_Return}, false},
	    {"Escape at once", {XK_Escape}, false},
	    {"Left on Back, then Back", {XK_Left, XK_Return}, true},
	    {"Right on Brightness, then Escape", {XK_Up, XK_Right, XK_Escape}, true},
	    {"the resolution stepped there and back", {XK_Down, XK_Right, XK_Left, XK_Escape}, true},
	};
	Start(1024, 768, Sizes({{800, 600}, {1024, 768}}));
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NDefaultVideoMenu* page = Open();
		for (KeySym key : c.keys)
			Tap(key);
		Settle();
		if (c.asks)
		{
			ASSERT_NE(Question(), nullptr);
			EXPECT_TRUE(Question()->HasCancel);
			EXPECT_TRUE(Queued("Apply the new video settings?"));
			EXPECT_EQ(Question()->CallbackMenu, page);
		}
		else
			EXPECT_TRUE(menus->Empty()) << "closed without a question";
		menus->CloseAll(MenuNavigation_Back);
		Settle();
	}
	EXPECT_EQ(VideoCalls(), 0u);
}

// No closes the page with nothing applied; Cancel and the cancel input keep it with its pending
// values, and so does a visit to the brightness page.
TEST_F(VideoMenuGL, OnlyYesAppliesAndCancelOrBrightnessKeepThePendingValues)
{
	Start(1024, 768, Sizes({{800, 600}, {1024, 768}}));
	NDefaultVideoMenu* page = Open();
	SelectByKeys("Spinner_Windowing");
	Tap(XK_Right);
	SelectByKeys("Brightness");
	Tap(XK_Return);
	Settle();
	ASSERT_EQ(menus->menuStack.count, 2u) << "the brightness page on top";
	Tap(XK_Escape);
	Settle();
	ASSERT_EQ(Page(), page);
	EXPECT_EQ(Shows(2), "< Display: Fullscreen >");
	for (KeySym answer : {XK_Escape, XK_Return})
	{
		Tap(XK_Escape);
		Settle();
		ASSERT_NE(Question(), nullptr);
		Tap(answer);
		Settle();
		ASSERT_EQ(Page(), page) << "Cancel is selected on opening; both keep the page";
		EXPECT_TRUE(page->changesPending);
		EXPECT_EQ(Shows(2), "< Display: Fullscreen >");
	}
	Tap(XK_Escape);
	Settle();
	Tap(XK_Left);
	Tap(XK_Return);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "No closes the page";
	EXPECT_FALSE(game->Fullscreen);
	EXPECT_EQ(VideoCalls(), 0u);
}

namespace
{
// One choice on the page, then Yes: each case starts an application of its own.
struct ApplyCase
{
	const char* name;
	// The "Video" preference lines of the start.
	const char* lines;
	// Left or Right on the resolution from 1024 x 768, and on the windowing.
	KeySym resolution;
	KeySym windowing;
	// What SetAllVideoOptions made of it.
	bool fullscreen;
	bool fullscreenWindowed;
	bool stretch;
	int width;
	int height;
};

void PrintTo(const ApplyCase& c, std::ostream* out)
{
	*out << c.name;
}

class VideoApplyGL : public VideoMenuGL, public testing::WithParamInterface<ApplyCase>
{
};
} // namespace

TEST_P(VideoApplyGL, YesAppliesEveryPendingValueAtOnce)
{
	const ApplyCase& c = GetParam();
	Start(1024, 768, Sizes({{800, 600}, {1024, 768}, {1920, 1080}}),
	      std::string(c.lines) + "FXAA: 3\r\nTate: 2\r\n");
	NDefaultVideoMenu* page = Open();
	SelectByKeys("Spinner_AvailRes");
	if (c.resolution)
		Tap(c.resolution);
	Tap(XK_Down);
	if (c.windowing)
		Tap(c.windowing);
	Tap(XK_Escape);
	Settle();
	ASSERT_NE(Question(), nullptr);
	EXPECT_EQ(Question()->CallbackMenu, page);
	Tap(XK_Left);
	Tap(XK_Left);
	Tap(XK_Return);
	Settle();
	EXPECT_TRUE(menus->Empty()) << "the question and then the page closed";
	EXPECT_EQ(VideoCalls(), 1u);
	EXPECT_EQ(game->Fullscreen, c.fullscreen);
	EXPECT_EQ(game->FullscreenWindowed, c.fullscreenWindowed);
	EXPECT_EQ(game->FullscreenWindowedStretch, c.stretch);
	EXPECT_EQ(game->FXAA, 3) << "carried unchanged";
	EXPECT_EQ(game->Tate, 2) << "carried unchanged";
	EXPECT_EQ(game->backBufferWidth, c.width) << "the active pair";
	EXPECT_EQ(game->backBufferHeight, c.height);
	if (c.fullscreen)
	{
		EXPECT_EQ(game->WidthFullscreen, c.width);
		EXPECT_EQ(game->HeightFullscreen, c.height);
		return;
	}
	EXPECT_EQ(game->WidthWindowed, c.width);
	EXPECT_EQ(game->HeightWindowed, c.height);
	EXPECT_TRUE(WindowSizeBecomes(c.width, c.height));
	Frame();
	GLint viewport[4] = {};
	glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ(viewport[2], c.width) << "a drawn frame fills the new window";
	EXPECT_EQ(viewport[3], c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, VideoApplyGL,
    testing::Values(ApplyCase{"WindowedSmallerStretchesWhenFullscreenWindowed",
                              "FullscreenWindowed: true\r\nFullscreenWindowedStretch: false\r\n", XK_Left, 0,
                              false, true, true, 800, 600},
                    ApplyCase{"WindowedKeepsStretchWithoutFullscreenWindowed",
                              "FullscreenWindowed: false\r\nFullscreenWindowedStretch: false\r\n", XK_Left, 0,
                              false, false, false, 800, 600},
                    ApplyCase{"FullscreenIsExclusiveWithStretchUnchanged",
                              "FullscreenWindowed: true\r\nFullscreenWindowedStretch: false\r\n", 0, XK_Right,
                              true, false, false, 1024, 768},
                    ApplyCase{"WindowedAtTheDesktopsSizeEndsFullscreen",
                              "FullscreenWindowed: true\r\nFullscreenWindowedStretch: false\r\n", XK_Right, 0,
                              true, true, true, 1920, 1080}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });
