#include "SplashMeshes.h"

#include "MeshBuffers.h"
#include "NBaseGame.h"
#include "NMaterial.h"
#include "NMesh.h"
#include "NRenderer.h"
#include "NVertStr.h"
#include "NZUPMaterial.h"

NMesh* CreateLogoQuad(NShaderParamInformant* splash)
{
	float positions[] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
	float texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
	unsigned short indices[] = {0, 2, 1, 1, 2, 3};
	NVertStr streams[2];
	streams[0].data = positions;
	streams[0].elementSize = 12;
	streams[0].usage = SU_POSITION;
	streams[1].data = texCoords;
	streams[1].elementSize = 8;
	streams[1].usage = SU_TEXCOORD0;
	NMesh* quad = new NMesh();
	SetMeshBuffers(*quad, streams, 2, 4, indices, 6);
	ShowSplashMesh(*quad, new NZUPMaterial(), splash, NBaseGame::GetRunningInstance()->GetDefaultTitleScreenGroupName());
	return quad;
}

void ShowSplashMesh(NMesh& mesh, NMaterial* material, NShaderParamInformant* splash, NHashedString group)
{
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
		NRenderer::Instance->RemoveRenderableFromAll(mesh);
	}
	delete mesh->material;
	mesh->material = nullptr;
	FreeMeshBuffers(*mesh);
	delete mesh;
	mesh = nullptr;
}
