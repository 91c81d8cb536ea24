#include "AllocationCount.h"
#include "GameStepScene.h"
#include "MovementWorld.h"
#include "NSpatialComponent.h"

namespace
{
using GameStep = MovementWorld;

// Inside the room's walls, floor and ceiling.
bool InsideTheRoom(NEntity* body)
{
	const NVec3& position = body->GetComponent<NSpatialComponent>()->currentState.position;
	return position.x > 8.0f && position.x < 248.0f && position.y > 8.0f && position.y < 216.0f;
}
} // namespace

// The benchmark's room: once the shared lists and the bodies' queues have grown, a game step of
// 51 bodies moving, landing, bouncing and pushing allocates nothing, and no body leaves the room.
TEST_F(GameStep, TheRoomsStepsAllocateNothingAfterWarmingUpAndKeepEveryBodyInside)
{
	GameStepScene scene(game);
	for (int i = 0; i < 60; ++i)
	{
		scene.Step();
	}
	const long before = AllocationCount();
	for (int i = 0; i < 120; ++i)
	{
		scene.Step();
	}
	EXPECT_EQ(AllocationCount() - before, 0);
	EXPECT_TRUE(InsideTheRoom(scene.player));
	for (PlatformerActor* actor : scene.actors)
	{
		EXPECT_TRUE(InsideTheRoom(actor));
	}
}
