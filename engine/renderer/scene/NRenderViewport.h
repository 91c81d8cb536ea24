#pragma once

// The part of the bound target a pass draws into: x, y, width and height as
// fractions of the target's size (x and y from the top-left corner) and the
// depth range.
class NRenderViewport
{
public:
	NRenderViewport() = default;
	NRenderViewport(float x, float y, float width, float height, float minZ, float maxZ);

	// Components differ when they are further apart than 1e-5 of the smaller magnitude.
	bool operator!=(const NRenderViewport& other) const;
	bool operator==(const NRenderViewport& other) const { return !(*this != other); }

	float x = 0.0f;
	float y = 0.0f;
	float width = 1.0f;
	float height = 1.0f;
	float minZ = 0.0f;
	float maxZ = 1.0f;
};
