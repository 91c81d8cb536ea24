/*
 * Walks the player right from room (0, 0) with a key held and looks at the game after each step.
 * One test lists the rooms entered, the autosaves and how long the scroll holds the player; the
 * other records a walk, plays it back and compares the two step by step. Both begin with Start, so
 * that two walks in one test set out alike.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "NCamera.h"
#include "NInputRecorder.h"
#include "NSpatialComponent.h"
#include "RoomEdgesGL.h"

// The player walked through the rooms by real keys, a step per frame: rooms, positions, both cameras
// and the autosaves of each step.

namespace
{
uint32_t Bits(float value)
{
	// Bits rather than floats are compared: 0 and -0 differ, and a NaN equals itself.
	uint32_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}

// Everything one step shows of the walk, as bits.
std::vector<uint32_t> Snapshot(const HalcyraGame& game, const Player& player)
{
	const NVec3 at = player.spatialComp->currentState.position;
	const NVec3 room = game.roomCamera->pos;
	const NVec3 old = game.transitionCamera->pos;
	// The room's column stays first, as the playback test reads it at index 0.
	return {(uint32_t)game.world.currentRoomX,
	        (uint32_t)game.world.currentRoomY,
	        Bits(at.x),
	        Bits(at.y),
	        Bits(room.x),
	        Bits(room.y),
	        Bits(room.z),
	        Bits(old.x),
	        Bits(old.y)};
}

constexpr int WALK_STEPS = 420;

class RoomWalkGL : public RoomEdgesGL
{
protected:
	void TearDown() override
	{
		// The recorder is shared by the whole process, so a recording would otherwise reach the
		// next test.
		NInputRecorder::GetInstance()->Clear();
		RoomEdgesGL::TearDown();
	}

	void Start()
	{
		StandIn(0, 0, 200.0f);
		// Set after StandIn, whose settling steps run the game; a recording and its playback must
		// start at the same time.
		halcyra->gameTime = 0.0f;
	}

	// Right held from the first step, a jump on the way; each step's snapshot.
	std::vector<std::vector<uint32_t>> Walk(bool pressKeys)
	{
		std::vector<std::vector<uint32_t>> steps;
		for (int step = 0; step < WALK_STEPS; ++step)
		{
			if (pressKeys && step == 0)
				keys.PressKey(XK_Right);
			// Space is down for ten steps, 20 to 29; keys change before the step that is to see
			// them.
			if (pressKeys && (step == 20 || step == 30))
				step == 20 ? keys.PressKey(XK_space) : keys.ReleaseKey(XK_space);
			Steps(1);
			steps.push_back(Snapshot(*halcyra, *player));
		}
		if (pressKeys)
			keys.ReleaseKey(XK_Right);
		return steps;
	}

	static int FirstDifference(const std::vector<std::vector<uint32_t>>& a,
	                           const std::vector<std::vector<uint32_t>>& b)
	{
		for (size_t i = 0; i < a.size() && i < b.size(); ++i)
			if (a[i] != b[i])
				return (int)i;
		// When one walk is the start of the other, they differ where the shorter ends: 400 steps
		// against 420 give 400.
		return a.size() == b.size() ? -1 : (int)std::min(a.size(), b.size());
	}
};
} // namespace

TEST_F(RoomWalkGL, WalkingRightCrossesIntoEachRoomScrollsWhereAskedAndSavesAtEachSideEdge)
{
	Start();
	// Drops the saves counted so far, so that the sum covers the walk alone.
	saves->Count();
	std::vector<std::string> rooms;
	int saved = 0;
	int heldSteps = 0;
	NVec3 heldAt;
	keys.PressKey(XK_Right);
	for (int step = 0; step < WALK_STEPS; ++step)
	{
		Steps(1);
		const std::string room =
		    std::to_string(halcyra->world.currentRoomX) + "," + std::to_string(halcyra->world.currentRoomY);
		if (rooms.empty() || rooms.back() != room)
		{
			EXPECT_TRUE(rooms.empty() || player->spatialComp->currentState.position.x < 8.0f)
			    << "entered at the left edge of " << room;
			rooms.push_back(room);
		}
		saved += saves->Count();
		if (player->IsTransitioning())
		{
			// The scroll holds the player still.
			if (heldSteps++ > 0)
			{
				EXPECT_EQ(player->spatialComp->currentState.position, heldAt) << step;
			}
			heldAt = player->spatialComp->currentState.position;
		}
	}
	keys.ReleaseKey(XK_Right);
	EXPECT_EQ(rooms, (std::vector<std::string>{"0,0", "1,0", "9,0"}));
	EXPECT_EQ(saved, 2) << "one autosave per side edge";
	EXPECT_EQ(heldSteps, 75) << "the far room's scroll: 1.25 s of 1/60 s steps";
	EXPECT_GT(player->spatialComp->currentState.position.x, 16.0f) << "walking on after the scroll";
	EXPECT_EQ(halcyra->roomCamera->pos, NVec3(128, 112, -17));
}

TEST_F(RoomWalkGL, ARecordedWalkThroughSeveralRoomsPlaysBackBitForBitCamerasIncluded)
{
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	Start();
	recorder->ToggleRecording();
	const std::vector<std::vector<uint32_t>> recorded = Walk(true);
	recorder->ToggleRecording();
	ASSERT_EQ(recorded.back()[0], 9u) << "the walk reached the far room";

	Start();
	// No keys are pressed in this walk, so the held key and the jump must come from the recording.
	recorder->TogglePlayback();
	const std::vector<std::vector<uint32_t>> played = Walk(false);
	recorder->StopRecordingPlayback();
	EXPECT_EQ(FirstDifference(played, recorded), -1);
}
