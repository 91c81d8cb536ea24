#include "DoorTransition.h"

#include "HalcyraGame.h"
#include "NNameComponent.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"
#include "Player.h"

namespace
{
// The centre of the room, where a target nobody carries leaves the player.
const NVec3 ROOM_CENTRE(128.0f, 112.0f, 0.0f);
} // namespace

DoorTransition::DoorTransition(NHashedString map, POINT room, NHashedString target, bool checkpoint)
    : map(map), room(room), target(target), checkpoint(checkpoint)
{
	duration = DURATION;
}

bool DoorTransition::Update(float time, float delta)
{
	const bool goesOn = NTimedSubroutine::Update(time, delta);
	if (!moved && elapsed >= MIDPOINT)
		Move();
	return goesOn;
}

void DoorTransition::Deinit()
{
	NTimedSubroutine::Deinit();
	if (!moved)
		Move();
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	game->PostTransitionCreateEntities(false);
	Player* player = game->player;
	if (!player)
		return;
	if (player->renderableComp)
		player->renderableComp->SetVisibility(true);
	player->ForceGhostSample();
}

void DoorTransition::Move()
{
	moved = true;
	Arrive(map, room, target, checkpoint, true);
}

void DoorTransition::Start(NHashedString map, POINT room, NHashedString target, bool checkpoint)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	game->ClearDynamicEntities(false);
	if (game->player && game->player->renderableComp)
		game->player->renderableComp->SetVisibility(false);
	NSubroutineMgr* subroutines = NSubroutineMgr::GetInstance();
	subroutines->FinishSubroutine(NHashedString(NAME));
	subroutines->RunSubroutine(new DoorTransition(map, room, target, checkpoint), NHashedString(NAME), 0);
}

void DoorTransition::Arrive(NHashedString map, POINT room, NHashedString target, bool checkpoint, bool namedOnly)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	if (map != NHashedString() && map != game->world.mapName)
		game->LoadMap(NString(map.getString()));
	game->world.currentRoomX = room.x;
	game->world.currentRoomY = room.y;
	game->CompileRoom();
	game->PostTransitionCreateEntities(namedOnly);
	Player* player = game->player;
	if (!player)
		return;
	NVec3 arrival = ROOM_CENTRE;
	for (unsigned int i = 0; target != NHashedString() && i < game->dynamicEntities.count; ++i)
	{
		NEntity* entity = game->dynamicEntities[i];
		const NNameComponent* name = entity->GetComponent<NNameComponent>();
		const NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
		if (!name || name->name != target || !spatial)
			continue;
		arrival = spatial->currentState.position;
		if (checkpoint)
			player->CheckpointWith(entity->GetHandle(), false);
	}
	player->spatialComp->currentState.position = NVec3(arrival.x, arrival.y, 0.0f);
	player->spatialComp->Init();
	player->TryGround(Player::PLACED_GROUND_LIFT, Player::PLACED_GROUND_DROP);
	player->TryEnterRoomFromTeleport();
	player->InitCamera();
	player->InitUnderwater();
	player->CheckpointWith(player->GetHandle(), false);
}
