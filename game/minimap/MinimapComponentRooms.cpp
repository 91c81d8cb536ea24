#include "MinimapComponent.h"

#include "HalcyraGame.h"
#include "NEntity.h"
#include "NExceptionContext.h"
#include "NSpatialComponent.h"
#include "NTextureLock.h"
#include "RoomUnderPoint.h"

// Room discovery: the room the player is in is recorded with its gems the first time, and
// recounted only when a room compilation or a script asks.

void MinimapComponent::Tick_CalcUpdate(float, unsigned char) {}

void MinimapComponent::Tick_CommitUpdate(float, unsigned char mask)
{
	if (mask & NTickGroup_Game)
	{
		const bool force = recountPending;
		recountPending = false;
		RecordRoom(force, nullptr);
	}
	if (mask & NTickGroup_Render)
		DrawFullMapPrompt();
}

void MinimapComponent::TouchRoom(bool force, bool usePosition, NVec2 position)
{
	RecordRoom(force, usePosition ? &position : nullptr);
}

void MinimapComponent::RecordRoom(bool force, const NVec2* position)
{
	static const NHashedString Context("TouchRoom");
	const NExceptionContext context(Context);
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	NSpatialComponent* body = owner ? owner->GetComponent<NSpatialComponent>() : nullptr;
	if (currentMinimap == NHashedString() || !body || !game)
		return;
	// Where the player was before the latest step: the room it was drawn in.
	const NVec3 previous = body->previousState.position;
	const RoomUnderPoint room(game->world, position ? *position : NVec2(previous.x, previous.y), true);
	if (!room.InCompiledArea(game->world))
		return;
	const int x = (int)room.X();
	const int y = (int)room.Y();
	RoomGrid<MinimapCellDeets>& records = discoveredRooms[currentMinimap];
	const auto* column = records.find(x);
	const auto* known = column ? column->entry.value.find(y) : nullptr;
	if (!force && known)
	{
		roomGemsCollected = known->entry.value.collected;
		roomGemsTotal = known->entry.value.total;
		return;
	}
	int collected = 0;
	int total = 0;
	CountGems(collected, total, x, y);
	roomGemsCollected = collected;
	roomGemsTotal = total;
	records[x][y] = MinimapCellDeets{collected, total};
	NTextureLock lock(minimapTexture);
	FillRoom(currentMinimap, x, y, collected, total, lock.Rect());
}

void MinimapComponent::CountGems(int& collected, int& total, int x, int y)
{
	collected = 0;
	total = 0;
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	const RECT* area = game ? &game->world.currentRegion : nullptr;
	if (currentMinimap == NHashedString() || !area || x < area->left || x >= area->right || y < area->top ||
	    y >= area->bottom || !game->world.HasRoom(x, y))
		return;
	const NUtilVector<int32_t>& ids = game->world.RoomAt(x, y).entityIds;
	// The world keeps the ids as the map file's signed fields; they are the same identifiers.
	NUtilVector<EntityInstance> instances;
	for (const int32_t id : ids)
		instances.push((EntityInstance)id);
	CountGemsInRoom(collected, total, instances);
}

void MinimapComponent::StoreLocation(NHandle entity, NVec2 location)
{
	storedLocations.insert(location, entity.GetKey());
}

bool MinimapComponent::RetrieveLocation(NHandle entity, NVec2& location) const
{
	const auto* stored = storedLocations.find(entity.GetKey());
	if (!stored)
		return false;
	location = stored->entry.value;
	return true;
}
