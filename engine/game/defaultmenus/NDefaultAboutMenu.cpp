/*
 * Builds a page of a Back button, a text and a site button, then sorts each accept by the selected
 * widget's name: the site button opens the address and leaves the page up, anything else closes
 * it.
 */
#include "NDefaultAboutMenu.h"

#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NMenuButton.h"
#include "NMenuLabel.h"

namespace
{
const char* const SECTION = "AboutMenu";
} // namespace

NDefaultAboutMenu::NDefaultAboutMenu()
{
	AddCentred(*this, new NMenuButton(), MenuString(SECTION, "Back"), 512.0f, 576.0f);
	AddCentred(*this, new NMenuLabel(), MenuString(SECTION, "PlaceholderText"), 512.0f, 192.0f);
	AddCentred(*this, new NMenuButton(), NString(SiteAddress), 512.0f, 256.0f, 1.0f, NHashedString("SiteButton"));
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultAboutMenu::Handle(EMenuMessage const& message, void* payload)
{
	static const NHashedString site("SiteButton");
	NGameMenu::Handle(message, payload);
	if (message.kind != EMenuMessage::Accept)
		return;
	const NMenuButton* selected = ButtonAt(selectedIndex);
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// An accept without a valid selection takes the other branch too and closes the page.
	if (selected && selected->name == site)
	{
		if (game)
			game->OpenURL(NString(SiteAddress));
	}
	else
		RequestClose(MenuNavigation_Back);
}
