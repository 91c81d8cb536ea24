#include "MinimapComponent.h"

#include <cmath>

#include "HalcyraGame.h"
#include "NEntity.h"
#include "NSpatialComponent.h"

// The rooms the minimap knows: what they hold in gems and whether they were explored.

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

void MinimapComponent::TouchRoom(bool force, bool useLocation, NVec2 location)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	if (!useLocation)
	{
		NSpatialComponent* body = owner ? owner->GetComponent<NSpatialComponent>() : nullptr;
		const NVec3 position = body ? body->GetPosition() : NVec3();
		location = NVec2(position.x, position.y);
	}
	const float rx = std::floor(location.x / HalcyraWorld::ROOM_WIDTH);
	const float ry = std::floor(location.y / HalcyraWorld::ROOM_HEIGHT);
	// A position that is no number, or far beyond any room, lies in no room.
	const float limit = (float)HalcyraWorld::MAX_ROOM_COORDINATE;
	if (!(std::fabs(rx) <= limit && std::fabs(ry) <= limit))
		return;
	const int x = game->world.currentRoomX + (int)rx;
	const int y = game->world.currentRoomY + (int)ry;
	if (!force && roomGems[x].find(y))
		return;
	NUtilVector<EntityInstance> instances;
	for (const int32_t id : game->world.RoomAt(x, y).entityIds)
		instances.push((EntityInstance)id);
	RoomGems& counts = roomGems[x][y];
	CountGemsInRoom(counts.collected, counts.total, instances);
}

void MinimapComponent::Reveal()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game)
		return;
	for (auto* column = game->world.rooms.first(); column; column = column->next())
	{
		for (auto* room = column->entry.value.first(); room; room = room->next())
			exploredRooms[column->entry.key][room->entry.key] = true;
	}
}
