#pragma once

#include "NGlyphSet.h"

// Inline images of a generic game controller's buttons, pad, sticks, shoulders and triggers. The cells are
// named with the menus that show them; until then the set draws nothing.
class NGenGlyphs : public NGlyphSet
{
};
