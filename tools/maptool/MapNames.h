#pragma once

#include <cstdint>
#include <string>

#include "HalcyraRoom.h"

// The words map texts name a room's edges and layers by, in the order of the room's exits and
// layers, and the way messages name a place.
struct MapNames
{
	static constexpr const char* EDGES[HalcyraRoom::EXITS] = {"top", "bottom", "left", "right"};
	static constexpr const char* LAYERS[2] = {"bg", "fg"};

	// "(x, y)".
	static std::string Place(int64_t x, int64_t y)
	{
		return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
	}
};
