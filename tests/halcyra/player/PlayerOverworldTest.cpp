#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "HalcyraMapWriter.h"
#include "NDefFile.h"
#include "NInputRecorder.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"
#include "NTickableBase.h"
#include "PlayerRoomsGL.h"
#include "SelectedController.h"
#include "Transition.h"
#include "TypedRooms.h"
#include "XInputWindow.h"

using namespace TypedRooms;

// The player's overworld steps in the started game, on the map "Overworld" of the test campaign
// of that name, written by the world writers: lone rooms (0, 0) and (1, 0) side by side. In (0, 0)
// a wall of solid cells stands at x 24-32, y 32-48 (12 px east of the box of a player at (8, 40))
// and another at x 32-40, y 64-80 (20 px east of a player at (8, 72)). The right exit of (0, 0)
// scrolls; every other exit is instant.

namespace
{
constexpr float TICK = 0.0625f;
constexpr unsigned char GAME_PASS = NTickGroup_Game;

class PlayerOverworldGL : public PlayerRoomsGL
{
protected:
	void SetUp() override
	{
		PlayerRoomsGL::SetUp();
		WriteMap();
		NDefFile campaign;
		campaign.LoadCooked("Overworld.vdd");
		halcyra->campaignMaps = campaign.Root.GetAllChildrenByName(NHashedString("Map"));
		halcyra->campaignPalettes = campaign.Root.GetAllChildrenByName(NHashedString("Palette"));
		halcyra->LoadMap("Overworld");
		ASSERT_TRUE(OVERWORLD_MOTION);
		halcyra->world.currentRoomX = 0;
		halcyra->world.currentRoomY = 0;
		halcyra->CompileRoom();
		PlaceAt(8, 8);
	}

	void WriteMap()
	{
		HalcyraWorld map;
		AddTypeSheet(map);
		HalcyraRoom& first = AddRoom(map, 0, 0);
		AddRoom(map, 1, 0);
		for (int row : {4, 5})
			SetType(first, 3, row, TILE_SOLID);
		for (int row : {8, 9})
			SetType(first, 4, row, TILE_SOLID);
		first.exits[3].TransitionType = 1;
		ASSERT_TRUE(HalcyraMapWriter().Write(map, folder->Path("overworld_walls.map").c_str()));
	}

	void PlaceAt(float x, float y)
	{
		player->spatialComp->currentState.position = NVec3(x, y, 0.0f);
		player->spatialComp->Init();
	}

	NVec3 Position() const { return player->spatialComp->currentState.position; }

	// One game step of the movement with the input held.
	void Tick(NVec3 held, unsigned char passes = GAME_PASS)
	{
		player->HandleOverworldMovement(TICK, passes, held);
		EXPECT_EQ(held, NVec3(0, 0, 0)) << "the input is used up";
	}

	static std::string Describe(NVec3 at) { return std::to_string(at.x) + ", " + std::to_string(at.y); }
};

const NVec3 EAST(1, 0, 0);
const NVec3 NONE(0, 0, 0);
} // namespace

TEST_F(PlayerOverworldGL, HeldInputGlidesCellToCellWithoutStandingStill)
{
	const float expected[] = {12, 16, 20, 24, 28, 32, 36, 40, 44};
	for (const float x : expected)
	{
		Tick(EAST);
		EXPECT_EQ(Describe(Position()), Describe(NVec3(x, 8, 0)));
	}
	EXPECT_EQ(player->stepState, 1);
	EXPECT_EQ(player->stepTarget.x, 56.0f);

	// Let go in the middle of a step: it runs to its end, then the player stands.
	for (int i = 0; i < 5; ++i)
		Tick(NONE);
	EXPECT_EQ(Describe(Position()), Describe(NVec3(56, 8, 0)));
	EXPECT_EQ(player->stepState, 0);
	Tick(NONE);
	EXPECT_EQ(Describe(Position()), Describe(NVec3(56, 8, 0)));
}

TEST_F(PlayerOverworldGL, TheStrongestAxisWinsAndTheTargetIsACellCentre)
{
	struct Case
	{
		NVec3 from;
		NVec3 input;
		NVec3 direction;
		NVec2 target;
	};
	const Case cases[] = {
	    {NVec3(8, 8, 0), NVec3(0.7f, 0.7f, 0), NVec3(0, 1, 0), NVec2(8, 24)},
	    {NVec3(8, 8, 0), NVec3(0.8f, 0.7f, 0), NVec3(1, 0, 0), NVec2(24, 8)},
	    {NVec3(88, 88, 0), NVec3(-0.7f, -0.7f, 0), NVec3(0, -1, 0), NVec2(88, 72)},
	    {NVec3(88, 88, 0), NVec3(-0.8f, -0.7f, 0), NVec3(-1, 0, 0), NVec2(72, 88)},
	    {NVec3(13, 8, 0), NVec3(1, 0, 0), NVec3(1, 0, 0), NVec2(24, 8)},
	    {NVec3(8, 19, 0), NVec3(0, 1, 0), NVec3(0, 1, 0), NVec2(8, 40)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(Describe(c.from) + " toward " + Describe(c.input));
		player->stepState = 0;
		PlaceAt(c.from.x, c.from.y);
		Tick(c.input);
		EXPECT_EQ(player->stepState, 1);
		EXPECT_EQ(player->stepDirection, c.direction);
		EXPECT_EQ(player->stepTarget.x, c.target.x);
		EXPECT_EQ(player->stepTarget.y, c.target.y);
	}
}

TEST_F(PlayerOverworldGL, ATurnOfMoreThan45DegreesRemembersThePreviousFacing)
{
	player->facing = NVec2(1, 0);
	player->previousFacing = NVec2(0, 0);
	Tick(EAST);
	EXPECT_EQ(player->previousFacing.x, 0.0f) << "no turn";
	for (int i = 0; i < 4; ++i)
		Tick(NVec3(0, 1, 0));
	EXPECT_EQ(player->facing.y, 1.0f);
	EXPECT_EQ(player->previousFacing.x, 1.0f);
}

TEST_F(PlayerOverworldGL, AWallWithinTheProbeTurnsThePlayerWithoutAStep)
{
	struct Case
	{
		float y;
		bool steps;
	};
	// The box reaches 4 px east of the centre: the near wall is 12 px away, the far one 20.
	const Case cases[] = {{40, false}, {72, true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.y);
		player->stepState = 0;
		player->facing = NVec2(0, 1);
		PlaceAt(8, c.y);
		for (int i = 0; i < 4; ++i)
			Tick(EAST);
		EXPECT_EQ(player->facing.x, 1.0f) << "it turns either way";
		EXPECT_EQ(Describe(Position()), Describe(NVec3(c.steps ? 24.0f : 8.0f, c.y, 0)));
	}
}

TEST_F(PlayerOverworldGL, AStepEndingBeyondTheRightEdgeTakesTheExitOfTheRoomLeft)
{
	PlaceAt(248, 8);
	for (int i = 0; i < 4; ++i)
		Tick(EAST);
	EXPECT_EQ(Describe(Position()), Describe(NVec3(264, 8, 0)));
	Tick(NONE);
	EXPECT_EQ(halcyra->world.currentRoomX, 1);
	EXPECT_EQ(halcyra->world.currentRoomY, 0);
	EXPECT_EQ(Describe(Position()), Describe(NVec3(8, 8, 0))) << "wrapped into the new room";
	const auto* scroll = dynamic_cast<Transition*>(
	    NSubroutineMgr::GetInstance()->GetSubroutine(NHashedString("Room Transition")));
	ASSERT_NE(scroll, nullptr);
	EXPECT_EQ(scroll->type, TRANSITION_SCROLLED)
	    << "the right exit of room (0, 0), not the left one of (1, 0)";
}

TEST_F(PlayerOverworldGL, APositionBeyondEveryRoomEndsTheStepWithoutARoomChange)
{
	for (const float x :
	     {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f})
	{
		SCOPED_TRACE(x);
		player->stepState = 1;
		player->stepElapsed = player->stepDuration;
		PlaceAt(x, 8);
		Tick(NONE);
		EXPECT_EQ(player->stepState, 0);
		EXPECT_EQ(halcyra->world.currentRoomX, 0);
	}
	// Far, yet within the map's reach: the wrap is computed at once.
	player->stepState = 1;
	player->stepElapsed = player->stepDuration;
	PlaceAt(256.0f * 40000.0f + 8.0f, 8);
	Tick(NONE);
	EXPECT_GE(Position().x, 0.0f);
	EXPECT_LE(Position().x, 256.0f);
}

TEST_F(PlayerOverworldGL, OnlyTheGamePassMoves)
{
	Tick(EAST, NTickGroup_Render);
	EXPECT_EQ(player->stepState, 0);
	EXPECT_EQ(Describe(Position()), Describe(NVec3(8, 8, 0)));
}

namespace
{
// The same map stepped through whole frames of one 1/60 s game step each, with real keys.
class OverworldStepGL : public PlayerOverworldGL
{
protected:
	void SetUp() override
	{
		PlayerOverworldGL::SetUp();
		halcyra->throttlingDone = true;
		halcyra->fixedEngineDelta = NBaseGame::RecorderStepDelta;
		ASSERT_TRUE(keys.Open());
	}

	void TearDown() override
	{
		NInputRecorder::GetInstance()->Clear();
		PlayerOverworldGL::TearDown();
	}

	void Frames(int count)
	{
		for (int i = 0; i < count; ++i)
			halcyra->RunFrame();
	}

	// Room (0, 0) entered again, the player standing at (x, y) past the input lock.
	void Restart(float x, float y)
	{
		NSubroutineMgr::GetInstance()->FinishAllSubroutines();
		halcyra->world.currentRoomX = 0;
		halcyra->world.currentRoomY = 0;
		halcyra->CompileRoom();
		player->stepState = 0;
		player->stepElapsed = 0.0f;
		player->overworldInputLock = -1.0f;
		player->facing = player->previousFacing = NVec2(0, 1);
		PlaceAt(x, y);
		halcyra->gameTime = 0.0f;
	}

	// Each frame's position as float bits and the current room.
	std::vector<uint32_t> Trace(int frames, bool holdRight)
	{
		std::vector<uint32_t> trace;
		if (holdRight)
			keys.PressKey(XK_Right);
		for (int i = 0; i < frames; ++i)
		{
			Frames(1);
			const NVec3 at = Position();
			uint32_t bits[2];
			std::memcpy(bits, &at.x, sizeof bits);
			trace.insert(trace.end(), {bits[0], bits[1], (uint32_t)halcyra->world.currentRoomX});
		}
		if (holdRight)
			keys.ReleaseKey(XK_Right);
		return trace;
	}

	XInputWindow keys;
};
} // namespace

TEST_F(OverworldStepGL, HeldKeysWaitOutTheLockThenStepAndAnExactDiagonalGoesSouth)
{
	keys.PressKey(XK_Right);
	Frames(6);
	EXPECT_EQ(Describe(Position()), Describe(NVec3(8, 8, 0))) << "a fifth of a second after entering the map";
	Frames(60);
	keys.ReleaseKey(XK_Right);
	EXPECT_GT(Position().x, 40.0f);
	Frames(30);
	EXPECT_EQ(player->stepState, 0);
	const NVec3 stood = Position();
	EXPECT_EQ(std::fmod(stood.x - 8.0f, 16.0f), 0.0f) << "a cell centre: " << Describe(stood);
	EXPECT_EQ(stood.y, 8.0f);

	keys.PressKey(XK_Right);
	keys.PressKey(XK_Down);
	Frames(3);
	keys.ReleaseKey(XK_Right);
	keys.ReleaseKey(XK_Down);
	EXPECT_EQ(player->stepDirection, NVec3(0, 1, 0));
	EXPECT_EQ(player->stepTarget.x, stood.x);
	EXPECT_EQ(player->stepTarget.y, 24.0f);
}

// The stick through the controller's real path: an exact diagonal goes north or south, a stronger
// axis wins, and the step ends on a cell centre whatever the start.
TEST_F(OverworldStepGL, AStickHeldAtADiagonalStepsAlongOneAxisToACellCentre)
{
	SelectedController pad("Pad");
	struct Case
	{
		NVec2 from;
		NVec2 stick;
		NVec3 direction;
		NVec2 target;
	};
	const Case cases[] = {
	    {NVec2(120, 40), NVec2(-0.7f, 0.7f), NVec3(0, 1, 0), NVec2(120, 56)},
	    {NVec2(120, 40), NVec2(0.7f, -0.7f), NVec3(0, -1, 0), NVec2(120, 24)},
	    {NVec2(125, 40), NVec2(-0.8f, 0.7f), NVec3(-1, 0, 0), NVec2(104, 40)},
	    {NVec2(125, 35), NVec2(0.7f, 0.8f), NVec3(0, 1, 0), NVec2(120, 56)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(Describe(NVec3(c.from.x, c.from.y, 0)) + " with the stick at " +
		             Describe(NVec3(c.stick.x, c.stick.y, 0)));
		Restart(c.from.x, c.from.y);
		pad.HoldStick(c.stick.x, c.stick.y);
		Frames(3);
		pad.HoldStick(0.0f, 0.0f);
		EXPECT_EQ(player->stepState, 1);
		EXPECT_EQ(player->stepDirection, c.direction);
		EXPECT_EQ(player->stepTarget.x, c.target.x);
		EXPECT_EQ(player->stepTarget.y, c.target.y);
	}
}

TEST_F(OverworldStepGL, ARecordedWalkAcrossARoomEdgePlaysBackBitForBit)
{
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	Restart(216, 8);
	recorder->ToggleRecording();
	const std::vector<uint32_t> recorded = Trace(90, true);
	recorder->ToggleRecording();
	ASSERT_EQ(recorded.back(), 1u) << "the walk crossed into room (1, 0)";

	Restart(216, 8);
	recorder->TogglePlayback();
	const std::vector<uint32_t> played = Trace(90, false);
	recorder->StopRecordingPlayback();
	EXPECT_EQ(played, recorded);
}
