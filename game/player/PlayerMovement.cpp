#include "Player.h"

#include <cmath>

#include "CoffeeComponent.h"
#include "HalcyraGame.h"
#include "NFacingComponent.h"
#include "NPhysicsComponent.h"
#include "NPlayerControllerComponent.h"
#include "PlayerControlNames.h"

// The movement step: how the controls become the physics' intent and jump flags, in side view and
// on the overworld.

namespace
{
constexpr float WALK_SPEED = 88.32f;
constexpr float SWIM_SPEED = 44.16f;
constexpr float DOWN_INPUT_CAP = 0.9f;
constexpr float WALL_STICK_TIME = 0.15f;
constexpr float DROP_THROUGH_TIME = 0.1f;
constexpr float WALK_CYCLE_RATE = 9.0f;
constexpr float WALK_CYCLE_LENGTH = 6.0f;
constexpr float IDLE_CYCLE_LENGTH = 8.0f;
constexpr float FACING_DEAD_ZONE = 0.01f;
constexpr float IDLE_INPUT = 0.0001f;
// A jump press counts again once this much of an automatic walk is left.
constexpr float AUTO_WALK_JUMP_SHARE = 0.25f;
constexpr float ICE_STOP_SPEED = 4.0f;

float Clamp(float value, float low, float high)
{
	return std::fmin(std::fmax(value, low), high);
}

// Wraps a clock that only grows into [0, length).
float Wrap(float value, float length)
{
	return std::fmod(value, length);
}

float CountDown(float timer, float dt)
{
	return std::fmax(timer - dt, 0.0f);
}
} // namespace

void Player::Move(float dt, unsigned char passes, bool doorEntered)
{
	const PlayerControlNames& names = PlayerControlNames::Get();
	NVec3 input = ReadMoveInput();
	if (overworldInputLock > 0.0f)
	{
		overworldInputLock -= dt;
	}
	if (!OVERWORLD_MOTION)
	{
		if (autoWalkTimer >= 0.0f)
		{
			// The walk replaces the input at first and lets go of it over its duration.
			const float hold = std::sqrt(autoWalkTimer / autoWalkDuration);
			autoWalkTimer -= dt;
			input.x += hold * (autoWalkDirection.x - input.x);
		}
		input.x = HoldOnWall(input.x, dt);
	}
	AdvanceWalkCycle(input.x, input.y, dt);
	landTimer = CountDown(landTimer, dt);
	crouching = !OVERWORLD_MOTION && controllerComp->IsDown(names.gameplay, names.jumpDown) && physicsComp->grounded;
	const bool jumpPressed = ReadJumpPress(doorEntered);
	TickDropThrough(dt);
	if (std::fabs(input.x) + std::fabs(input.y) <= IDLE_INPUT && !jumpPressed && !crouching)
	{
		idleAnimTimer = Wrap(idleAnimTimer + dt, IDLE_CYCLE_LENGTH);
	}
	else
	{
		idleAnimTimer = idleTime = 0.0f;
	}
	// Only the walk goes to the physics: the down input would lengthen the move it turns along
	// the floor, and make holding Down or Enter walk faster.
	NVec3 move;
	if (OVERWORLD_MOTION)
	{
		overworldAnimTimer = Wrap(overworldAnimTimer + dt, IDLE_CYCLE_LENGTH);
		HandleOverworldMovement(dt, passes, input);
	}
	else
	{
		move = NVec3(input.x * (SWIMMING_MOTION ? SWIM_SPEED : WALK_SPEED), 0.0f, 0.0f);
		if (CoffeeComponent* coffee = GetComponent<CoffeeComponent>())
			coffee->ModifySpeed(move);
	}
	move = SmoothOnIce(move, dt);
	const bool jumpHeld = !OVERWORLD_MOTION && controllerComp->IsDown(names.gameplay, names.jump);
	physicsComp->Function1_NeedsName(jumpHeld);
	physicsComp->Function1_5_LOL_ApplyMoveAttempt(move, jumpPressed, jumpHeld);
	physicsComp->Function2_NeedsName(jumpPressed);
}

NVec3 Player::ReadMoveInput()
{
	const PlayerControlNames& names = PlayerControlNames::Get();
	const auto axis = [&](NHashedString group, NHashedString positive, NHashedString negative)
	{ return Clamp(controllerComp->GetValue(group, positive) - controllerComp->GetValue(group, negative), -1.0f, 1.0f); };
	if (OVERWORLD_MOTION)
	{
		if (overworldInputLock > 0.0f)
			return NVec3();
		return NVec3(axis(names.overworld, names.moveEast, names.moveWest),
		             axis(names.overworld, names.moveSouth, names.moveNorth), 0.0f);
	}
	const float down = std::fmin(std::fmax(controllerComp->GetValue(names.gameplay, names.enter),
	                                       controllerComp->GetValue(names.gameplay, names.jumpDown)),
	                             DOWN_INPUT_CAP);
	float x = axis(names.gameplay, names.moveRight, names.moveLeft);
	// A stick held mostly downwards does not walk; full digital input is unchanged.
	x = std::copysign(std::fmax(std::fabs(x) - down, 0.0f) / (1.0f - down), x);
	return NVec3(x, down, 0.0f);
}

// Releasing or reversing the stick keeps the hug for a moment: the input keeps pushing into the
// wall until the timer runs out.
float Player::HoldOnWall(float x, float dt)
{
	if (!physicsComp->touchingWall || !physicsComp->wallHugEnabled)
	{
		return x;
	}
	const float normalX = physicsComp->wallNormal.x;
	if ((x > 0.0f && normalX < 0.0f) || (x < 0.0f && normalX > 0.0f))
	{
		wallStickTimer = WALL_STICK_TIME;
		return x;
	}
	if (wallStickTimer > 0.0f)
	{
		wallStickTimer -= dt;
		return -normalX;
	}
	return x;
}

void Player::AdvanceWalkCycle(float x, float vertical, float dt)
{
	const float rate = WALK_CYCLE_RATE * (SWIMMING_MOTION ? 0.5f : 1.0f);
	walkPhase = Wrap(walkPhase + std::fmax(std::fabs(x), std::fabs(vertical)) * rate * dt, WALK_CYCLE_LENGTH);
	NFacingComponent* facingComp = GetComponent<NFacingComponent>();
	if (x > FACING_DEAD_ZONE || x < -FACING_DEAD_ZONE)
	{
		facingLeft = x < 0.0f;
		if (facingComp)
			facingComp->facing = facingLeft ? NFacingComponent::FACING_LEFT : NFacingComponent::FACING_RIGHT;
	}
	else if (!OVERWORLD_MOTION || std::fabs(vertical) < FACING_DEAD_ZONE)
	{
		walkPhase = 0.0f;
	}
}

bool Player::ReadJumpPress(bool doorEntered)
{
	if (OVERWORLD_MOTION)
	{
		return false;
	}
	const PlayerControlNames& names = PlayerControlNames::Get();
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	const bool altDownJump = game && game->AltDownJump;
	bool pressed = controllerComp->IsDownEdge(names.gameplay, names.jump) && !(altDownJump && crouching) &&
	               !doorEntered && !(autoWalkTimer > AUTO_WALK_JUMP_SHARE * autoWalkDuration);
	if (rejumpPending)
	{
		rejumpPending = false;
		pressed = pressed || controllerComp->IsDown(names.gameplay, names.jump);
	}
	return pressed;
}

void Player::TickDropThrough(float dt)
{
	dropThroughTimer = CountDown(dropThroughTimer, dt);
	if (OVERWORLD_MOTION)
	{
		return;
	}
	const PlayerControlNames& names = PlayerControlNames::Get();
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	const bool drop = game && game->AltDownJump ? controllerComp->IsDownEdge(names.gameplay, names.jump) &&
	                                                  controllerComp->IsDown(names.gameplay, names.jumpDown)
	                                            : controllerComp->IsDownEdge(names.gameplay, names.jumpDown);
	if (drop)
	{
		dropThroughTimer = DROP_THROUGH_TIME;
	}
}

// Runs every step, so that stepping onto ice carries on at the smoothed speed.
NVec3 Player::SmoothOnIce(NVec3 move, float dt)
{
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	const float rate = game ? game->iceBlendRate : HalcyraGame::ICE_BLEND_RATE;
	iceVelocityX += std::fmin(dt * rate, 1.0f) * (move.x - iceVelocityX);
	if (std::fabs(iceVelocityX) < ICE_STOP_SPEED && std::fabs(move.x) < FACING_DEAD_ZONE)
	{
		iceVelocityX = 0.0f;
	}
	if (ICY_MOTION && physicsComp->grounded)
	{
		move.x = iceVelocityX;
	}
	return move;
}
