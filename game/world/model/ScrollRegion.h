#pragma once

#include <cstdint>

#include "NColor8.h"
#include "NDefFileNode.h"
#include "NString.h"

// A rectangle of rooms that scroll and are compiled together and share area settings; right and
// bottom are excluded.
struct ScrollRegion
{
	// Compiling a region walks its rooms, so larger ones are refused when a map is read.
	static constexpr int64_t MAX_ROOMS = 256;
	// A region's static tile mesh indexes the vertices of one layer with 16 bits: four to a tile.
	static constexpr int64_t MAX_DRAWN_TILES = 16384;

	int32_t left = 0;
	int32_t top = 0;
	int32_t right = 0;
	int32_t bottom = 0;
	bool hasColour = false;
	NColor8 colour{0, 0, 0, 255};
	// The area settings as XML, and the node built from them (empty for an empty text).
	NString metadata;
	NDefFileNode metadataNode;
};
