/*
 * Creates the shared sprite quad's buffers on construction and frees them on destruction.
 */
#include "HalcyraSprite.h"

#include "MeshBuffers.h"

HalcyraSprite::HalcyraSprite()
{
	float positions[12] = {-0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f};
	float texCoords[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
	// Both triangles wind clockwise with y up.
	unsigned short indices[6] = {0, 2, 1, 1, 2, 3};
	SetTexturedQuadBuffers(*this, positions, texCoords, indices);
}

HalcyraSprite::~HalcyraSprite()
{
	FreeMeshBuffers(*this);
}
