#pragma once

#include "NGlyphSet.h"

// Inline images of a generic game controller (set "gen"): face buttons, pad, sticks, stick clicks,
// back and start, shoulders and triggers, in the cells every controller set shares.
class NGenGlyphs : public NGlyphSet
{
public:
	NGenGlyphs();
};
