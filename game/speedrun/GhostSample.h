#pragma once

#include <cstdint>

// One recorded moment of a speedrun run: the course time, the room and the player's position in
// that room's pixels, and which way the player faced (2: +x).
struct GhostSample
{
	float time = 0.0f;
	int32_t roomX = 0;
	int32_t roomY = 0;
	float x = 0.0f;
	float y = 0.0f;
	int32_t facing = 2;
};
