#pragma once

#include "NDefaultHUDMaterial_Menu.h"

// The menu font's sheet, laid out in the menu area and sliding with the menus.
class FuturaFontMaterial : public NDefaultHUDMaterial_Menu
{
public:
	FuturaFontMaterial();
};
