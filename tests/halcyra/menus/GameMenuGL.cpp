#include "GameMenuGL.h"

#include <algorithm>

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
	for (int frame = 0; frame < 120 && !menus->AtRest(); ++frame)
		Steps(1);
}

void GameMenuGL::ClickOn(const NMenuButton* button)
{
	ClickMenuPoint(pointer, NVec2(button->x, button->y));
}

void GameMenuGL::Redraw() const
{
	// The frame's picture took the font's queue: the top menu queues it again, as each frame does.
	halcyra->GetDefaultMenuFont()->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
	menus->DrawMenu();
}

const NFont::QueuedString* GameMenuGL::Queued(const std::string& text) const
{
	Redraw();
	// The last of a text's copies: the one drawn over its shadow.
	const NFont::QueuedString* found = nullptr;
	for (const NFont::QueuedString& queued : halcyra->GetDefaultMenuFont()->queuedStrings)
		if (std::string(queued.text, queued.length) == text)
			found = &queued;
	return found;
}

std::vector<std::string> GameMenuGL::QueuedTexts() const
{
	Redraw();
	std::vector<std::string> texts;
	for (const NFont::QueuedString& queued : halcyra->GetDefaultMenuFont()->queuedStrings)
		texts.emplace_back(queued.text, queued.length);
	return texts;
}

int GameMenuGL::Brightest(const NMenuButton* widget)
{
	Redraw();
	const Picture picture = DrawFrame();
	const NVec2 from = MenuPixel(NVec2(widget->left, widget->top));
	const NVec2 to = MenuPixel(NVec2(widget->left + widget->width, widget->top + widget->height));
	int brightest = 0;
	for (int y = std::max(0, (int)from.y); y <= (int)to.y && y < picture.height; ++y)
		for (int x = std::max(0, (int)from.x); x <= (int)to.x && x < picture.width; ++x)
		{
			const NColor8 c = picture.At(x, y);
			brightest = std::max({brightest, (int)c.r, (int)c.g, (int)c.b});
		}
	return brightest;
}
