/*
 * Runs the title page, which switches between a press-start screen and the main menu by rebuilding
 * its widgets in place. PressStartMode tells the two apart: it decides whether directions are
 * recorded and whether Cancel goes back or on. On the press-start screen inputs go into a ring
 * that is compared with a set sequence. Draw advances the timers and writes the scene's fade level
 * to the game, so closing early has to finish that fade. Confirmation questions open above the
 * page and report back through static callbacks.
 */
#include "HalcyraTitleScreenMenu.h"

#include <algorithm>
#include <cmath>

#include "AssetLifetime.h"
#include "DefaultMenuWidgets.h"
#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "MenuPictureQuad.h"
#include "NAudioMgr.h"
#include "NDefaultConfirmationMenu.h"
#include "NDefaultTitleScreenMaterial.h"
#include "NDefaultTitleScreenMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NMesh.h"
#include "Player.h"

namespace
{
const char* const SECTION = "HalcyraTitleMenu";
const char* const STINGER = "ZUP Stinger";
const int32_t SEQUENCE[HalcyraTitleScreenMenu::CODE_LENGTH] = {2, 4, 1, 3, 3, 1, 4, 2, 2, 3};
constexpr float MENU_LEFT = 96.0f;
constexpr float MENU_SCALE = 0.5f;
constexpr float ROW_SPACING = 28.0f;

HalcyraGame* Game()
{
	return HalcyraGame::GetRunningGame();
}

bool DemoMode()
{
	HalcyraGame* game = Game();
	return game && game->DemoMode;
}
} // namespace

HalcyraTitleScreenMenu::HalcyraTitleScreenMenu(bool mainMenu)
{
	ResetCode();
	BuildLogo();
	PressStartMode = !mainMenu;
	// Cancel has its own meaning on both screens, handled in HandleOwn.
	cancelHandled = true;
	if (mainMenu)
	{
		// Not animated: the highlights stay hidden until the Opened message shows them.
		SetUpMenu(false);
		return;
	}
	AddPressStartButton();
	SetPressStartText(false);
	FadeInTimer = FADE_IN_SECONDS;
}

HalcyraTitleScreenMenu::~HalcyraTitleScreenMenu()
{
	// Unloads just what this page loaded. Instance is read directly so that no audio manager is
	// created merely to unload a sound.
	if (stingerLoaded && NAudioMgr::Instance)
		NAudioMgr::Instance->UnloadSound(NHashedString(STINGER));
	DeleteMenuPictureQuad(LogoQuad);
	LogoMaterial = nullptr;
}

void HalcyraTitleScreenMenu::BuildLogo()
{
	HalcyraGame* game = Game();
	if (!game || !game->DrawTexturalTitle() || !RendererReady())
		return;
	LogoMaterial = new NDefaultTitleScreenMaterial();
	LogoMaterial->SetDeferredSPI(this);
	LogoQuad = NewMenuPictureQuad(LogoMaterial, game->GetDefaultTitleScreenGroupName());
}

// A logo that did not load is never shown.
void HalcyraTitleScreenMenu::ShowLogo(bool shown)
{
	// BuildLogo sets the material and the quad together, so testing the quad covers both.
	if (LogoQuad)
		LogoQuad->visible = shown && LogoMaterial->HasLogo();
}

void HalcyraTitleScreenMenu::ResetCode()
{
	for (int i = 0; i < CODE_LENGTH; ++i)
	{
		// Zero appears nowhere in SEQUENCE, so places not yet filled by an input cannot match.
		CodeRing[i] = 0;
		CodeTarget[i] = SEQUENCE[i];
	}
}

void HalcyraTitleScreenMenu::AddCodeButton(CodeButton button)
{
	// Everything moves one place towards the front: the oldest input drops out and the newest goes
	// last.
	for (int i = 0; i + 1 < CODE_LENGTH; ++i)
		CodeRing[i] = CodeRing[i + 1];
	CodeRing[CODE_LENGTH - 1] = button;
}

bool HalcyraTitleScreenMenu::TestCode(int n) const
{
	if (n > CODE_LENGTH)
		return false;
	for (int i = 0; i < n; ++i)
	{
		// Compares the latest n inputs with the first n of the sequence. For n = 9, ring places 1
		// to 9 are held against target places 0 to 8.
		if (CodeRing[CODE_LENGTH - n + i] != CodeTarget[i])
			return false;
	}
	return true;
}

void HalcyraTitleScreenMenu::AddPressStartButton()
{
	PressStartButton = AddWidget(*this, new NMenuButton(), NString(), Pin_BottomCenter, 512.0f, 656.0f, 1.0f,
	                             NHashedString("PressStart"));
}

// The string is filled by replacement: a "%" in a translation never reaches a printf format.
void HalcyraTitleScreenMenu::SetPressStartText(bool force)
{
	PressStartControl.group = NHashedString("VisOnly");
	PressStartControl.control = NHashedString("PressStart");
	bool changed = false;
	const NString& control = PressStartControl.GetString(&changed);
	// The text is rebuilt when the control's own text changes, or on force for a button that has
	// just been created empty.
	if (PressStartButton && (changed || force))
		PressStartButton->SetText(HalcyraMenuText(SECTION, "PressStart").Replace(NString("%s"), control));
}

void HalcyraTitleScreenMenu::SetUpMenu(bool animate)
{
	FadeInTimer = 0.0f;
	// EnterMainMenu has cleared the buttons by now; with the old pointer kept, Draw would go on
	// writing to the removed one.
	PressStartButton = nullptr;
	PressStartMode = false;
	MenuTransition = animate ? TRANSITION_SECONDS : 0.0f;
	QuitRequested = false;
	const bool continuing = CanContinue();
	// The row offset depends on whether Continue is there. With it the rows are 556, 584, 612 and
	// 640; without it they are 570, 598 and 626.
	const float r = continuing ? -2.0f : -2.5f;
	auto add = [this](const char* key, float y) {
		AddWidget(*this, new NMenuButton(), HalcyraMenuText(SECTION, key), Pin_MiddleLeft, MENU_LEFT, y, MENU_SCALE,
		          NHashedString(key));
	};
	if (continuing)
		add("Continue", 556.0f);
	add("NewGame", 640.0f + ROW_SPACING * r);
	if (!DemoMode())
	{
		add("Options", 640.0f + ROW_SPACING * (r + 1.0f));
		add("Exit", 640.0f + ROW_SPACING * (r + 2.0f));
	}
	NMenuUnderlay* panel = AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
	// When animating, the page is already open and gets no new Opened message, so the panel and
	// the highlights are shown here.
	if (animate && panel)
		panel->SetVisible(true);
	SetButtonBackgroundVisibility(animate);
}

void HalcyraTitleScreenMenu::Handle(EMenuMessage const& message, void* payload)
{
	// This class goes first, so that AcceptPressStart has raised acceptSoundsToSkip before the
	// base handles the same Accept.
	HandleOwn(message);
	NGameMenu::Handle(message, payload);
}

void HalcyraTitleScreenMenu::HandleOwn(EMenuMessage const& message)
{
	// Indexed by the distance from NavUp, so the four messages must stay consecutive and in this
	// order.
	static const CodeButton directions[] = {UP, DOWN, LEFT, RIGHT};
	HalcyraGame* game = Game();
	switch (message.kind)
	{
	case EMenuMessage::NavUp:
	case EMenuMessage::NavDown:
	case EMenuMessage::NavLeft:
	case EMenuMessage::NavRight:
		if (PressStartMode)
			AddCodeButton(directions[message.kind - EMenuMessage::NavUp]);
		break;
	case EMenuMessage::Cancel:
		if (!PressStartMode)
			EnterPressStart();
		else
		{
			AddCodeButton(CANCEL);
			// If the last nine inputs now match the first nine of the sequence, the press-start
			// screen stays for the tenth; otherwise Cancel opens the main menu.
			if (!TestCode(CODE_LENGTH - 1))
				EnterMainMenu();
		}
		break;
	case EMenuMessage::Accept: Accept(); break;
	case EMenuMessage::Opened:
		if (game)
			game->OnTitleScreenOpened(this);
		ShowLogo(true);
		SetButtonBackgroundVisibility(true);
		break;
	case EMenuMessage::Closing:
		// No more draws follow to finish the fade, so it is completed here.
		EndSceneFade();
		ShowLogo(false);
		SetButtonBackgroundVisibility(false);
		break;
	case EMenuMessage::Covered:
		ShowLogo(false);
		SetButtonBackgroundVisibility(false);
		break;
	case EMenuMessage::TopAgain:
		ShowLogo(true);
		if (QuitRequested && game)
		{
			// Cleared before quitting, so that a later return to the top does not quit again.
			QuitRequested = false;
			game->QuitGame();
		}
		SetButtonBackgroundVisibility(true);
		break;
	case EMenuMessage::Draw: Draw(); break;
	default: break;
	}
}

void HalcyraTitleScreenMenu::EnterPressStart()
{
	PressStartMode = true;
	ResetCode();
	// The sign gives the direction: negative runs up to zero towards press-start, positive runs
	// down to zero towards the main menu.
	MenuTransition = -TRANSITION_SECONDS;
	FadeInTimer = 0.0f;
	QuitRequested = false;
	ClearButtons();
	ClearUnderlays();
	AddPressStartButton();
	// Forced, because the control's text may be unchanged while the new button is still empty.
	SetPressStartText(true);
	Select(0);
}

void HalcyraTitleScreenMenu::EnterMainMenu()
{
	ClearButtons();
	ClearUnderlays();
	SetUpMenu(true);
	ShowLogo(true);
}

void HalcyraTitleScreenMenu::Accept()
{
	const NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected)
		return;
	// Copied, because accepting PressStart can clear the buttons, the selected one included.
	const NHashedString name = selected->name;
	HalcyraGame* game = Game();
	if (name == NHashedString("PressStart"))
		AcceptPressStart();
	else if (name == NHashedString("NewGame"))
		AskNewGame();
	else if (name == NHashedString("Continue"))
		Continue();
	else if (name == NHashedString("Options") && game)
		NMenuMgr::GetInstance()->OpenMenu(game->GetOptionsMenu(), MenuNavigation_Forward);
	else if (name == NHashedString("Exit"))
		AskExit();
}

// The press that completes the sequence is silent and stays; the next one plays the stinger.
void HalcyraTitleScreenMenu::AcceptPressStart()
{
	// Tested before this Accept is recorded: a full match means the sequence was completed by the
	// input before it. Recording the Accept then shifts the ring out of step, so the main menu
	// opens after the stinger.
	if (TestCode(CODE_LENGTH))
		PlayStinger();
	AddCodeButton(ACCEPT);
	if (TestCode(CODE_LENGTH))
		++acceptSoundsToSkip;
	else
		EnterMainMenu();
}

void HalcyraTitleScreenMenu::PlayStinger()
{
	HalcyraGame* game = Game();
	NAudioMgr* audio = NAudioMgr::GetInstance();
	// A failed load leaves the flag false, so the next attempt loads again and the destructor has
	// nothing to unload.
	if (game && !stingerLoaded)
		stingerLoaded = audio->LoadSound("zup.wav", NHashedString(STINGER), game->GetAudioGroupSFX(), false) != nullptr;
	audio->PlaySound(NHashedString(STINGER), false);
	if (game && game->player)
	{
		game->player->codeEntered = true;
		game->player->SetEnteredCode(true);
	}
}

void HalcyraTitleScreenMenu::AskNewGame()
{
	HalcyraGame* game = Game();
	// With nothing to continue there is no progress to lose, so the new game starts without a
	// question.
	if (!game || !CanContinue())
	{
		OnConfirmedNewGame(this);
		return;
	}
	NDefaultConfirmationMenu* question = game->GetConfirmationMenu(false);
	question->SetConfirmationText(NString::ResolveEscapeChars(HalcyraMenuText(SECTION, "ConfirmNewGame")));
	question->CallbackMenu = this;
	question->OnConfirmed = OnConfirmedNewGame;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}

void HalcyraTitleScreenMenu::AskExit()
{
	HalcyraGame* game = Game();
	if (!game)
		return;
	NDefaultConfirmationMenu* question = game->GetConfirmationMenu(false);
	question->SetConfirmationText(HalcyraMenuText(SECTION, "ConfirmExit"));
	question->CallbackMenu = this;
	question->OnConfirmed = OnConfirmedQuit;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}

void HalcyraTitleScreenMenu::OnConfirmedQuit(NGameMenu* menu)
{
	// Quitting is only noted here; the TopAgain message carries it out once the question is gone.
	if (HalcyraTitleScreenMenu* title = dynamic_cast<HalcyraTitleScreenMenu*>(menu))
		title->QuitRequested = true;
	NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Back);
}

void HalcyraTitleScreenMenu::Draw()
{
	HalcyraGame* game = Game();
	const float dt = game ? game->engineDelta : 0.0f;
	// Both timers snap to zero within REST and are otherwise clamped, so a long frame cannot
	// overshoot: 0.1 left and a frame of 0.25 give 0, not -0.15. Without a game dt is 0 and they
	// keep their values, apart from the snap.
	if (std::fabs(MenuTransition) < REST)
		MenuTransition = 0.0f;
	else if (MenuTransition > 0.0f)
		MenuTransition = std::max(0.0f, MenuTransition - dt);
	else
		MenuTransition = std::min(0.0f, MenuTransition + dt);
	if (std::fabs(FadeInTimer) < REST)
		FadeInTimer = 0.0f;
	else
		FadeInTimer = std::max(0.0f, FadeInTimer - dt);
	if (game)
		game->preHUDFade = NDefaultTitleScreenMenu::SceneFadeLevel(FadeInTimer);
	TimeIn += dt;
	// Polled on each draw, so the prompt follows a change in the control's text while the screen
	// is up.
	if (PressStartButton)
		SetPressStartText(false);
}

// A game begun before the fade-in was over would otherwise stay dark: no draw comes to finish it.
void HalcyraTitleScreenMenu::EndSceneFade()
{
	HalcyraGame* game = Game();
	// With the timer already at zero, the level from the last Draw is left alone.
	if (FadeInTimer > 0.0f && game)
		game->preHUDFade = 1.0f;
	FadeInTimer = 0.0f;
}
