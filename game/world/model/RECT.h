#pragma once

#include <cstdint>

// A rectangle of rooms: left and top included, right and bottom excluded.
struct RECT
{
	int32_t left = 0;
	int32_t top = 0;
	int32_t right = 0;
	int32_t bottom = 0;
};
