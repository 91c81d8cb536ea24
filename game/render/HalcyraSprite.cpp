#include "HalcyraSprite.h"

#include "MeshBuffers.h"
#include "NVertStr.h"

namespace
{
const int VERTICES = 4;
const int INDICES = 6;
} // namespace

HalcyraSprite::HalcyraSprite()
{
	float positions[VERTICES * 3] = {-0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f};
	float texCoords[VERTICES * 2] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
	unsigned short indices[INDICES] = {0, 2, 1, 1, 2, 3};
	NVertStr streams[2];
	streams[0].data = positions;
	streams[0].elementSize = 12;
	streams[0].usage = SU_POSITION;
	streams[1].data = texCoords;
	streams[1].elementSize = 8;
	streams[1].usage = SU_TEXCOORD0;
	SetMeshBuffers(*this, streams, 2, VERTICES, indices, INDICES);
}

HalcyraSprite::~HalcyraSprite()
{
	FreeMeshBuffers(*this);
}
