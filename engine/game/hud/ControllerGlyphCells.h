#pragma once

class NGlyphSet;

// The 24 cells every controller glyph set shares, whatever its sheet shows: cell k of the names below
// at column k mod 4 and row k div 4 of a sheet of 4 x 8 cells, each one line height square. Rows 6
// and 7 are left empty. Names: "a", "b", "x", "y", "dp_up", "dp_down", "dp_left", "dp_right",
// "lsy+", "lsy-", "lsx-", "lsx+", "rsy+", "rsy-", "rsx-", "rsx+", "lsb", "rsb", "back", "start",
// "lb", "rb", "lt", "rt".
void AddControllerGlyphCells(NGlyphSet& set);
