#include "FrameQuad.h"

#include "MeshBuffers.h"
#include "NMaterialInterface.h"
#include "NPrimGen.h"
#include "NRenderer.h"
#include "NVertStr.h"

namespace
{
const int VERTICES = 4;
const int INDICES = 6;
// The size is the frame's, which the generated quad covers whatever its target.
const int FRAME_WIDTH = 256;
const int FRAME_HEIGHT = 224;
} // namespace

FrameQuad::FrameQuad(NMaterialInterface* quadMaterial, NHashedString group)
{
	material = quadMaterial;
	NRenderer::GetInstance()->AddRenderableToRenderGroup(this, group);
}

FrameQuad* FrameQuad::FullFrame(NMaterialInterface* material, NHashedString group, bool flipV)
{
	FrameQuad* quad = new FrameQuad(material, group);
	NPrimGen::CreateFullscreenQuad(*quad, FRAME_WIDTH, FRAME_HEIGHT, flipV);
	return quad;
}

FrameQuad* FrameQuad::Unit(NMaterialInterface* material, NHashedString group, float z)
{
	FrameQuad* quad = new FrameQuad(material, group);
	float positions[VERTICES * 3] = {0.0f, 0.0f, z, 1.0f, 0.0f, z, 1.0f, 1.0f, z, 0.0f, 1.0f, z};
	float texCoords[VERTICES * 2] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
	unsigned short indices[INDICES] = {0, 1, 2, 0, 2, 3};
	NVertStr streams[2];
	streams[0].data = positions;
	streams[0].elementSize = 12;
	streams[0].usage = SU_POSITION;
	streams[1].data = texCoords;
	streams[1].elementSize = 8;
	streams[1].usage = SU_TEXCOORD0;
	SetMeshBuffers(*quad, streams, 2, VERTICES, indices, INDICES);
	return quad;
}

// The material goes before the mesh that carries it, the buffers before the mesh; the renderable
// leaves its group on the way out.
FrameQuad::~FrameQuad()
{
	delete material;
	material = nullptr;
	FreeMeshBuffers(*this);
}
