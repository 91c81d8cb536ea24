/*
 * Checks how a moving body pushes the bodies it hits. A sweep that meets a pushable body puts an
 * entry in the mover's pushAttempts, and the mover's own step later applies the entries and
 * empties the queue. The tests take these stages in turn: reading the two permissions, filling the
 * queue through DoSweptMove, a whole Step with rendering, and a queue filled by hand whose targets
 * change before it is applied.
 */
#include <string>

#include "MovementWorld.h"
#include "NPusherComponent.h"

namespace
{
using PusherComponent = MovementWorld;

const float EPSILON = 1e-3f;

std::string Pusher(bool canPush, bool canBePushed)
{
	return std::string("<Pusher CanPush=\"") + (canPush ? "true" : "false") + "\" CanBePushed=\"" +
	       (canBePushed ? "true" : "false") + "\"/>";
}
} // namespace

TEST_F(PusherComponent, OnlyTrueInAnyCaseSetsAPermissionAndAMissingKeyLeavesIt)
{
	// A key that is present with any other text, such as "1" or "yes", turns the permission off,
	// while an absent key keeps what an earlier node set. So in the last row CanPush survives the
	// second node.
	const struct
	{
		const char* nodes;
		bool canPush;
		bool canBePushed;
	} cases[] = {
	    {"<Pusher/>", false, false},
	    {R"(<Pusher CanPush="TRUE" CanBePushed="True"/>)", true, true},
	    // Later nodes of the tag reach the same component.
	    {R"(<Pusher CanPush="true" CanBePushed="true"/><Pusher CanPush="1" CanBePushed="yes"/>)", false, false},
	    {R"(<Pusher CanPush="true"/><Pusher CanBePushed="tRuE"/>)", true, true},
	};
	for (const auto& c : cases)
	{
		NPusherComponent* pusher = Body(c.nodes)->GetComponent<NPusherComponent>();
		ASSERT_NE(pusher, nullptr) << c.nodes;
		EXPECT_EQ(pusher->canPush, c.canPush) << c.nodes;
		EXPECT_EQ(pusher->canBePushed, c.canBePushed) << c.nodes;
	}
}

TEST_F(PusherComponent, AHitQueuesAPushByThePartOfTheStepLeftAndTheSpeedTheResponseLeft)
{
	// A step of 1/60 s at a speed of 100, meeting the other body a quarter of the way.
	game.stepDelta = 1.0f / 60.0f;
	const float length = 100.0f / 60.0f;
	// Touching centres are 1.0 apart (two half extents of 0.5), and the sweep stops 0.015 short of
	// that. The mover thus travels 0.25 of its 1.667 units, and the remaining 0.75 of the step at
	// speed 100 gives 0.75 * 100 / 60 = 1.25.
	const float contact = 0.25f * length + 1.0f + 0.015f;
	const struct
	{
		const char* what;
		bool targetBlocks;
		CollisionResponse response;
		bool canPush;
		bool canBePushed;
		float pushed;
	} cases[] = {
	    {"through a body that only pings", false, CollisionResponse_Slide, true, true, 1.25f},
	    {"bouncing off a blocking body", true, CollisionResponse_Bounce, true, true, 1.25f},
	    {"stopped dead by it", true, CollisionResponse_Stop, true, true, 0},
	    {"sliding head-on into it", true, CollisionResponse_Slide, true, true, 0},
	    {"into a body that cannot be pushed", false, CollisionResponse_Slide, true, false, 0},
	    {"without leave to push", false, CollisionResponse_Slide, false, true, 0},
	};
	for (const auto& c : cases)
	{
		DrivenBody* mover = Body("<Spatial/>" + Box(NVec3(0.5f, 0.5f, 0)) + Pusher(c.canPush, false));
		DrivenBody* target = Body(At(NVec3(contact, 0, 0)) +
		                          Box(NVec3(0.5f, 0.5f, 0), c.targetBlocks ? "Blocker=\"true\"" : "") +
		                          Pusher(false, c.canBePushed));
		mover->Collision()->SetCollisionResponse(c.response);
		// The sweep gets only its two end points, so the push is worked out from this velocity and
		// the step length set above; all three must agree.
		mover->Velocity() = NVec3(100, 0, 0);
		mover->Spatial()->DoSweptMove(NVec3(), NVec3(length, 0, 0));

		const NUtilVector<PushAttempt>& queued = mover->GetComponent<NPusherComponent>()->pushAttempts;
		// With no speed left or a permission missing, no entry is queued at all, not one with a
		// zero push.
		if (c.pushed == 0)
		{
			EXPECT_EQ(queued.count, 0u) << c.what;
		}
		else
		{
			ASSERT_EQ(queued.count, 1u) << c.what;
			EXPECT_EQ(static_cast<NRTTIBase*>(queued[0].target), target) << c.what;
			// Away from the mover, against the contact normal.
			EXPECT_NEAR(queued[0].push.x, c.pushed, EPSILON) << c.what;
			EXPECT_EQ(queued[0].push.y, 0.0f) << c.what;
		}
		// Nothing moves the target until the mover's own step applies the queue.
		EXPECT_EQ(target->Position(), NVec3(contact, 0, 0)) << c.what;
		// Both bodies must go, or the next case's mover would also meet this target at the same
		// place.
		DeleteBody(mover);
		DeleteBody(target);
	}
}

TEST_F(PusherComponent, APushedBodyRendersFromWhereItStoodBeforeThePush)
{
	// The pusher steps first and meets the body half way through its step of one unit.
	DrivenBody* pusher = Body("<Spatial/>" + Box(NVec3(0.5f, 0.5f, 0)) + Pusher(true, false));
	pusher->SetPriority(-1);
	// Contact comes at 1.515 - 1.0 - 0.015 = 0.5 of the one unit travelled, which leaves half the
	// step and so a push of 0.5.
	const NVec3 start(1.515f, 0, 0);
	DrivenBody* pushed = Body(At(start) + Box(NVec3(0.5f, 0.5f, 0)) + Pusher(false, true));
	pusher->Velocity() = NVec3(64, 0, 0);
	pushed->Velocity() = NVec3(0, 64, 0);
	Step();

	EXPECT_EQ(pusher->GetComponent<NPusherComponent>()->pushAttempts.count, 0u);
	EXPECT_NEAR(pushed->Position().x, start.x + 0.5f, EPSILON);
	EXPECT_EQ(pushed->Position().y, 1.0f);
	// The pushed body steps after the push. Had its step taken the pushed place as the previous
	// state, rendering would jump by 0.5 instead of blending from the start.
	EXPECT_EQ(pushed->Spatial()->previousState.position, start);
	EXPECT_FALSE(pushed->Spatial()->preserved);
	Render(0);
	EXPECT_EQ(pushed->Spatial()->renderState.position, start);
	Render(1);
	EXPECT_EQ(pushed->Spatial()->renderState.position, pushed->Position());
}

TEST_F(PusherComponent, QueuedPushesSkipBodiesDeletedMeanwhileAndKeepTheirStorage)
{
	DrivenBody* pusher = Body("<Spatial/>" + Pusher(true, false));
	DrivenBody* gone = Body(At(NVec3(0, 10, 0)) + Box(NVec3(0.5f, 0.5f, 0)));
	// Neither this body nor the deleted one has a Pusher node: a push queued directly is applied
	// without asking the target's permission.
	DrivenBody* kept = Body(At(NVec3(0, -10, 0)) + Box(NVec3(0.5f, 0.5f, 0)));
	NPusherComponent* queue = pusher->GetComponent<NPusherComponent>();
	queue->QueuePushAttempt(gone->GetHandle(), NVec3(1, 0, 0));
	// A body hit twice is pushed twice.
	queue->QueuePushAttempt(kept->GetHandle(), NVec3(2, 0, 0));
	queue->QueuePushAttempt(kept->GetHandle(), NVec3(0.5f, 0, 0));
	// A body without a collision component does not move.
	DrivenBody* shapeless = Body(At(NVec3(0, 20, 0)));
	queue->QueuePushAttempt(shapeless->GetHandle(), NVec3(3, 0, 0));
	DeleteBody(gone);
	const unsigned int capacity = queue->pushAttempts.capacity;

	// The pusher has to move, since a body at rest keeps its queue for a later step.
	pusher->Velocity() = NVec3(64, 0, 0);
	Step();
	// Both entries for this body add up: 2 + 0.5 = 2.5.
	EXPECT_EQ(kept->Position(), NVec3(2.5f, -10, 0));
	EXPECT_EQ(shapeless->Position(), NVec3(0, 20, 0));
	EXPECT_EQ(queue->pushAttempts.count, 0u);
	EXPECT_EQ(queue->pushAttempts.capacity, capacity);
}
