/*
 * Owns the animated-tile meshes and links them to the entity's renderable and camera components.
 * The constructor makes the meshes once, ConstructMeshAndCollision refills the current ones, and
 * the destructor deletes them.
 */
#include "DynWorldEntity.h"

#include "DynWorldMesh.h"
#include "NCameraComponent.h"
#include "NDefFileNode.h"
#include "NRenderableComponent.h"

DynWorldEntity::DynWorldEntity()
{
	renderables = AddComponent<NRenderableComponent>();
	camera = AddComponent<NCameraComponent>();
	// The game's camera for components: the room camera.
	camera->ApplyDefinitionData(NDefFileNode());
	// Comes after AddComponent because the meshes are handed the renderable component.
	meshes.Create(renderables, this, []() -> NMesh* { return new DynWorldMesh(); });
}

DynWorldEntity::~DynWorldEntity()
{
	meshes.Delete();
}

void DynWorldEntity::ConstructMeshAndCollision(const NUtilVector<HalcyraLineDef>&, const HalcyraWorld& world,
                                               RECT rooms)
{
	meshes.BuildCurrent<DynWorldMesh>(world, rooms);
}

bool DynWorldEntity::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                              NShaderParamInformant* informant)
{
	// The meshes answer first; only a parameter they decline reaches the base informant.
	return meshes.SetParam(mapping, informant, camera) ||
	       NShaderParamInformant::SetParam(mapping, pass, informant);
}

void DynWorldEntity::OnPaletteDataCleared()
{
	// The cast relies on the constructor's factory making nothing but DynWorldMesh.
	meshes.ForEachMesh([](NRenderableInterface* mesh)
	                   { static_cast<DynWorldMesh*>(mesh)->OnPaletteDataClearedForMesh(); });
}
