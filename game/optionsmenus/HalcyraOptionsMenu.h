#pragma once

#include "NDefaultOptionsMenu.h"

// The game's options root: the engine's, listing Game, CRT, Anaglyph, Video, Audio, Controls,
// Language and Credits (the engine's About is left out) above Back. The engine opens its own
// entries through the application's factories; this page opens the game's three others.
class HalcyraOptionsMenu : public NDefaultOptionsMenu
{
public:
	void AssembleSubMenuData(NUtilVector<NSubMenuDatum>& data) override;
	// The engine's handling first; then CRT, Anaglyph and Credits each open a new page.
	bool HandleSubMenu(NHashedString name) override;
};
