/*
 * Runs a real game, lets the player meet checkpoints, and checks both halves of the result: the
 * slots the player holds and how often the autosave file is renamed into place. The player keeps
 * two slots, picked by the bool of the GetCheckpoint calls: false for the respawn point, true for
 * the continue point. An AutosaveWrites has to exist before the write it is to see, and each
 * Count() uses up what it reports, so every expected number covers only the steps since the
 * previous count.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "AutosaveWrites.h"
#include "HalcEntity.h"
#include "HalcyraGameFixture.h"
#include "NCollisionComponent.h"
#include "NCollisionResult.h"
#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NPhysicsComponent.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "Player.h"
#include "TestFiles.h"

namespace
{
const NHashedString SHRINE("Shrine.ndd");
// Nothing here passes this id to the shrine, so it has to match the one its cooked definition
// carries.
const unsigned int SHRINE_GUID = 0x4001;

// Drops the fractions, so (40.7, 96.2) also reads "40,96"; comparing text makes a failure print
// both places.
std::string Describe(NVec2 position)
{
	return std::to_string((int)position.x) + "," + std::to_string((int)position.y);
}

std::string Describe(POINT room)
{
	return std::to_string(room.x) + "," + std::to_string(room.y);
}

class CheckpointGL : public HalcyraGameFixture
{
protected:
	// Campaign, map and room are only assigned, not loaded: they are the values a checkpoint is
	// expected to record, while the room itself has no floor to stand on.
	void SetUp() override
	{
		StartGame();
		EndSplash();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_PLAYER_DEFINITIONS);
		player = halcyra->player;
		ASSERT_NE(player, nullptr);
		halcyra->world.campaignId = NHashedString("Main");
		halcyra->world.mapName = NHashedString("Caves");
		EnterRoom(2, 3);
	}

	void TearDown() override
	{
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_PLAYER_DEFINITIONS);
		HalcyraGameFixture::TearDown();
	}

	void EnterRoom(int x, int y)
	{
		halcyra->world.currentRoomX = x;
		halcyra->world.currentRoomY = y;
	}

	static std::string SavesFolder() { return QuintarraFolder() + "Saves/"; }
	static std::string SavePath() { return SavesFolder() + "autosave.nsd"; }

	// A checkpoint object of the current room, built from its cooked definition.
	HalcEntity* Shrine(float x, float y)
	{
		HalcEntity* shrine = NEntityFactory::BuildEntity<HalcEntity>(SHRINE, NHandle());
		EXPECT_NE(shrine, nullptr) << "the cooked definition";
		if (!shrine)
			return new HalcEntity();
		shrine->GetComponent<NSpatialComponent>()->currentState.position = NVec3(x, y, 0.0f);
		// Being in this list is what lets ClearDynamicEntities take the shrine away and leave its
		// handle stale.
		halcyra->dynamicEntities.push(shrine);
		return shrine;
	}

	void PlaceAt(NSpatialComponent* spatial, float x, float y)
	{
		spatial->currentState.position = NVec3(x, y, 0.0f);
	}

	// The player's box meets the object's, as a sweep reports it.
	void Touch(HalcEntity* shrine)
	{
		// Calls the hit handler directly with the shrine's box as its own and the player's as the
		// other, so no game step has to move either of them.
		NCollisionInterface* own =
		    shrine->GetComponent<NCollisionComponent>()->GetPrimitiveByName(NHashedString());
		NCollisionInterface* box = player->collisionComp->GetPrimitiveByName(NHashedString());
		ASSERT_NE(own, nullptr);
		NCollisionResult hit;
		hit.other = box;
		NCollisionComponent::OnHitByOther(own, box, hit);
	}

	// The slots as a fresh run finds them: the file read back into the store and onto the player.
	void Reload() { halcyra->EndGame(false); }

	Player* player = nullptr;
};

TEST_F(CheckpointGL, TouchingACheckpointMovesTheRespawnPointToItAndTheContinuePointToThePlayer)
{
	AutosaveWrites writes(SavesFolder());
	// Shrine and player stand at different places, so a slot filled from the wrong one shows:
	// 40,96 against 52,104.
	HalcEntity* shrine = Shrine(40.0f, 96.0f);
	PlaceAt(player->spatialComp, 52.0f, 104.0f);
	Touch(shrine);
	EXPECT_EQ(writes.Count(), 1) << "one file write";

	// Changed in memory only: the reload brings back what the checkpoint wrote.
	player->SetCheckpointPosition(NVec2(1.0f, 1.0f), false);
	player->SetCheckpointPosition(NVec2(1.0f, 1.0f), true);
	Reload();
	EXPECT_EQ(Describe(player->GetCheckpointPosition(false)), "40,96");
	EXPECT_EQ(Describe(player->GetCheckpointRoom(false)), "2,3");
	EXPECT_EQ(player->GetCheckpointMap(false), NHashedString("Caves"));
	EXPECT_EQ(player->GetCheckpointCampaign(false), NHashedString("Main"));
	EXPECT_EQ(Describe(player->GetCheckpointPosition(true)), "52,104");
	EXPECT_EQ(Describe(player->GetCheckpointRoom(true)), "2,3");
	EXPECT_EQ(player->GetCheckpointMap(true), NHashedString("Caves"));
	ASSERT_TRUE(NSerialResource::GetInstance()->HasSerialData(SHRINE_GUID)) << "the room's entity was saved";
	EXPECT_TRUE(NSerialResource::GetInstance()->HasSerialData(Player::PLAYER_GUID));

	// The player alone moves only the continue point.
	EnterRoom(5, 1);
	PlaceAt(player->spatialComp, 60.0f, 30.0f);
	player->CheckpointWith(player->GetHandle(), false);
	// This count also spans the Reload above, so it shows that EndGame(false) wrote no autosave of
	// its own.
	EXPECT_EQ(writes.Count(), 1);
	EXPECT_EQ(Describe(player->GetCheckpointPosition(false)), "40,96");
	EXPECT_EQ(Describe(player->GetCheckpointRoom(false)), "2,3");
	EXPECT_EQ(Describe(player->GetCheckpointPosition(true)), "60,30");
	EXPECT_EQ(Describe(player->GetCheckpointRoom(true)), "5,1");
}

TEST_F(CheckpointGL, ASafePlaceIsWrittenOnlyWhenTakenSinceTheLastAutosaveAndOnlyOnTheGround)
{
	AutosaveWrites writes(SavesFolder());
	player->CheckpointWith(player->GetHandle(), false);
	ASSERT_EQ(writes.Count(), 1);
	const NVec2 saved = player->GetCheckpointPosition(true);
	halcyra->RunFrame();
	// With true the call saves the cached safe place, and does nothing when none was taken since
	// the last autosave.
	player->CheckpointWith(player->GetHandle(), true);
	EXPECT_EQ(writes.Count(), 0) << "no safe room since the autosave";
	EXPECT_EQ(Describe(player->GetCheckpointPosition(true)), Describe(saved));

	// In a safe room the place follows the player on the ground only: a jump leaves it behind.
	// Asked directly: a game step would move the player through this floorless room first.
	UseSteadyFrames();
	halcyra->RunFrame();
	player->SetSafeSpace(true);
	NPhysicsComponent* physics = player->physicsComp;
	physics->grounded = true;
	PlaceAt(player->spatialComp, 100.0f, 150.0f);
	player->TryCacheSafePlace(false);
	EXPECT_EQ(Describe(player->safePlace.position), "100,150");
	physics->grounded = false;
	PlaceAt(player->spatialComp, 100.0f, 120.0f);
	player->TryCacheSafePlace(false);
	EXPECT_EQ(Describe(player->safePlace.position), "100,150") << "in the air";
	physics->grounded = true;
	PlaceAt(player->spatialComp, 110.0f, 150.0f);
	player->TryCacheSafePlace(false);
	EXPECT_EQ(Describe(player->safePlace.position), "110,150") << "landed";

	player->SetSafeSpace(false);
	// Far from the cached 110,150 and outside the safe space, so the slot can get that place only
	// from the cache.
	PlaceAt(player->spatialComp, 200.0f, 20.0f);
	halcyra->RunFrame();
	player->CheckpointWith(player->GetHandle(), true);
	EXPECT_EQ(writes.Count(), 1);
	EXPECT_EQ(Describe(player->GetCheckpointPosition(true)), "110,150")
	    << "the safe place, not where it stands";
	EXPECT_EQ(Describe(player->GetCheckpointRoom(true)), "2,3");
	// The write before used up the pending place, so the same request now finds nothing to save.
	player->CheckpointWith(player->GetHandle(), true);
	EXPECT_EQ(writes.Count(), 0) << "written once";
}

TEST_F(CheckpointGL, AHandleThatLeadsToNoEntityRecordsAndWritesNothing)
{
	AutosaveWrites writes(SavesFolder());
	HalcEntity* shrine = Shrine(40.0f, 96.0f);
	const NHandle gone = shrine->GetHandle();
	halcyra->ClearDynamicEntities(false);
	player->CheckpointWith(gone, false);
	EXPECT_EQ(writes.Count(), 0);
	EXPECT_EQ(Describe(player->GetCheckpointRoom(false)), "0,0") << "the respawn room stays";
	// The slot's value before any checkpoint, the middle of a 256 x 224 screen (256 / 2, 224 / 2),
	// and not the shrine's 40,96.
	EXPECT_EQ(Describe(player->GetCheckpointPosition(false)), "128,112");
}

TEST_F(CheckpointGL, AFailedWriteKeepsTheSafePlacePendingForTheQuitToRetry)
{
	player->SetSafeSpace(true);
	player->TryCacheSafePlace(true);
	PlaceAt(player->spatialComp, 30.0f, 40.0f);
	// Replaces the place cached two lines up; 30,40 is what the quit has to write.
	player->TryCacheSafePlace(true);
	// A folder where the file should be: the rename over it fails.
	mkdir(SavePath().c_str(), 0777);
	// With a file inside, the folder cannot be cleared away by a plain rmdir either.
	WriteBytes(SavePath() + "/keep", "x");
	player->CheckpointWith(player->GetHandle(), true);
	EXPECT_EQ(player->lastAutosaveTime, -1.0f) << "no autosave was written";
	// The file goes first, since rmdir takes only an empty folder; with the path free again the
	// retry can succeed.
	remove((SavePath() + "/keep").c_str());
	rmdir(SavePath().c_str());

	AutosaveWrites writes(SavesFolder());
	halcyra->EndGame(true);
	EXPECT_EQ(writes.Count(), 1) << "ending the game writes the pending safe place";
	EXPECT_EQ(Describe(player->GetCheckpointPosition(true)), "30,40");
}

TEST_F(CheckpointGL, APerUserSavesFolderThatCannotBeMadeWritesNothingAnywhere)
{
	const std::string blocked = QuintarraFolder() + "Saves";
	// The folder must be empty before rmdir can remove it, and gone before a plain file can take
	// its name and block its creation.
	remove(SavePath().c_str());
	rmdir(blocked.c_str());
	WriteBytes(blocked, "not a folder");
	player->CheckpointWith(player->GetHandle(), false);
	EXPECT_EQ(player->lastAutosaveTime, -1.0f);
	// A relative path, so this looks in the working directory, where a save with an empty folder
	// prefix would land.
	EXPECT_FALSE(FileExists("autosave.nsd")) << "never beside the program";
	// Frees the name again, so that the folder can be made by whatever runs next.
	remove(blocked.c_str());
}
} // namespace
