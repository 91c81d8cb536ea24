#pragma once

#include "NGlyphSet.h"

// Inline images of the menus' interface pieces: slider ends, middle piece and knob. The cells are
// named with the menus that show them; until then the set draws nothing.
class NUIGlyphs : public NGlyphSet
{
};
