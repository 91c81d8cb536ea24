/*
 * Drives an AI component by hand through wandering, searching and attacking, and checks the
 * action, timers and movement wishes it ends up with. Each test builds a body from component
 * markup, sets the AI's fields to the moment of interest, usually with a timer at zero so that the
 * next decision is due at once, and then ticks it. Wandering and the timers' start values come
 * from rand(), so tests that predict them seed it and take their draws in the same order as the
 * AI.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "MovementWorld.h"
#include "NAIComponent.h"
#include "NCollisionSphere.h"
#include "NKnockbackComponent.h"
#include "NMat4.h"

namespace
{
// The AI's body is kept in hunter, which each call of On or Hunter overwrites. A test that makes
// several AIs must delete or finish with the earlier body before making the next, or lose its
// pointer.
class SimpleAI : public MovementWorld
{
protected:
	// An AI on a body of these components.
	NAIComponent* On(const std::string& components)
	{
		hunter = Body(components);
		return hunter->AddComponent<NAIComponent>();
	}

	// An AI on a body at the origin facing +x, with a collision component but no shape.
	NAIComponent* Hunter(const std::string& more = "") { return On("<Spatial/><Collision/>" + more); }

	// Without markup in more the body has no collision component, so it can be hunted but cannot
	// block a sweep or a line of sight.
	DrivenBody* At(const NVec3& position, const std::string& more = "")
	{
		return Body("<Spatial>" + Vector("Position", position) + "</Spatial>" + more);
	}

	// Turned, then waiting, with the direction the test wants to walk.
	static void WaitAfterTurn(NAIComponent* ai, const NVec3& direction)
	{
		// A fresh AI waits with its timer at 0, so the first tick starts a turn. Asking for the
		// next action directly then skips the turning itself. The direction and timer are
		// overwritten last because choosing an action may set both, and the zero timer makes the
		// caller's next tick decide.
		ai->Tick(Dt);
		ASSERT_EQ(ai->currentAction, TestAIAction_Turn);
		ai->GetNewAction(TestAIAction_None);
		ASSERT_EQ(ai->currentAction, TestAIAction_Wait);
		ai->direction = direction;
		ai->actionTimer = 0.0f;
	}

	// With a RAND_MAX of 2^31 - 1 this spans 0 to 1. The largest draws round up to 2^31 as floats,
	// so 1 itself can come out.
	static float Draw() { return static_cast<float>(rand()) * 0x1p-31f; }

	DrivenBody* hunter = nullptr;
};

TEST_F(SimpleAI, TheConstructorDrawsTheSearchPhaseThenTheCooldownAndTheFirstTickTurnsByTheNextDraw)
{
	for (unsigned int seed : {1u, 7u, 12345u})
	{
		// The order of the three draws is what is tested: two in the constructor, the third in the
		// first tick. Swapping these lines, or any extra rand() call while the body is built,
		// would shift the values.
		srand(seed);
		const float search = Draw() * 0.25f;
		const float cooldown = Draw();
		const float angle = (Draw() - 0.5f) * 2.0f * std::numbers::pi_v<float>;
		srand(seed);
		NAIComponent* ai = Hunter();
		EXPECT_EQ(ai->searchTimer, search);
		EXPECT_EQ(ai->attackCooldown, cooldown);
		EXPECT_EQ(ai->currentAction, TestAIAction_Wait);
		EXPECT_EQ(ai->previousAction, TestAIAction_None);
		EXPECT_EQ(ai->actionTimer, 0.0f);
		ai->Tick(Dt);
		EXPECT_EQ(ai->currentAction, TestAIAction_Turn);
		EXPECT_NEAR(ai->direction.x, std::cos(angle), 1e-5f);
		EXPECT_NEAR(ai->direction.y, std::sin(angle), 1e-5f);
		EXPECT_NEAR(ai->actionTimer, std::fabs(angle), 1e-5f);
		EXPECT_EQ(ai->GetRotationAttempt(), angle > 0 ? 1.0f : -1.0f);
		EXPECT_EQ(ai->GetMoveAttempt(), NVec3());
	}
}

TEST_F(SimpleAI, AWaitAfterATurnWalksAsFarAsTheLookAheadAllowsLessTheRadius)
{
	// The scale of 2 along x doubles the radius of 0.8, so 1.6 comes off the distance: 20 leaves
	// 18.4 and a wall at 10 leaves 8.4. A wall at 2.5 leaves only 0.9, too short a walk, so the AI
	// turns again. The last two rows place the shortest walk between 1.9 and 2.2.
	const struct
	{
		float radius;
		float obstacle;
		TestAIAction action;
		float timer;
	} cases[] = {
	    {0.0f, 0.0f, TestAIAction_Move, 20.0f},  {0.8f, 0.0f, TestAIAction_Move, 18.4f},
	    {0.8f, 10.0f, TestAIAction_Move, 8.4f}, {0.8f, 2.5f, TestAIAction_Turn, 0.0f},
	    {0.0f, 1.9f, TestAIAction_Turn, 0.0f},  {0.0f, 2.2f, TestAIAction_Move, 2.2f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "radius " << c.radius << " obstacle " << c.obstacle);
		NAIComponent* ai = Hunter();
		if (c.radius > 0.0f)
		{
			NCollisionSphere* sphere = new NCollisionSphere();
			sphere->radius = c.radius;
			sphere->SetController(hunter->Spatial());
			hunter->Collision()->AddPrimitive(sphere, gNullStr);
			hunter->Spatial()->currentState.scale = NVec3(2, 1, 1);
		}
		// The wall reaches 1 to each side of its centre, so its near face stands at x = obstacle.
		DrivenBody* wall = c.obstacle > 0.0f ? Wall(NVec3(c.obstacle + 1.0f, 0, 0), NVec3(1, 1, 1)) : nullptr;
		WaitAfterTurn(ai, NVec3(1, 0, 0));
		ai->Tick(Dt);
		EXPECT_EQ(ai->lookAheadPoint, NVec3(20, 0, 0));
		EXPECT_EQ(ai->currentAction, c.action);
		if (c.action == TestAIAction_Move)
		{
			// The sweep holds its point a skin's width short of the wall.
			EXPECT_NEAR(ai->actionTimer, c.timer, 0.02f);
			EXPECT_EQ(ai->GetMoveAttempt(), NVec3(1, 0, 0));
			ai->actionTimer = 0.0f;
			ai->Tick(Dt);
			EXPECT_EQ(ai->currentAction, TestAIAction_Wait);
			// The lower bound allows for one step already taken off the new wait.
			EXPECT_GE(ai->actionTimer, 0.5f - Dt);
			EXPECT_LE(ai->actionTimer, 1.0f);
		}
		if (wall)
			DeleteBody(wall);
		DeleteBody(hunter);
	}
}

TEST_F(SimpleAI, WithoutACollisionComponentItOnlyTurnsAndWaitsAndWithoutASpatialOneItWaits)
{
	NAIComponent* ai = On("<Spatial/>");
	WaitAfterTurn(ai, NVec3(1, 0, 0));
	ai->Tick(Dt);
	EXPECT_EQ(ai->currentAction, TestAIAction_Turn);

	NAIComponent* still = On("<Collision/>");
	for (int i = 0; i < 3; ++i)
		still->Tick(Dt);
	EXPECT_EQ(still->currentAction, TestAIAction_Wait);
	EXPECT_EQ(still->GetRotationAttempt(), 0.0f);
	EXPECT_FALSE(still->ShouldAttack());
}

TEST_F(SimpleAI, TheSearchLooksAroundCloseByAndAheadFurtherOffIgnoringHeight)
{
	// The hunter faces +x from the origin. The near reach ends just short of 5 even behind it, the
	// one ahead between 14.9 and 16, and 10 to the side is out of both. The candidate at height 10
	// counts by its flat distance of 3.
	const struct
	{
		NVec3 candidate;
		bool accepted;
	} cases[] = {
	    {NVec3(-4.9f, 0, 0), true}, {NVec3(-5, 0, 0), false}, {NVec3(10, 0, 0), true},
	    {NVec3(0, 10, 0), false},   {NVec3(16, 0, 0), false}, {NVec3(3, 0, 10), true},
	    {NVec3(14.9f, 0, 0), true}, {NVec3(3, 0, 0), true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.candidate.x << " " << c.candidate.y << " " << c.candidate.z);
		NAIComponent* ai = Hunter();
		// Neither body has a shape, so those left over from earlier cases cannot block the line of
		// sight.
		DrivenBody* prey = At(c.candidate);
		ai->candidate = prey->GetHandle();
		ai->searchTimer = 0.0f;
		ai->Tick(Dt);
		EXPECT_EQ(ai->currentAction, c.accepted ? TestAIAction_Attack : TestAIAction_Turn);
		EXPECT_EQ(static_cast<NRTTIBase*>(ai->target), c.accepted ? prey : nullptr);
	}
}

TEST_F(SimpleAI, OnlyTheCandidateItselfMayStandInTheLineOfSight)
{
	const struct
	{
		bool ownBox;
		bool wall;
		bool solidPrey;
		bool accepted;
	} cases[] = {
	    {false, false, true, true}, {true, false, false, true}, {true, false, true, true},
	    {false, true, false, false}, {true, true, true, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.ownBox << c.wall << c.solidPrey);
		// The probe starts inside the hunter's own box, which it only leaves.
		NAIComponent* ai = c.ownBox ? On("<Spatial/>" + Box(NVec3(1, 1, 1))) : Hunter();
		DrivenBody* prey = At(NVec3(10, 0, 0), c.solidPrey ? Box(NVec3(1, 1, 1), "Blocker=\"true\"") : "");
		// The wall fills x from 4.5 to 5.5, between the hunter and the prey at 10.
		DrivenBody* wall = c.wall ? Wall(NVec3(5, 0, 0), NVec3(0.5f, 2, 2)) : nullptr;
		ai->candidate = prey->GetHandle();
		ai->searchTimer = 0.0f;
		ai->Tick(Dt);
		EXPECT_EQ(ai->currentAction == TestAIAction_Attack, c.accepted);
		// These bodies can have shapes, so one left behind would stand in the next case's line of
		// sight.
		if (wall)
			DeleteBody(wall);
		DeleteBody(prey);
		DeleteBody(hunter);
	}
	// Without a candidate there is nobody to hunt.
	NAIComponent* ai = Hunter();
	ai->searchTimer = 0.0f;
	ai->Tick(Dt);
	EXPECT_NE(ai->currentAction, TestAIAction_Attack);
	EXPECT_FALSE(ai->ShouldAttack());
}

TEST_F(SimpleAI, TheSearchTimerDropsMissedPeriodsInOneStepHoweverLongTheStep)
{
	// The period is 0.25. A timer of 0.05 less a step of 0.6 is -0.55, and three periods bring it
	// to 0.2; a timer at exactly 0 already restarts at 0.25. A negative after asks only for a
	// value within one period. In the last two rows a float is too coarse for adding 0.25 to
	// change it, so adding periods one by one would never end.
	const struct
	{
		float timer;
		float dt;
		float after;
	} cases[] = {
	    {0.05f, 0.6f, 0.2f}, {0.05f, 0.05f, 0.25f}, {0.1f, 0.05f, 0.05f}, {0.05f, 1e9f, -1.0f}, {-1e30f, 0.0f, -1.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.timer << " " << c.dt);
		NAIComponent* ai = Hunter();
		ai->searchTimer = c.timer;
		ai->Tick(c.dt);
		if (c.after >= 0.0f)
		{
			EXPECT_NEAR(ai->searchTimer, c.after, 1e-6f);
		}
		else
		{
			EXPECT_GT(ai->searchTimer, 0.0f);
			EXPECT_LE(ai->searchTimer, 0.25f);
		}
	}
}

TEST_F(SimpleAI, AttackModeSteersTowardTheTargetAndStrikesOnlyCloseAheadAndCooledDown)
{
	// Striking needs a closer aim than cooling down: 0.7 aside at 3 ahead, about 13 degrees,
	// strikes, while 0.9, about 17 degrees, only cools down. A target at 3 straight to the side is
	// near enough to stop walking but does neither. The last row's height of 4 is ignored, leaving
	// a flat distance of about 3.2.
	const struct
	{
		NVec3 target;
		NVec3 move;
		float rotation;
		bool strikes;
		bool coolsDown;
	} cases[] = {
	    {NVec3(5, 5, 0), NVec3(0.70710677f, 0.70710677f, 0), 1.0f, false, false},
	    {NVec3(3, 0.7f, 0), NVec3(), 1.0f, true, true},
	    {NVec3(3, 0.9f, 0), NVec3(), 1.0f, false, true},
	    {NVec3(3, 0, 0), NVec3(), 0.0f, true, true},
	    {NVec3(6, 0, 0), NVec3(1, 0, 0), 0.0f, false, false},
	    {NVec3(0, 3, 0), NVec3(), 1.0f, false, false},
	    {NVec3(3, -1, 4), NVec3(), -1.0f, false, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.target.x << " " << c.target.y);
		NAIComponent* ai = Hunter();
		DrivenBody* prey = At(c.target);
		// The search phase is random, so a search may fall within the tick below; candidate and
		// target are therefore the same body.
		ai->candidate = prey->GetHandle();
		ai->target = prey->GetHandle();
		ai->currentAction = TestAIAction_Attack;
		ai->attackCooldown = 0.5f;
		EXPECT_FALSE(ai->ShouldAttack()) << "still cooling down";
		ai->Tick(0.125f);
		// 0.5, 0.125 and 0.375 are exact in binary, so the comparison can be exact too.
		EXPECT_EQ(ai->attackCooldown, c.coolsDown ? 0.375f : 0.5f);
		ai->attackCooldown = 0.0f;
		const NVec3 move = ai->GetMoveAttempt();
		EXPECT_NEAR(move.x, c.move.x, 1e-6f);
		EXPECT_NEAR(move.y, c.move.y, 1e-6f);
		EXPECT_EQ(move.z, 0.0f);
		EXPECT_NEAR(ai->GetRotationAttempt(), c.rotation, 1e-6f);
		EXPECT_EQ(ai->ShouldAttack(), c.strikes);
		ai->DidAttack();
		EXPECT_FALSE(ai->ShouldAttack());
		EXPECT_EQ(ai->attackCooldown, 1.0f);
	}
}

TEST_F(SimpleAI, KnockedBackInAttackModeNothingChangesButWanderingGoesOn)
{
	NAIComponent* ai = Hunter("<Physics/><Knockback/>");
	hunter->GetComponent<NKnockbackComponent>()->knockedBack = true;
	DrivenBody* prey = At(NVec3(3, 0, 0));
	ai->candidate = prey->GetHandle();
	ai->searchTimer = 0.0f;
	ai->Tick(Dt);
	ASSERT_EQ(ai->currentAction, TestAIAction_Attack) << "the search goes on while knocked back";
	ai->attackCooldown = 0.5f;
	ai->Tick(0.125f);
	EXPECT_EQ(ai->attackCooldown, 0.5f);
	// With the cooldown over and the prey close ahead, only the knockback still holds the strike
	// back, as the check after Landed confirms.
	ai->attackCooldown = 0.0f;
	EXPECT_FALSE(ai->ShouldAttack());
	hunter->GetComponent<NKnockbackComponent>()->Landed();
	EXPECT_TRUE(ai->ShouldAttack());
}

TEST_F(SimpleAI, ATurnWhoseCosineRoundsPast1EndsInsteadOfFreezingTheAI)
{
	// A seed whose turn draw lies so near the middle that the turn is hardly an angle at all, and a
	// facing for which the cosine of that turn rounds above 1.
	unsigned int seed = 1;
	float turn = 0.0f;
	for (;; ++seed)
	{
		// Skips the constructor's two draws to reach the one for the turn. About one seed in
		// 31,000 gives an angle this small.
		srand(seed);
		Draw();
		Draw();
		turn = (Draw() - 0.5f) * 2.0f * std::numbers::pi_v<float>;
		if (std::fabs(turn) < 1e-4f)
			break;
	}
	NQuat rotation;
	bool found = false;
	// Steps through slightly more than a full circle of facings until rounding lifts the dot
	// product of two unit vectors above 1. The arc cosine of such a value is NaN, and a timer
	// holding NaN never compares as run out.
	for (float angle = 0.001f; angle < 7.0f && !found; angle += 0.001f)
	{
		rotation = NQuat(NVec3(0, 0, 1), angle);
		NQuat copy = rotation;
		const NVec3 facing = copy.toVector();
		found = Dot(facing, facing * CreateRotationMatrixZ(turn)) > 1.0f;
	}
	ASSERT_TRUE(found);
	srand(seed);
	NAIComponent* ai = Hunter();
	// Must be set before the tick, which works out the turn from the current facing.
	hunter->Spatial()->currentState.rotation = rotation;
	ai->Tick(Dt);
	ASSERT_EQ(ai->currentAction, TestAIAction_Turn);
	EXPECT_TRUE(std::isfinite(ai->actionTimer));
	EXPECT_LT(ai->actionTimer, 0.01f);
	ai->Tick(Dt);
	EXPECT_EQ(ai->currentAction, TestAIAction_Wait) << "the turn ends";
}
} // namespace
