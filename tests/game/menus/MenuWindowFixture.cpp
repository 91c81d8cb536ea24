/*
 * Runs the engine's application frame by frame for menu tests. StartMenus has to come first: it
 * sets the menu manager, fixes the engine time of a frame and opens the input that the key and
 * pointer helpers use. Those helpers send input and then run a frame, in which the application can
 * read it. The helpers that look at pixels convert menu units with WindowPixel and compare
 * brightness.
 */
#include "MenuWindowFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "NConfigFile.h"
#include "NGameMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMenuSlider.h"
#include "NSubroutineMgr.h"
#include "NWindowSub.h"
#include "TestFiles.h"

void MenuWindowFixture::StartMenus(int width, int height, StartupGame* application, bool keepTitle,
                                   const std::string& preferences, const std::string& videoLines)
{
	StartWindow(width, height, videoLines, application, preferences);
	menus = NMenuMgr::GetInstance();
	// Ending the splash opens the title screen, so this must come before CloseAll, which would
	// otherwise have nothing to close.
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	if (!keepTitle)
		menus->CloseAll(MenuNavigation_Back);
	game->throttlingDone = true;
	// A sixteenth is exact in binary, so sums of frames carry no rounding: four make exactly 0.25
	// s.
	game->fixedEngineDelta = 0.0625f;
	// Each frame is presented at the start of the next, so that the test reads it as drawn.
	game->DelayPresentation = true;
	// The game holds the pointer in its window while no menu is open.
	game->UnlockCursor();
	ASSERT_TRUE(input.Open(game->window->window));
	if (!keepTitle)
		Settle();
}

void MenuWindowFixture::Frame()
{
	game->isRunning();
	game->RunFrame();
}

void MenuWindowFixture::Frames(int count)
{
	for (int i = 0; i < count; ++i)
		Frame();
}

void MenuWindowFixture::Settle()
{
	// One frame runs in any case, because input just sent has made no request yet and the manager
	// may still be at rest. The limit of 64 frames, 4 s of engine time, ends the wait for a menu
	// that never settles.
	Frame();
	for (int frame = 0; frame < 64 && !menus->AtRest(); ++frame)
		Frame();
}

void MenuWindowFixture::Show(NGameMenu* menu)
{
	menus->OpenMenu(menu, MenuNavigation_Forward);
	Settle();
}

void MenuWindowFixture::Chord(std::initializer_list<KeySym> keys)
{
	for (KeySym key : keys)
	{
		input.PressKey(key);
		Frame();
	}
	for (KeySym key : keys)
		input.ReleaseKey(key);
	Frame();
}

NVec2 MenuWindowFixture::WindowPixel(NVec2 menuPoint) const
{
	// The reverse of (pixel + offset) x units per pixel, as KnobSeen applies it. With 2 units per
	// pixel and an offset of 10, menu x 100 is pixel 100 / 2 - 10 = 40.
	return NVec2(menuPoint.x / game->canvasUnitsPerPixelX - game->canvasOffsetX,
	             menuPoint.y / game->canvasUnitsPerPixelY - game->canvasOffsetY);
}

void MenuWindowFixture::PointAt(NVec2 menuPoint)
{
	const NVec2 pixel = WindowPixel(menuPoint);
	input.MoveTo((int)std::lround(pixel.x), (int)std::lround(pixel.y));
	Frame();
}

void MenuWindowFixture::Click(NVec2 menuPoint)
{
	PointAt(menuPoint);
	input.PressButton(1);
	Frame();
	input.ReleaseButton(1);
	Frame();
}

EngineFrameFixture::Picture MenuWindowFixture::Shown()
{
	return BackBuffer();
}

float MenuWindowFixture::KnobSeen(const NMenuSlider* slider)
{
	Frame();
	const Picture picture = Shown();
	const int row = (int)WindowPixel(NVec2(0, slider->top + slider->height * 0.25f)).y;
	const int from = (int)WindowPixel(NVec2(slider->left, 0)).x;
	const int to = (int)WindowPixel(NVec2(slider->left + slider->width, 0)).x;
	std::vector<int> levels;
	for (int x = from; x < to; ++x)
	{
		const NColor8 c = picture.At(x, row);
		levels.push_back(std::max({(int)c.r, (int)c.g, (int)c.b}));
	}
	std::vector<int> sorted = levels;
	// The median of the row stands for what lies behind the knob, which holds while the dark
	// pixels are fewer than half. A copy is reordered because the search below needs the levels in
	// their places.
	std::nth_element(sorted.begin(), sorted.begin() + (long)sorted.size() / 2, sorted.end());
	const int behind = sorted[sorted.size() / 2];
	int first = -1;
	int last = -1;
	for (int i = 0; i < (int)levels.size(); ++i)
	{
		// Dark means below three fifths of the background: with 100 behind, a level under 60.
		if (levels[(size_t)i] * 5 < behind * 3)
		{
			first = first < 0 ? i : first;
			last = i;
		}
	}
	if (first < 0)
		return -1.0f;
	// The 1 takes in the last pixel's full width: dark pixels 10 to 19 span 10 to 20, with the
	// middle at 15.
	const float pixel = (float)from + (float)(first + last + 1) * 0.5f;
	return (pixel + game->canvasOffsetX) * game->canvasUnitsPerPixelX;
}

float MenuWindowFixture::KnobAt(const NMenuSlider* slider)
{
	NVec2 knob;
	slider->GetSliderDims(knob);
	// The knob travels the width less its own. With left 100, width 200 and a knob of 20,
	// positions 0, 0.5 and 1 give 110, 200 and 290.
	return slider->left + knob.x * 0.5f + (slider->width - knob.x) * slider->GetNormalizedSliderPosition();
}

std::string MenuWindowFixture::SavedPreferences()
{
	const std::string path = UserFolder() + "Config/Config.ini";
	EXPECT_TRUE(NBaseGame::PrefsFile.SaveConfigFile(path.c_str()));
	return ReadBytes(path);
}

int MenuWindowFixture::Highlight(const Picture& picture, const NMenuButton* button) const
{
	const NVec2 at =
	    WindowPixel(NVec2(button->left - button->width * 0.125f, button->top + button->height * 0.5f));
	const NColor8 c = picture.At((int)at.x, (int)at.y);
	return std::max({(int)c.r, (int)c.g, (int)c.b});
}

int MenuWindowFixture::Brightest(const NGameMenu* menu)
{
	const Picture picture = Shown();
	int brightest = -1;
	int level = -1;
	for (unsigned int i = 0; i < menu->buttons.count; ++i)
	{
		const NMenuButton* button = menu->buttons[i];
		if (!button->Selectable())
			continue;
		const int seen = Highlight(picture, button);
		// Starting from -1, even a black highlight counts; on a tie the earlier widget stays.
		if (seen > level)
		{
			level = seen;
			brightest = (int)i;
		}
	}
	return brightest;
}

std::vector<std::string> MenuWindowFixture::QueuedTexts() const
{
	const StartupGame* application = dynamic_cast<const StartupGame*>(game);
	return application ? application->menuTexts : std::vector<std::string>();
}

bool MenuWindowFixture::Queued(const std::string& text) const
{
	const std::vector<std::string> texts = QueuedTexts();
	return std::find(texts.begin(), texts.end(), text) != texts.end();
}
