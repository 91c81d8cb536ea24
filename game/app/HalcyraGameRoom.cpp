/*
 * Rebuilds what depends on the current room: its settings, the region of rooms shown together, the
 * level geometry and the queue of entity instances. CompileRoom lets go of the player and the old
 * entities, finds the region, hands the settings out, then collects line definitions and merges
 * them for the world meshes. Entities are only queued here; PostTransitionCreateEntities builds
 * them later.
 */
#include "HalcyraGame.h"

#include <unordered_set>

#include "LineDefMerger.h"
#include "MinimapComponent.h"
#include "NBasingComponent.h"
#include "Player.h"
#include "RoomFaces.h"
#include "RoomSettings.h"

namespace
{
constexpr const char* SILHOUETTE_SHEET = "capmansheetredux_silh.bmp";

// Right and bottom are exclusive: a region from left 2 to right 4 holds columns 2 and 3.
bool Holds(const ScrollRegion& region, POINT room)
{
	return region.left <= room.x && room.x < region.right && region.top <= room.y && room.y < region.bottom;
}

bool IsOpaqueBlack(NColor8 colour)
{
	return colour.r == 0 && colour.g == 0 && colour.b == 0 && colour.a == 255;
}
} // namespace

bool HalcyraGame::NeedsLineDef(HalcyraTileType own, HalcyraTileType other)
{
	return RoomFaces::NeedsLineDef(own, other);
}

int HalcyraGame::GetLineDefTypeForEdge(HalcyraTileType own, HalcyraTileType other)
{
	return RoomFaces::GetLineDefTypeForEdge(own, other);
}

void HalcyraGame::CompileRoom()
{
	const POINT current{world.currentRoomX, world.currentRoomY};
	if (player)
		DetachPlayer();
	ClearDynamicEntities(false);

	// Without a scroll region the region is the room alone: room 3, 5 gives 3, 5, 4, 6.
	RECT region{current.x, current.y, current.x + 1, current.y + 1};
	RoomSettings settings = RoomSettings::OfMap(world);
	for (const ScrollRegion& scroll : world.scrollRegions)
	{
		if (!Holds(scroll, current))
			continue;
		// Settings start from the map's and each region holding the room is applied on top. Where
		// regions overlap, the last in the list decides the bounds.
		settings.Apply(scroll);
		region = RECT{scroll.left, scroll.top, scroll.right, scroll.bottom};
	}
	world.clearColour = settings.clearColour;
	roomClearColour = settings.clearColour;
	SetClearPassColour(settings.clearColour);
	if (player)
		HandSettingsToPlayer(settings);
	eyeSilhouetteFix = settings.sprite == SILHOUETTE_SHEET && !IsOpaqueBlack(settings.clearColour);
	SetCurrentRegion(region);
	startPoints.clear();

	NUtilVector<HalcyraLineDef> lines;
	RoomFaces::AppendRegion(world, region, current, lines);
	QueueRoomInstances(region);
	LineDefMerger::Merge(lines);
	ConstructWorldMeshes(lines, world, region);
}

// The caller checks that player is set; neither this nor HandSettingsToPlayer does.
void HalcyraGame::DetachPlayer()
{
	if (NBasingComponent* const basing = player->GetComponent<NBasingComponent>())
		basing->TryUnbase(false);
	if (MinimapComponent* const minimap = player->GetComponent<MinimapComponent>())
		minimap->recountPending = true;
}

void HalcyraGame::HandSettingsToPlayer(const RoomSettings& settings)
{
	player->SetBGMusic(settings.music);
	player->SetSprite(settings.sprite);
	player->SetSafeSpace(settings.safe);
	player->SetSwimmingRegion(settings.underwater, settings.toxic);
	player->SetSpeedrun(settings.speedrunRegion, settings.speedrunActive,
	                    NHashedString(settings.speedrunName.GetText()));
	player->SetBuildMinimap(settings.buildMinimap, settings.minimapName);
}

void HalcyraGame::SetCurrentRegion(RECT region)
{
	world.currentRegion = region;
	const NVec3 topLeft = world.RoomOrigin(POINT{region.left, region.top});
	// As right and bottom are exclusive, the origin of that room is the far corner of the region's
	// last room.
	const NVec3 bottomRight = world.RoomOrigin(POINT{region.right, region.bottom});
	world.regionLeft = topLeft.x;
	world.regionTop = topLeft.y;
	world.regionRight = bottomRight.x;
	world.regionBottom = bottomRight.y;
}

void HalcyraGame::QueueRoomInstances(RECT region)
{
	// A compile between a named-only creation and the creation of the rest must not queue an
	// instance that is still waiting a second time.
	std::unordered_set<uint32_t> pending(pendingInstances.begin(), pendingInstances.end());
	for (int x = region.left; x < region.right; ++x)
	{
		for (int y = region.top; y < region.bottom; ++y)
		{
			for (const int32_t id : world.RoomAt(x, y).entityIds)
			{
				if (pending.insert((uint32_t)id).second)
					pendingInstances.push((uint32_t)id);
				// Written even for an id already pending, so its room is known when it is built;
				// if several rooms list one id, the last visited wins.
				instanceRooms[(uint32_t)id] = POINT{x, y};
			}
		}
	}
}
