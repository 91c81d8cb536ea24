#include <algorithm>

#include "NBasingComponent.h"
#include "NCollisionComponent.h"
#include "NCollisionInterface.h"
#include "NEntity.h"
#include "NGameOctree.h"
#include "NPhysicsComponent.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"

// The swept move's side: the contact flags around the move, floors and walls, and the adjustments
// the sweeps ask for.

NUtilVector<NCollisionResult> NPhysicsComponent::ProbeResults;

namespace
{
// Up components at or above this are walkable: 60 degrees from level.
const float WalkableLimit = 0.5f;
// Horizontal speeds whose square is below this land exactly on the contact.
const float SnapSpeedSquared = 0.001f;
} // namespace

void NPhysicsComponent::PreMove()
{
	wasGrounded = grounded;
	grounded = false;
	wasTouchingWall = touchingWall;
	touchingWall = false;
	wallNormal = NVec3();
}

// A body that left the ground in this move has used up the first jump of its sequence.
void NPhysicsComponent::PostMove()
{
	if (!wasGrounded || grounded)
	{
		return;
	}
	if (groundProbe && !ignoreGround && ProbeGround())
	{
		return;
	}
	DoJump_Inner();
}

// Sweeps the main shape a skin width (more on steep ground) down and lands on what it meets.
bool NPhysicsComponent::ProbeGround()
{
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
	NCollisionComponent* collision = Resolve<NCollisionComponent>(owner);
	NCollisionInterface* main = collision != nullptr ? collision->GetPrimitiveByName(gNullStr) : nullptr;
	if (spatial == nullptr || main == nullptr)
	{
		return false;
	}
	const NVec3& up = NPhysicsGlobals::WorldUp;
	NGameOctree* world = NGameOctree::GetInstance();
	const float reach = (onSteepGround ? steepProbeScale : 1.0f) * world->skinWidth;
	const NVec3 from = spatial->currentState.position;
	ProbeResults.noShrink = true;
	ProbeResults.count = 0;
	world->Sweep(ProbeResults, main, from, from - up * reach, 2, 0xFFFFFFFF);
	bool found = false;
	for (unsigned int i = 0; i < ProbeResults.count && !grounded; ++i)
	{
		const NCollisionResult& hit = ProbeResults[i];
		if (hit.other != nullptr && hit.other->BlocksOtherResult(main, hit) && Dot(up, hit.geometricNormal) > 0.0f)
		{
			spatial->currentState.position = hit.position;
			Land(hit);
			found = true;
		}
	}
	ProbeResults.count = 0;
	return found;
}

// Steep ground slides the body and leaves it in the air; walkable ground grounds it, and ends a
// fall or a jump with a landing.
void NPhysicsComponent::Land(const NCollisionResult& hit)
{
	UnbaseUnlessOn(hit);
	const NVec3& up = NPhysicsGlobals::WorldUp;
	if (Dot(up, hit.geometricNormal) < WalkableLimit)
	{
		onSteepGround = true;
		if (slideCallback != nullptr)
		{
			NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
			const NVec3 velocity = spatial != nullptr ? spatial->currentState.velocity : NVec3();
			slideCallback(owner, hit, landed && hardLandingSpeed > Dot(up, velocity));
		}
		landed = false;
		return;
	}
	onSteepGround = false;
	groundNormal = hit.geometricNormal;
	grounded = true;
	if (!wasGrounded)
	{
		LandOnWalkableGround(hit);
	}
	else if (jumpsLeft < maxJumps)
	{
		jumpsLeft = maxJumps;
		gravityBlend = 1.0f;
	}
}

// Ground that is not the base the body rides ends the ride.
void NPhysicsComponent::UnbaseUnlessOn(const NCollisionResult& hit)
{
	NBasingComponent* basing = Resolve<NBasingComponent>(owner);
	if (basing == nullptr || basing->parent == nullptr)
	{
		return;
	}
	NEntity* ground = Resolve<NEntity>(hit.other);
	if (ground == nullptr || Resolve<NBasingComponent>(ground) == nullptr || ground != basing->parent)
	{
		basing->TryUnbase(false);
	}
}

// Hard: falling faster than the hard landing speed, or after a jump that lasted its time to apex.
void NPhysicsComponent::LandOnWalkableGround(const NCollisionResult& hit)
{
	graceTimers[Grace_Coyote] = -1.0f;
	graceTimers[Grace_RepeatLockout] = -1.0f;
	if (Running(Grace_PressBuffer))
	{
		jumpPending = true;
	}
	const NVec3& up = NPhysicsGlobals::WorldUp;
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
	const NVec3 previousVelocity = spatial != nullptr ? spatial->previousState.velocity : NVec3();
	const bool hard = hardLandingSpeed > Dot(up, previousVelocity) ||
	                  (jumpStartTime > 0.0f && GameClock() - jumpStartTime >= apexTime);
	if (landCallback != nullptr)
	{
		landCallback(owner, hit, jumped && hard);
	}
	jumped = false;
	landed = true;
	jumpStartTime = -1.0f;
	jumpsLeft = maxJumps;
	gravityBlend = 1.0f;
	const NVec3 across = previousVelocity - Projection(previousVelocity, up);
	if (spatial != nullptr && Dot(across, across) < SnapSpeedSquared)
	{
		spatial->currentState.position = hit.position;
	}
}

// Walking into a wall never starts a hug: only a body in the air touches walls.
void NPhysicsComponent::HitWall(const NCollisionResult& hit)
{
	if (grounded || !CanHugWall(hit))
	{
		return;
	}
	touchingWall = true;
	wallNormal = hit.geometricNormal;
	if (!wallHugEnabled)
	{
		return;
	}
	jumpsLeft = std::max(maxJumps - 1, jumpsLeft);
	wallPushDir = Normalize(wallNormal - Projection(wallNormal, NPhysicsGlobals::WorldUp));
	graceTimers[Grace_Wall] = 0.15f;
	gravityBlend = 1.0f;
	if (!wasTouchingWall && wallHugCallback != nullptr)
	{
		wallHugCallback(owner, hit);
	}
}

bool NPhysicsComponent::CanHugWall(const NCollisionResult& hit)
{
	return canWallHugCallback == nullptr || canWallHugCallback(owner, hit);
}

// A walking body does not slide up what it cannot walk on; the true normal stays in the
// geometric one.
void NPhysicsComponent::OverrideCollisionResult(NCollisionResult& hit)
{
	const NVec3& up = NPhysicsGlobals::WorldUp;
	if (onSteepGround || !wasGrounded || Dot(up, hit.normal) >= WalkableLimit)
	{
		return;
	}
	const NVec3 level = Normalize(Cross(up, Normalize(Cross(hit.normal, up))));
	if (!(level == NVec3()))
	{
		hit.normal = level;
	}
}

// The world sweep gives a walking body none of the lost slide along the up axis back.
void NPhysicsComponent::OverrideSlideAlphas(float&, float& vertical, bool fromSweptMove)
{
	if (!fromSweptMove && !onSteepGround && wasGrounded)
	{
		vertical = 0.0f;
	}
}

// A rider jumping off a rising carrier is not caught again by it.
bool NPhysicsComponent::AllowBasingCollision(NBasingComponent* mover, NBasingComponent* own,
                                             const NCollisionResult&)
{
	if (mover == nullptr || own == nullptr || own->owner != owner)
	{
		return true;
	}
	NSpatialComponent* mine = Resolve<NSpatialComponent>(owner);
	NSpatialComponent* theirs = Resolve<NSpatialComponent>(mover->owner);
	if (mine == nullptr || theirs == nullptr)
	{
		return true;
	}
	const NVec3& up = NPhysicsGlobals::WorldUp;
	const float myRise = Dot(up, mine->currentState.velocity);
	const float theirRise = Dot(up, theirs->currentState.velocity);
	return !(myRise > 0.0f && theirRise > 0.0f && myRise > theirRise);
}
