#include "MenuWindowFixture.h"

#include <cmath>

#include "NMenuMgr.h"
#include "NSubroutineMgr.h"
#include "NWindowSub.h"

void MenuWindowFixture::StartMenus(int width, int height, StartupGame* application, bool keepTitle,
                                   const std::string& preferences)
{
	StartWindow(width, height, "", application, preferences);
	menus = NMenuMgr::GetInstance();
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	if (!keepTitle)
		menus->CloseAll(MenuNavigation_Back);
	game->throttlingDone = true;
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
	Frame();
	for (int frame = 0; frame < 64 && (menus->state != MenuState_Idle || menus->requestQueue.count > 0); ++frame)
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
