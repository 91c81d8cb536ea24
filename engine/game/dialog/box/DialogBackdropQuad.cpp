#include "DialogBackdropQuad.h"

#include "DialogBackdropMaterial.h"
#include "MeshBuffers.h"
#include "NVertStr.h"

DialogBackdropQuad::DialogBackdropQuad()
{
	float positions[] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
	float texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
	unsigned short indices[6] = {0, 2, 1, 1, 2, 3};
	NVertStr streams[2];
	streams[0].data = positions;
	streams[0].elementSize = 12;
	streams[0].usage = SU_POSITION;
	streams[1].data = texCoords;
	streams[1].elementSize = 8;
	streams[1].usage = SU_TEXCOORD0;
	SetMeshBuffers(*this, streams, 2, 4, indices, 6);
	material = new DialogBackdropMaterial();
}

DialogBackdropQuad::~DialogBackdropQuad()
{
	delete material;
	material = nullptr;
	FreeMeshBuffers(*this);
}

DialogBackdropMaterial* DialogBackdropQuad::Material() const
{
	return static_cast<DialogBackdropMaterial*>(material);
}
