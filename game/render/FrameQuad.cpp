#include "FrameQuad.h"

#include "MeshBuffers.h"
#include "NMaterialInterface.h"
#include "NPrimGen.h"
#include "NRenderer.h"

namespace
{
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
	float positions[12] = {0.0f, 0.0f, z, 1.0f, 0.0f, z, 1.0f, 1.0f, z, 0.0f, 1.0f, z};
	float texCoords[8] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
	unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
	SetTexturedQuadBuffers(*quad, positions, texCoords, indices);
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
