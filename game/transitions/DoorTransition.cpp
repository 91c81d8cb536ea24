/*
 * Moves the player to another room behind a wipe. Start clears the old room and runs the
 * subroutine; Update drives UpdateWipe, which calls Arrive once the middle is reached, and Deinit
 * creates the remaining entities and shows the player. The wipe's quad and material belong to the
 * running game, so each use looks them up again and copes with their absence.
 */
#include "DoorTransition.h"

#include "FrameQuad.h"
#include "HalcyraGame.h"
#include "NNameComponent.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"
#include "Player.h"
#include "WipeMaterial.h"

namespace
{
// The centre of the room, where a target nobody carries leaves the player.
const NVec3 ROOM_CENTRE(128.0f, 112.0f, 0.0f);
// The wipe closes until this time, stays closed until the next, and opens after it.
const float CLOSED_FROM = 0.25f;
// MIDPOINT, 0.3 s, has to lie between these two times so that the room changes while the frame is
// covered.
const float OPEN_FROM = 0.35f;
// Clip units a second.
const float WIPE_SPEED = 8.0f;
} // namespace

DoorTransition::DoorTransition(NHashedString map, POINT room, NHashedString target, bool checkpoint)
    : map(map), room(room), target(target), checkpoint(checkpoint)
{
}

void DoorTransition::Init()
{
	duration = DURATION;
	NTimedSubroutine::Init();
	if (FrameQuad* quad = WipeQuad())
		quad->visible = true;
	SetWipeOffset(WIPE_AWAY);
}

bool DoorTransition::Update(float time, float delta)
{
	// The base class runs first, since the wipe is then set from its elapsed time.
	const bool finished = NTimedSubroutine::Update(time, delta);
	UpdateWipe(elapsed);
	return finished;
}

void DoorTransition::Deinit()
{
	if (FrameQuad* quad = WipeQuad())
		quad->visible = false;
	SetWipeOffset(WIPE_AWAY);
	NTimedSubroutine::Deinit();
	// Makes a move still outstanding: ended at 0.2 s, the jump to 0.6 crosses the middle and calls
	// Arrive; ended at 0.45 s, it does not.
	UpdateWipe(DURATION);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	// Arrive created only the named entities, so the rest follow here, after the move, when the
	// new room is current.
	game->PostTransitionCreateEntities(false);
	Player* player = game->player;
	if (!player)
		return;
	if (player->renderableComp)
		player->renderableComp->SetVisibility(true);
	player->ForceGhostSample();
}

void DoorTransition::UpdateWipe(float t)
{
	// Testing for the crossing rather than for a moment means a long frame from 0.2 to 0.5 s still
	// moves the player, and later updates do not move him again.
	if (lastWipeTime < MIDPOINT && t >= MIDPOINT)
		Arrive(map, room, target, checkpoint, true);
	SetWipeOffset(WipeOffsetAt(t));
	lastWipeTime = t;
}

// At 0.125 s the offset is 8 * (0.125 - 0.25) = -1, half way in; at 0.475 s it is 1, half way out.
float DoorTransition::WipeOffsetAt(float t)
{
	if (t < CLOSED_FROM)
		return WIPE_SPEED * (t - CLOSED_FROM);
	if (t < OPEN_FROM)
		return 0.0f;
	return WIPE_SPEED * (t - OPEN_FROM);
}

FrameQuad* DoorTransition::WipeQuad()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	return game ? game->featureQuads[HalcyraGame::WIPE_QUAD] : nullptr;
}

void DoorTransition::SetWipeOffset(float offset)
{
	FrameQuad* quad = WipeQuad();
	// A missing quad or a material of another type leaves nothing to set.
	if (WipeMaterial* material = quad ? dynamic_cast<WipeMaterial*>(quad->material) : nullptr)
		material->offset.y = offset;
}

// The running wipe ends first: its end would show the player and its room's entities under the new one.
void DoorTransition::Start(NHashedString map, POINT room, NHashedString target, bool checkpoint)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	NSubroutineMgr* subroutines = NSubroutineMgr::GetInstance();
	subroutines->FinishSubroutine(NHashedString(NAME));
	game->ClearDynamicEntities(false);
	if (game->player && game->player->renderableComp)
		game->player->renderableComp->SetVisibility(false);
	subroutines->RunSubroutine(new DoorTransition(map, room, target, checkpoint), NHashedString(NAME), 0);
}

void DoorTransition::Arrive(NHashedString map, POINT room, NHashedString target, bool checkpoint, bool namedOnly)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	// Skipping the map already loaded makes a move within it only a change of room.
	if (map != NHashedString() && map != game->world.mapName)
		game->LoadMap(NString(map.getString()));
	game->world.currentRoomX = room.x;
	game->world.currentRoomY = room.y;
	// Compiles the room the coordinates name, so they are set first; the target search below needs
	// the entities created after it.
	game->CompileRoom();
	game->PostTransitionCreateEntities(namedOnly);
	Player* player = game->player;
	if (!player)
		return;
	NVec3 arrival = ROOM_CENTRE;
	// A null target skips the search and leaves the room's centre, 128 by 112. The loop does not
	// stop at a match, so the last one sets the arrival while each can record a checkpoint.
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
	// The target's depth is dropped; the player is placed at z 0.
	player->spatialComp->currentState.position = NVec3(arrival.x, arrival.y, 0.0f);
	player->spatialComp->Init();
	player->TryGround(Player::PLACED_GROUND_LIFT, Player::PLACED_GROUND_DROP);
	player->TryEnterRoomFromTeleport();
	player->InitCamera();
	player->InitUnderwater();
	// Comes last so that the checkpoint is taken with the player placed, grounded and in the new
	// room.
	player->CheckpointWith(player->GetHandle(), false);
}
