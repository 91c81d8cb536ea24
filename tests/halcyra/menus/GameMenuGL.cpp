/*
 * Turns key presses, pad buttons and clicks into input for the running game and reads back what
 * its menus drew. SetUp builds on PlayerStepGL's game, takes the menu manager and puts the player
 * on a known spot. The key and pad helpers step a frame after the press and another after the
 * release, so the game sees the two apart.
 */
#include "GameMenuGL.h"

#include <algorithm>

#include "MenuFontQueue.h"
#include "NMenuButton.h"
#include "NWindowSub.h"
#include "SelectedController.h"

void GameMenuGL::SetUp()
{
	PlayerStepGL::SetUp();
	menus = NMenuMgr::GetInstance();
	halcyra->UnlockCursor();
	// The game's window takes the keyboard from the keys' own, and the pointer.
	ASSERT_TRUE(pointer.Open(halcyra->window->window));
	StandAt(0, 128.0f, 150.0f);
}

void GameMenuGL::Tap(KeySym key)
{
	keys.PressKey(key);
	Steps(1);
	keys.ReleaseKey(key);
	Steps(1);
}

void GameMenuGL::TapPad(SelectedController& pad, int button)
{
	pad.Press(button, true);
	Steps(1);
	pad.Press(button, false);
	Steps(1);
}

void GameMenuGL::Settle()
{
	// The 120-frame limit ends the wait when a menu never comes to rest.
	for (int frame = 0; frame < 120 && !menus->AtRest(); ++frame)
		Steps(1);
}

void GameMenuGL::ClickOn(const NMenuButton* button)
{
	ClickMenuPoint(pointer, NVec2(button->x, button->y));
}

const NFont::QueuedString* GameMenuGL::Queued(const std::string& text) const
{
	return RedrawnMenuText(*halcyra, text);
}

std::vector<std::string> GameMenuGL::QueuedTexts() const
{
	return RedrawnMenuStrings(*halcyra);
}

int GameMenuGL::Brightest(const NMenuButton* widget)
{
	RedrawnMenuTexts(*halcyra);
	const Picture picture = DrawFrame();
	const NVec2 from = MenuPixel(NVec2(widget->left, widget->top));
	const NVec2 to = MenuPixel(NVec2(widget->left + widget->width, widget->top + widget->height));
	int brightest = 0;
	// Clamped to the picture, so a box partly outside the window is read where it is visible.
	for (int y = std::max(0, (int)from.y); y <= (int)to.y && y < picture.height; ++y)
		for (int x = std::max(0, (int)from.x); x <= (int)to.x && x < picture.width; ++x)
		{
			const NColor8 c = picture.At(x, y);
			brightest = std::max({brightest, (int)c.r, (int)c.g, (int)c.b});
		}
	return brightest;
}
