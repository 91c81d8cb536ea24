#pragma once

// One rectangle of a sprite sheet in texture units, the sheet spanning 0 to 1 both ways.
struct AnimFrame
{
	float u = 0.0f;
	float v = 0.0f;
	float w = 0.0f;
	float h = 0.0f;
};
