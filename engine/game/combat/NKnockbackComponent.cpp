/*
 * Writes a hit's push straight into the body's current state and keeps the flag that marks the
 * entity as thrown. KnockBack raises the flag only after both needed components are found; Landed
 * lowers it.
 */
#include "NKnockbackComponent.h"

#include "NEntity.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"

NHashedString NKnockbackComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Knockback");
	return Tag;
}

void NKnockbackComponent::CollateSerialData(NDefFileNode&) {}

void NKnockbackComponent::KnockBack(NVec3 direction, float strength)
{
	NSpatialComponent* const spatial = Resolve<NSpatialComponent>(this);
	NPhysicsComponent* const physics = Resolve<NPhysicsComponent>(this);
	if (spatial == nullptr || physics == nullptr)
	{
		return;
	}
	// The push is along +z whatever the world's up axis is.
	static constexpr float Horizontal = 3.0f;
	static constexpr float Upward = 1.5f;
	static constexpr float Lift = 0.1f;
	SpatialState& state = spatial->currentState;
	// The old velocity is dropped, not added to. At strength 1 a level direction gives 3 along it
	// and 1.5 up.
	state.velocity = Normalize(direction) * (Horizontal * strength) + NVec3(0.0f, 0.0f, Upward * strength);
	state.position.z += Lift;
	spatial->Init();
	physics->bouncesLeft = 0;
	knockedBack = true;
}

void NKnockbackComponent::Landed()
{
	knockedBack = false;
}
