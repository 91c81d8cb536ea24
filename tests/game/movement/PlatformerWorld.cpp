/*
 * Builds the bodies for side-view movement tests and logs the physics callbacks they raise. Player
 * and Actor both hand their physics component to Record, which installs five small forwarders that
 * end in Note. Note appends to one file-wide list, since the callbacks receive an entity and no
 * world; Calls filters that list and ForgetCalls empties it. The constructor clears it too, so a
 * new world does not see the calls of an earlier one.
 */
#include "PlatformerWorld.h"

#include <cmath>

#include "NLogicCore.h"
#include "NPhysicsGlobals.h"

const float PlatformerWorld::LandHeights[2] = {51.932159f, 33.38496f};

namespace
{
std::vector<PhysicsCall> Recorded;

void Note(const char* kind, NEntity* owner, int jumpIndex, bool flag, const NCollisionResult* hit)
{
	NSpatialComponent* spatial = owner->GetComponent<NSpatialComponent>();
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	// The step number is game time divided by step length, rounded because the float quotient may
	// fall just beside a whole number: 0.5 s at 1/60 s is step 30. Without a hit, normal and
	// position stay default vectors.
	Recorded.push_back({kind, std::lround(game->gameTime / game->stepDelta), owner, jumpIndex, flag,
	                    hit != nullptr ? hit->geometricNormal : NVec3(), hit != nullptr ? hit->position : NVec3(),
	                    spatial->currentState.velocity});
}

void OnJump(NEntity* owner, int jumpIndex)
{
	Note("jump", owner, jumpIndex, false, nullptr);
}

void OnLand(NEntity* owner, const NCollisionResult& hit, bool hard)
{
	Note("land", owner, -1, hard, &hit);
}

void OnSlide(NEntity* owner, const NCollisionResult& hit, bool flag)
{
	Note("slide", owner, -1, flag, &hit);
}

void OnUnground(NEntity* owner)
{
	Note("unground", owner, -1, false, nullptr);
}

void OnWallHug(NEntity* owner, const NCollisionResult& hit)
{
	Note("hug", owner, -1, false, &hit);
}

void Record(NPhysicsComponent* physics)
{
	physics->SetJumpCallback(OnJump);
	physics->SetLandCallback(OnLand);
	physics->SetSlideCallback(OnSlide);
	physics->SetUngroundCallback(OnUnground);
	physics->SetWallHugCallback(OnWallHug);
}
} // namespace

PlatformerWorld::PlatformerWorld()
{
	NPhysicsGlobals::WorldUp = NVec3(0, -1, 0);
	game.stepDelta = StepLength;
	ForgetCalls();
}

DrivenBody* PlatformerWorld::Block(float left, float top, float right, float bottom)
{
	// The edges become a centre and half extents: Block(0, 100, 40, 120) gives half (20, 10) and
	// centre (20, 110).
	const NVec3 half((right - left) * 0.5f, (bottom - top) * 0.5f, 0);
	return Wall(NVec3(left + half.x, top + half.y, 0), half);
}

PlatformerActor* PlatformerWorld::Player(const NVec3& position, int jumps)
{
	PlatformerActor* player = Build<PlatformerActor>(Solid(position, NVec3(HalfWidth, HalfHeight, 0)) + "<Physics/>");
	player->driver = PlatformerActor::Driver_Player;
	NPhysicsComponent* physics = Physics(player);
	// The 2 is the length of LandHeights and must change with it.
	physics->InitConstants(RunSpeed, LandHeights, 2, ApexTime, ReleaseFactor, 0.0f);
	physics->maxJumps = jumps;
	physics->jumpsLeft = jumps;
	Record(physics);
	return player;
}

PlatformerActor* PlatformerWorld::Actor(const NVec3& position, const NVec3& halfExtents)
{
	PlatformerActor* actor =
	    Build<PlatformerActor>(Solid(position, halfExtents) + "<Physics/>");
	Record(Physics(actor));
	NLogicCore::Action("initphysics self", actor->GetHandle(), NHandle());
	return actor;
}

bool PlatformerWorld::Settle(PlatformerActor* body)
{
	// A body already grounded takes no step. The flag is read again after the loop, so a landing
	// on the 120th step still counts.
	for (int i = 0; i < 120 && !Physics(body)->grounded; ++i)
	{
		Step();
	}
	return Physics(body)->grounded;
}

long PlatformerWorld::Steps() const
{
	return std::lround(game.gameTime / game.stepDelta);
}

std::vector<PhysicsCall> PlatformerWorld::Calls(const char* kind)
{
	// Entries are copied, so a result outlives ForgetCalls.
	std::vector<PhysicsCall> found;
	for (const PhysicsCall& call : Recorded)
	{
		if (call.kind == kind)
		{
			found.push_back(call);
		}
	}
	return found;
}

void PlatformerWorld::ForgetCalls()
{
	Recorded.clear();
}
