#pragma once

#include <X11/keysym.h>

#include <string>

#include "HalcyraGameFixture.h"
#include "NVec2.h"
#include "XInputWindow.h"

class NMenuMgr;

// The game in play, a developer's, whose menus a player drives with real keys and the pointer sent
// with XTest into its window, in frames of a sixteenth of a second.
class GameMenuWindowFixture : public HalcyraGameFixture
{
protected:
	void SetUp() override;

	// One pass of the program's loop: its events read, then the frame.
	void Frame();
	// Frames until nothing fades and no request waits.
	void Settle();
	void Tap(KeySym key);
	// ASCII typed; it reaches its receiver after the frame is drawn, and shows in the next.
	void Type(const std::string& text);
	// The pointer over a point of the 1024 x 768 menu area, in a frame of its own.
	void PointAt(NVec2 menuPoint);

	// The preference lines the game starts with, set before SetUp.
	std::string preferences;
	NMenuMgr* menus = nullptr;
	XInputWindow input;
};
