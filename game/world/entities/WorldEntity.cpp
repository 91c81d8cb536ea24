/*
 * Holds the static meshes and collision lines of the world and refits both at each build.
 * PlaceLines reuses the line objects already in the collision component, deletes the surplus and
 * adds what is lacking. It finds them by their running names, so those must stay unbroken from
 * LD_0 upwards.
 */
#include "WorldEntity.h"

#include <cstdio>
#include <vector>

#include "CollisionLineDef.h"
#include "NCameraComponent.h"
#include "NCollisionComponent.h"
#include "NDefFileNode.h"
#include "NGameOctree.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "WorldMesh.h"

namespace
{
// "LD_0" onwards, each made once for the run.
NHashedString LineName(unsigned int index)
{
	static std::vector<NHashedString> names;
	while (names.size() <= index)
	{
		// Large enough for the prefix, the ten digits of a 32-bit index and the terminator, 14
		// characters in all.
		char name[16];
		std::snprintf(name, sizeof(name), "LD_%u", (unsigned int)names.size());
		names.push_back(NHashedString(name));
	}
	return names[index];
}
} // namespace

WorldEntity::WorldEntity()
{
	rebuilt.noShrink = true;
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
	PlaceLines(lines);
	meshes.BuildCurrent<WorldMesh>(world, rooms);
}

// The lines made over keep their names; the world list takes them again in one pass, before the
// new ones, each of which it appends as it is made.
void WorldEntity::PlaceLines(const NUtilVector<HalcyraLineDef>& lines)
{
	const unsigned int held = LinesHeld();
	// Zero can also mean that the primitives are not purely numbered lines, so whatever is there
	// is cleared before numbering restarts.
	if (held == 0)
		collision->DeletePrimitives();
	// Surplus lines go from the last down: 5 held and 3 wanted deletes LD_4, then LD_3, leaving
	// LD_0 to LD_2 to be rebuilt.
	for (unsigned int i = held; i-- > lines.count;)
		collision->DeletePrimitive(LineName(i));
	rebuilt.count = 0;
	for (unsigned int i = 0; i < lines.count && i < held; ++i)
	{
		CollisionLineDef* line = static_cast<CollisionLineDef*>(collision->GetPrimitiveByName(LineName(i)));
		line->Rebuild(lines[i], spatial);
		rebuilt.push(line);
	}
	NGameOctree::GetInstance()->MoveToEnd(rebuilt);
	// With 3 held and 5 wanted, this makes LD_3 and LD_4; with enough held it does nothing.
	for (unsigned int i = held; i < lines.count; ++i)
		collision->AddPrimitive(new CollisionLineDef(lines[i], spatial), LineName(i));
}

unsigned int WorldEntity::LinesHeld()
{
	unsigned int held = 0;
	while (Cast<CollisionLineDef>(collision->GetPrimitiveByName(LineName(held))) != nullptr)
		++held;
	// The run of names must account for every primitive: LD_0 to LD_3 among 5 primitives returns
	// 0, not 4.
	return held == collision->primitives.count ? held : 0;
}

bool WorldEntity::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* informant)
{
	return meshes.SetParam(mapping, informant, camera) ||
	       NShaderParamInformant::SetParam(mapping, pass, informant);
}
