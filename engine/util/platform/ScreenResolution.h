#pragma once

#include <cstdint>

// One entry of the resolution list offered to the user.
struct ScreenResolution
{
	uint32_t width = 0;
	uint32_t height = 0;

	bool operator==(const ScreenResolution&) const = default;
};
