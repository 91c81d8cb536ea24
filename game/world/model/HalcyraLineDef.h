#pragma once

#include <cstdint>

// One compiled collision segment, in pixels from the current room's top-left corner; its type is
// a HalcyraTileType from 1 to 8, or the water surface.
struct HalcyraLineDef
{
	int32_t x1 = 0;
	int32_t y1 = 0;
	int32_t x2 = 0;
	int32_t y2 = 0;
	int32_t lineType = 0;
};
