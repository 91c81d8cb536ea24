/*
 * Builds, shows and destroys the meshes of a splash. A mesh shown here owns its material from then
 * on, so DestroySplashMesh is the counterpart that frees both.
 */
#include "SplashMeshes.h"

#include "MeshBuffers.h"
#include "NBaseGame.h"
#include "NMaterial.h"
#include "NMesh.h"
#include "NRenderer.h"
#include "NZUPMaterial.h"

NMesh* CreateLogoQuad(NShaderParamInformant* splash)
{
	float positions[] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
	float texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
	// Both triangles run counter-clockwise with y up: top left, bottom left, top right, then top
	// right, bottom left, bottom right.
	unsigned short indices[] = {0, 2, 1, 1, 2, 3};
	NMesh* quad = new NMesh();
	SetTexturedQuadBuffers(*quad, positions, texCoords, indices);
	ShowSplashMesh(*quad, new NZUPMaterial(), splash, NBaseGame::GetRunningInstance()->GetDefaultTitleScreenGroupName());
	return quad;
}

void ShowSplashMesh(NMesh& mesh, NMaterial* material, NShaderParamInformant* splash, NHashedString group)
{
	// The informant and the material are in place before the renderer learns of the mesh.
	material->SetDeferredSPI(splash);
	mesh.material = material;
	NRenderer::GetInstance()->AddRenderableToRenderGroup(&mesh, group);
}

void DestroySplashMesh(NMesh*& mesh)
{
	if (!mesh)
	{
		return;
	}
	if (NRenderer::Instance)
	{
		// The renderer must drop its pointer before the material, buffers and mesh are freed.
		NRenderer::Instance->RemoveRenderableFromAll(mesh);
	}
	delete mesh->material;
	mesh->material = nullptr;
	FreeMeshBuffers(*mesh);
	delete mesh;
	mesh = nullptr;
}
