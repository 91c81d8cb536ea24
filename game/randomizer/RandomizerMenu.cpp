/*
 * Offers the three choices and a seed field, and turns Accept into either a fresh seed or a call
 * to the opener. Opening the page selects the first choice. Accepting the seed button refills the
 * field and keeps the page open, while the other two close it and report through SettingsCallback,
 * which the opener must have set along with CallbackMenu.
 */
#include "RandomizerMenu.h"

#include <cstdlib>

#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NFont.h"
#include "NLocMgr.h"
#include "NMenuMgr.h"
#include "NMenuTextEntry.h"

namespace
{
const char ALPHABET[] = "BCDFGHJKLMNPQRSTVWXYZ";
constexpr int LETTERS = sizeof(ALPHABET) - 1;
constexpr float SCALE = 0.75f;
constexpr float LEFT = 256.0f;
constexpr float SEED_GAP = 32.0f;

// The values follow the order in which the buttons are added, because they serve as widget indexes
// and are compared with selectedIndex.
enum Choice
{
	ORIGINAL = 0,
	RANDOM = 1,
	SEED = 2,
};

NString Text(const char* key)
{
	static const NHashedString file("HalcyraMenus");
	static const NHashedString section("RandomizerMenu");
	return NLocMgr::GetInstance()->GetString(file, section, NHashedString(key));
}

char RandomLetter()
{
	// In long double, so that the largest rand() still maps below the alphabet's end.
	const long double r = (long double)rand();
	// The scaling takes rand() to span 0 to 2147483647. Zero gives index 0, and the largest value
	// gives just under 21, which truncates to 20, the last letter.
	return ALPHABET[(int)((r + 0.5L) * 0x1p-31L * LETTERS)];
}
} // namespace

RandomizerMenu::RandomizerMenu()
{
	const char* const keys[] = {"Original", "Random", "Seed"};
	// The rows fall at 328, 384 and 440; the seed field below uses 440 as well, to sit beside its
	// button.
	for (int index = ORIGINAL; index <= SEED; ++index)
		AddWidget(*this, new NMenuButton(), Text(keys[index]), Pin_MiddleLeft, LEFT, 328.0f + 56.0f * (float)index,
		          SCALE);
	// The label's width depends on its text, so it is measured to place the field after it.
	// Without a running game the width stays 0 and the field starts at 288.
	const NString seedLabel = ButtonAt(SEED)->text;
	float width = 0.0f;
	float height = 0.0f;
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
		game->GetDefaultMenuFont()->MeasureText(seedLabel.GetText(), seedLabel.byteLength, width, height, SCALE,
		                                        SCALE, 0.0f, 0.0f);
	SeedEntry = static_cast<NMenuTextEntry*>(AddWidget(*this, new NMenuTextEntry(), MakeRandomSeed(),
	                                                   Pin_MiddleLeft, LEFT + width + SEED_GAP, 440.0f, SCALE));
	AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
}

void RandomizerMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	if (message.kind == EMenuMessage::Opened)
	{
		Select(ORIGINAL);
		return;
	}
	if (message.kind != EMenuMessage::Accept)
		return;
	if (selectedIndex == SEED)
	{
		SeedEntry->SetText(MakeRandomSeed());
		return;
	}
	if (selectedIndex != ORIGINAL && selectedIndex != RANDOM)
		return;
	// The lines after this still read the page's members, so closing must not destroy it at once.
	NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
	if (CallbackMenu && SettingsCallback)
		SettingsCallback(CallbackMenu, selectedIndex == RANDOM, NString(SeedEntry->text));
}

NString RandomizerMenu::MakeRandomSeed()
{
	// Nine characters and a terminating zero, which the initializer supplies. The blank at index 4
	// does not affect the roll, since SeedHashOf drops it.
	char seed[10] = {};
	for (int i = 0; i < 9; ++i)
		seed[i] = i == 4 ? ' ' : RandomLetter();
	return NString(seed);
}
