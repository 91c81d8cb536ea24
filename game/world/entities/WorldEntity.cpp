#include "WorldEntity.h"

#include "CollisionLineDef.h"
#include "NCameraComponent.h"
#include "NCollisionComponent.h"
#include "NDefFileNode.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"
#include "WorldMesh.h"

WorldEntity::WorldEntity()
{
	renderables = AddComponent<NRenderableComponent>();
	camera = AddComponent<NCameraComponent>();
	collision = AddComponent<NCollisionComponent>();
	spatial = AddComponent<NSpatialComponent>();
	// The game's camera for components: the room camera.
	camera->ApplyDefinitionData(NDefFileNode());
	meshes.Create(renderables, this, []() -> NMesh* { return new WorldMesh(); });
}

WorldEntity::~WorldEntity()
{
	meshes.Delete();
	collision->DeletePrimitives();
}

void WorldEntity::ConstructMeshAndCollision(const NUtilVector<HalcyraLineDef>& lines,
                                            const HalcyraWorld& world, RECT rooms)
{
	collision->DeletePrimitives();
	for (unsigned int i = 0; i < lines.count; ++i)
		collision->AddPrimitive(new CollisionLineDef(lines[i], spatial),
		                        NHashedString(Text("LD_%d", (int)i)));
	meshes.BuildCurrent<WorldMesh>(world, rooms);
}

bool WorldEntity::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* informant)
{
	return meshes.SetParam(mapping, informant, camera) ||
	       NShaderParamInformant::SetParam(mapping, pass, informant);
}
