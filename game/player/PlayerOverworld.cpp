#include "Player.h"

#include <algorithm>
#include <cmath>

#include "EdgeTransition.h"
#include "HalcyraGame.h"
#include "NCollisionComponent.h"
#include "NCollisionResult.h"
#include "NGameOctree.h"
#include "NMath.h"
#include "NSpatialComponent.h"
#include "NTickableBase.h"
#include "RoomEdgeCheck.h"

// Top-down movement: one 16 px cell at a time toward the strongest axis of the input, glided over
// the step's duration once a short probe finds the way clear; a step that ends beyond the region
// starts the room transition itself.

namespace
{
constexpr float CELL = 16.0f;
// Cells are centred at 8 + 16k.
constexpr float CELL_CENTRE = 8.0f;
constexpr float PROBE_LENGTH = 12.5f;
// A turn of more than 45 degrees.
constexpr float TURN_THRESHOLD = 0.707f;
// Shapes of this filter bit never stop a step.
constexpr unsigned int PROBE_IGNORED_FILTER = 0x20000;
enum Exit
{
	EXIT_TOP,
	EXIT_BOTTOM,
	EXIT_LEFT,
	EXIT_RIGHT,
};

float SnapToCell(float t)
{
	return std::floor((t - CELL_CENTRE) / CELL + 0.5f) * CELL + CELL_CENTRE;
}

// The strongest axis of the input; each later axis needs a strictly larger value, so an exact
// diagonal goes north or south.
NVec2 ChooseAxis(const NVec3& input)
{
	NVec2 axis(0.0f, input.y > 0.0f ? 1.0f : 0.0f);
	float best = input.y > 0.0f ? input.y : 0.0f;
	const struct
	{
		float value;
		NVec2 axis;
	} others[] = {
	    {-input.y, NVec2(0.0f, -1.0f)}, {input.x, NVec2(1.0f, 0.0f)}, {-input.x, NVec2(-1.0f, 0.0f)}};
	for (const auto& other : others)
	{
		if (other.value > best)
		{
			best = other.value;
			axis = other.axis;
		}
	}
	return axis;
}

// Kept between steps at their largest, so that probing allocates nothing once warm.
NUtilVector<NCollisionResult>& ProbeResults()
{
	static NUtilVector<NCollisionResult> results;
	results.noShrink = true;
	return results;
}
} // namespace

void Player::HandleOverworldMovement(float dt, unsigned char passes, NVec3& input)
{
	if (passes & NTickGroup_Game)
	{
		if (stepState == 1 && !(stepElapsed < stepDuration))
			EndOverworldStep();
		if (stepState == 0 && input.x * input.x + input.y * input.y > 0.0f)
			TryStartOverworldStep(ChooseAxis(input));
		if (stepState == 1)
		{
			stepElapsed += dt;
			const float a = std::clamp(stepElapsed / stepDuration, 0.0f, 1.0f);
			const NVec2 at = stepStart + (stepTarget - stepStart) * a;
			spatialComp->currentState.position = NVec3(at.x, at.y, 0.0f);
		}
	}
	input = NVec3(0.0f, 0.0f, 0.0f);
}

void Player::TryStartOverworldStep(NVec2 axis)
{
	stepDirection = NVec3(axis.x, axis.y, 0.0f);
	if (Dot(facing, axis) < TURN_THRESHOLD)
		previousFacing = facing;
	facing = axis;
	const NVec3 from = spatialComp->currentState.position;
	NCollisionInterface* box = collisionComp ? collisionComp->GetPrimitiveByName(NHashedString()) : nullptr;
	if (box)
	{
		NUtilVector<NCollisionResult>& results = ProbeResults();
		results.clear();
		const NVec3 to = from + NVec3(axis.x, axis.y, 0.0f) * PROBE_LENGTH;
		if (!NGameOctree::GetInstance()->Sweep(results, box, from, to, NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK,
		                                       collisionComp->sweepMask & ~PROBE_IGNORED_FILTER))
			return;
	}
	stepState = 1;
	stepElapsed = 0.0f;
	stepStart = NVec2(from.x, from.y);
	stepTarget = NVec2(SnapToCell(from.x + axis.x * CELL), SnapToCell(from.y + axis.y * CELL));
}

void Player::EndOverworldStep()
{
	stepState = 0;
	if (collisionComp)
		collisionComp->SetCollision(true);
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	NVec3 p = spatialComp->currentState.position;
	// Room offsets of a position beyond every room would not fit the room grid's coordinates.
	if (!game || !std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > RoomEdgeCheck::FARTHEST ||
	    std::fabs(p.y) > RoomEdgeCheck::FARTHEST)
		return;
	const HalcyraWorld& world = game->world;
	const int gx = (int)std::floor(p.x / HalcyraWorld::ROOM_WIDTH);
	const int gy = (int)std::floor(p.y / HalcyraWorld::ROOM_HEIGHT);
	const int cx = world.currentRoomX;
	const int cy = world.currentRoomY;
	const EdgeTransition* exit = nullptr;
	if (p.y > world.regionBottom)
		exit = &world.RoomAt(cx + gx, cy + gy - 1).exits[EXIT_BOTTOM];
	else if (p.y < world.regionTop)
		exit = &world.RoomAt(cx + gx, cy + gy + 1).exits[EXIT_TOP];
	if (p.x > world.regionRight)
		exit = &world.RoomAt(cx + gx - 1, cy + gy).exits[EXIT_RIGHT];
	else if (p.x < world.regionLeft)
		exit = &world.RoomAt(cx + gx + 1, cy + gy).exits[EXIT_LEFT];
	if (!exit || (gx == 0 && gy == 0))
		return;
	// A copy: loading the exit's map replaces the rooms it lies in.
	const EdgeTransition chosen = *exit;
	const POINT next = world.GetNextRoomOver(cx, cy, gx, gy);
	p.x += PeriodsIntoRange(p.x, HalcyraWorld::ROOM_WIDTH) * HalcyraWorld::ROOM_WIDTH;
	p.y += PeriodsIntoRange(p.y, HalcyraWorld::ROOM_HEIGHT) * HalcyraWorld::ROOM_HEIGHT;
	TransitionRooms(next, POINT{gx, gy}, p, spatialComp->currentState.velocity, chosen, true);
}
