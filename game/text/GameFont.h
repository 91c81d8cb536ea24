#pragma once

#include "NDefaultFont.h"

// The font of text inside the 256 x 224 picture (dialog, HUD, status screen), drawn in "HUD Pass". Until the game's own font sheets exist it reads the engine's default font.
class GameFont : public NDefaultFont
{
};
