#pragma once

#include "SheetSprite.h"

// The player's drawn quad, starting on the side-view sheet; room settings and the movement mode
// switch it to other sheets.
class PlayerSprite : public SheetSprite
{
public:
	static constexpr const char* DEFAULT_SHEET = "capmansheetredux.bmp";
	static constexpr const char* DEFAULT_TEXTURE = "Texture_PlayerSprite_Default";

	// The side-view sheet becomes current.
	PlayerSprite();
};
