/*
 * Cuts a square atlas into equal cells and registers each under its name, so the order of the
 * names alone decides which picture a name shows.
 */
#include "StatusGlyphs.h"

namespace
{
// The atlas cells row by row, left to right.
const char* const CELLS[] = {
    "empty", "keys",   "smcubes", "bgcubes", "redaura", "blueaura", "swimsuit", "toxicsuit",
    "boots", "gloves", "mkey",    "mask",    "badge",   "ulvpass",  "styxpass", "necklace",
};
constexpr int ATLAS_SIDE = 4;
constexpr float CELL = 1.0f / ATLAS_SIDE;
} // namespace

StatusGlyphs::StatusGlyphs()
{
	int index = 0;
	for (const char* name : CELLS)
	{
		NGlyph glyph;
		// Column and row come from the index: "gloves" is 9, so column 1 and row 2, left 0.25 and
		// top 0.5.
		glyph.texLeft = (float)(index % ATLAS_SIDE) * CELL;
		glyph.texTop = (float)(index / ATLAS_SIDE) * CELL;
		glyph.texWidth = CELL;
		glyph.texHeight = CELL;
		glyph.width = 2.0f;
		glyph.height = 2.0f;
		glyph.offsetX = 0.0f;
		glyph.offsetY = -0.5f;
		AddGlyph(glyph, NHashedString(name));
		++index;
	}
}
