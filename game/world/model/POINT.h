#pragma once

#include <cstdint>

// A pair of integer coordinates: a room of the grid or a cell of a room or sheet.
struct POINT
{
	int32_t x = 0;
	int32_t y = 0;
};
