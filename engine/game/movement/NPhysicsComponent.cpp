#include "NPhysicsComponent.h"

#include <algorithm>
#include <cmath>

#include "NBaseGame.h"
#include "NBasingComponent.h"
#include "NCollisionComponent.h"
#include "NEntity.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"

// The component's identity, the jump model, the commit steps and spawning. The jump input is in
// NPhysicsComponentJumps.cpp, the contacts of the swept move in NPhysicsComponentContacts.cpp.

namespace
{
// A value of the jump model that would not be finite counts as 0, so that it never turns into a
// velocity that loses the body.
float FiniteOrZero(float value)
{
	return std::isfinite(value) ? value : 0.0f;
}
} // namespace

NPhysicsComponent::NPhysicsComponent() : groundNormal(NPhysicsGlobals::WorldUp) {}

// The first jump is prepared, but none has begun: letting the jump go decides nothing yet.
void NPhysicsComponent::OnSetOwner()
{
	InitJumpConstants(0);
	jumpWindowClosed = true;
}

NHashedString NPhysicsComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Physics");
	return Tag;
}

void NPhysicsComponent::CollateSerialData(NDefFileNode&) {}

void NPhysicsComponent::SetJumpCallback(JumpCallback callback)
{
	jumpCallback = callback;
}

NPhysicsComponent::JumpCallback NPhysicsComponent::GetJumpCallback()
{
	return jumpCallback;
}

void NPhysicsComponent::SetLandCallback(ContactCallback callback)
{
	landCallback = callback;
}

NPhysicsComponent::ContactCallback NPhysicsComponent::GetLandCallback()
{
	return landCallback;
}

void NPhysicsComponent::SetSlideCallback(ContactCallback callback)
{
	slideCallback = callback;
}

NPhysicsComponent::ContactCallback NPhysicsComponent::GetSlideCallback()
{
	return slideCallback;
}

void NPhysicsComponent::SetUngroundCallback(UngroundCallback callback)
{
	ungroundCallback = callback;
}

NPhysicsComponent::UngroundCallback NPhysicsComponent::GetUngroundCallback()
{
	return ungroundCallback;
}

void NPhysicsComponent::SetWallHugCallback(WallHugCallback callback)
{
	wallHugCallback = callback;
}

NPhysicsComponent::WallHugCallback NPhysicsComponent::GetWallHugCallback()
{
	return wallHugCallback;
}

void NPhysicsComponent::SetCanWallHugCallback(CanWallHugCallback callback)
{
	canWallHugCallback = callback;
}

NPhysicsComponent::CanWallHugCallback NPhysicsComponent::GetCanWallHugCallback()
{
	return canWallHugCallback;
}

// v0 = 2 h0 / T and g = v0 / T make the first jump peak at h0 after T; the terminal speed is the
// speed reached by falling the whole height of a full sequence under g.
void NPhysicsComponent::InitConstants(float speed, const float* heights, int count, float apex, float release,
                                      float hardFactor)
{
	const int kept = heights != nullptr && count > 0 ? count : 0;
	// Copied before the old array goes: the heights may be this component's own.
	std::unique_ptr<float[]> copy(kept > 0 ? new float[kept] : nullptr);
	heightSum = 0.0f;
	for (int i = 0; i < kept; ++i)
	{
		copy[i] = heights[i] >= 0.0f ? heights[i] : 0.0f;
		heightSum += copy[i];
	}
	jumpHeights = std::move(copy);
	heightCount = kept;
	releaseFactor = release;
	moveSpeed = speed;
	wallJumpSpeed = speed;
	apexTime = apex;
	baseHeight = kept > 0 ? jumpHeights[0] : 0.0f;
	baseJumpSpeed = apex > 0.0f ? FiniteOrZero(2.0f * baseHeight / apex) : 0.0f;
	gravity = apex > 0.0f ? FiniteOrZero(baseJumpSpeed / apex) : 0.0f;
	releaseGravity = release > 0.0f ? FiniteOrZero(gravity / release) : 0.0f;
	maxFallSpeed = baseHeight > 0.0f ? FiniteOrZero(baseJumpSpeed * std::sqrt(heightSum / baseHeight)) : 0.0f;
	hardLandingSpeed = -std::fabs(hardFactor) * baseJumpSpeed;
	wallJumpBlendTime = 0.4f;
}

void NPhysicsComponent::InitJumpConstants(int index)
{
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
	if (index >= 0 && index < heightCount && spatial != nullptr && jumpHeights != nullptr)
	{
		jumpHeight = jumpHeights[index];
		jumpSpeed = FiniteOrZero(std::sqrt(2.0f * jumpHeight * gravity));
		minJumpHeight = jumpHeight * releaseFactor;
		jumpStartY = spatial->currentState.position.y;
		jumpStartTime = GameClock();
	}
	jumpWindowClosed = false;
	gravityBlend = 1.0f;
}

// Pulls the horizontal velocity toward the push-off velocity, fully at first and less as the timer
// runs out; never past it, once the timer has run out.
void NPhysicsComponent::Function3_Commit_Upkeep(float dt)
{
	if (wallJumpTimer <= 0.0f)
	{
		return;
	}
	wallJumpTimer -= dt;
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
	if (spatial == nullptr)
	{
		return;
	}
	NVec3& velocity = spatial->currentState.velocity;
	const NVec3 along = Projection(velocity, NPhysicsGlobals::WorldUp);
	const NVec3 across = velocity - along;
	const float pull = std::max(0.0f, wallJumpTimer / wallJumpBlendTime);
	velocity = along + across + (wallPushDir * wallJumpSpeed - across) * pull;
}

void NPhysicsComponent::Function3_5_Integrate(float dt)
{
	NBasingComponent* basing = Resolve<NBasingComponent>(owner);
	if (basing != nullptr && basing->parent != nullptr && basing->attached)
	{
		return;
	}
	if (NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner))
	{
		spatial->Integrate(dt);
	}
}

// Hugging a wall slows the fall to a fifth.
void NPhysicsComponent::Function4_Apply_Terminal_Velocity()
{
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
	if (spatial == nullptr)
	{
		return;
	}
	const NVec3& up = NPhysicsGlobals::WorldUp;
	NVec3& velocity = spatial->currentState.velocity;
	NVec3 along = Projection(velocity, up);
	const NVec3 across = velocity - along;
	const float rise = Dot(up, along);
	const float limit = touchingWall && wallHugEnabled ? -0.2f * maxFallSpeed : -maxFallSpeed;
	if (rise < limit)
	{
		along *= limit / rise;
	}
	velocity = across + along;
}

void NPhysicsComponent::Function5_TickGracePeriods(float dt)
{
	for (float& timer : graceTimers)
	{
		timer = std::max(timer - dt, -1.0f);
	}
}

void NPhysicsComponent::OnSpawn(bool airborne)
{
	gravityBlend = 1.0f;
	jumpWindowClosed = true;
	jumpsLeft = airborne ? maxJumps - 1 : maxJumps;
	grounded = !airborne;
	wasGrounded = !airborne;
	onSteepGround = false;
	groundNormal = NPhysicsGlobals::WorldUp;
	if (NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner))
	{
		spatial->currentState.velocity = NVec3();
		spatial->currentState.acceleration = NVec3();
		spatial->Init();
	}
}

void NPhysicsComponent::SetGracePeriod(int index, float seconds)
{
	if (static_cast<unsigned int>(index) < GracePeriodCount)
	{
		graceTimers[index] = seconds;
	}
}

bool NPhysicsComponent::CanJump()
{
	return jumpsLeft > 0;
}

bool NPhysicsComponent::OnWalkableGround() const
{
	return grounded && Dot(NPhysicsGlobals::WorldUp, groundNormal) >= 0.5f;
}

bool NPhysicsComponent::AtWall() const
{
	return touchingWall || Running(Grace_Wall);
}

void NPhysicsComponent::SetResponse(CollisionResponse response)
{
	if (NCollisionComponent* collision = Resolve<NCollisionComponent>(owner))
	{
		collision->SetCollisionResponse(response);
	}
}

float NPhysicsComponent::GameClock()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game != nullptr ? game->gameTime : 0.0f;
}
