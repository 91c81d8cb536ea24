#pragma once

#include <cstdint>

// One frame of an animated tile: the sheet cell it shows.
struct AnimatedTileFrame
{
	int32_t column = 0;
	int32_t row = 0;
};
