/*
 * Detects when a step has taken the player over a room edge and carries out the room change.
 * CheckTransitionRooms compares the previous and current spatial states and passes a crossing to
 * TransitionRooms, which the overworld step also calls directly. A complete door exit is handed to
 * DoorTransition; any other exit changes map, room, player position and cameras here, then starts
 * a Transition subroutine with the scroll left to show. The steps in TransitionRooms depend on
 * their order, since later ones use the room, entities and position that earlier ones set.
 */
#include "Player.h"

#include <cmath>

#include "DoorTransition.h"
#include "DynWorldEntity.h"
#include "EdgeTransition.h"
#include "HalcyraGame.h"
#include "NBasingComponent.h"
#include "NCamera.h"
#include "NLogger.h"
#include "NMSTune.h"
#include "NNameComponent.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NStreamingAudio_NMS.h"
#include "NStringMgr.h"
#include "NSubroutineMgr.h"
#include "RoomEdgeCheck.h"
#include "SpeedrunComponent.h"
#include "Transition.h"
#include "WorldEntity.h"

// Crossing room edges: the edge check after each step and the room change it leads to.

namespace
{
constexpr const char* ROOM_TRANSITION = "Room Transition";
constexpr const char* FOOTSTEPS = "footsteps.nms";
constexpr int FOOTSTEPS_PRIORITY = 120;
constexpr uint8_t FOOTSTEPS_VOICES = 1;
// The standing room is taken this far inside the region, so that a player on its edge counts as in it.
constexpr float STANDING_MARGIN = 0.01f;

// Map files may hold any number; only instant and scrolled exits exist, and any other would leave
// a transition that never ends.
TransitionType TypeOf(const EdgeTransition& exit)
{
	if (exit.TransitionType == TRANSITION_SCROLLED)
		return TRANSITION_SCROLLED;
	if (exit.TransitionType != TRANSITION_INSTANT)
		NLogger::Log(
		    Text("Room exit of unknown transition type %d taken as an instant one", exit.TransitionType));
	return TRANSITION_INSTANT;
}

// The room the player stood in at the start of the step, from the region's room it was in.
POINT StandingRoom(const HalcyraWorld& world, NVec3 at)
{
	// A position exactly on the region's right or bottom edge would be floored into the room
	// beyond it; the margin pulls it back into the last room inside. The result is relative to the
	// current room and can be above 0 in a region several rooms wide.
	const float x =
	    std::min(std::max(at.x, world.regionLeft + STANDING_MARGIN), world.regionRight - STANDING_MARGIN);
	const float y =
	    std::min(std::max(at.y, world.regionTop + STANDING_MARGIN), world.regionBottom - STANDING_MARGIN);
	return POINT{(int)std::floor(x / HalcyraWorld::ROOM_WIDTH),
	             (int)std::floor(y / HalcyraWorld::ROOM_HEIGHT)};
}

void CycleWorldMeshes(HalcyraGame& game)
{
	if (game.worldEntity)
		game.worldEntity->CycleMeshes();
	if (game.dynWorldEntity)
		game.dynWorldEntity->CycleMeshes();
}
} // namespace

void Player::CheckTransitionRooms()
{
	const NSubroutineMgr* subroutines = NSubroutineMgr::Instance;
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// A running door transition already changes the room, so edges are left alone until it ends.
	if ((subroutines && subroutines->IsSubroutineRunning(NHashedString(DoorTransition::NAME))) || !game)
		return;
	const RoomEdgeCheck check(game->world, spatialComp->previousState, spatialComp->currentState);
	if (!check.Usable())
	{
		// Logged once per loss: the flag is cleared only when the position is usable again, which
		// keeps a lasting loss from filling the log every step.
		if (!positionLossReported)
		{
			const NVec3& at = spatialComp->currentState.position;
			NLogger::Log(Text("Room edges not checked: the player stands at (%g, %g, %g)", at.x, at.y, at.z));
		}
		positionLossReported = true;
		return;
	}
	positionLossReported = false;
	EdgeCrossing crossing;
	if (!check.Find(crossing))
		return;
	if (basingComp && basingComp->parent)
	{
		// Carried over the edge: back to the step's start, to cross again on its own.
		basingComp->TryUnbase(true);
		spatialComp->currentState = spatialComp->previousState;
		return;
	}
	const POINT destination = game->world.GetNextRoomOver(game->world.currentRoomX, game->world.currentRoomY,
	                                                      crossing.offset.x, crossing.offset.y);
	TransitionRooms(destination, crossing.offset, crossing.position, crossing.velocity, crossing.exit,
	                crossing.checkpoint);
}

void Player::TransitionRooms(POINT destination, POINT offset, NVec3 const& position, NVec3 const& velocity,
                             EdgeTransition const& exit, bool checkpoint)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	ForceGhostSample();
	// A door exit lacking its map, room or target falls through and is treated as an ordinary
	// edge.
	if (exit.door && exit.hasMap && exit.hasRoom && exit.hasTarget)
	{
		EnterThroughDoor(*game, exit, checkpoint);
		return;
	}
	const TransitionType type = TypeOf(exit);
	transitionEntry = spatialComp->previousState.position;
	cameraSoftFollow = type == TRANSITION_SCROLLED;
	HalcyraWorld& world = game->world;
	// The exit is still read after this load, which replaces the world's rooms, so callers must
	// pass one that does not lie in the room grid; HandleOverworldMovement's step end makes a copy
	// for that reason.
	if (exit.hasMap)
		game->LoadMap(NString(exit.mapName.getString()));

	const POINT old{world.currentRoomX, world.currentRoomY};
	POINT extra{0, 0};
	if (exit.hasRoom)
	{
		// Example: from room (2, 3) with offset (1, 0), a scrolled exit to room (9, 9) gives extra
		// (6, 6). With the player standing in (0, 0), scroll comes to 9 - (0 + 2 + 6) = 1 and 9 -
		// (0 + 3 + 6) = 0, one room to the right.
		destination = POINT{exit.roomX, exit.roomY};
		// A scrolled exit to a far room still scrolls one room.
		if (type == TRANSITION_SCROLLED)
			extra = POINT{destination.x - old.x - offset.x, destination.y - old.y - offset.y};
	}
	// Uses the step's start, since the current position is already past the edge, and is read
	// before Init() runs on the new position.
	const POINT stand = StandingRoom(world, spatialComp->previousState.position);
	const POINT scroll{destination.x - (stand.x + old.x + extra.x),
	                   destination.y - (stand.y + old.y + extra.y)};

	spatialComp->currentState.position = NVec3(position.x, position.y, 0.0f);
	spatialComp->currentState.velocity = velocity;
	spatialComp->Init();

	const bool changed = destination.x != old.x || destination.y != old.y;
	world.currentRoomX = destination.x;
	world.currentRoomY = destination.y;
	// How far the old room's coordinates move when measured from the new room: going from column 2
	// to 3 shifts them one room width to the left.
	const NVec3 shift((float)(old.x - destination.x) * HalcyraWorld::ROOM_WIDTH,
	                  (float)(old.y - destination.y) * HalcyraWorld::ROOM_HEIGHT, 0.0f);
	if (exit.hasMap || changed)
	{
		CycleWorldMeshes(*game);
		// The transition camera takes the old view here, before the room camera is moved below.
		if (game->transitionCamera && game->roomCamera)
			game->transitionCamera->setPos(game->roomCamera->pos);
		game->CompileRoom();
		// PlaceOnTarget searches the dynamic entities, so with a target they are created here,
		// ahead of that search.
		if (exit.hasTarget)
			game->PostTransitionCreateEntities(true);
	}
	// Replaces the crossing position set above; if no entity matches, that position stays.
	if (exit.hasTarget)
		PlaceOnTarget(*game, exit.targetName);
	if (type == TRANSITION_INSTANT)
		InitCamera();

	// On an axis that does not scroll the camera keeps showing the same place.
	const NVec3 cameraShift(scroll.x == 0 ? shift.x : 0.0f, scroll.y == 0 ? shift.y : 0.0f, 0.0f);
	if (game->roomCamera)
		game->roomCamera->setPos(game->roomCamera->pos + cameraShift);
	NSubroutineMgr* subroutines = NSubroutineMgr::GetInstance();
	// Ends a transition still running under this name before the next one takes it.
	subroutines->FinishSubroutine(NHashedString(ROOM_TRANSITION));
	subroutines->RunSubroutine(new Transition(type, scroll, cameraShift, checkpoint),
	                           NHashedString(ROOM_TRANSITION), 0);
	// Comes last, when the room and position are already those of the destination.
	if (checkpoint)
		CheckpointWith(GetHandle(), false);
}

// Called before the player is moved elsewhere, and by Respawn() once more afterwards.
void Player::ForceGhostSample()
{
	if (SpeedrunComponent* speedrun = GetComponent<SpeedrunComponent>())
		speedrun->TryRecordGhostEvent(true, false);
}

// The caller has checked that the exit has a map, room and target. Neither world nor player is
// changed here.
void Player::EnterThroughDoor(HalcyraGame& game, EdgeTransition const& exit, bool checkpoint)
{
	if (exit.footsteps && game.musicSynth)
		game.musicSynth->PlayTune(NMSTune(FOOTSTEPS, FOOTSTEPS_PRIORITY, FOOTSTEPS_VOICES), NHashedString(),
		                          NMS_USAGE_EFFECT, false);
	DoorTransition::Start(exit.mapName, POINT{exit.roomX, exit.roomY}, exit.targetName, checkpoint);
}

void Player::PlaceOnTarget(HalcyraGame& game, NHashedString target)
{
	for (unsigned int i = 0; i < game.dynamicEntities.count; ++i)
	{
		NEntity* entity = game.dynamicEntities[i];
		const NNameComponent* name = entity->GetComponent<NNameComponent>();
		const NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
		// The search goes on after a match, so among entities sharing the name the last one
		// decides.
		if (!name || name->name != target || !spatial)
			continue;
		spatialComp->currentState.position =
		    NVec3(spatial->currentState.position.x, spatial->currentState.position.y, 0.0f);
		spatialComp->Init();
		TryGround(Player::PLACED_GROUND_LIFT, Player::PLACED_GROUND_DROP);
	}
}
