#pragma once

#include "NFont.h"

// The 8 x 8 pixel font of text inside the 256 x 224 picture (dialog, prompts, status screens), drawn in
// "HUD Pass", from "PressStart2P_6.uv".
class GameFont : public NFont
{
public:
	GameFont();
};
