/*
 * Shares one counted unit-square mesh among many drawn instances, building it when a user finds
 * none and freeing it when the count returns to zero.
 */
#include "MenuUnitQuad.h"

#include "AssetLifetime.h"
#include "MeshBuffers.h"
#include "NRenderableInst.h"

NRenderableInst* MenuUnitQuad::Acquire(NShaderParamInformant* supplier, NHashedString group)
{
	// The user is counted even when null is returned, so each Acquire needs its Release; a later
	// Acquire tries the build again.
	++users;
	if (!mesh)
		Make();
	if (!mesh)
		return nullptr;
	NRenderableInst* instance = new NRenderableInst();
	instance->SetTemplate(mesh);
	instance->SetDeferredSPI(supplier);
	instance->visible = false;
	NRenderer::Instance->AddRenderableToRenderGroup(instance, group);
	return instance;
}

void MenuUnitQuad::Release(NRenderableInst*& instance)
{
	Delete(instance);
	if (users > 0 && --users == 0)
		Free();
}

void MenuUnitQuad::Make()
{
	if (!RendererReady())
		return;
	float positions[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
	float texCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
	unsigned short indices[6] = {0, 2, 1, 1, 2, 3};
	mesh = new NMesh();
	SetTexturedQuadBuffers(*mesh, positions, texCoords, indices);
	mesh->material = maker();
}

void MenuUnitQuad::Free()
{
	if (!mesh)
		return;
	delete mesh->material;
	ReleaseMeshBuffers(*mesh);
	Delete(mesh);
}
