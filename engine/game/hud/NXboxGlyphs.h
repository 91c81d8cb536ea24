#pragma once

#include "NGlyphSet.h"

// Inline images of an Xbox-style controller (set "xbox"): face buttons, pad, sticks, stick clicks,
// back and start, shoulders and triggers, in the cells every controller set shares.
class NXboxGlyphs : public NGlyphSet
{
public:
	NXboxGlyphs();
};
