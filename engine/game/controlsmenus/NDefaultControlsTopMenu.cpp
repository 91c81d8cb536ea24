/*
 * Shows a fixed column of four buttons and turns an accept into opening a page or closing the
 * menu. KEYS, the index constants and the order of the widgets are one numbering: button i shows
 * the string of KEYS[i], and Handle switches on that same index, so an entry must be added to all
 * of them at the same place.
 */
#include "NDefaultControlsTopMenu.h"

#include "ControlsMenuSupport.h"
#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NLogger.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NStringMgr.h"

namespace
{
const char* const SECTION = "ControlsMenu";
const char* const KEYS[] = {"Bindings", "Mouse", "Joysticks", "Back"};
constexpr float FIRST_ROW_Y = 300.0f;
constexpr float ROW_SPACING = 56.0f;

// An application that offers no such page is told of in the log.
void OpenPage(NGameMenu* page, const char* entry)
{
	// A factory may answer null, and the menu then stays as it is.
	if (!page)
	{
		NLogger::Log(Text("The controls menu has no \"%s\" page to open", entry));
		return;
	}
	NMenuMgr::GetInstance()->OpenMenu(page, MenuNavigation_Forward);
}
} // namespace

NDefaultControlsTopMenu::NDefaultControlsTopMenu()
{
	ReinitialiseInput();
	for (int i = 0; i <= BACK; ++i)
		AddButton(new NMenuButton());
	// Rows run from y 300 for Bindings to 300 + 56 * 3 = 468 for Back.
	for (int i = 0; i <= BACK; ++i)
		SetUpWidget(*buttons[(unsigned int)i], MenuString(SECTION, KEYS[i]), Pin_Center, 512.0f,
		            FIRST_ROW_Y + ROW_SPACING * (float)i, 1.0f);
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultControlsTopMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (message.kind != EMenuMessage::Accept || !game)
		return;
	switch (selectedIndex)
	{
	case BINDINGS:
		OpenPage(game->GetControlGroupsMenu(), KEYS[BINDINGS]);
		break;
	case MOUSE:
		OpenPage(game->GetMouseControlsMenu(), KEYS[MOUSE]);
		break;
	case JOYSTICKS:
		OpenPage(game->GetJoysticksMenu(), KEYS[JOYSTICKS]);
		break;
	case BACK:
		NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
		break;
	default:
		break;
	}
}
