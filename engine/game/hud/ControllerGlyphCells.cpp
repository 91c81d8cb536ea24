/*
 * Lays the controller button names out as equal cells of a texture sheet, row by row, and adds
 * each one to the caller's glyph set.
 */
#include "ControllerGlyphCells.h"

#include "NGlyphSet.h"

namespace
{
// The order is the sheet position: moving a name makes it show another picture.
const char* const NAMES[] = {"a",    "b",    "x",    "y",    "dp_up", "dp_down", "dp_left", "dp_right",
                             "lsy+", "lsy-", "lsx-", "lsx+", "rsy+",  "rsy-",    "rsx-",    "rsx+",
                             "lsb",  "rsb",  "back", "start", "lb",   "rb",      "lt",      "rt"};
const int COLUMNS = 4;
const float CELL_WIDTH = 0.25f;
const float CELL_HEIGHT = 0.125f;
} // namespace

void AddControllerGlyphCells(NGlyphSet& set)
{
	int k = 0;
	for (const char* name : NAMES)
	{
		NGlyph glyph;
		// Name 13, "rsy-", falls in column 1 of row 3: left 0.25, top 0.375.
		glyph.texLeft = CELL_WIDTH * (float)(k % COLUMNS);
		glyph.texTop = CELL_HEIGHT * (float)(k / COLUMNS);
		glyph.texWidth = CELL_WIDTH;
		glyph.texHeight = CELL_HEIGHT;
		glyph.width = 1.0f;
		glyph.height = 1.0f;
		set.AddGlyph(glyph, NHashedString(name));
		++k;
	}
}
