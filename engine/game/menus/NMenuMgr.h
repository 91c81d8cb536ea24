#pragma once

#include <typeinfo>

#include "MenuNavigation.h"
#include "NUtilVector.h"

class NGameMenu;

// The menu stack. No menu is ever shown yet: the stack stays empty, so the game is never
// paused by a menu. The requests it is given are kept, so that what asked for a menu can be
// seen.
class NMenuMgr
{
public:
	struct Request
	{
		// The class of the menu to open; null for a close-all.
		const std::type_info* menuClass;
		MenuNavigation navigation;
	};

	NMenuMgr() = default;
	~NMenuMgr();
	NMenuMgr(const NMenuMgr&) = delete;
	NMenuMgr& operator=(const NMenuMgr&) = delete;

	// Made empty on first use.
	static NMenuMgr* GetInstance();
	static NMenuMgr* Instance;

	// The manager owns the menu from here on; with nothing to show it records the request and
	// deletes the menu at once. A null menu is no request.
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

	// Every open and close-all request, oldest first.
	NUtilVector<Request> requests;
};
