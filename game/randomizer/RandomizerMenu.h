#pragma once

#include "NGameMenu.h"
#include "NString.h"

class NMenuTextEntry;

// The new game's choice of the game's own item placement or a randomized one, with a seed field
// that arrives filled and can be edited or drawn again. The page decides nothing: a choice closes
// it and hands the choice and the seed to its opener's callback.
class RandomizerMenu : public NGameMenu
{
public:
	using Callback = void (*)(NGameMenu* menu, bool random, const NString& seed);

	RandomizerMenu();

	void Handle(EMenuMessage const& message, void* payload) override;

	// Four of the consonants, a blank and four more, from rand().
	static NString MakeRandomSeed();

	Callback SettingsCallback = nullptr;
	NMenuTextEntry* SeedEntry = nullptr;
	NGameMenu* CallbackMenu = nullptr;
};
