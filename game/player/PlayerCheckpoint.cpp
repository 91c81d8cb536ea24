/*
 * Records where the player respawns and writes the autosave. TryCacheSafePlace remembers a place
 * in memory, and CheckpointWith later either copies that place into the checkpoint or records an
 * entity's present position and room, then has WriteAutosave store the result. safePlace.time and
 * lastAutosaveTime come from the same clock, and comparing them tells whether the remembered place
 * is still unsaved.
 */
#include "Player.h"

#include "GroupManager.h"
#include "HalcyraGame.h"
#include "NEntityFactory.h"
#include "NLogger.h"
#include "NPhysicsComponent.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"

namespace
{
float EngineClock()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->engineTime : 0.0f;
}
} // namespace

void Player::CheckpointWith(NHandle handle, bool useSafePlace)
{
	NEntity* entity = Resolve<NEntity>(static_cast<NRTTIBase*>(handle));
	if (!entity)
	{
		// Moving the respawn room while keeping the old position would respawn the player in a wall.
		NLogger::Log("Checkpoint: the entity is gone; nothing is recorded");
		return;
	}
	const bool isPlayer = entity == this;
	if (useSafePlace && isPlayer)
	{
		if (!TakeSafePlace())
			return;
	}
	else
	{
		// The player goes into the quick-save slot, another entity into the other one. For another
		// entity the call below then repeats the work with the player, so both slots are filled
		// before the single write, and useSafePlace has no effect.
		RecordSlot(entity, isPlayer);
		if (!isPlayer)
		{
			CheckpointWith(GetHandle(), false);
			return;
		}
	}
	WriteAutosave();
}

bool Player::TakeSafePlace()
{
	// The comparison is strict: after an autosave at 40.0 a place cached at 38.5 or 40.0 is
	// refused and nothing is written, while one cached at 41.2 is copied.
	if (!(safePlace.time > lastAutosaveTime))
	{
		return false;
	}
	SetCheckpointPosition(safePlace.position, true);
	SetCheckpointCampaign(safePlace.campaign, true);
	SetCheckpointMap(safePlace.map, true);
	SetCheckpointRoom(safePlace.room, true);
	return true;
}

void Player::RecordSlot(NEntity* entity, bool quickSave)
{
	if (NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>())
	{
		const NVec3 position = spatial->GetPosition();
		SetCheckpointPosition(NVec2(position.x, position.y), quickSave);
	}
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
	{
		return;
	}
	SetCheckpointCampaign(game->world.campaignId, quickSave);
	SetCheckpointMap(game->world.mapName, quickSave);
	POINT room;
	room.x = game->world.currentRoomX;
	room.y = game->world.currentRoomY;
	SetCheckpointRoom(room, quickSave);
}

void Player::WriteAutosave()
{
	// The entities are saved before SaveToDisk runs, so the order matters if the file is to hold
	// their present state.
	NEntityFactory::SaveEntity(this);
	if (HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		if (game->groupManager)
			NEntityFactory::SaveEntity(game->groupManager);
		for (NEntity* entity : game->dynamicEntities)
			NEntityFactory::SaveEntity(entity);
	}
	NString path;
	if (!NSerialResource::GetSaveFilePath(path))
	{
		return;
	}
	// A failed write leaves the time alone, so a pending safe place is written at the next chance.
	if (NSerialResource::GetInstance()->SaveToDisk(path.GetText()))
	{
		lastAutosaveTime = EngineClock();
	}
	else
	{
		NLogger::Log(Text("The autosave %s was not written; progress since the last one is kept in memory",
		                  path.GetText()));
	}
}

// Unless forced, a place counts only while safeSpace is set and the player is grounded; the
// overworld needs no ground. The time stamp is what later lets TakeSafePlace accept the place.
void Player::TryCacheSafePlace(bool force)
{
	if (!force)
	{
		const NPhysicsComponent* physics = GetComponent<NPhysicsComponent>();
		const bool grounded = physics && physics->grounded;
		if (!safeSpace || !(grounded || OVERWORLD_MOTION))
			return;
	}
	if (const HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		safePlace.campaign = game->world.campaignId;
		safePlace.map = game->world.mapName;
		safePlace.room.x = game->world.currentRoomX;
		safePlace.room.y = game->world.currentRoomY;
	}
	if (NSpatialComponent* spatial = GetComponent<NSpatialComponent>())
	{
		const NVec3 position = spatial->GetPosition();
		safePlace.position = NVec2(position.x, position.y);
	}
	safePlace.time = EngineClock();
}
