#pragma once

#include "NDefaultHUDMaterial_Menu.h"

// The menus' interface glyphs drawn in the menu area, sliding with the menus.
class NUIGlyphsMaterial_Menu : public NDefaultHUDMaterial_Menu
{
public:
	NUIGlyphsMaterial_Menu();
};
