#pragma once

#include "HalcyraLineDef.h"
#include "NEntity.h"
#include "NShaderParamInformant.h"
#include "NUtilVector.h"
#include "RECT.h"
#include "WorldMeshPairs.h"

class HalcyraWorld;
class NCameraComponent;
class NCollisionComponent;
class NCollisionInterface;
class NRenderableComponent;
class NSpatialComponent;

// The static tile meshes of both layers and the collision lines of the current room or region,
// kept for the whole run and rebuilt at each room compilation. Its spatial component, at the
// origin, places every line.
class WorldEntity : public NEntity, public NShaderParamInformant
{
	NRTTI_DECLARE(WorldEntity, NEntity)

public:
	WorldEntity();
	// The lines go first, while the spatial component that places them is still there.
	~WorldEntity() override;
	WorldEntity(const WorldEntity&) = delete;
	WorldEntity& operator=(const WorldEntity&) = delete;

	// Replaces every line with one per segment, "LD_0" onwards, then shows and builds the current
	// background and foreground meshes for the rooms. The last room's lines are made over as the
	// next room's (CollisionLineDef::Rebuild), so that a room change makes or deletes only as many as
	// their numbers differ by; to everything else each is a new line.
	virtual void ConstructMeshAndCollision(const NUtilVector<HalcyraLineDef>& lines,
	                                       const HalcyraWorld& world, RECT rooms);
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass,
	              NShaderParamInformant* informant) override;

	void CycleMeshes() { meshes.Cycle(); }
	void EndCycleMeshes() { meshes.EndCycle(); }
	void BeginCycleMeshesForDoorTransition() { meshes.ShowCurrentPair(false); }
	void EndCycleMeshesForDoorTransition() { meshes.ShowCurrentPair(true); }
	void ToggleVisFromGame(bool shown) { meshes.ToggleVisFromGame(shown); }

	NRenderableComponent* renderables = nullptr;
	NCameraComponent* camera = nullptr;
	NCollisionComponent* collision = nullptr;
	NSpatialComponent* spatial = nullptr;
	WorldMeshPairs meshes;

private:
	void PlaceLines(const NUtilVector<HalcyraLineDef>& lines);
	// How many lines "LD_0" onwards the collision component holds, when it holds nothing else.
	unsigned int LinesHeld();

	// The lines made over, listed again together; kept from room to room.
	NUtilVector<NCollisionInterface*> rebuilt;
};
