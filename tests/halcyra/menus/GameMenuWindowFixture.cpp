/*
 * Starts the game with the preferences a test has set and turns input into window events, stepping
 * frames so the game takes them in.
 */
#include "GameMenuWindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "NMenuMgr.h"
#include "NWindowSub.h"

void GameMenuWindowFixture::SetUp()
{
	StartGame(preferences);
	EndSplash();
	UseSteadyFrames();
	halcyra->DevMode = true;
	halcyra->UnlockCursor();
	ASSERT_TRUE(input.Open(halcyra->window->window));
	menus = NMenuMgr::GetInstance();
}

void GameMenuWindowFixture::Frame()
{
	halcyra->isRunning();
	halcyra->RunFrame();
}

void GameMenuWindowFixture::Settle()
{
	// One frame runs in any case, so input just sent is read before AtRest is asked.
	Frame();
	for (int frame = 0; frame < 64 && !menus->AtRest(); ++frame)
		Frame();
}

void GameMenuWindowFixture::Tap(KeySym key)
{
	input.PressKey(key);
	Frame();
	input.ReleaseKey(key);
	Frame();
}

void GameMenuWindowFixture::Type(const std::string& text)
{
	for (char c : text)
		input.Type((KeySym)c);
	Frame();
	Frame();
}

void GameMenuWindowFixture::PointAt(NVec2 menuPoint)
{
	// Undoes menu = (pixel + offset) x units per pixel, rounded to the nearest pixel.
	input.MoveTo((int)std::lround(menuPoint.x / halcyra->canvasUnitsPerPixelX - halcyra->canvasOffsetX),
	             (int)std::lround(menuPoint.y / halcyra->canvasUnitsPerPixelY - halcyra->canvasOffsetY));
	Frame();
}
