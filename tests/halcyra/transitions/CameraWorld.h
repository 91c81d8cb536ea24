#pragma once

#include "NCamera.h"
#include "NSpatialComponent.h"
#include "PlayerWorld.h"

// PlayerWorld with the game's room and transition cameras and the world's region edges, the
// player placed by hand.
class CameraWorld : public PlayerWorld
{
protected:
	void SetUp() override
	{
		PlayerWorld::SetUp();
		game.roomCamera = new NCamera();
		game.transitionCamera = new NCamera();
		game.TransitionSpeed = 1.0f;
		SetRegion(0, 0, 256, 224);
	}

	void TearDown() override
	{
		delete game.roomCamera;
		delete game.transitionCamera;
		game.roomCamera = game.transitionCamera = nullptr;
		PlayerWorld::TearDown();
	}

	void SetRegion(float left, float top, float right, float bottom)
	{
		game.world.regionLeft = left;
		game.world.regionTop = top;
		game.world.regionRight = right;
		game.world.regionBottom = bottom;
	}

	// The player at rest there, every state alike.
	void PlacePlayer(NVec3 at)
	{
		player->spatialComp->currentState.position = at;
		player->spatialComp->Init();
	}

	static void ExpectAt(const NVec3& actual, const NVec3& expected, const char* what)
	{
		EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
		EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
		EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
	}
};
