#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NCollisionComponent.h"
#include "NCollisionPoint.h"
#include "NCollisionTriMesh.h"
#include "NPhysicsGlobals.h"
#include "PlatformerWorld.h"

// Bodies stepped through the application's game step in the game's call order, on rooms of
// blocking boxes: y grows downward, the floor's top is at y = 0 and a standing player stand-in's
// centre a skin above y = -8.

namespace
{
const float Skin = 0.015f;
// Where the player stand-in stands on the floor.
const float StandingY = -8.0f - Skin;

class PlatformerSteps : public PlatformerWorld
{
protected:
	// The player stand-in standing on the floor at x, after the landing that put it there.
	PlatformerActor* StandingPlayer(float x, int jumps = 1)
	{
		PlatformerActor* player = Player(NVec3(x, StandingY - 0.5f, 0), jumps);
		EXPECT_TRUE(Settle(player));
		ForgetCalls();
		return player;
	}

	// That many steps, the player's jump control held on the steps given, counted from 1.
	void Run(PlatformerActor* player, int steps, const std::vector<int>& held)
	{
		for (int step = 1; step <= steps; ++step)
		{
			bool holding = false;
			for (int h : held)
			{
				holding = holding || h == step;
			}
			player->HoldJump(holding);
			Step();
		}
	}

	// The step of each recorded call of the kind, counted from the first step after `start`.
	std::vector<long> StepsOf(const char* kind, long start)
	{
		std::vector<long> steps;
		for (const PhysicsCall& call : Calls(kind))
		{
			steps.push_back(call.step - start);
		}
		return steps;
	}

	// Walks the player right off the floor's end; answers the step it left the ground on.
	long WalkOff(PlatformerActor* player)
	{
		player->move = NVec3(RunSpeed, 0, 0);
		for (int i = 0; i < 120 && Physics(player)->grounded; ++i)
		{
			Step();
		}
		EXPECT_FALSE(Physics(player)->grounded);
		return Steps();
	}

	// A straight slope of triangles from the origin, rising to the right at the angle from level,
	// deep enough in z for a point moving at z = 0.
	DrivenBody* Slope(float degrees)
	{
		DrivenBody* slope = Body(At(NVec3()) + "<Collision Blocker=\"true\"/>");
		const float radians = degrees * 3.14159265f / 180.0f;
		const NVec3 top(400.0f * std::cos(radians), -400.0f * std::sin(radians), 0);
		NCollisionTriMesh* mesh = new NCollisionTriMesh();
		mesh->vertices = new NVec3[4]{NVec3(0, 0, -1), top + NVec3(0, 0, -1), NVec3(0, 0, 1), top + NVec3(0, 0, 1)};
		mesh->indices = new unsigned short[6]{0, 1, 2, 1, 3, 2};
		mesh->vertexCount = 4;
		mesh->indexCount = 6;
		mesh->controller = slope->Spatial();
		mesh->blocksCallback = NCollisionComponent::BlocksOther;
		mesh->MakeAABB(false);
		slope->Collision()->AddPrimitive(mesh, gNullStr);
		return slope;
	}

	// The player stand-in as a point, which meets the triangles of a slope.
	PlatformerActor* PointPlayer(const NVec3& position)
	{
		PlatformerActor* player = Player(position);
		NCollisionPoint* point = new NCollisionPoint();
		point->controller = Spatial(player);
		player->GetComponent<NCollisionComponent>()->AddPrimitive(point, gNullStr);
		return player;
	}
};
} // namespace

TEST_F(PlatformerSteps, AJumpHeldFromTheFloorPeaksAtItsFullHeightAtTheTimeToTheApex)
{
	Block(-200, 0, 200, 16);
	PlatformerActor* player = StandingPlayer(0);
	const float takeOff = Position(player).y;
	EXPECT_NEAR(takeOff, StandingY, 1e-4f);
	const long start = Steps();
	player->HoldJump(true);
	float peak = 0;
	long peakStep = 0;
	for (int step = 1; step <= 90 && Calls("land").empty(); ++step)
	{
		Step();
		if (step == 1)
		{
			// The jump starts on the game clock of its step.
			EXPECT_EQ(Physics(player)->jumpStartTime, game.gameTime);
		}
		if (takeOff - Position(player).y > peak)
		{
			peak = takeOff - Position(player).y;
			peakStep = step;
		}
	}
	EXPECT_NEAR(peak, 51.917f, 0.005f);
	EXPECT_EQ(peakStep, 23);
	EXPECT_EQ(StepsOf("jump", start), std::vector<long>{1});
	EXPECT_EQ(Calls("jump")[0].jumpIndex, 0);
	EXPECT_NEAR(Calls("jump")[0].velocity.y, -266.32f, 0.01f);
	// The first jump is used up once the body has left the ground, in the same step.
	EXPECT_EQ(StepsOf("unground", start), std::vector<long>{1});
	// Back on the floor where it took off, falling: a hard landing, every jump back.
	ASSERT_EQ(Calls("land").size(), 1u);
	EXPECT_TRUE(Calls("land")[0].flag);
	EXPECT_NEAR(Position(player).y, takeOff, 1e-4f);
	EXPECT_EQ(Physics(player)->jumpsLeft, 1);
	EXPECT_TRUE(Physics(player)->grounded);
}

TEST_F(PlatformerSteps, LettingTheJumpGoEarlyLowersItByTheHeightClimbedSoFar)
{
	Block(-200, 0, 200, 16);
	const struct
	{
		int releaseStep;
		float blend;
		float peak;
		long peakStep;
	} cases[] = {
	    // On the step after the press: the release gravity, twice the normal one.
	    {2, 0.0f, 29.17f, 12},
	    {12, 0.438f, 47.11f, 19},
	    {20, 0.929f, 51.84f, 23},
	    // Held past the time to the apex: the full height.
	    {30, 1.0f, 51.917f, 23},
	};
	for (const auto& c : cases)
	{
		PlatformerActor* player = StandingPlayer(0);
		const float takeOff = Position(player).y;
		float peak = 0;
		long peakStep = 0;
		for (int step = 1; step <= 40; ++step)
		{
			player->HoldJump(step < c.releaseStep);
			Step();
			if (step == c.releaseStep)
			{
				EXPECT_NEAR(Physics(player)->gravityBlend, c.blend, 1e-3f) << c.releaseStep;
			}
			if (takeOff - Position(player).y > peak)
			{
				peak = takeOff - Position(player).y;
				peakStep = step;
			}
		}
		EXPECT_NEAR(peak, c.peak, 0.01f) << c.releaseStep;
		EXPECT_EQ(peakStep, c.peakStep) << c.releaseStep;
		DeleteBody(player);
	}
}

// Letting the jump go decides a jump's gravity only once a jump has begun: a body made in the air, or
// spawned there in the middle of a jump, falls under the normal gravity as a landed body would, not
// under the release gravity of twice that.
TEST_F(PlatformerSteps, ABodyMadeOrSpawnedInTheAirFallsUnderTheNormalGravity)
{
	Block(-200, 0, 200, 16);
	const float gravity = 682.87f;
	const struct
	{
		const char* what;
		std::function<PlatformerActor*()> make;
	} cases[] = {
	    // Below the origin, where the climb from a jump never begun counts as less than none.
	    {"made in the air", [&] { return Player(NVec3(400, 100, 0)); }},
	    {"spawned in the air while a jump from the floor rises",
	     [&]
	     {
		     PlatformerActor* player = StandingPlayer(0);
		     player->HoldJump(true);
		     Step(2);
		     // Less than the jump's lowest height above where it began, away from the floor.
		     Position(player) = NVec3(400, StandingY - 12.0f, 0);
		     Physics(player)->OnSpawn(true);
		     return player;
	     }},
	};
	for (const auto& c : cases)
	{
		PlatformerActor* body = c.make();
		body->HoldJump(false);
		for (int step = 1; step <= 10; ++step)
		{
			Step();
			EXPECT_EQ(Physics(body)->gravityBlend, 1.0f) << c.what << ", step " << step;
			EXPECT_NEAR(Spatial(body)->currentState.acceleration.y, gravity, 0.01f)
			    << c.what << ", step " << step;
		}
		EXPECT_FALSE(Physics(body)->grounded) << c.what << ": still falling";
		DeleteBody(body);
	}
}

TEST_F(PlatformerSteps, ASecondJumpInTheAirTakesTheSecondHeightAndAThirdPressOnlyWaits)
{
	Block(-200, 0, 200, 16);
	PlatformerActor* player = StandingPlayer(0, 2);
	const long start = Steps();
	Run(player, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 22});
	const std::vector<PhysicsCall> jumps = Calls("jump");
	ASSERT_EQ(jumps.size(), 2u);
	EXPECT_EQ(StepsOf("jump", start), (std::vector<long>{1, 15}));
	EXPECT_EQ(jumps[0].jumpIndex, 0);
	EXPECT_EQ(jumps[1].jumpIndex, 1);
	EXPECT_NEAR(jumps[1].velocity.y, -213.53f, 0.01f);
	// Only leaving the ground ungrounds; the air jump only counts down.
	EXPECT_EQ(StepsOf("unground", start), std::vector<long>{1});
	EXPECT_EQ(Physics(player)->jumpsLeft, 0);
	// The third press found no jump: it waits in the press buffer for a landing.
	EXPECT_NEAR(Physics(player)->graceTimers[NPhysicsComponent::Grace_PressBuffer], 0.1f - 3 * StepLength, 1e-6f);

	for (int i = 0; i < 120 && Calls("land").empty(); ++i)
	{
		Step();
	}
	ASSERT_EQ(Calls("land").size(), 1u);
	EXPECT_TRUE(Calls("land")[0].flag);
	EXPECT_EQ(Physics(player)->jumpsLeft, 2);
	EXPECT_FALSE(Physics(player)->jumpPending);
}

TEST_F(PlatformerSteps, ASecondPressSoonAfterAJumpIsLockedOut)
{
	Block(-200, 0, 200, 16);
	PlatformerActor* player = StandingPlayer(0, 2);
	const long start = Steps();
	// Presses on steps 1, 4 (0.05 s later, locked out) and 9 (after the lockout).
	Run(player, 12, {1, 4, 9});
	EXPECT_EQ(StepsOf("jump", start), (std::vector<long>{1, 9}));
	ASSERT_EQ(Calls("jump").size(), 2u);
	EXPECT_EQ(Calls("jump")[1].jumpIndex, 1);
	EXPECT_EQ(Physics(player)->jumpsLeft, 0);
}

TEST_F(PlatformerSteps, WalkingOffALedgeLeavesAMomentToJumpAsFromTheGround)
{
	// The floor ends at x = 0.
	Block(-200, 0, 0, 16);
	const struct
	{
		int jumps;
		int delay;
		bool jumped;
		int jumpsLeftAfter;
		size_t ungrounds;
	} cases[] = {
	    {1, 3, true, 0, 2},
	    {1, 8, false, 0, 1},
	    // With two jumps the first is taken from the ledge and the second is kept.
	    {2, 3, true, 1, 2},
	};
	for (const auto& c : cases)
	{
		PlatformerActor* player = StandingPlayer(-20, c.jumps);
		const long left = WalkOff(player);
		EXPECT_EQ(StepsOf("unground", left), std::vector<long>{0}) << c.jumps << " " << c.delay;
		EXPECT_EQ(Physics(player)->jumpsLeft, c.jumps - 1) << c.jumps << " " << c.delay;
		std::vector<int> held{c.delay};
		Run(player, c.delay, held);
		const std::vector<PhysicsCall> jumps = Calls("jump");
		ASSERT_EQ(jumps.size(), c.jumped ? 1u : 0u) << c.jumps << " " << c.delay;
		if (c.jumped)
		{
			EXPECT_EQ(jumps[0].jumpIndex, 0) << c.jumps << " " << c.delay;
			EXPECT_NEAR(jumps[0].velocity.y, -266.32f, 0.01f) << c.jumps << " " << c.delay;
		}
		EXPECT_EQ(Physics(player)->jumpsLeft, c.jumpsLeftAfter) << c.jumps << " " << c.delay;
		EXPECT_EQ(Calls("unground").size(), c.ungrounds) << c.jumps << " " << c.delay;
		DeleteBody(player);
		ForgetCalls();
	}
}

TEST_F(PlatformerSteps, APressShortlyBeforeLandingJumpsFromTheGroundOnTheNextStep)
{
	Block(-200, 0, 200, 16);
	// Where a jump released at once comes down.
	PlatformerActor* reference = StandingPlayer(0);
	long start = Steps();
	Run(reference, 60, {1});
	ASSERT_EQ(Calls("land").size(), 1u);
	const long landing = Calls("land")[0].step - start;
	DeleteBody(reference);

	const struct
	{
		int early;
		bool jumps;
	} cases[] = {{3, true}, {7, false}};
	for (const auto& c : cases)
	{
		PlatformerActor* player = StandingPlayer(0);
		start = Steps();
		Run(player, static_cast<int>(landing), {1, static_cast<int>(landing) - c.early});
		ASSERT_EQ(StepsOf("land", start), std::vector<long>{landing}) << c.early;
		EXPECT_EQ(Physics(player)->jumpPending, c.jumps) << c.early;
		Run(player, 1, {});
		if (c.jumps)
		{
			EXPECT_EQ(StepsOf("jump", start), (std::vector<long>{1, landing + 1})) << c.early;
			// From the ground: the jump is used up as the body leaves it.
			EXPECT_EQ(StepsOf("unground", start), (std::vector<long>{1, landing + 1})) << c.early;
			EXPECT_EQ(Calls("jump")[1].jumpIndex, 0) << c.early;
			EXPECT_LT(Velocity(player).y, -200.0f) << c.early;
		}
		else
		{
			EXPECT_EQ(StepsOf("jump", start), std::vector<long>{1}) << c.early;
			EXPECT_TRUE(Physics(player)->grounded) << c.early;
		}
		DeleteBody(player);
		ForgetCalls();
	}
}

TEST_F(PlatformerSteps, AFallOffALedgeReachesTheTerminalSpeedOnItsThirtiethStepAndKeepsIt)
{
	Block(-200, 0, 0, 16);
	PlatformerActor* player = StandingPlayer(-20);
	const long left = WalkOff(player);
	const float terminal = Physics(player)->maxFallSpeed;
	EXPECT_NEAR(terminal, 341.35f, 0.01f);
	// The step that left the ledge is the first; then the 29th.
	EXPECT_EQ(Steps(), left);
	Step(28);
	EXPECT_LT(Velocity(player).y, terminal);
	for (int step = 0; step < 20; ++step)
	{
		Step();
		EXPECT_EQ(Velocity(player).y, terminal) << step;
	}
}

TEST_F(PlatformerSteps, AHuggedWallSlowsTheFallAndJumpingOffItPushesAwaySteeringBack)
{
	// A wall whose left face is at x = 20.
	Block(20, -400, 40, 400);
	PlatformerActor* player = Player(NVec3(0, -200, 0), 2);
	NPhysicsComponent* physics = Physics(player);
	physics->wallHugEnabled = true;
	physics->jumpsLeft = 0;
	player->move = NVec3(RunSpeed, 0, 0);
	for (int i = 0; i < 60 && !physics->touchingWall; ++i)
	{
		Step();
	}
	ASSERT_TRUE(physics->touchingWall);
	EXPECT_NEAR(Position(player).x, 20 - HalfWidth - Skin, 1e-4f);
	EXPECT_NEAR(physics->wallNormal.x, -1.0f, 1e-6f);
	EXPECT_EQ(physics->jumpsLeft, 1);
	Step(60);
	EXPECT_TRUE(physics->touchingWall);
	EXPECT_NEAR(Velocity(player).y, 68.27f, 0.01f);
	// One hug, however long it lasts.
	EXPECT_EQ(Calls("hug").size(), 1u);
	EXPECT_NEAR(Calls("hug")[0].normal.x, -1.0f, 1e-6f);

	const long start = Steps();
	Run(player, 8, {1});
	ASSERT_EQ(Calls("jump").size(), 1u);
	// Every jump back, the first height, straight away from the wall.
	EXPECT_EQ(Calls("jump")[0].jumpIndex, 0);
	EXPECT_NEAR(Calls("jump")[0].velocity.x, -RunSpeed, 0.01f);
	EXPECT_NEAR(Calls("jump")[0].velocity.y, -266.32f, 0.01f);
	EXPECT_EQ(StepsOf("jump", start), std::vector<long>{1});
	// Still pressing toward the wall, the body is steered back to it as the push-off wears out:
	// seven steps later 8 of the 24 steps of the blend are gone.
	EXPECT_NEAR(Velocity(player).x, RunSpeed - 2 * RunSpeed * (0.4f - 8 * StepLength) / 0.4f, 0.01f);
	EXPECT_FALSE(physics->touchingWall);
}

TEST_F(PlatformerSteps, AWallJumpStaysPossibleForAMomentAfterLeavingTheWall)
{
	const struct
	{
		int awaySteps;
		bool wallJumps;
	} cases[] = {{0, true}, {5, true}, {12, false}};
	for (const auto& c : cases)
	{
		DrivenBody* wall = Block(20, -400, 40, 400);
		PlatformerActor* player = Player(NVec3(0, -200, 0));
		NPhysicsComponent* physics = Physics(player);
		physics->wallHugEnabled = true;
		physics->jumpsLeft = 0;
		player->move = NVec3(RunSpeed, 0, 0);
		for (int i = 0; i < 60 && !physics->touchingWall; ++i)
		{
			Step();
		}
		ASSERT_TRUE(physics->touchingWall) << c.awaySteps;
		if (c.awaySteps > 0)
		{
			player->move = NVec3(-RunSpeed, 0, 0);
			Step(c.awaySteps);
			EXPECT_FALSE(physics->touchingWall) << c.awaySteps;
		}
		ForgetCalls();
		Run(player, 1, {1});
		EXPECT_EQ(Calls("jump").size(), c.wallJumps ? 1u : 0u) << c.awaySteps;
		EXPECT_EQ(physics->wallJumpTimer > 0.0f, c.wallJumps) << c.awaySteps;
		EXPECT_LE(physics->graceTimers[NPhysicsComponent::Grace_Wall], 0.0f) << c.awaySteps;
		DeleteBody(player);
		DeleteBody(wall);
	}
}

TEST_F(PlatformerSteps, WalkingIntoAWallNeverStartsAHug)
{
	Block(-200, 0, 200, 16);
	Block(20, -100, 40, 0);
	PlatformerActor* player = StandingPlayer(0);
	NPhysicsComponent* physics = Physics(player);
	physics->wallHugEnabled = true;
	player->move = NVec3(RunSpeed, 0, 0);
	Step(30);
	EXPECT_NEAR(Position(player).x, 20 - HalfWidth - Skin, 1e-4f);
	EXPECT_TRUE(physics->grounded);
	EXPECT_FALSE(physics->touchingWall);
	EXPECT_TRUE(Calls("hug").empty());
	EXPECT_EQ(Velocity(player).x, 0.0f);
}

TEST_F(PlatformerSteps, SteepGroundSlidesTheBodyDownAndWalkableGroundHoldsItStill)
{
	const struct
	{
		float degrees;
		bool walkable;
	} cases[] = {{30, true}, {55, true}, {65, false}, {75, false}};
	for (const auto& c : cases)
	{
		DrivenBody* slope = Slope(c.degrees);
		const float x = 40;
		const float surface = -x * std::tan(c.degrees * 3.14159265f / 180.0f);
		PlatformerActor* player = PointPlayer(NVec3(x, surface - 2, 0));
		for (int i = 0; i < 30 && Calls("land").empty() && Calls("slide").empty(); ++i)
		{
			Step();
		}
		NPhysicsComponent* physics = Physics(player);
		EXPECT_EQ(physics->grounded, c.walkable) << c.degrees;
		EXPECT_EQ(physics->onSteepGround, !c.walkable) << c.degrees;
		EXPECT_EQ(Calls("land").size(), c.walkable ? 1u : 0u) << c.degrees;
		const NVec3 before = Position(player);
		Step(10);
		if (c.walkable)
		{
			// Standing still on a slope does not slide down it.
			EXPECT_NEAR(Position(player).x, before.x, 1e-3f) << c.degrees;
			EXPECT_NEAR(Position(player).y, before.y, 1e-3f) << c.degrees;
			EXPECT_TRUE(physics->grounded) << c.degrees;
		}
		else
		{
			EXPECT_LT(Position(player).x, before.x - 1.0f) << c.degrees;
			EXPECT_GT(Position(player).y, before.y + 1.0f) << c.degrees;
			EXPECT_GE(Calls("slide").size(), 10u) << c.degrees;
			EXPECT_FALSE(physics->grounded) << c.degrees;
		}
		DeleteBody(player);
		DeleteBody(slope);
		ForgetCalls();
	}
}

TEST_F(PlatformerSteps, WalkingUpAWalkableSlopeFollowsItAtTheRunSpeed)
{
	Slope(30);
	PlatformerActor* player = PointPlayer(NVec3(40, -40 * std::tan(3.14159265f / 6) - 2, 0));
	for (int i = 0; i < 30 && !Physics(player)->grounded; ++i)
	{
		Step();
	}
	ASSERT_TRUE(Physics(player)->grounded);
	const NVec3 before = Position(player);
	player->move = NVec3(RunSpeed, 0, 0);
	Step(10);
	const NVec3 moved = Position(player) - before;
	// The run speed along the slope, less what each step's pull of gravity slides back down it.
	const float pullBack = 0.5f * Physics(player)->gravity * StepLength * StepLength * 0.5f;
	EXPECT_NEAR(Length(moved), 10 * (RunSpeed * StepLength - pullBack), 0.01f);
	EXPECT_NEAR(std::atan2(-moved.y, moved.x) * 180.0f / 3.14159265f, 30.0f, 0.1f);
	EXPECT_TRUE(Physics(player)->grounded);
}

TEST_F(PlatformerSteps, ABodyWithoutInputBouncesOnceOnWalkableGroundThenComesToRest)
{
	Block(-200, 0, 200, 16);
	for (int bounces : {0, 1})
	{
		PlatformerActor* actor = Actor(NVec3(0, -30, 0), NVec3(4, 4, 0));
		Physics(actor)->bouncesLeft = bounces;
		NCollisionInterface* main = actor->GetComponent<NCollisionComponent>()->GetPrimitiveByName(gNullStr);
		std::vector<int> responses;
		std::vector<float> bounceVelocities;
		for (int i = 0; i < 90; ++i)
		{
			Step();
			responses.push_back(main->GetCollisionResponseType());
			if (main->GetCollisionResponseType() == CollisionResponse_Bounce)
			{
				bounceVelocities.push_back(Velocity(actor).y);
			}
		}
		// In the air it slides; on the ground it bounces while it has bounces, else it stops.
		ASSERT_EQ(bounceVelocities.size(), static_cast<size_t>(bounces)) << bounces;
		if (bounces == 1)
		{
			// Up at half the speed that one step's gravity gave it.
			EXPECT_NEAR(bounceVelocities[0], -0.5f * Physics(actor)->gravity * StepLength, 0.01f);
		}
		EXPECT_EQ(Physics(actor)->bouncesLeft, 0);
		EXPECT_EQ(responses.front(), CollisionResponse_Slide);
		EXPECT_EQ(responses.back(), CollisionResponse_Stop);
		EXPECT_TRUE(Physics(actor)->grounded);
		EXPECT_NEAR(Position(actor).y, -4 - Skin, 1e-4f);
		EXPECT_EQ(Velocity(actor), NVec3());
		DeleteBody(actor);
	}
}

TEST_F(PlatformerSteps, ALandingWithoutSpeedAcrossTheFloorEndsOnTheContact)
{
	Block(-200, 0, 200, 16);
	for (float across : {0.03f, 0.04f})
	{
		PlatformerActor* actor = Actor(NVec3(0, -5, 0), NVec3(4, 4, 0));
		Velocity(actor) = NVec3(across, 120, 0);
		for (int i = 0; i < 10 && Calls("land").empty(); ++i)
		{
			Step();
		}
		ASSERT_EQ(Calls("land").size(), 1u) << across;
		const NVec3 contact = Calls("land")[0].position;
		if (across < 0.0316f)
		{
			EXPECT_EQ(Position(actor), contact) << across;
		}
		else
		{
			EXPECT_GT(Position(actor).x, contact.x) << across;
		}
		DeleteBody(actor);
		ForgetCalls();
	}
}

TEST_F(PlatformerSteps, AWalkingBodyMeetsSteepGroundAsAWallAndAFallingOneAsItIs)
{
	// A floor up to the foot of a steep slope.
	Block(-200, 0, 0, 16);
	Slope(70);
	NCollisionInterface* slope = list->collisions[list->collisions.count - 1];
	static std::vector<NCollisionResult> hits;
	hits.clear();
	const auto noteSlope = [](NEntity*, const NCollisionResult& hit) { hits.push_back(hit); };

	PlatformerActor* walker = PointPlayer(NVec3(-10, -1, 0));
	ASSERT_TRUE(Settle(walker));
	Spatial(walker)->SetCollisionCallback(noteSlope);
	walker->move = NVec3(RunSpeed, 0, 0);
	for (int i = 0; i < 20 && hits.empty(); ++i)
	{
		Step();
		std::erase_if(hits, [slope](const NCollisionResult& hit) { return hit.other != slope; });
	}
	ASSERT_FALSE(hits.empty());
	EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-6f);
	EXPECT_NEAR(hits[0].normal.y, 0.0f, 1e-6f);
	EXPECT_NEAR(Dot(NPhysicsGlobals::WorldUp, hits[0].geometricNormal), std::cos(70 * 3.14159265f / 180), 1e-4f);
	DeleteBody(walker);

	hits.clear();
	PlatformerActor* faller = PointPlayer(NVec3(20, -20 * std::tan(70 * 3.14159265f / 180) - 2, 0));
	Spatial(faller)->SetCollisionCallback(noteSlope);
	for (int i = 0; i < 20 && hits.empty(); ++i)
	{
		Step();
	}
	ASSERT_FALSE(hits.empty());
	EXPECT_EQ(hits[0].other, slope);
	EXPECT_EQ(hits[0].normal, hits[0].geometricNormal);
}

TEST_F(PlatformerSteps, ANearlyVerticalSlopeIsSteepGroundAndAWallAtOnce)
{
	Slope(80);
	for (bool hugging : {false, true})
	{
		PlatformerActor* player = PointPlayer(NVec3(20, -20 * std::tan(80 * 3.14159265f / 180) - 2, 0));
		NPhysicsComponent* physics = Physics(player);
		physics->wallHugEnabled = hugging;
		for (int i = 0; i < 30 && Calls("slide").empty(); ++i)
		{
			Step();
		}
		ASSERT_EQ(Calls("slide").size(), 1u) << hugging;
		EXPECT_TRUE(physics->onSteepGround) << hugging;
		EXPECT_FALSE(physics->grounded) << hugging;
		EXPECT_TRUE(physics->touchingWall) << hugging;
		EXPECT_EQ(physics->wallNormal, Calls("slide")[0].normal) << hugging;
		EXPECT_EQ(Calls("hug").size(), hugging ? 1u : 0u) << hugging;
		if (hugging)
		{
			EXPECT_NEAR(physics->wallPushDir.x, -1.0f, 1e-6f);
			EXPECT_EQ(physics->wallPushDir.y, 0.0f);
		}
		DeleteBody(player);
		ForgetCalls();
	}
}
