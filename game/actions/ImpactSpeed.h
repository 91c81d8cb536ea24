#pragma once

#include "NEntity.h"
#include "NSpatialComponent.h"

// An "impact" shake or sound comes only from an entity moving at 128 px/s or more in the plane;
// an entity without a spatial state is never too slow.
inline bool BelowImpactSpeed(NEntity* entity)
{
	constexpr float IMPACT_SPEED_SQUARED = 16384.0f;
	const NSpatialComponent* const body = Resolve<NSpatialComponent>(entity);
	if (body == nullptr)
	{
		return false;
	}
	const NVec3& velocity = body->currentState.velocity;
	return velocity.x * velocity.x + velocity.y * velocity.y < IMPACT_SPEED_SQUARED;
}
