#pragma once

#include "NDefaultHUDMaterial_Menu.h"

// The Xbox-style controller glyphs drawn in the menu area, sliding with the menus.
class NXboxGlyphsMaterial_Menu : public NDefaultHUDMaterial_Menu
{
public:
	NXboxGlyphsMaterial_Menu();
};
