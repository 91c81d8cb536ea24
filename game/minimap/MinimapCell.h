#pragma once

#include <cstdint>

// Where a room's cell lies on the current minimap's pictures and on the texture: the 7 x 7 block
// whose top-left texel is (6 (x - originX) + 6, 6 (y - originY) + 6), with its centre three texels
// in. Neighbouring cells share one row or column. Worked out in 64 bits, since room coordinates
// and origins come from save files and definitions.
struct MinimapCell
{
	static constexpr int PITCH = 6;
	static constexpr int SIDE = 7;

	MinimapCell(int32_t roomX, int32_t roomY, int32_t originX, int32_t originY)
	    : left(((int64_t)roomX - originX + 1) * PITCH), top(((int64_t)roomY - originY + 1) * PITCH)
	{
	}

	int64_t CentreX() const { return left + SIDE / 2; }
	int64_t CentreY() const { return top + SIDE / 2; }

	int64_t left;
	int64_t top;
};
