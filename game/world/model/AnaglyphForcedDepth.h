#pragma once

#include <cstdint>

// A rectangle of sheet cells whose stereo depth is forced; x + width and y + height are excluded.
struct AnaglyphForcedDepth
{
	int32_t x = 0;
	int32_t y = 0;
	int32_t width = 0;
	int32_t height = 0;
	float depth = 0.0f;
};
