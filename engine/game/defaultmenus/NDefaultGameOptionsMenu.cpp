#include "NDefaultGameOptionsMenu.h"

#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NDefaultConfirmationMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"

namespace
{
const char* const SECTION = "GameOptionsMenu";
} // namespace

NDefaultGameOptionsMenu::NDefaultGameOptionsMenu()
{
	cancelHandled = true;
	AddCentred(*this, new NMenuButton(), MenuString(SECTION, "Back"), 512.0f, 576.0f);
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultGameOptionsMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if ((message.kind == EMenuMessage::Accept && selectedIndex == 0) || message.kind == EMenuMessage::Cancel)
		TryConfirmChanges();
}

void NDefaultGameOptionsMenu::TryConfirmChanges()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!changesPending || !game)
	{
		RequestClose(MenuNavigation_Back);
		return;
	}
	NDefaultConfirmationMenu* question = game->GetConfirmationMenu(true);
	question->SetConfirmationText(MenuString(SECTION, "ConfirmChanges"));
	question->OnConfirmed = OnAcceptedChanges;
	question->OnRejected = OnRejectedChanges;
	question->CallbackMenu = this;
	NMenuMgr::GetInstance()->OpenMenu(question, MenuNavigation_Forward);
}

void NDefaultGameOptionsMenu::OnAcceptedChanges(NGameMenu* menu)
{
	menu->RequestClose(MenuNavigation_Back);
}

void NDefaultGameOptionsMenu::OnRejectedChanges(NGameMenu* menu)
{
	menu->RequestClose(MenuNavigation_Back);
}
