#pragma once

// An offset, in texture units, added to a sequence's rectangle while the entity's facing normal
// meets (nx, ny) with a dot product of at least dot.
struct AnimMod
{
	float nx = 0.0f;
	float ny = 0.0f;
	float dot = 0.0f;
	float ox = 0.0f;
	float oy = 0.0f;
};
