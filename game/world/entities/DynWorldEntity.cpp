#include "DynWorldEntity.h"

#include "DynWorldMesh.h"
#include "NCameraComponent.h"
#include "NDefFileNode.h"
#include "NRenderableComponent.h"

namespace
{
NMesh* MakeDynWorldMesh()
{
	return new DynWorldMesh();
}
} // namespace

DynWorldEntity::DynWorldEntity()
{
	renderables = AddComponent<NRenderableComponent>();
	camera = AddComponent<NCameraComponent>();
	// The game's camera for components: the room camera.
	camera->ApplyDefinitionData(NDefFileNode());
	meshes.Create(renderables, this, MakeDynWorldMesh);
}

DynWorldEntity::~DynWorldEntity()
{
	meshes.Delete();
}

void DynWorldEntity::ConstructMeshAndCollision(const NUtilVector<HalcyraLineDef>&, const HalcyraWorld& world,
                                               RECT rooms)
{
	for (bool foreground : {false, true})
	{
		if (NRenderableInterface* mesh = meshes.ShowCurrent(foreground))
			static_cast<DynWorldMesh*>(mesh)->ConstructWorldMesh(world, rooms, foreground);
	}
}

bool DynWorldEntity::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                              NShaderParamInformant* informant)
{
	return meshes.SetParam(mapping, informant, camera) ||
	       NShaderParamInformant::SetParam(mapping, pass, informant);
}

void DynWorldEntity::OnPaletteDataCleared()
{
	meshes.ForEachMesh([](NRenderableInterface* mesh)
	                   { static_cast<DynWorldMesh*>(mesh)->OnPaletteDataClearedForMesh(); });
}
