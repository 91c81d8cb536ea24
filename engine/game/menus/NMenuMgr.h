#pragma once

#include "MenuNavigation.h"

class NGameMenu;

// The menu stack. No menu is ever shown yet: the stack stays empty, so the game is never
// paused by a menu.
class NMenuMgr
{
public:
	NMenuMgr() = default;
	~NMenuMgr();
	NMenuMgr(const NMenuMgr&) = delete;
	NMenuMgr& operator=(const NMenuMgr&) = delete;

	// Made empty on first use.
	static NMenuMgr* GetInstance();
	static NMenuMgr* Instance;

	// The manager owns the menu from here on; with nothing to show it deletes it at once.
	void OpenMenu(NGameMenu* menu, MenuNavigation navigation);
	void CloseAll(MenuNavigation navigation);
	// Once per frame with the running engine time.
	void Update(float engineTime);
	// The open menu's turn to read input.
	void DoInput();
	// True while no menu is open.
	bool Empty() const;
	// The menu backdrop's opacity: 0 while no menu is open.
	float GetOpacityForBackdrop() const;
	// The top menu's say on the menu layer's offsets; unchanged while no menu is open.
	void OverrideXOffset(float& offset) const;
	void OverrideYOffset(float& offset) const;

	// How far the top menu is pushed sideways, in screen units (the screen is 2 wide).
	float slideOffset = 0.0f;
};
