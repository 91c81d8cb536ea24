#include "Player.h"

#include "NCollisionBox.h"
#include "NCollisionComponent.h"
#include "NPhysicsComponent.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"

// The three movement set-ups: side view on land, side view in water and the top-down overworld.

namespace
{
struct MovementConstants
{
	float speed;
	float heights[2];
	int count;
	float apexTime;
	float releaseDivisor;
	float hardLandingFactor;

	void ApplyTo(NPhysicsComponent& physics) const
	{
		physics.InitConstants(speed, heights, count, apexTime, releaseDivisor, hardLandingFactor);
	}
};

constexpr MovementConstants LAND = {88.32f, {51.932159f, 33.38496f}, 2, 0.39f, 0.5f, 0.0f};
constexpr MovementConstants WATER = {44.16f, {103.864319f, 66.76992f}, 2, 1.56f, 0.25f, 0.0f};
constexpr MovementConstants OVERWORLD = {88.32f, {0.0f, 0.0f}, 0, 0.0f, 0.0f, 0.0f};
// How far the vertical speed moves toward the speed scaled by the change of fall speed.
constexpr float FALL_SPEED_BLEND = 0.65f;
constexpr float OVERWORLD_INPUT_LOCK = 0.2f;
} // namespace

void Player::SetOverworld(bool overworld)
{
	if (overworld == OVERWORLD_MOTION)
	{
		return;
	}
	OVERWORLD_MOTION = overworld;
	SetOverworldProps();
}

void Player::SetOverworldProps()
{
	spatialComp->currentState.scale = NVec3(16.0f, OVERWORLD_MOTION ? 16.0f : 24.0f, 1.0f);
	if (OVERWORLD_MOTION)
	{
		NPhysicsGlobals::WorldUp = NVec3(0.0f, 0.0f, 1.0f);
		OVERWORLD.ApplyTo(*physicsComp);
	}
	else
	{
		NPhysicsGlobals::WorldUp = NVec3(0.0f, -1.0f, 0.0f);
		SetSwimmingProps();
	}
	physicsComp->OnSpawn(false);
	if (NCollisionBox* box = Cast<NCollisionBox>(collisionComp->GetPrimitiveByName(NHashedString())))
	{
		box->halfExtents = OVERWORLD_MOTION ? NVec3(4.0f, 4.0f, 1.0f) : NVec3(5.0f, 8.0f, 1.0f);
	}
	ShowDefaultSheet();
	facing = NVec2(0.0f, 1.0f);
	previousFacing = facing;
	stepState = 0;
	stepDuration = 0.25f;
	stepElapsed = 0.0f;
	if (OVERWORLD_MOTION)
	{
		iceVelocityX = 0.0f;
		overworldInputLock = OVERWORLD_INPUT_LOCK;
	}
	else
	{
		overworldInputLock = -1.0f;
	}
}

void Player::SetSwimmingProps()
{
	float& velocity = spatialComp->currentState.velocity.y;
	const float oldFallSpeed = physicsComp->maxFallSpeed;
	if (OVERWORLD_MOTION)
	{
		return;
	}
	(SWIMMING_MOTION ? WATER : LAND).ApplyTo(*physicsComp);
	// Without a fall speed to compare with there is no change to follow: scaling by the new fall
	// speed alone would throw the player at hundreds of times its speed.
	if (oldFallSpeed == 0.0f)
	{
		return;
	}
	const float scaled = velocity * physicsComp->maxFallSpeed / oldFallSpeed;
	velocity += FALL_SPEED_BLEND * (scaled - velocity);
}
