#pragma once

#include <string>
#include <vector>

#include "NFont.h"
#include "NMenuMgr.h"
#include "PlayerStepGL.h"

class NMenuButton;
class SelectedController;

// Menus over the game in play, worked as a player works them: keys and clicks into the game's
// window, the menu font's queued texts and the picture read back.
class GameMenuGL : public PlayerStepGL
{
protected:
	void SetUp() override;

	void Tap(KeySym key);
	// The pad's button pressed for a frame, then let go for one.
	void TapPad(SelectedController& pad, int button);
	// Frames until nothing fades and no request waits.
	void Settle();
	template <typename Menu> Menu* Top() const { return dynamic_cast<Menu*>(menus->TopMenu()); }
	void ClickOn(const NMenuButton* button);
	// What the top menu gives the menu font to draw in a frame; a text drawn over its shadow once.
	const NFont::QueuedString* Queued(const std::string& text) const;
	std::vector<std::string> QueuedTexts() const;
	// The brightest channel of the window's pixels over the widget's box, in a frame drawn now.
	int Brightest(const NMenuButton* widget);

	NMenuMgr* menus = nullptr;
	XInputWindow pointer;
};
