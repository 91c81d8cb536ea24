#pragma once

#include "NDefaultHUDMaterial_Menu.h"

// The generic controller glyphs drawn in the menu area, sliding with the menus.
class NGenGlyphsMaterial_Menu : public NDefaultHUDMaterial_Menu
{
public:
	NGenGlyphsMaterial_Menu();
};
