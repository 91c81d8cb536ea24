/*
 * Builds a column of named buttons from a list of entries and turns an accepted name into a page.
 * SetUpButtons takes the entries from the virtual AssembleSubMenuData and has to be called before
 * the menu has any widgets. Handle passes the selected name to the virtual HandleSubMenu, which
 * finds the page's factory in a table.
 */
#include "NDefaultOptionsMenu.h"

#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NLocMgr.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"

namespace
{
constexpr float MIDDLE_Y = 384.0f;
constexpr float ROW_SPACING = 56.0f;

// The key is both the button's name and the key of its text, so HandleSubMenu knows the entry only
// if PAGES or Back has the same spelling.
NSubMenuDatum Entry(const char* key)
{
	return NSubMenuDatum{NHashedString(key), NHashedString("Menus"), NHashedString("OptionsMenu"), NHashedString(key)};
}

// An entry's page, from the application's factory of that name.
using Factory = NGameMenu* (NBaseGame::*)();
struct Page
{
	const char* name;
	Factory factory;
};
// Searched by name, so its order need not follow that of the buttons.
const Page PAGES[] = {
    {"Game", &NBaseGame::GetGameOptionsMenu},     {"Video", &NBaseGame::GetVideoMenu},
    {"Audio", &NBaseGame::GetAudioMenu},          {"Controls", &NBaseGame::GetTopLevelControlsMenu},
    {"About", &NBaseGame::GetAboutMenu},          {"Language", &NBaseGame::GetLanguageMenu},
};
} // namespace

float NDefaultOptionsMenu::RowY(int index, int count)
{
	// Seven rows, the six entries and Back, run from 384 + 56 * (0 - 3) = 216 to 552. An even
	// count leaves 384 halfway between two rows.
	return MIDDLE_Y + ROW_SPACING * ((float)index - (float)(count - 1) / 2.0f);
}

void NDefaultOptionsMenu::SetUpButtons()
{
	NUtilVector<NSubMenuDatum> entries;
	AssembleSubMenuData(entries);
	entries.push(Entry("Back"));
	NLocMgr* loc = NLocMgr::GetInstance();
	const int count = (int)entries.count;
	for (int i = 0; i < count; ++i)
	{
		const NSubMenuDatum& entry = entries[(unsigned int)i];
		AddCentred(*this, new NMenuButton(), loc->GetString(entry.file, entry.section, entry.key), 512.0f,
		           RowY(i, count), 1.0f, entry.name);
	}
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void NDefaultOptionsMenu::AssembleSubMenuData(NUtilVector<NSubMenuDatum>& data)
{
	for (const char* key : {"Game", "Video", "Audio", "Controls", "Language", "About"})
		data.push(Entry(key));
}

void NDefaultOptionsMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind != EMenuMessage::Accept)
		return;
	const NMenuButton* selected = ButtonAt(selectedIndex);
	HandleSubMenu(selected ? selected->name : NHashedString());
}

bool NDefaultOptionsMenu::HandleSubMenu(NHashedString name)
{
	static const NHashedString back("Back");
	NBaseGame* game = NBaseGame::GetRunningInstance();
	for (const Page& page : PAGES)
	{
		if (name != NHashedString(page.name))
			continue;
		if (game)
			NMenuMgr::GetInstance()->OpenMenu((game->*page.factory)(), MenuNavigation_Forward);
		// A known name counts as handled even when no application runs and nothing was opened.
		return true;
	}
	if (name != back)
		return false;
	RequestClose(MenuNavigation_Back);
	return true;
}
