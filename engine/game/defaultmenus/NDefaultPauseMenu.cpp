/*
 * Offers resuming, the options and a return to the title, the last behind a question. The
 * constructor lays the buttons out by demo mode, and AcceptSelected goes by name because the index
 * of Title changes when Options is left out. AskReset opens the question with the callback it is
 * given; from this menu that is OnConfirmedReset, which resets the game and replaces every menu
 * with a title screen.
 */
#include "NDefaultPauseMenu.h"

#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NDefaultConfirmationMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"

namespace
{
const char* const SECTION = "PauseMenu";

bool InDemoMode()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game && game->DemoMode;
}
} // namespace

NDefaultPauseMenu::NDefaultPauseMenu()
{
	const bool demo = InDemoMode();
	AddNamedButton(*this, SECTION, "Resume", 512.0f, 328.0f);
	if (!demo)
		AddNamedButton(*this, SECTION, "Options", 512.0f, 384.0f);
	// In demo mode Title moves up into the row Options would have, leaving no gap.
	AddNamedButton(*this, SECTION, "Title", 512.0f, demo ? 384.0f : 440.0f);
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultPauseMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::Accept)
		AcceptSelected();
}

void NDefaultPauseMenu::AcceptSelected()
{
	static const NHashedString resume("Resume");
	static const NHashedString options("Options");
	static const NHashedString title("Title");
	const NMenuButton* selected = ButtonAt(selectedIndex);
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!selected || !game)
		return;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	if (selected->name == resume)
		RequestClose(MenuNavigation_Back);
	else if (selected->name == options)
		menus->OpenMenu(game->GetOptionsMenu(), MenuNavigation_Forward);
	else if (selected->name == title)
		AskReset(*this, OnConfirmedReset);
}

void NDefaultPauseMenu::AskReset(NGameMenu& asking, void (*confirmed)(NGameMenu*))
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	NDefaultConfirmationMenu* question = game->GetConfirmationMenu(false);
	// The text comes from the pause menu's section whichever menu asks.
	question->SetConfirmationText(MenuString(SECTION, "ConfirmReset"));
	question->OnConfirmed = confirmed;
	// Without the asking menu the question would close on Yes and never call confirmed. OnRejected
	// is left unset, so a No only closes the question.
	question->CallbackMenu = &asking;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}

// Outside demo mode the title opens on its main menu, neither fading the backdrop in nor holding
// still, as a return to it.
void NDefaultPauseMenu::OnConfirmedReset(NGameMenu*)
{
	// The asking menu goes unused, since CloseAll removes it with the others; any menu can
	// therefore pass this function to AskReset.
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	game->ResetGame(true);
	NMenuMgr* menus = NMenuMgr::GetInstance();
	menus->CloseAll(MenuNavigation_Back);
	const bool demo = game->DemoMode;
	menus->OpenMenu(game->GetTitleScreenMenu(!demo), MenuNavigation_Forward);
	if (!demo)
		menus->FakeContinuity(true, true);
}

bool NDefaultPauseMenu::AllowDemoReset() const
{
	return true;
}

bool NDefaultPauseMenu::CanFadeBackgroundIn() const
{
	return true;
}

bool NDefaultPauseMenu::CanFadeBackgroundOut() const
{
	return true;
}
