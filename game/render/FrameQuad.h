#pragma once

#include "NHashedString.h"
#include "NMesh.h"

class NMaterialInterface;

// A quad of the game's picture path in one render group, owning its material and buffers: the
// full-frame quads of the signal chain and the features, and the unit quads the HUD features place
// in frame pixels.
class FrameQuad : public NMesh
{
public:
	// Covers its whole target; v runs downwards when flipped.
	static FrameQuad* FullFrame(NMaterialInterface* material, NHashedString group, bool flipV);
	// (0, 0, z) to (1, 1, z), v running downwards, for a material that scales and places it.
	static FrameQuad* Unit(NMaterialInterface* material, NHashedString group, float z);

	~FrameQuad() override;
	FrameQuad(const FrameQuad&) = delete;
	FrameQuad& operator=(const FrameQuad&) = delete;

private:
	FrameQuad(NMaterialInterface* material, NHashedString group);
};
