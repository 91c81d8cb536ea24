#include "MinimapComponent.h"

#include <cmath>

#include "HalcyraGame.h"
#include "NEntity.h"
#include "NSpatialComponent.h"

// The rooms the minimap knows and what they hold in gems.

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
	RoomGrid<MinimapCellDeets>& records = discoveredRooms[currentMinimap];
	if (!force && records[x].find(y))
		return;
	NUtilVector<EntityInstance> instances;
	for (const int32_t id : game->world.RoomAt(x, y).entityIds)
		instances.push((EntityInstance)id);
	MinimapCellDeets& counts = records[x][y];
	CountGemsInRoom(counts.collected, counts.total, instances);
}
