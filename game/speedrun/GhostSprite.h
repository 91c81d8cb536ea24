#pragma once

#include "SheetSprite.h"

// The ghost's drawn quad: the ghost sheet, two rows (facing +x, then -x) of three frames.
class GhostSprite : public SheetSprite
{
public:
	static constexpr const char* SHEET = "capmansheet_ghost.bmp";
	static constexpr const char* TEXTURE = "Texture_GhostSprite_Default";

	// The ghost sheet becomes current.
	GhostSprite();
};
