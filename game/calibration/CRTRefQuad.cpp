#include "CRTRefQuad.h"

#include "CRTRefMaterial.h"
#include "MeshBuffers.h"

CRTRefQuad::CRTRefQuad()
{
	float positions[12] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f, 0.0f};
	float texCoords[8] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
	unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
	SetTexturedQuadBuffers(*this, positions, texCoords, indices);
	material = new CRTRefMaterial();
	visible = true;
}

// The material before the mesh that carries it, the buffers before the mesh.
CRTRefQuad::~CRTRefQuad()
{
	delete material;
	material = nullptr;
	FreeMeshBuffers(*this);
}
