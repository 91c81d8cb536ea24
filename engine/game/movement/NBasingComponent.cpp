#include "NBasingComponent.h"

NHashedString NBasingComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Basing");
	return Tag;
}

void NBasingComponent::CollateSerialData(NDefFileNode&) {}

void NBasingComponent::TryUnbase(bool) {}

void NBasingComponent::TryUnbaseChildren(bool) {}

void NBasingComponent::PreBaseMoved()
{
	if (preBaseMovedCallback != nullptr)
	{
		preBaseMovedCallback(owner, parent);
	}
}

void NBasingComponent::PostBaseMoved()
{
	if (postBaseMovedCallback != nullptr)
	{
		postBaseMovedCallback(owner, parent);
	}
}

bool NBasingComponent::ResolveBasingCollision(NBasingComponent*, NBasingComponent*, const NCollisionResult&)
{
	return false;
}
