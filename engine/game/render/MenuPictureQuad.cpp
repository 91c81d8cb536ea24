#include "MenuPictureQuad.h"

#include "AssetLifetime.h"

NMesh* NewMenuPictureQuad(NMaterialInterface* material, NHashedString group)
{
	float positions[12] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
	float texCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
	unsigned short indices[6] = {0, 2, 1, 1, 2, 3};
	NMesh* quad = new NMesh();
	SetTexturedQuadBuffers(*quad, positions, texCoords, indices);
	quad->material = material;
	quad->visible = false;
	NRenderer::Instance->AddRenderableToRenderGroup(quad, group);
	return quad;
}

void DeleteMenuPictureQuad(NMesh*& quad)
{
	if (!quad)
		return;
	delete quad->material;
	ReleaseMeshBuffers(*quad);
	Delete(quad);
}
