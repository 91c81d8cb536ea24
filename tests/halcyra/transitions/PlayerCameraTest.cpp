/*
 * Checks where the player's camera rule puts the room camera and when the player counts as
 * indisposed. Each camera test sets the camera's place and the player's drawn positions, then asks
 * GetCameraPosition for the result or lets FollowWithCamera or InitCamera move the camera.
 * Transitions are recognised by subroutine name, so an idle subroutine under the right name stands
 * in for a real one.
 */
#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "NSubroutine.h"
#include "NSubroutineMgr.h"

// The rule by which the room camera follows the player, and the states that hold the player still.

namespace
{
class PlayerCameraTest : public CameraWorld
{
protected:
	void TearDown() override
	{
		// The flag is global and one test turns it on, which would leave the narrow vertical
		// window to the tests after it.
		OVERWORLD_MOTION = false;
		CameraWorld::TearDown();
	}

	// The player drawn at `shown`, having been drawn at `last` the frame before.
	void Show(NVec3 last, NVec3 shown)
	{
		player->spatialComp->previousRenderState.position = last;
		player->spatialComp->renderState.position = shown;
	}

	// Gives the same position as last and current and asks for no soft follow, so the result rests
	// on the camera's place and the player's alone.
	NVec3 CameraFor(NVec3 camera, NVec3 shown)
	{
		game.roomCamera->setPos(camera);
		Show(shown, shown);
		bool outside = false;
		return player->GetCameraPosition(false, outside);
	}
};

// A subroutine that runs until finished.
class Waiting : public NSubroutine
{
};
} // namespace

TEST_F(PlayerCameraTest, ALoneRoomKeepsTheCameraOnItsCentre)
{
	// In a region of one room, 256 by 224, the lowest and highest camera places are both (128,
	// 112), so the player's distance cannot matter.
	for (const NVec3 shown : {NVec3(0, 0, 0), NVec3(250, 200, 0), NVec3(-50, 300, 0), NVec3(128, 112, 0)})
		ExpectAt(CameraFor(NVec3(40, 30, -17), shown), NVec3(128, 112, -17), "lone room");
}

TEST_F(PlayerCameraTest, InAWideRegionTheCameraFollowsOutsideADeadZoneWithinTheRegion)
{
	SetRegion(0, 0, 512, 224);
	// The window reaches 12 to each side: a player at 140.5 pulls the camera to 128.5. The
	// region's limits come last: 500 gives 488, held at 512 - 128 = 384.
	const struct
	{
		float camera;
		float player;
		float expected;
	} cases[] = {
	    {128, 135, 128},                                         // inside the dead zone
	    {128, 140.5f, 128.5f}, {128, 300, 288}, {288, 500, 384}, // the right room's centre at most
	    {300, 100, 128},                                         // the left room's at least
	    {200, 189, 200},
	};
	for (const auto& c : cases)
	{
		const NVec3 at = CameraFor(NVec3(c.camera, 112, -17), NVec3(c.player, 112, 0));
		EXPECT_FLOAT_EQ(at.x, c.expected) << c.camera << " " << c.player;
		EXPECT_FLOAT_EQ(at.y, 112) << c.camera << " " << c.player;
	}
}

TEST_F(PlayerCameraTest, TheVerticalWindowIsNarrowerOnTheOverworld)
{
	// Two rooms high, the region lets y run from 112 to 336, so neither result is a limit: 230 -
	// 28 = 202, and 230 - 12 = 218 on the overworld.
	SetRegion(0, 0, 256, 448);
	EXPECT_FLOAT_EQ(CameraFor(NVec3(128, 200, -17), NVec3(128, 230, 0)).y, 202);
	OVERWORLD_MOTION = true;
	EXPECT_FLOAT_EQ(CameraFor(NVec3(128, 200, -17), NVec3(128, 230, 0)).y, 218);
}

TEST_F(PlayerCameraTest, SoftFollowKeepsTheDistanceUntilThePlayerIsBackInTheWindow)
{
	SetRegion(0, 0, 1024, 224);
	const struct
	{
		float last;
		float shown;
		float expected;
		bool outside;
	} cases[] = {
	    {340, 342, 302, true},    // 40 px away: stays 40 behind
	    {340.3f, 342, 301, true}, // 40.3 px: 41 behind
	    {310, 312, 300, false},   // back within 12 px
	    {290, 280, 292, false},
	};
	for (const auto& c : cases)
	{
		game.roomCamera->setPos(NVec3(300, 112, -17));
		Show(NVec3(c.last, 112, 0), NVec3(c.shown, 112, 0));
		// Starts with the wrong answer, so a call that leaves the flag unwritten fails.
		bool outside = !c.outside;
		const NVec3 at = player->GetCameraPosition(true, outside);
		EXPECT_FLOAT_EQ(at.x, c.expected) << c.last;
		EXPECT_EQ(outside, c.outside) << c.last;
	}

	// Each frame's rule: the flag goes once the player is back inside the window.
	player->cameraSoftFollow = true;
	game.roomCamera->setPos(NVec3(300, 112, -17));
	Show(NVec3(340, 112, 0), NVec3(342, 112, 0));
	player->FollowWithCamera();
	EXPECT_TRUE(player->cameraSoftFollow);
	EXPECT_FLOAT_EQ(game.roomCamera->pos.x, 302);
	Show(NVec3(310, 112, 0), NVec3(309, 112, 0));
	player->FollowWithCamera();
	EXPECT_FALSE(player->cameraSoftFollow);
	EXPECT_FLOAT_EQ(game.roomCamera->pos.x, 302);
}

TEST_F(PlayerCameraTest, ARunningTransitionHoldsSoftFollowAndLeavesTheCameraAlone)
{
	SetRegion(0, 0, 1024, 224);
	NSubroutineMgr::GetInstance()->RunSubroutine(new Waiting(), NHashedString("Room Transition"), 0);
	game.roomCamera->setPos(NVec3(300, 112, -17));
	Show(NVec3(600, 112, 0), NVec3(600, 112, 0));
	player->FollowWithCamera();
	EXPECT_TRUE(player->cameraSoftFollow);
	EXPECT_FLOAT_EQ(game.roomCamera->pos.x, 300);
}

TEST_F(PlayerCameraTest, InitCameraPlacesTheCameraAtOnceAndEndsSoftFollow)
{
	SetRegion(0, 0, 1024, 224);
	game.roomCamera->setPos(NVec3(128, 40, 5));
	PlacePlayer(NVec3(600, 50, 0));
	player->cameraSoftFollow = true;
	// The ordinary follow would stop 12 short, at 588; here x lands on the player.
	player->InitCamera();
	ExpectAt(game.roomCamera->pos, NVec3(600, 112, -17), "on the player, within the region");
	EXPECT_FALSE(player->cameraSoftFollow);
}

TEST_F(PlayerCameraTest, ThePlayerIsIndisposedWhileDeadTransitioningOrInTheIntro)
{
	EXPECT_FALSE(player->IsIndisposed());
	player->deathTimer = 0.5f;
	EXPECT_TRUE(player->IsIndisposed());
	player->deathTimer = 0.0f;
	for (const char* name : {"Room Transition", "Door Transition", "Intro Splash Cinematic"})
	{
		NSubroutineMgr::GetInstance()->RunSubroutine(new Waiting(), NHashedString(name), 0);
		EXPECT_TRUE(player->IsIndisposed()) << name;
		EXPECT_EQ(player->IsIntroShowing(), std::string(name) == "Intro Splash Cinematic") << name;
		EXPECT_EQ(player->IsTransitioning(), std::string(name) != "Intro Splash Cinematic") << name;
		// Ends this one before the next starts, so that each name is tested alone.
		NSubroutineMgr::GetInstance()->FinishSubroutine(NHashedString(name));
	}
	EXPECT_FALSE(player->IsIndisposed());
}
