#pragma once

#include "NGlyphSet.h"

// Inline images of the menus' interface pieces (set "ui"), on a sheet of 4 x 4 cells: the slider's
// left end, middle piece, right end and knob (half a cell wide), and two check boxes. A slider bar
// is one left end, six middle pieces and one right end: eight line heights.
class NUIGlyphs : public NGlyphSet
{
public:
	NUIGlyphs();
};
