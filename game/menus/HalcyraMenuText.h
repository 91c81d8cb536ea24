#pragma once

#include "NString.h"

// The text of the key in the section of the game's own menu strings, "HalcyraMenus".
NString HalcyraMenuText(const char* section, const char* key);
