#include "Player.h"

#include "HalcyraGame.h"
#include "NBasingComponent.h"
#include "NHealthComponent.h"
#include "NLogger.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"

// Back at the checkpoint once the death countdown has run out, with its map and room entered when
// they are not the ones the player died in.

void Player::Respawn()
{
	deathTimer = 0.0f;
	if (NHealthComponent* health = GetComponent<NHealthComponent>())
		health->health = health->maxHealth;
	ForceGhostSample();
	// A campaign without a checkpoint object or debug start leaves the respawn slot without a map;
	// loading the null name would empty the world, so the campaign start's quick-save slot serves.
	const bool quickSave = GetCheckpointMap(false) == NHashedString();
	if (quickSave)
		NLogger::Log("Respawn: the respawn checkpoint has no map; the quick-save checkpoint is used");
	const NVec2 position = GetCheckpointPosition(quickSave);
	spatialComp->currentState.velocity = NVec3();
	spatialComp->currentState.position = NVec3(position.x, position.y, 0.0f);
	spatialComp->Init();
	if (physicsComp)
		physicsComp->OnSpawn(true);
	if (basingComp)
		basingComp->TryUnbase(false);
	EnterCheckpointRoom(GetCheckpointMap(quickSave), GetCheckpointRoom(quickSave));
	spawned = true;
	TryGround(Player::PLACED_GROUND_LIFT, Player::PLACED_GROUND_DROP);
	InitCamera();
	InitUnderwater();
	CheckpointWith(GetHandle(), false);
	ForceGhostSample();
}

void Player::EnterCheckpointRoom(NHashedString map, POINT room)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	HalcyraWorld& world = game->world;
	// The null name stays on the loaded map rather than emptying the world.
	const bool otherMap = map != NHashedString() && map != world.mapName;
	if (!otherMap && room.x == world.currentRoomX && room.y == world.currentRoomY)
		return;
	if (otherMap)
		game->LoadMap(NString(map.getString()));
	world.currentRoomX = room.x;
	world.currentRoomY = room.y;
	game->CompileRoom();
	game->PostTransitionCreateEntities(false);
}
