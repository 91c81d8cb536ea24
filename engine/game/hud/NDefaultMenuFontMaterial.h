#pragma once

#include "NDefaultHUDMaterial_Menu.h"

// The default font's sheet drawn in the menu area, sliding with the menus.
class NDefaultMenuFontMaterial : public NDefaultHUDMaterial_Menu
{
public:
	NDefaultMenuFontMaterial();
};
