/*
 * Keeps a stack of menus and changes it between fades. OpenMenu, CloseMenu and CloseAll do no more
 * than append to requestQueue; Update later works the queue off through RunMessages, at once when
 * the top menu has no fade-out time, otherwise when its fade-out ends. State, fadeStart and
 * navigation drive the look: UpdateColor turns them into opacity and color, and UpdateOffset turns
 * opacity into slideOffset. Menus hear of changes through messages sent to the top menu, so the
 * order of a push or pop and its message matters.
 */
#include "NMenuMgr.h"

#include "AssetLifetime.h"
#include "NBaseGame.h"
#include "NConsoleBackdropMaterial.h"
#include "NGameMenu.h"
#include "NLogger.h"
#include "NMenuBackdrop.h"

NMenuMgr* NMenuMgr::Instance = nullptr;

namespace
{
// Into 0 to 1; a value that is not a number counts as 0.
float Clamped(float value)
{
	if (!(value > 0.0f))
		return 0.0f;
	return value < 1.0f ? value : 1.0f;
}
} // namespace

NMenuMgr* NMenuMgr::GetInstance()
{
	if (!Instance)
		Instance = new NMenuMgr();
	return Instance;
}

NMenuMgr::NMenuMgr()
{
	MakeBackdrop();
}

NMenuMgr::~NMenuMgr()
{
	// Nothing a closing menu asks for now can be carried out.
	acceptingRequests = false;
	for (const APIMessage& request : requestQueue)
		delete request.menu;
	// Emptied before the stack closes: a Closing handler that calls FakeContinuity would otherwise
	// write into deleted menus.
	requestQueue.clear();
	RunCloseAll();
	if (backdrop)
	{
		delete backdrop->material;
		Delete(backdrop);
	}
	if (Instance == this)
		Instance = nullptr;
}

// Without a renderer (tests of the logic, or a start-up that failed) there is nothing to darken.
void NMenuMgr::MakeBackdrop()
{
	if (backdrop || !RendererReady())
		return;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	backdrop = new NMenuBackdrop();
	backdrop->material = new NConsoleBackdropMaterial(true);
	backdrop->visible = false;
	NRenderer::Instance->AddRenderableToRenderGroup(backdrop, game->GetMenuBackdropGroupName());
}

// Update subtracts fadeStart, taken from here, from its own now, so its caller must pass the same
// engine clock.
float NMenuMgr::Clock() const
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->engineTime : lastUpdateTime;
}

bool NMenuMgr::Accepts(const char* refusal) const
{
	if (!acceptingRequests)
		NLogger::Log(refusal);
	return acceptingRequests;
}

void NMenuMgr::Queue(int32_t type, NGameMenu* menu, MenuNavigation requested)
{
	// Takes effect at once, not when the request runs: a fade-out already under way changes
	// direction, and with several requests waiting the last one decides the slide.
	navigation = requested;
	requestQueue.push(APIMessage{type, menu});
}

void NMenuMgr::OpenMenu(NGameMenu* menu, MenuNavigation requested)
{
	if (!menu)
		return;
	if (!Accepts("Attempted to call NMenuMgr::OpenMenu during Update()."))
	{
		delete menu;
		return;
	}
	Queue(APIMessage::Open, menu, requested);
}

bool NMenuMgr::CloseMenu(MenuNavigation requested)
{
	if (!Accepts("Attempted to call NMenuMgr::CloseMenu() during Update()."))
		return false;
	Queue(APIMessage::Close, nullptr, requested);
	return true;
}

void NMenuMgr::CloseAll(MenuNavigation requested)
{
	if (Accepts("Attempted to call NMenuMgr::CloseAll() during Update()."))
		Queue(APIMessage::CloseAll, nullptr, requested);
}

void NMenuMgr::Update(float now)
{
	lastUpdateTime = now;
	acceptingRequests = false;
	// The queue waits for the top menu to fade out.
	if (state != MenuState_FadingOut && requestQueue.count > 0)
	{
		const NGameMenu* top = TopMenu();
		if (!top || !(top->fadeOutTime > 0.0f))
			RunMessages();
		else
			FadeOutTopMenu();
	}
	NGameMenu* top = TopMenu();
	if (state != MenuState_Idle && top)
	{
		UpdateColor();
		// The test below is strict: with a fadeTime of 0.25 and fadeStart 10, an Update at 10.25
		// still counts as fading, at opacity 0 when fading out, and the next later one ends the
		// fade.
		const float fadeTime = state == MenuState_FadingIn ? top->fadeInTime : top->fadeOutTime;
		// A fade time that fell to 0 meanwhile ends the fade.
		if (!(fadeTime > 0.0f) || now - fadeStart > fadeTime)
		{
			if (state == MenuState_FadingOut)
			{
				// Sent before the queue runs, while the menu that faded is still on top; the first
				// request may delete it.
				MessageTopMenu(EMenuMessage{EMenuMessage::FadeOutDone}, nullptr);
				RunMessages();
			}
			else
			{
				MessageTopMenu(EMenuMessage{EMenuMessage::FadeInDone}, nullptr);
				Ready();
			}
		}
	}
	else
		UpdateColor();
	// Open again before DrawMenu, so a request made while handling Draw is queued for the next
	// Update.
	acceptingRequests = true;
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (backdrop && backdrop->visible && game)
		backdrop->SetHeight((float)game->logicalHeight);
	DrawMenu();
}

void NMenuMgr::RunMessages()
{
	// Whether a menu was opened earlier in this pass, and whether the top menu is one a close of
	// this pass revealed.
	bool openedBefore = false;
	bool revealed = false;
	// Read each turn: the pass takes the requests in order, oldest first.
	for (unsigned int i = 0; i < requestQueue.count; ++i)
	{
		const APIMessage request = requestQueue[i];
		switch (request.type)
		{
		case APIMessage::Open: RunOpen(request.menu, openedBefore, revealed); break;
		case APIMessage::Close: RunClose(revealed); break;
		case APIMessage::CloseAll:
			RunCloseAll();
			revealed = false;
			break;
		default: break;
		}
	}
	requestQueue.clear();
}

void NMenuMgr::RunOpen(NGameMenu* menu, bool& openedBefore, bool& revealed)
{
	// A menu opened earlier in this pass is covered before its fades could run, so both ends are
	// reported to it here. Opening A and B together gives A Opened, FadeInDone, FadeOutDone and
	// Covered, while B gets Opened and then its own fade.
	if (openedBefore)
	{
		MessageTopMenu(EMenuMessage{EMenuMessage::FadeInDone}, nullptr);
		MessageTopMenu(EMenuMessage{EMenuMessage::FadeOutDone}, nullptr);
	}
	else if (revealed)
		MessageTopMenu(EMenuMessage{EMenuMessage::FadeOutDone}, nullptr);
	revealed = false;
	MessageTopMenu(EMenuMessage{EMenuMessage::Covered}, nullptr);
	hadPreviousTop = menuStack.count > 0;
	menuStack.push(menu);
	MessageTopMenu(EMenuMessage{EMenuMessage::Opened}, nullptr);
	if (!FadeInTopMenu())
		Ready();
	if (menuStack.count == 1)
	{
		ShowBackdrop(true);
		holdsPause = true;
		if (NBaseGame* game = NBaseGame::GetRunningInstance())
			game->PauseGame(true);
	}
	openedBefore = true;
}

void NMenuMgr::RunClose(bool& revealed)
{
	PopTop();
	revealed = menuStack.count > 0;
	MessageTopMenu(EMenuMessage{EMenuMessage::TopAgain}, nullptr);
	// Ready goes first so that a menu without a fade-in time, or an empty stack, ends up idle;
	// FadeInTopMenu then overrides it where there is a fade.
	Ready();
	FadeInTopMenu();
	if (menuStack.count == 0)
		Unpause();
}

void NMenuMgr::RunCloseAll()
{
	while (menuStack.count > 0)
		PopTop();
	Ready();
	Unpause();
}

void NMenuMgr::PopTop()
{
	// Sent while the menu is still on the stack, since messages go to the top; with an empty stack
	// it reaches nobody.
	MessageTopMenu(EMenuMessage{EMenuMessage::Closing}, nullptr);
	hadPreviousTop = menuStack.count > 0;
	if (menuStack.count == 0)
		return;
	NGameMenu* top = menuStack[menuStack.count - 1];
	menuStack.erase(menuStack.count - 1);
	delete top;
}

// A close that finds the stack empty gives back no pause it never took.
void NMenuMgr::Unpause()
{
	ShowBackdrop(false);
	if (!holdsPause)
		return;
	holdsPause = false;
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
		game->PauseGame(false);
}

void NMenuMgr::ShowBackdrop(bool shown)
{
	MakeBackdrop();
	if (backdrop)
		backdrop->visible = shown;
}

void NMenuMgr::MessageTopMenu(EMenuMessage const& message, void* payload)
{
	MessageInputHandler(message, payload);
}

void NMenuMgr::MessageInputHandler(EMenuMessage const& message, void* payload)
{
	if (NGameMenu* top = TopMenu())
	{
		if (NMenuInputHandler* handler = top->GetCurrentInputHandler())
			handler->Handle(message, payload);
	}
}

NGameMenu* NMenuMgr::TopMenu() const
{
	return menuStack.count > 0 ? menuStack[menuStack.count - 1] : nullptr;
}

bool NMenuMgr::Empty() const
{
	if (menuStack.count > 0)
		return false;
	for (const APIMessage& request : requestQueue)
	{
		if (request.type == APIMessage::Open)
			return false;
	}
	return true;
}

bool NMenuMgr::IsTitleScreenOpen() const
{
	for (const NGameMenu* menu : menuStack)
	{
		if (menu->IsTitleScreenMenu())
			return true;
	}
	return false;
}

bool NMenuMgr::AcceptingInput() const
{
	return state == MenuState_Idle;
}

bool NMenuMgr::AtRest() const
{
	return AcceptingInput() && requestQueue.count == 0;
}

float NMenuMgr::GetOpacity() const
{
	float overridden = opacity;
	if (const NGameMenu* top = TopMenu())
		top->OverrideMenuOpacity(overridden);
	return overridden;
}

float NMenuMgr::GetOpacityForBackdrop() const
{
	const NGameMenu* top = TopMenu();
	float value = top ? 1.0f : 0.0f;
	// Queued opens count too. A lone menu that fades out with another waiting makes 2, so the
	// value stays 1 and the darkening holds between the two; when it just closes, the count is 1
	// and the value can follow opacity.
	unsigned int involved = menuStack.count;
	for (const APIMessage& request : requestQueue)
		involved += request.type == APIMessage::Open ? 1 : 0;
	if (top && involved == 1)
	{
		// A menu revealed by a close has hadPreviousTop set, so the backdrop, dark already, does
		// not fade in again.
		const bool fadesIn = state == MenuState_FadingIn && top->CanFadeBackgroundIn() && !hadPreviousTop;
		const bool fadesOut = state == MenuState_FadingOut && top->CanFadeBackgroundOut();
		if (fadesIn || fadesOut)
			value = opacity;
	}
	if (top)
		top->OverrideBackdropOpacity(value);
	return value;
}

void NMenuMgr::OverrideXOffset(float& offset) const
{
	if (const NGameMenu* top = TopMenu())
		top->OverrideXOffset(offset);
}

void NMenuMgr::OverrideYOffset(float& offset) const
{
	if (const NGameMenu* top = TopMenu())
		top->OverrideYOffset(offset);
}

void NMenuMgr::OverrideTitleYOffset(float& offset) const
{
	if (const NGameMenu* top = TopMenu())
		top->OverrideTitleYOffset(offset);
}

void NMenuMgr::FakeContinuity(bool background, bool scroll)
{
	// Reaches queued menus alone, so it has to be called after OpenMenu and before the Update that
	// runs the queue.
	for (const APIMessage& request : requestQueue)
	{
		if (request.type == APIMessage::Open && request.menu)
		{
			request.menu->continuityBackground = background;
			request.menu->continuityScroll = scroll;
		}
	}
}

bool NMenuMgr::StartFade(MenuState fade, float fadeTime)
{
	if (!TopMenu() || !(fadeTime > 0.0f))
		return false;
	state = fade;
	fadeStart = Clock();
	UpdateColor();
	return true;
}

bool NMenuMgr::FadeInTopMenu()
{
	const NGameMenu* top = TopMenu();
	return StartFade(MenuState_FadingIn, top ? top->fadeInTime : 0.0f);
}

bool NMenuMgr::FadeOutTopMenu()
{
	const NGameMenu* top = TopMenu();
	return StartFade(MenuState_FadingOut, top ? top->fadeOutTime : 0.0f);
}

void NMenuMgr::UpdateColor()
{
	float raw = 1.0f;
	const NGameMenu* top = TopMenu();
	if (top && state != MenuState_Idle)
	{
		const bool in = state == MenuState_FadingIn;
		const float fadeTime = in ? top->fadeInTime : top->fadeOutTime;
		// A fade of no length is over.
		const float done = fadeTime > 0.0f ? (Clock() - fadeStart) / fadeTime : 1.0f;
		// With a fadeOutTime of 0.5 and the clock 0.125 past fadeStart, done is 0.25, raw 0.75 and
		// the alpha 191 unless the menu overrides it.
		raw = in ? done : 1.0f - done;
	}
	opacity = Clamped(raw);
	float shown = opacity;
	if (top)
		top->OverrideMenuOpacity(shown);
	// Clamped again because the override may leave 0 to 1, and converting an out-of-range float to
	// uint8_t is undefined.
	color = NColor8(255, 255, 255, (uint8_t)(Clamped(shown) * 255.0f));
	UpdateOffset();
}

void NMenuMgr::UpdateOffset()
{
	const NGameMenu* top = TopMenu();
	if (top && top->FilterScroll(navigation, state))
	{
		slideOffset = 0.0f;
		return;
	}
	const float hidden = 1.0f - opacity;
	// The fourth power makes the slide steep near full transparency and flat near rest: at opacity
	// 0.5 the offset is 0.0625. Going forward, a menu enters from 1 and leaves towards -1; going
	// back mirrors this.
	const float d = hidden * hidden * hidden * hidden;
	const bool in = state == MenuState_FadingIn;
	if (navigation == MenuNavigation_Forward)
		slideOffset = in ? d : -d;
	else if (navigation == MenuNavigation_Back)
		slideOffset = in ? -d : d;
	else
		slideOffset = 0.0f;
}

void NMenuMgr::Ready()
{
	state = MenuState_Idle;
	fadeStart = 0.0f;
	opacity = 1.0f;
	color = NColor8(255, 255, 255, 255);
	UpdateOffset();
}

void NMenuMgr::DrawMenu()
{
	UpdateColor();
	MessageInputHandler(EMenuMessage{EMenuMessage::Draw}, nullptr);
}

void NMenuMgr::InitInputForNewMenu() {}
