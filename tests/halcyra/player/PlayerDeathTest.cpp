#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AutosaveWrites.h"
#include "HalcEntity.h"
#include "HalcyraTileType.h"
#include "NHealthComponent.h"
#include "NInputRecorder.h"
#include "NSpatialComponent.h"
#include "WaterGL.h"

namespace
{
const NVec3 UP(0.0f, -1.0f, 0.0f);
// Where a respawn at the slot's (64, 150) stands on the floor of row 20, held off it by the sweep's
// skin.
const NVec3 STANDING(64.0f, 152.0f, 0.0f);
constexpr float SKIN = 0.02f;
constexpr int DEATH_PRIORITY = 110;
// The walk reaches the pool within 30 steps; the respawn comes 36 steps later.
constexpr int RELEASE_STEP = 50;

uint32_t Bits(float value)
{
	uint32_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}
} // namespace

class DeathGL : public WaterGL
{
protected:
	void TearDown() override
	{
		NInputRecorder::GetInstance()->Clear();
		WaterGL::TearDown();
	}

	// The countdown run down in game steps of a quarter second, which reach 0 exactly.
	void RunOutCountdown()
	{
		player->deathTimer = 0.5f;
		player->Tick_CalcUpdate(0.25f, NTickGroup_Game);
		player->Tick_CalcUpdate(0.25f, NTickGroup_Game);
	}

	NVec3 Here() const { return player->spatialComp->currentState.position; }

	void ExpectStandingAt(const NVec3& expected) const
	{
		EXPECT_EQ(Here().x, expected.x);
		EXPECT_NEAR(Here().y, expected.y, SKIN);
	}

	// An entity of the room that a compile would take away.
	void AddRoomEntity() { halcyra->dynamicEntities.push(new HalcEntity()); }

	// Walking left from the middle of room 0 into its pool, the key let go while dying, each step's
	// position and velocity as float bits.
	std::vector<uint32_t> WalkIntoThePool(bool pressKeys)
	{
		StandAt(0, 128.0f, 150.0f);
		// The respawn's icy floor is forgotten by the first floor met; the recording starts later.
		Steps(30);
		halcyra->gameTime = 0.0f;
		if (pressKeys)
			keys.PressKey(XK_Left);
		std::vector<uint32_t> trace;
		for (int step = 0; step < 120; ++step)
		{
			if (pressKeys && step == RELEASE_STEP)
				keys.ReleaseKey(XK_Left);
			Steps(1);
			for (float value : {Position().x, Position().y, Velocity().x, Velocity().y})
				trace.push_back(Bits(value));
		}
		return trace;
	}
};

TEST_F(DeathGL, AHitStartsOneCountdownThatRespawnsWhenItReachesZero)
{
	Enter(1);
	player->spatialComp->currentState.position = NVec3(216.0f, 150.0f, 0.0f);
	player->GetComponent<NHealthComponent>()->health = 1;
	TouchLine(TILE_DEADLY, UP);
	TouchLine(TILE_DEADLY, UP);
	EXPECT_EQ(player->GetDeaths(), 1) << "two hazards in one step";
	EXPECT_EQ(player->deathTimer, DEATH_TIME);
	EXPECT_TRUE(EffectPlaying(DEATH_PRIORITY)) << "death.nms";

	player->deathTimer = 0.5f;
	player->Tick_CalcUpdate(0.25f, NTickGroup_Game);
	EXPECT_EQ(player->deathTimer, 0.25f);
	EXPECT_EQ(Here(), NVec3(216.0f, 150.0f, 0.0f)) << "still where it died";
	player->Tick_CalcUpdate(0.25f, NTickGroup_Game);
	EXPECT_EQ(player->deathTimer, 0.0f) << "a countdown at exactly 0 respawns in that step";
	ExpectStandingAt(STANDING);
	EXPECT_EQ(player->GetComponent<NHealthComponent>()->health,
	          player->GetComponent<NHealthComponent>()->maxHealth);

	// Damage kills as hazards do.
	player->GetComponent<NHealthComponent>()->damageCallback(player, NHandle());
	EXPECT_EQ(player->GetDeaths(), 2);
}

TEST_F(DeathGL, NotYetSpawnedThePlayerCannotDie)
{
	player->spawned = false;
	TouchLine(TILE_DEADLY, UP);
	EXPECT_EQ(player->deathTimer, 0.0f);
	EXPECT_EQ(player->GetDeaths(), 0);
}

TEST_F(DeathGL, TheRespawnCompilesTheCheckpointRoomOnlyWhenItIsAnotherAndWritesTheAutosave)
{
	AutosaveWrites writes(SavesFolder());
	Enter(0);
	AddRoomEntity();
	player->Die();
	RunOutCountdown();
	EXPECT_EQ(halcyra->world.currentRoomX, 1);
	EXPECT_EQ(halcyra->dynamicEntities.count, 0u) << "room 0's entity went with the compile";
	ExpectStandingAt(STANDING);
	EXPECT_EQ(writes.Count(), 1) << "the respawn writes the autosave";
	const NVec2 continuePoint(Here().x, Here().y);
	EXPECT_EQ(player->GetCheckpointPosition(true), continuePoint);
	EXPECT_EQ(player->GetCheckpointRoom(true).x, 1);

	AddRoomEntity();
	player->spatialComp->currentState.position = NVec3(200.0f, 150.0f, 0.0f);
	player->Die();
	RunOutCountdown();
	EXPECT_EQ(halcyra->dynamicEntities.count, 1u) << "dying in the checkpoint room compiles nothing";
	ExpectStandingAt(STANDING);
	EXPECT_EQ(writes.Count(), 1);

	// Quitting now continues at the respawn point.
	player->SetCheckpointPosition(NVec2(1.0f, 1.0f), true);
	halcyra->EndGame(false);
	EXPECT_EQ(player->GetCheckpointPosition(true), continuePoint);
	EXPECT_EQ(player->GetDeaths(), 2);
}

TEST_F(DeathGL, ACheckpointOnAnotherMapLoadsIt)
{
	player->SetCheckpointMap(NHashedString("Cellar"), false);
	player->SetCheckpointRoom(POINT{0, 0}, false);
	Enter(2);
	player->Die();
	RunOutCountdown();
	EXPECT_EQ(halcyra->world.mapName, NHashedString("Cellar"));
	EXPECT_EQ(halcyra->world.currentRoomX, 0);
	ExpectStandingAt(STANDING);
	EXPECT_FALSE(SWIMMING_MOTION) << "room 2's water is left behind";
}

// A campaign with no checkpoint object touched and no debug start leaves the respawn slot without a
// map: loading the null name would empty the world. The campaign start's quick-save slot serves.
TEST_F(DeathGL, ARespawnSlotWithoutAMapRespawnsAtTheQuickSaveSlot)
{
	player->SetCheckpointMap(NHashedString(), false);
	player->SetCheckpointMap(NHashedString("Rooms"), true);
	player->SetCheckpointRoom(POINT{3, 0}, true);
	player->SetCheckpointPosition(NVec2(200.0f, 150.0f), true);
	Enter(1);
	player->Die();
	RunOutCountdown();
	EXPECT_EQ(halcyra->world.mapName, NHashedString("Rooms"));
	EXPECT_TRUE(halcyra->world.HasRoom(1, 0)) << "the world is still there";
	EXPECT_EQ(halcyra->world.currentRoomX, 3);
	ExpectStandingAt(NVec3(200.0f, 152.0f, 0.0f));
}

TEST_F(DeathGL, WalkingIntoWaterWithoutTheSuitDiesAndRespawnsAndARecordingPlaysItBack)
{
	halcyra->fixedEngineDelta = NBaseGame::RecorderStepDelta;
	srand(3);
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	recorder->ToggleRecording();
	const std::vector<uint32_t> recorded = WalkIntoThePool(true);
	recorder->ToggleRecording();
	EXPECT_EQ(player->GetDeaths(), 1);
	EXPECT_EQ(halcyra->world.currentRoomX, 1) << "respawned in the checkpoint room";
	ExpectStandingAt(STANDING);
	EXPECT_FALSE(SWIMMING_MOTION);

	srand(3);
	recorder->TogglePlayback();
	const std::vector<uint32_t> played = WalkIntoThePool(false);
	recorder->StopRecordingPlayback();
	size_t differs = 0;
	while (differs < played.size() && differs < recorded.size() && played[differs] == recorded[differs])
		++differs;
	EXPECT_EQ(differs / 4, recorded.size() / 4) << "the first step that differs";
	EXPECT_EQ(played.size(), recorded.size());
	EXPECT_EQ(player->GetDeaths(), 2);
}
