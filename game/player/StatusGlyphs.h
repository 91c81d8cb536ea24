#pragma once

#include "NGlyphSet.h"

// The status screen's icons of collectibles and powerups, sixteen cells of one 4 x 4 atlas, found
// by name when text embeds them.
class StatusGlyphs : public NGlyphSet
{
public:
	StatusGlyphs();
};
