#pragma once

#include <memory>

#include "CollisionResponse.h"
#include "NCollisionResult.h"
#include "NSerialComponent.h"
#include "NUtilVector.h"
#include "NVec3.h"

class NBasingComponent;
class NEntity;

// Platformer motion on top of the spatial component: jumps of set heights reached in a set time,
// a variable height by how long the jump control is held, a gravity that blends between a normal
// and a stronger release value, jump sequences, grace timers around jumps, landings on walkable
// ground, sliding on steep ground, hugging and jumping off walls, a terminal fall speed and
// bounces. Every up, floor, wall and fall is measured against the world's up axis. It has no tick
// of its own: the owner calls its steps in a fixed order every game step, and the swept move calls
// Land and HitWall for what it hits.
class NPhysicsComponent : public NSerialComponent
{
	NRTTI_DECLARE(NPhysicsComponent, NSerialComponent)

public:
	typedef void (*JumpCallback)(NEntity* owner, int jumpIndex);
	typedef void (*ContactCallback)(NEntity* owner, const NCollisionResult& hit, bool flag);
	typedef void (*UngroundCallback)(NEntity* owner);
	typedef void (*WallHugCallback)(NEntity* owner, const NCollisionResult& hit);
	typedef bool (*CanWallHugCallback)(NEntity* owner, const NCollisionResult& hit);

	// The grace timers, by index.
	enum GracePeriod
	{
		Grace_Coyote = 0,
		Grace_RepeatLockout = 1,
		Grace_PressBuffer = 2,
		Grace_Wall = 3,
		GracePeriodCount = 4
	};

	NPhysicsComponent();

	void OnSetOwner() override;
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	virtual void SetJumpCallback(JumpCallback callback);
	virtual JumpCallback GetJumpCallback();
	virtual void SetLandCallback(ContactCallback callback);
	virtual ContactCallback GetLandCallback();
	virtual void SetSlideCallback(ContactCallback callback);
	virtual ContactCallback GetSlideCallback();
	virtual void SetUngroundCallback(UngroundCallback callback);
	virtual UngroundCallback GetUngroundCallback();
	virtual void SetWallHugCallback(WallHugCallback callback);
	virtual WallHugCallback GetWallHugCallback();
	virtual void SetCanWallHugCallback(CanWallHugCallback callback);
	virtual CanWallHugCallback GetCanWallHugCallback();

	// The jump model: one height per jump of a sequence, the first reached in apexTime; gravity
	// divided by releaseFactor once the jump control is let go; landings faster than hardFactor
	// times the first take-off speed are hard. Missing heights give a model without jumps; a height
	// below 0 counts as 0, and a value that would not be finite as 0.
	void InitConstants(float speed, const float* heights, int count, float apex, float release, float hardFactor);
	// Prepares the jump of that index; an index beyond the heights keeps the previous jump's.
	void InitJumpConstants(int index);

	// Calculate phase, in this order.
	// Variable jump height: letting go early picks a gravity for a lower jump.
	void Function1_NeedsName(bool jumpHeld);
	// The owner's requested motion turned into velocity and a collision response.
	void Function1_5_LOL_ApplyMoveAttempt(NVec3 move, bool jumpPressed, bool jumpHeld);
	// The collision response of a body without input, instead of a move attempt.
	void Function1_5_LOL_NonSentient();
	// Jump presses, then the gravity.
	void Function2_NeedsName(bool jumpPressed);

	// Starts a jump; uses up a jump.
	void DoJump_Outer();
	void DoJump_Inner();

	// Around the swept move of the body's own motion.
	void PreMove();
	void PostMove();
	// A blocking contact whose surface faces up, and one within 15 degrees of vertical.
	void Land(const NCollisionResult& hit);
	void HitWall(const NCollisionResult& hit);
	// The can-wall-hug callback's answer; true without one.
	bool CanHugWall(const NCollisionResult& hit);
	bool CanJump();
	// An index outside the timers is ignored.
	void SetGracePeriod(int index, float seconds);

	// Asked through the spatial component while the body's main shape is the one moving: a walking
	// body meets every surface too steep to walk as a vertical wall.
	void OverrideCollisionResult(NCollisionResult& hit);
	void OverrideSlideAlphas(float& horizontal, float& vertical, bool fromSweptMove);
	// Whether a mover that struck this body may base on it, or it on the mover: not while both rise
	// and this body rises faster.
	bool AllowBasingCollision(NBasingComponent* mover, NBasingComponent* own, const NCollisionResult& hit);

	// Commit phase, in this order.
	// The wall-jump steering of the horizontal velocity.
	void Function3_Commit_Upkeep(float dt);
	// The spatial component's step, unless the body is held by its base.
	void Function3_5_Integrate(float dt);
	void Function4_Apply_Terminal_Velocity();
	void Function5_TickGracePeriods(float dt);

	// Resets the motion at a spawn or respawn. The gravity is the normal one, and letting the jump
	// go afterwards leaves it so, as for a body that never jumped.
	void OnSpawn(bool airborne);

	// Bounces that still halve the body's speed; while positive, a body without input bounces on
	// walkable ground.
	int bouncesLeft = 0;
	bool grounded = false;
	bool wasGrounded = false;
	bool onSteepGround = false;
	NVec3 groundNormal;
	bool touchingWall = false;
	bool wasTouchingWall = false;
	NVec3 wallNormal;
	int maxJumps = 1;
	int jumpsLeft = 1;
	// 0 gives the release gravity, 1 the normal one.
	float gravityBlend = 1.0f;
	bool wallHugEnabled = false;
	int heightCount = 0;
	float maxFallSpeed = 0.0f;
	float moveSpeed = 0.0f;
	float jumpHeight = 0.0f;
	float jumpSpeed = 0.0f;
	float minJumpHeight = 0.0f;
	float jumpStartY = 0.0f;
	// The game clock when the jump began; -1 while no jump is in progress.
	float jumpStartTime = -1.0f;
	// The variable-height decision of the jump in progress is made. Closed while no jump has begun,
	// so that a body that never jumped keeps its normal gravity when the jump is let go.
	bool jumpWindowClosed = true;
	// Count down to -1; running while above 0.
	float graceTimers[GracePeriodCount] = {-1.0f, -1.0f, -1.0f, -1.0f};
	NVec3 wallPushDir;
	float wallJumpTimer = 0.0f;
	bool jumpPending = false;
	std::unique_ptr<float[]> jumpHeights;
	float heightSum = 0.0f;
	float releaseFactor = 0.0f;
	float apexTime = 0.0f;
	float baseHeight = 0.0f;
	float baseJumpSpeed = 0.0f;
	float gravity = 0.0f;
	float releaseGravity = 0.0f;
	bool jumped = false;
	bool landed = false;
	// Along the world's up axis; a landing below it (falling faster) is hard.
	float hardLandingSpeed = -0.0f;
	float wallJumpSpeed = 0.0f;
	float wallJumpBlendTime = 0.4f;
	// PostMove looks for ground just below before it lets the body leave the ground.
	bool groundProbe = false;
	float steepProbeScale = 1.0f;
	bool ignoreGround = false;
	bool atRest = false;
	JumpCallback jumpCallback = nullptr;
	ContactCallback landCallback = nullptr;
	ContactCallback slideCallback = nullptr;
	UngroundCallback ungroundCallback = nullptr;
	WallHugCallback wallHugCallback = nullptr;
	CanWallHugCallback canWallHugCallback = nullptr;

private:
	bool OnWalkableGround() const;
	bool AtWall() const;
	bool Running(GracePeriod timer) const { return graceTimers[timer] > 0.0f; }
	void SetResponse(CollisionResponse response);
	void JumpOffRisingBase(NVec3& velocity);
	// PostMove's look for ground below; true when it landed on something.
	bool ProbeGround();
	void UnbaseUnlessOn(const NCollisionResult& hit);
	void LandOnWalkableGround(const NCollisionResult& hit);

	static float GameClock();

	// The ground probe's results, kept from probe to probe.
	static NUtilVector<NCollisionResult> ProbeResults;
};
