#pragma once

#include <cstdint>
#include <vector>

#include "AtlasLayout.h"
#include "NString.h"

// The one texture every tile sheet of a map is drawn from: the sheets, 8-bit indexed BMP images,
// packed into a square image whose index bytes are turned into colours through the reference
// palette, and uploaded as "Texture_WorldTiles".
class TileAtlas
{
public:
	static constexpr const char* TEXTURE_NAME = "Texture_WorldTiles";
	static constexpr const char* PALETTE_FILE = "nes_palette_w_trans.pal";
	// Covered by no sheet: the palette's transparent entry.
	static constexpr uint8_t UNCOVERED_INDEX = 255;

	// Releases the previous atlas texture, then packs and uploads the sheets read from the content
	// sources, no larger than maxSide on a side. A sheet that cannot be read or is not 8-bit indexed
	// counts as an empty image; sheets that do not fit at maxSide are left out, with one message box.
	static AtlasLayout Build(const std::vector<NString>& sheetFiles, int32_t maxSide);
};
