/*
 * Drives the player object directly and reads the results back from its physics, box and spatial
 * state. OVERWORLD_MOTION and SWIMMING_MOTION are globals that the player's operations consult, so
 * the fixture clears them around each test. SetOverworld changes its flag itself, while
 * SetSwimmingProps works from flags the test has already written; the flag therefore has to be set
 * before that call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CollisionLineDef.h"
#include "HalcyraLineDef.h"
#include "NCollisionBox.h"
#include "NCollisionComponent.h"
#include "NCollisionPoint.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"
#include "PlayerWorld.h"

// The movement set-ups, the room settings that need no window and the operations the game calls
// on the player after a teleport or a script.

namespace
{
class PlayerModes : public PlayerWorld
{
protected:
	// The flags outlive a test, so they are cleared before the base set-up: the first test expects
	// side-view sizes right after it.
	void SetUp() override
	{
		OVERWORLD_MOTION = SWIMMING_MOTION = false;
		PlayerWorld::SetUp();
	}

	void TearDown() override
	{
		PlayerWorld::TearDown();
		OVERWORLD_MOTION = SWIMMING_MOTION = false;
	}

	// Looked up on each call, so a test reads the box the component holds after a mode change.
	NCollisionBox& Box() { return *Cast<NCollisionBox>(player->collisionComp->GetPrimitiveByName(NHashedString())); }
	// A reference into the current state, for setting as well as reading. World up is (0, -1, 0)
	// in side view, so a positive speed points down.
	float& VerticalSpeed() { return player->spatialComp->currentState.velocity.y; }
};

TEST_F(PlayerModes, EachModeSizesTheBodyAndBoxAndSetsTheWorldUpAndTheMovementState)
{
	EXPECT_EQ(player->spatialComp->currentState.scale, NVec3(16, 24, 1)) << "side view from the start";
	EXPECT_EQ(Box().halfExtents, NVec3(5, 8, 1));

	// These values differ from the ones the switch must leave, so a field it forgot to reset would
	// fail below.
	player->facing = NVec2(1, 0);
	player->stepState = 2;
	player->iceVelocityX = 30.0f;
	Physics().grounded = false;
	player->SetOverworld(true);
	EXPECT_TRUE(OVERWORLD_MOTION);
	EXPECT_EQ(player->spatialComp->currentState.scale, NVec3(16, 16, 1));
	EXPECT_EQ(NPhysicsGlobals::WorldUp, NVec3(0, 0, 1));
	EXPECT_EQ(Box().halfExtents, NVec3(4, 4, 1));
	EXPECT_EQ(Physics().heightCount, 0) << "no jumps on the overworld";
	EXPECT_EQ(Physics().moveSpeed, 88.32f);
	EXPECT_TRUE(Physics().grounded) << "reset as for a spawn on the ground";
	EXPECT_EQ(player->facing, NVec2(0, 1));
	EXPECT_EQ(player->previousFacing, NVec2(0, 1));
	EXPECT_EQ(player->stepState, 0);
	EXPECT_EQ(player->iceVelocityX, 0.0f);
	EXPECT_EQ(player->overworldInputLock, 0.2f);

	// The same mode again runs no set-up: the lock keeps its count-down.
	player->overworldInputLock = 0.125f;
	player->SetOverworld(true);
	EXPECT_EQ(player->overworldInputLock, 0.125f);

	player->SetOverworld(false);
	EXPECT_FALSE(OVERWORLD_MOTION);
	EXPECT_EQ(player->spatialComp->currentState.scale, NVec3(16, 24, 1));
	EXPECT_EQ(NPhysicsGlobals::WorldUp, NVec3(0, -1, 0));
	EXPECT_EQ(Box().halfExtents, NVec3(5, 8, 1));
	EXPECT_EQ(Physics().heightCount, 2);
	EXPECT_EQ(player->overworldInputLock, -1.0f);
}

TEST_F(PlayerModes, WaterHalvesTheFallSpeedAndTheVerticalSpeedFollowsTheChangeBy65Percent)
{
	// Must be above zero: with 0 the halved limit would equal the old one and the check would
	// prove nothing.
	const float landFall = Physics().maxFallSpeed;
	ASSERT_GT(landFall, 0.0f);
	EXPECT_EQ(Physics().moveSpeed, 88.32f);

	// The speed takes 65% of the relative change in the fall limit. Halving is -50%, so 100 * (1 -
	// 0.325) = 67.5; doubling on the way out is +100%, so 100 * (1 + 0.65) = 165.
	VerticalSpeed() = 100.0f;
	SWIMMING_MOTION = true;
	player->SetSwimmingProps();
	EXPECT_FLOAT_EQ(Physics().maxFallSpeed, landFall * 0.5f);
	EXPECT_EQ(Physics().moveSpeed, 44.16f);
	EXPECT_FLOAT_EQ(VerticalSpeed(), 67.5f) << "entering water";

	VerticalSpeed() = 100.0f;
	SWIMMING_MOTION = false;
	player->SetSwimmingProps();
	EXPECT_FLOAT_EQ(Physics().maxFallSpeed, landFall);
	EXPECT_FLOAT_EQ(VerticalSpeed(), 165.0f) << "leaving water";
}

TEST_F(PlayerModes, WithoutAFallSpeedToCompareWithTheVerticalSpeedIsKept)
{
	// Leaving the overworld: its physics has no fall speed.
	player->SetOverworld(true);
	ASSERT_EQ(Physics().maxFallSpeed, 0.0f);
	VerticalSpeed() = 100.0f;
	OVERWORLD_MOTION = false;
	// The old limit is 0, which gives no ratio to scale by, so the speed stays at 100 while the
	// limit is replaced.
	player->SetSwimmingProps();
	EXPECT_EQ(VerticalSpeed(), 100.0f);
	EXPECT_GT(Physics().maxFallSpeed, 0.0f);

	// The overworld itself leaves physics and speed alone.
	OVERWORLD_MOTION = true;
	// The count of 2 comes from the side-view set-up just above; an overworld set-up would have
	// made it 0.
	player->SetSwimmingProps();
	EXPECT_EQ(VerticalSpeed(), 100.0f);
	EXPECT_EQ(Physics().heightCount, 2);
}

TEST_F(PlayerModes, ATeleportToTheRegionsSideEdgeWalksThePlayerInward)
{
	game.world.regionLeft = 256.0f;
	game.world.regionRight = 768.0f;
	// The walk starts up to 16 px inside an edge: 256 + 16 = 272 still walks and 273 does not, and
	// 768 - 16 = 752 walks the other way. On the overworld even 266 starts none.
	const struct
	{
		float x;
		bool overworld;
		float timer;
		NVec3 direction;
	} cases[] = {
	    {266.0f, false, 0.3f, NVec3(1, 0, 0)},  {272.0f, false, 0.3f, NVec3(1, 0, 0)},
	    {273.0f, false, -1.0f, NVec3()},        {512.0f, false, -1.0f, NVec3()},
	    {752.0f, false, 0.3f, NVec3(-1, 0, 0)}, {760.0f, false, 0.3f, NVec3(-1, 0, 0)},
	    {266.0f, true, -1.0f, NVec3()},
	};
	for (const auto& c : cases)
	{
		OVERWORLD_MOTION = c.overworld;
		// Reset for each case, because the cases without a walk expect these values untouched.
		player->autoWalkTimer = -1.0f;
		player->autoWalkDirection = NVec3();
		player->spatialComp->currentState.position = NVec3(c.x, 100, 0);
		player->TryEnterRoomFromTeleport();
		EXPECT_EQ(player->autoWalkTimer, c.timer) << c.x;
		EXPECT_EQ(player->autoWalkDirection, c.direction) << c.x;
	}
}

TEST_F(PlayerModes, WallHuggingIsRefusedOnlyOnLinesOfType7)
{
	NEntity placer;
	NSpatialComponent* spatial = placer.AddComponent<NSpatialComponent>();
	const struct
	{
		int type;
		bool allowed;
	} lines[] = {{7, false}, {8, true}, {1, true}};
	for (const auto& l : lines)
	{
		CollisionLineDef line(HalcyraLineDef{0, 0, 0, 16, l.type}, spatial);
		NCollisionResult hit;
		// The result only points at the line, which lives for this pass of the loop.
		hit.other = &line;
		EXPECT_EQ(Physics().CanHugWall(hit), l.allowed) << l.type;
	}
	NCollisionPoint point;
	NCollisionResult other;
	other.other = &point;
	EXPECT_TRUE(Physics().CanHugWall(other)) << "another shape";
}

TEST_F(PlayerModes, RoomSettingsKeepTheSafeSpaceAndForwardTheCourseAndRejumpWaitsForTheNextTick)
{
	player->SetSafeSpace(true);
	EXPECT_TRUE(player->safeSpace);
	player->SetSafeSpace(false);
	EXPECT_FALSE(player->safeSpace);

	player->SetSpeedrun(true, true, NHashedString("Course"));
	EXPECT_TRUE(Speedrun().onCourse);
	EXPECT_TRUE(Speedrun().timerActive);
	EXPECT_EQ(Speedrun().courseId, NHashedString("Course"));

	EXPECT_FALSE(player->rejumpPending);
	// No tick runs in this test, so the flag is seen as the call left it.
	player->AllowRejump();
	EXPECT_TRUE(player->rejumpPending);
}

TEST_F(PlayerModes, ThePlayersBoxBlocksNothingAndReportsEveryContact)
{
	NCollisionPoint point;
	EXPECT_FALSE(Box().BlocksOther(&point));
	EXPECT_TRUE(Box().PingsOther(&point));
}
} // namespace
