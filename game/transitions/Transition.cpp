/*
 * Moves two cameras through an alignment phase and a scroll phase on one clock. The constructor
 * works out the places and times from the running game, Update places the cameras for the elapsed
 * time, and Deinit puts them at their ends before it finishes the room change. Both cameras get
 * equal displacements in each phase, which keeps the two pictures joined.
 */
#include "Transition.h"

#include <algorithm>
#include <cmath>

#include "DynWorldEntity.h"
#include "HalcyraGame.h"
#include "NCamera.h"
#include "Player.h"
#include "WorldEntity.h"

namespace
{
// Cameras that already line up need no alignment.
constexpr float ALIGNED = 0.01f;

float Share(float t, float time)
{
	// A phase without length counts as finished, so an instant transition lands on its end places.
	return time > 0.0f ? std::clamp(t / time, 0.0f, 1.0f) : 1.0f;
}

void RecordGhostSample()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (game && game->player)
		game->player->ForceGhostSample();
}
} // namespace

Transition::Transition(TransitionType type, POINT offset, NVec3 shift, bool checkpoint)
    : type(type == TRANSITION_SCROLLED ? TRANSITION_SCROLLED : TRANSITION_INSTANT), checkpoint(checkpoint)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	Player* player = game ? game->player : nullptr;
	transitionStart = game && game->transitionCamera ? game->transitionCamera->pos : NVec3();
	bool unused = false;
	roomTarget = player ? player->GetCameraPosition(false, unused) : NVec3();
	// The parameter type still holds the requested value; this->type is the one reduced to
	// scrolled or instant.
	NVec3 alignOld = player ? player->GetDeltaToNearestAxis(transitionStart, true, this->type) : NVec3();
	NVec3 alignNew = player ? player->GetDeltaToNearestAxis(roomTarget, false, this->type) : NVec3();
	const float l = offset.y != 0 ? shift.x + transitionStart.x - roomTarget.x : 0.0f;
	const float m = offset.x != 0 ? shift.y + transitionStart.y - roomTarget.y : 0.0f;
	// The sum is a squared distance, so 0.01 means the cameras are within 0.1 of each other.
	if (l * l + m * m < ALIGNED)
	{
		alignOld.x = alignOld.y = alignNew.x = alignNew.y = 0.0f;
	}
	// Alignment is on the axes that do not scroll.
	const NVec3 keep(offset.x == 0 ? 1.0f : 0.0f, offset.y == 0 ? 1.0f : 0.0f, 0.0f);
	const NVec3 scroll((float)offset.x * HalcyraWorld::ROOM_WIDTH,
	                   (float)offset.y * HalcyraWorld::ROOM_HEIGHT, 0.0f);
	// The old room's camera is worked forwards from its start and the new room's backwards from
	// its end, with the same alignment and scroll, so that neither drifts against the other.
	transitionAligned = transitionStart + NVec3(alignOld.x * keep.x, alignOld.y * keep.y, 0.0f);
	transitionEnd = transitionAligned + scroll;
	roomEnd = roomTarget + NVec3(alignNew.x * keep.x, alignNew.y * keep.y, 0.0f);
	roomScrollStart = roomEnd - scroll;
	roomStart = roomScrollStart - NVec3(alignOld.x * keep.x, alignOld.y * keep.y, 0.0f);
	if (this->type == TRANSITION_INSTANT)
	{
		duration = 0.0f;
		return;
	}
	// Speed multiplies the time: a 512 pixel scroll takes 2.5 seconds at 1 and 5 seconds at 2,
	// while 0 makes it immediate.
	const float k = SECONDS_PER_PIXEL * Speed();
	alignmentTime = k * (std::fabs(transitionAligned.x - transitionStart.x) +
	                     std::fabs(transitionAligned.y - transitionStart.y));
	scrollTime = k * (std::fabs(scroll.x) + std::fabs(scroll.y));
	duration = alignmentTime + scrollTime;
}

float Transition::Speed()
{
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	const float speed = game ? game->TransitionSpeed : 1.0f;
	// A negative duration would never end.
	return std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

void Transition::Init()
{
	NTimedSubroutine::Init();
	RecordGhostSample();
}

bool Transition::Update(float time, float delta)
{
	const bool goesOn = NTimedSubroutine::Update(time, delta);
	// The base's Update comes first because the cameras are placed from elapsed.
	UpdateCameras(elapsed);
	return goesOn;
}

void Transition::Deinit()
{
	NTimedSubroutine::Deinit();
	// The last Update need not have fallen exactly on the duration, so the end places are set here
	// before the new entities are made.
	UpdateCameras(duration);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (game)
	{
		if (game->worldEntity)
			game->worldEntity->EndCycleMeshes();
		if (game->dynWorldEntity)
			game->dynWorldEntity->EndCycleMeshes();
		game->PostTransitionCreateEntities(false);
	}
	RecordGhostSample();
}

void Transition::UpdateCameras(float t)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	NVec3 transitionAt;
	NVec3 roomAt;
	// At t equal to alignmentTime the scroll phase takes over with a share of 0, which is the
	// aligned place, so the cameras do not jump between phases.
	if (alignmentTime > t)
	{
		const float u = Share(t, alignmentTime);
		transitionAt = transitionStart + (transitionAligned - transitionStart) * u;
		roomAt = roomStart + (roomScrollStart - roomStart) * u;
	}
	else
	{
		const float v = Share(t - alignmentTime, scrollTime);
		transitionAt = transitionAligned + (transitionEnd - transitionAligned) * v;
		roomAt = roomScrollStart + (roomEnd - roomScrollStart) * v;
	}
	if (game && game->transitionCamera)
		game->transitionCamera->setPos(transitionAt);
	if (game && game->roomCamera)
		game->roomCamera->setPos(roomAt);
}
