#pragma once

#include "NCollisionBox.h"
#include "NCollisionComponent.h"
#include "NEntity.h"
#include "NSpatialComponent.h"

// Gives the entity a spatial component at the position and a main collision box of that half size
// placed by it, built directly: definition reading keys its names to the interned-name table of the
// first engine run in the process, and these bodies live across several runs.
inline NCollisionBox* BoxBody(NEntity& entity, const NVec3& position, const NVec3& halfExtents)
{
	NSpatialComponent* spatial = entity.AddComponent<NSpatialComponent>();
	spatial->currentState.position = position;
	spatial->Init();
	NCollisionBox* box = new NCollisionBox();
	box->halfExtents = halfExtents;
	box->SetController(spatial);
	entity.AddComponent<NCollisionComponent>()->AddPrimitive(box, NHashedString());
	return box;
}
