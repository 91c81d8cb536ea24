#include <algorithm>
#include <cmath>

#include "NBasingComponent.h"
#include "NEntity.h"
#include "NPhysicsComponent.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"

// The calculate phase: the owner's intent turned into velocity, jumps and gravity.

// The climb is measured along -y, the up axis of side-view maps, whatever the world's up axis.
void NPhysicsComponent::Function1_NeedsName(bool jumpHeld)
{
	if (jumpHeld)
	{
		// Held past the time to the apex: the jump reaches its full height.
		if (GameClock() - jumpStartTime > apexTime)
		{
			jumpWindowClosed = true;
		}
		return;
	}
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
	if (spatial == nullptr || jumpWindowClosed)
	{
		return;
	}
	jumpWindowClosed = true;
	const float climb = jumpStartY - spatial->currentState.position.y;
	const float blend = (climb - minJumpHeight) / (jumpHeight - minJumpHeight);
	gravityBlend = std::isnan(blend) ? 0.0f : std::clamp(blend, 0.0f, 1.0f);
}

// On walkable ground the move follows the slope; anywhere else it sets the velocity across the up
// axis and leaves the velocity along it.
void NPhysicsComponent::Function1_5_LOL_ApplyMoveAttempt(NVec3 move, bool jumpPressed, bool jumpHeld)
{
	const NVec3& up = NPhysicsGlobals::WorldUp;
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
	CollisionResponse response = jumpHeld || onSteepGround ? CollisionResponse_SlideAlt : CollisionResponse_Slide;
	NVec3 velocity;
	if (OnWalkableGround() && !jumpPressed)
	{
		ignoreGround = false;
		if (move == NVec3())
		{
			// Standing still on a slope does not slide down it.
			response = CollisionResponse_Stop;
		}
		else
		{
			const NVec3 side = Normalize(Cross(Normalize(move), up));
			const NVec3 slopeNormal = groundNormal - Projection(groundNormal, side);
			move = Normalize(move - Projection(move, slopeNormal)) * Length(move);
		}
		velocity = move;
	}
	else
	{
		ignoreGround = jumpPressed;
		if (jumpPressed)
		{
			response = CollisionResponse_SlideAlt;
		}
		if (spatial != nullptr)
		{
			velocity = move - Projection(move, up) + Projection(spatial->currentState.velocity, up);
		}
	}
	SetResponse(response);
	if (spatial != nullptr)
	{
		spatial->currentState.velocity = velocity;
	}
}

void NPhysicsComponent::Function1_5_LOL_NonSentient()
{
	CollisionResponse response = CollisionResponse_Slide;
	if (OnWalkableGround())
	{
		response = bouncesLeft > 0 ? CollisionResponse_Bounce : CollisionResponse_Stop;
	}
	SetResponse(response);
}

// A press that cannot jump now is remembered for a landing soon after.
void NPhysicsComponent::Function2_NeedsName(bool jumpPressed)
{
	if (jumpPressed || jumpPending)
	{
		bool possible = jumpsLeft > 0 || Running(Grace_Coyote);
		if (AtWall() && wallHugEnabled)
		{
			jumpsLeft = maxJumps;
			possible = true;
		}
		if (possible && (!Running(Grace_RepeatLockout) || jumpPending))
		{
			DoJump_Outer();
		}
		else
		{
			graceTimers[Grace_PressBuffer] = 0.1f;
		}
	}
	if (NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner))
	{
		const float pull = releaseGravity + gravityBlend * (gravity - releaseGravity);
		spatial->currentState.acceleration = NPhysicsGlobals::WorldUp * -pull;
	}
}

// A jump from the ground uses up its jump later, in PostMove, once the body has left the ground.
void NPhysicsComponent::DoJump_Outer()
{
	jumpPending = false;
	graceTimers[Grace_PressBuffer] = -1.0f;
	graceTimers[Grace_RepeatLockout] = 0.1f;
	if (Running(Grace_Coyote))
	{
		// The jump used up by walking off the ledge is given back.
		graceTimers[Grace_Coyote] = -1.0f;
		++jumpsLeft;
	}
	const int index = maxJumps - jumpsLeft;
	InitJumpConstants(index);
	if (NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner))
	{
		const NVec3& up = NPhysicsGlobals::WorldUp;
		NVec3& velocity = spatial->currentState.velocity;
		velocity = velocity - Projection(velocity, up) + up * jumpSpeed;
		JumpOffRisingBase(velocity);
		if (AtWall() && wallHugEnabled)
		{
			graceTimers[Grace_Wall] = -1.0f;
			velocity = Projection(velocity, up) + wallPushDir * wallJumpSpeed;
			wallJumpTimer = wallJumpBlendTime;
		}
	}
	NBasingComponent* basing = Resolve<NBasingComponent>(owner);
	if (basing != nullptr && basing->parent != nullptr)
	{
		basing->TryUnbase(false);
	}
	else if (!grounded)
	{
		DoJump_Inner();
	}
	if (jumpCallback != nullptr)
	{
		jumpCallback(owner, index);
	}
}

// A base that rises gives the jump its impart share of its rise.
void NPhysicsComponent::JumpOffRisingBase(NVec3& velocity)
{
	NBasingComponent* basing = Resolve<NBasingComponent>(owner);
	NEntity* base = basing != nullptr ? basing->parent : nullptr;
	NBasingComponent* carrier = Resolve<NBasingComponent>(base);
	NSpatialComponent* carrierSpace = Resolve<NSpatialComponent>(base);
	if (carrier == nullptr || carrier->impart <= 0.0f || carrierSpace == nullptr)
	{
		return;
	}
	const NVec3& up = NPhysicsGlobals::WorldUp;
	const NVec3& carrierVelocity = carrierSpace->currentState.velocity;
	if (Dot(carrierVelocity, up) > 0.0f)
	{
		velocity += Projection(carrierVelocity, up) * carrier->impart;
	}
}

void NPhysicsComponent::DoJump_Inner()
{
	jumped = true;
	if (jumpsLeft != maxJumps)
	{
		--jumpsLeft;
		return;
	}
	// The first jump of a sequence: a body that is not moving away from the ground walked off it.
	NSpatialComponent* spatial = Resolve<NSpatialComponent>(owner);
	if (spatial != nullptr && Dot(spatial->currentState.velocity, groundNormal) <= 0.0f)
	{
		graceTimers[Grace_Coyote] = 0.1f;
	}
	NBasingComponent* basing = Resolve<NBasingComponent>(owner);
	if (basing != nullptr && basing->parent != nullptr)
	{
		basing->TryUnbase(false);
	}
	if (ungroundCallback != nullptr)
	{
		ungroundCallback(owner);
	}
	--jumpsLeft;
}
