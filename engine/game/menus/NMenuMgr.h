#pragma once

#include <cstdint>

#include "EMenuMessage.h"
#include "MenuNavigation.h"
#include "MenuState.h"
#include "NColor8.h"
#include "NHashedString.h"
#include "NUtilVector.h"
#include "NVec2.h"

class NGameMenu;
class NMenuBackdrop;

// The owner of every open menu. Only the top menu of its stack is shown and hears input. Requests
// to open and close menus are queued and worked off in Update once the top menu has faded out;
// the menu that then comes on top fades in. While a menu is open or queued to open the game counts
// as paused. Main thread only.
class NMenuMgr
{
public:
	// One queued request.
	struct APIMessage
	{
		enum Type : int32_t
		{
			Open = 1,
			Close = 2,
			CloseAll = 3,
		};

		int32_t type;
		// The menu to open, owned by the manager; null for the other types.
		NGameMenu* menu;
	};

	// Empty, idle and opaque, with the darkening backdrop made and hidden.
	NMenuMgr();
	// Deletes the menus still queued to open without opening them, then closes every open one.
	~NMenuMgr();
	NMenuMgr(const NMenuMgr&) = delete;
	NMenuMgr& operator=(const NMenuMgr&) = delete;

	static NMenuMgr* GetInstance();
	static NMenuMgr* Instance;

	// Queue a request; while Update runs every request is refused with a log line, and a refused
	// menu is deleted. The navigation governs the slides until the next request. The manager owns
	// a menu from here on; a null menu is no request.
	void OpenMenu(NGameMenu* menu, MenuNavigation requested);
	// Closes whatever is on top when the request is worked off; false when refused.
	bool CloseMenu(MenuNavigation requested);
	void CloseAll(MenuNavigation requested);

	// Once per frame with the engine clock: the fades, the queue, and the draw message.
	void Update(float now);
	// Once per frame while the game counts as paused: the "Menus" controls and the mouse.
	void DoInput();
	// One frame's readings turned into messages to the input handler of the moment.
	void ProcessInput(float horizontal, float vertical, bool accept, bool cancel, bool next);
	void ProcessMouseInput(NVec2 position, NVec2 motion, bool pressed, bool held, bool released);
	// To the top menu's current input handler, when there is a top menu.
	void MessageTopMenu(EMenuMessage const& message, void* payload);
	void MessageInputHandler(EMenuMessage const& message, void* payload);

	NGameMenu* TopMenu() const;
	// No menu open and none queued to open: queued closes do not count.
	bool Empty() const;
	bool IsTitleScreenOpen() const;
	bool AcceptingInput() const;
	// Nothing fades and no request waits.
	bool AtRest() const;
	// The top menu's fade opacity as it overrides it; the raw one with no menu open.
	float GetOpacity() const;
	// 0 with no menu, 1 with one, the fade while a lone menu fades that lets the backdrop fade;
	// then as the top menu overrides it.
	float GetOpacityForBackdrop() const;
	// The top menu's say on the offsets; unchanged with no menu open.
	void OverrideXOffset(float& offset) const;
	void OverrideYOffset(float& offset) const;
	void OverrideTitleYOffset(float& offset) const;
	// The continuity flags of every menu queued to open.
	void FakeContinuity(bool background, bool scroll);

	// True when a fade of the top menu started.
	bool FadeInTopMenu();
	bool FadeOutTopMenu();
	void UpdateColor();
	void UpdateOffset();
	// Back to idle, opaque and in place.
	void Ready();
	void DrawMenu();
	void InitInputForNewMenu();

	// The sound of accepts, selection moves and ends of edits.
	NHashedString menuSound;
	// Window pixels.
	NVec2 previousMousePos;
	NUtilVector<APIMessage> requestQueue;
	bool acceptingRequests = true;
	MenuState state = MenuState_Idle;
	MenuNavigation navigation = MenuNavigation_Forward;
	// Bottom first; every menu in it is owned.
	NUtilVector<NGameMenu*> menuStack;
	// The top menu had another below it when pushed (or was on top when popped).
	bool hadPreviousTop = false;
	float fadeStart = 0.0f;
	float opacity = 1.0f;
	// White with the top menu's overridden opacity as alpha.
	NColor8 color{255, 255, 255, 255};
	// How far the top menu is pushed sideways, in screen units (the screen is 2 wide).
	float slideOffset = 0.0f;
	// Owned, with its material; made once a renderer is there.
	NMenuBackdrop* backdrop = nullptr;

private:
	// The application's engine clock, else the one Update was last given.
	float Clock() const;
	bool StartFade(MenuState fade, float fadeTime);
	// Whether the request may be queued now; a refusal is logged.
	bool Accepts(const char* refusal) const;
	void Queue(int32_t type, NGameMenu* menu, MenuNavigation requested);
	void RunMessages();
	void RunOpen(NGameMenu* menu, bool& openedBefore, bool& revealed);
	void RunClose(bool& revealed);
	void RunCloseAll();
	// Pops and deletes the top menu after its closing message.
	void PopTop();
	// The backdrop and the game's pause count go with the first menu pushed and the last popped.
	void Unpause();
	void ShowBackdrop(bool shown);
	void MakeBackdrop();

	float lastUpdateTime = 0.0f;
	// The game's pause count this manager holds.
	bool holdsPause = false;
};
