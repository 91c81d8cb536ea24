/*
 * Turns a blow away by comparing its direction with the body's facing while the shield is up.
 */
#include "NShieldComponent.h"

#include "NEntity.h"
#include "NSpatialComponent.h"

NHashedString NShieldComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Shield");
	return Tag;
}

void NShieldComponent::CollateSerialData(NDefFileNode&) {}

void NShieldComponent::SetShielded(bool shielded)
{
	isShielded = shielded;
}

bool NShieldComponent::Shields(const NVec3& direction)
{
	NSpatialComponent* const spatial = Resolve<NSpatialComponent>(this);
	if (!isShielded || spatial == nullptr)
	{
		return false;
	}
	// A copy: asking must not normalise the body's own rotation.
	NQuat rotation = spatial->currentState.rotation;
	NVec3 xAxis;
	NVec3 yAxis;
	NVec3 facing;
	rotation.toVectors(xAxis, yAxis, facing);
	// 0.5 is the cosine of 60 degrees. The direction points from this body toward the attacker; a
	// zero one scores 0 and is not shielded.
	return Dot(direction, facing) >= 0.5f;
}
