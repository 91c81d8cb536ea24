#pragma once

#include <cstdint>

// An animated tile placed in a mesh: the top-left corner of its quad, its animated tile by sheet and
// index (looked up again at each draw, so a cleared sheet list leaves nothing dangling), and its
// sheet's atlas placement as it was when placed.
struct AnimatedTileInst
{
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;
	int32_t sheet = 0;
	int32_t tile = 0;
	float uScale = 0.0f;
	float vScale = 0.0f;
	float uOrigin = 0.0f;
	float vOrigin = 0.0f;
	bool foreground = false;
};
