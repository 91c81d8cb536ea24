#pragma once

#include <cstdint>

// One display mode; built-in resolutions have no depth or refresh rate (0).
struct NDispMode
{
	uint32_t width = 0;
	uint32_t height = 0;
	uint32_t bitsPerPixel = 0;
	uint32_t refreshRate = 0;

	bool operator==(const NDispMode&) const = default;
};
