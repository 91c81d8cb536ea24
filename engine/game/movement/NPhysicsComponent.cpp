#include "NPhysicsComponent.h"

NHashedString NPhysicsComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Physics");
	return Tag;
}

void NPhysicsComponent::CollateSerialData(NDefFileNode&) {}

void NPhysicsComponent::PreMove() {}

void NPhysicsComponent::PostMove() {}

void NPhysicsComponent::Land(const NCollisionResult&) {}

void NPhysicsComponent::HitWall(const NCollisionResult&) {}

void NPhysicsComponent::OverrideCollisionResult(NCollisionResult&) {}

void NPhysicsComponent::OverrideSlideAlphas(float&, float&, bool) {}

bool NPhysicsComponent::AllowBasingCollision(NBasingComponent*, NBasingComponent*, const NCollisionResult&)
{
	return true;
}
