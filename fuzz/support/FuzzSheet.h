#pragma once

#include <cstdint>

#include "PerPaletteDatum.h"

// A sheet for fuzzed tiles to name: a 4 x 4 collision grid of the types 0 to 15, so that every
// cell inside it has a type of its own and cells outside it have none.
inline PerPaletteDatum FuzzSheet()
{
	PerPaletteDatum sheet;
	sheet.collisionColumns = 4;
	sheet.collisionStride = 4;
	for (uint8_t type = 0; type < 16; ++type)
		sheet.collision.push(type);
	return sheet;
}
