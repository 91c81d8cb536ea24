/*
 * Adds a fixed table of named interface images to the set.
 */
#include "NUIGlyphs.h"

namespace
{
struct Cell
{
	const char* name;
	NGlyph glyph;
};

const Cell CELLS[] = {
    {"s_l", {0.0f, 0.0f, 0.25f, 0.25f, 1.0f, 1.0f}},
    {"s_m", {0.25f, 0.0f, 0.25f, 0.25f, 1.0f, 1.0f}},
    {"s_r", {0.5f, 0.0f, 0.25f, 0.25f, 1.0f, 1.0f}},
    {"s_b", {0.8125f, 0.0f, 0.125f, 0.25f, 0.5f, 1.0f}},
    {"c_0", {0.0f, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f}},
    {"c_1", {0.25f, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f}},
};
} // namespace

NUIGlyphs::NUIGlyphs()
{
	for (const Cell& cell : CELLS)
		AddGlyph(cell.glyph, NHashedString(cell.name));
}
