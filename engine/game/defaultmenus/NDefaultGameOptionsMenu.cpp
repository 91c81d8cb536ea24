/*
 * Shows a page with Back alone and sends both ways of leaving through one check for pending
 * changes. The question asked there calls back one of two static functions, and both close the
 * page.
 */
#include "NDefaultGameOptionsMenu.h"

#include "DefaultMenuWidgets.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"

namespace
{
const char* const SECTION = "GameOptionsMenu";
} // namespace

NDefaultGameOptionsMenu::NDefaultGameOptionsMenu()
{
	// The page answers the cancel input itself in Handle, by the same check as Back.
	cancelHandled = true;
	AddCentred(*this, new NMenuButton(), MenuString(SECTION, "Back"), 512.0f, 576.0f);
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultGameOptionsMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	// Index 0 is Back because the constructor adds it first; a derived page's own widgets follow
	// it.
	if ((message.kind == EMenuMessage::Accept && selectedIndex == 0) || message.kind == EMenuMessage::Cancel)
		TryConfirmChanges();
}

void NDefaultGameOptionsMenu::TryConfirmChanges()
{
	LeaveConfirmingChanges(*this, SECTION, OnAcceptedChanges, OnRejectedChanges);
}

void NDefaultGameOptionsMenu::OnAcceptedChanges(NGameMenu* menu)
{
	menu->RequestClose(MenuNavigation_Back);
}

void NDefaultGameOptionsMenu::OnRejectedChanges(NGameMenu* menu)
{
	menu->RequestClose(MenuNavigation_Back);
}
